// CercaComponente: the commercial value nearest the typed one, among the twelve E12
// significands times 10^-1 .. 10^6.
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "core/core.h"
#include "core/estesa.h"
#include "core/ricerca.h"

namespace stripolo {
namespace {

constexpr int kEsponenteMinimo = -1, kEsponenteMassimo = 6;
constexpr int kEsponenti = kEsponenteMassimo - kEsponenteMinimo + 1;

// s/10 correctly rounded to binary64, as the literals are. s x 0.1 would differ for
// 12, 33, 39, 56, 68 and 82 and move the near-ties of the lowest decade.
constexpr std::array<double, 12> kDecimi{1.0, 1.2, 1.5, 1.8, 2.2, 2.7,
                                         3.3, 3.9, 4.7, 5.6, 6.8, 8.2};

// The 96 candidates in search order: significands ascending, exponents -1..6 within each.
constexpr std::array<std::array<double, kEsponenti>, 12> kCandidati = [] {
  std::array<std::array<double, kEsponenti>, 12> c{};
  for (std::size_t i = 0; i < c.size(); ++i) {
    c[i][0] = kDecimi[i];
    double v = ValoriCommerciali[i];  // s x 10^e is an exact integer for e >= 0
    for (int e = 0; e <= kEsponenteMassimo; ++e, v *= 10) c[i][e + 1] = v;
  }
  return c;
}();

constexpr double kDistanzaIniziale = 999999999.0;

}  // namespace

double Distanza(double candidato, double valore) {
  // The binary64 difference with its exact error (Knuth's two-sum). Rounding through
  // extended precision first can only end elsewhere when the extended result lands on a
  // midpoint of the binary64 grid, that is when the error lies within an extended half-ulp
  // (gap / 4096) of half the gap to the neighbour on its side. Away from there (all but
  // about one case in a thousand) the binary64 difference is the answer; else the extended
  // arithmetic decides.
#if FLT_EVAL_METHOD == 0
  const double d = candidato - valore;
  const double parte = d - candidato;
  const double errore = (candidato - (d - parte)) + (-valore - parte);
  const double modulo = std::fabs(d);
  if (errore == 0) return modulo;
  const std::uint64_t bit = std::bit_cast<std::uint64_t>(modulo);
  const bool versoFuori = (errore > 0) == (d > 0);
  const double vicino = std::bit_cast<double>(versoFuori ? bit + 1 : bit - 1);
  const double passo = std::fabs(vicino - modulo);
  constexpr double kPassoMinimo = 0x1p-1000;  // keeps passo x 0.4995... exact
  if (std::isfinite(passo) && passo >= kPassoMinimo &&
      std::fabs(errore) < passo * (0.5 - 1.0 / 2048)) {
    return modulo;
  }
#endif  // with excess precision (32-bit x87 code) the two-sum is not exact
  return std::fabs((Estesa::DaDouble(candidato) - Estesa::DaDouble(valore)).ArrotondaDouble());
}

EsitoRicerca CercaValore(double valore) {
  // An infinite value is farther than the initial best distance from every candidate.
  if (!std::isfinite(valore)) return {EsitoRicerca::Tipo::Nessuno, 0, 0};

  double migliore = kDistanzaIniziale;
  EsitoRicerca esito{EsitoRicerca::Tipo::Nessuno, 0, 0};
  for (std::size_t i = 0; i < kCandidati.size(); ++i) {
    for (int e = kEsponenteMinimo; e <= kEsponenteMassimo; ++e) {
      const double distanza = Distanza(kCandidati[i][e - kEsponenteMinimo], valore);
      if (distanza < migliore) {  // strictly: a tie keeps the candidate met first
        migliore = distanza;
        esito = {EsitoRicerca::Tipo::Trovato, ValoriCommerciali[i], e};
      }
    }
  }
  return esito;
}

EsitoRicerca CercaComponente(std::string_view testo) {
  const Lettura l = ValoreDaTesto(testo);
  if (l.overflow) return {EsitoRicerca::Tipo::Overflow, 0, 0};
  return CercaValore(l.valore);
}

}  // namespace stripolo
