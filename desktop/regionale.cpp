/*
 * Supplies the do-nothing variant, so a caller needs no platform check.
 */
#include "desktop/regionale.h"

void AscoltaImpostazioniRegionali() {}
