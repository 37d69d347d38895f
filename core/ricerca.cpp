// CercaComponente: the commercial value nearest the typed one, among the twelve E12
// significands times 10^-1 .. 10^6.
#include <array>
#include <cmath>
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
constexpr std::array<std::array<Estesa, kEsponenti>, 12> kCandidati = [] {
  std::array<std::array<Estesa, kEsponenti>, 12> c{};
  for (std::size_t i = 0; i < c.size(); ++i) {
    c[i][0] = Estesa::DaDouble(kDecimi[i]);
    double v = ValoriCommerciali[i];  // s x 10^e is an exact integer for e >= 0
    for (int e = 0; e <= kEsponenteMassimo; ++e, v *= 10) c[i][e + 1] = Estesa::DaDouble(v);
  }
  return c;
}();

constexpr double kDistanzaIniziale = 999999999.0;

}  // namespace

EsitoRicerca CercaValore(double valore) {
  // An infinite value is farther than the initial best distance from every candidate.
  if (!std::isfinite(valore)) return {EsitoRicerca::Tipo::Nessuno, 0, 0};

  const Estesa v = Estesa::DaDouble(valore);
  double migliore = kDistanzaIniziale;
  EsitoRicerca esito{EsitoRicerca::Tipo::Nessuno, 0, 0};
  for (std::size_t i = 0; i < kCandidati.size(); ++i) {
    for (int e = kEsponenteMinimo; e <= kEsponenteMassimo; ++e) {
      // The difference is rounded to extended precision first, then to binary64.
      const double distanza =
          std::fabs((kCandidati[i][e - kEsponenteMinimo] - v).ArrotondaDouble());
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
