// The search on a value already read: CercaComponente is ValoreDaTesto followed by this.
// Kept apart so that the tests and benchmarks can probe exact binary64 near-ties.
#pragma once

#include "core/core.h"

namespace stripolo {

// Any binary64 but NaN; an infinite value is farther than every candidate (Nessuno).
EsitoRicerca CercaValore(double valore);

// |candidato - valore| rounded to extended precision, then to binary64. Both finite.
double Distanza(double candidato, double valore);

}  // namespace stripolo
