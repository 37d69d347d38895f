/*
 * A single function with an empty body: calling it does nothing.
 */
#include "ui/regionale.h"

void AscoltaImpostazioniRegionali() {}
