// The core's hot paths. Goals on a current desktop: one selection's texts and one search
// each under 1 microsecond.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "core/core.h"

namespace {

using namespace stripolo;

void BM_FormattaValore(benchmark::State& state) {
  const float valori[] = {1000.0f, 4.7f, 1805.0f, 940500.0f, 108900000.0f, 9.5f, 680.0f, 2.375f};
  std::size_t i = 0;
  for (auto _ : state) {
    // The index wraps at 8, the length of `valori`, so the calls take turns among plain, "K" and
    // "M" results, whole and fractional.
    benchmark::DoNotOptimize(FormattaValore(valori[i++ % 8], 2, ','));
  }
}
BENCHMARK(BM_FormattaValore);

// Items processed, and the time each took, as a counter named `nome`.
void TempoPerVoce(benchmark::State& state, std::size_t voci, const char* nome) {
  state.SetItemsProcessed(state.iterations() * static_cast<long>(voci));
  // The inverted rate is elapsed time divided by items: 1,000 passes over 1,440 items in 0.144 s
  // read as 100 ns each.
  state.counters[nome] =
      benchmark::Counter(static_cast<double>(state.iterations() * voci),
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Every selection of the component view: 9 x 10 digits, 8 shown multipliers, 2 tolerances.
std::vector<Selezione> TutteLeSelezioni() {
  std::vector<Selezione> s;
  for (int a = 1; a <= 9; ++a) {
    for (int b = 0; b <= 9; ++b) {
      // Tags 1 to 8 give the factors 0.1 to 1,000,000; 0 and 9 are left out. The list holds 9 x 10
      // x 8 x 2 = 1,440 entries.
      for (int tag = 1; tag <= 8; ++tag) {
        for (int t = 0; t < 2; ++t) {
          s.push_back({a, b, FattoreDaTag(tag), TolleranzaDaCodice(t)});
        }
      }
    }
  }
  return s;
}

void BM_CalcolaTestiComponente(benchmark::State& state) {
  const std::vector<Selezione> selezioni = TutteLeSelezioni();
  for (auto _ : state) {
    // One iteration is a whole pass over the list, so the goal is to be compared with
    // `per_selezione`, not with the iteration time.
    for (const Selezione& s : selezioni) benchmark::DoNotOptimize(CalcolaTestiComponente(s, ','));
  }
  TempoPerVoce(state, selezioni.size(), "per_selezione");
}
BENCHMARK(BM_CalcolaTestiComponente);

void BM_CercaComponente(benchmark::State& state) {
  // Valid, malformed and out-of-range texts together: "4,7" is read as 4, "" as 0, while "1e309"
  // overflows and skips the search.
  const std::vector<std::string> testi{"470",   "4.7",   "1.5E3",      "4,7",   "13.5",   "",
                                       "1e8",   "-470",  "100 ohm",    "1.35",  "2200",   "91",
                                       "1e309", "0.001", "82000000.5", "3.3e4", "  47e-1"};
  for (auto _ : state) {
    for (const std::string& t : testi) benchmark::DoNotOptimize(CercaComponente(t));
  }
  TempoPerVoce(state, testi.size(), "per_ricerca");
}
BENCHMARK(BM_CercaComponente);

void BM_ValoreDaTestoMegaDiCifre(benchmark::State& state) {
  // 1,048,576 digits take the accumulator far beyond the extended range, so the reading ends in
  // overflow.
  const std::string testo(1 << 20, '7');
  for (auto _ : state) benchmark::DoNotOptimize(ValoreDaTesto(testo));
  state.SetBytesProcessed(state.iterations() * static_cast<long>(testo.size()));
}
BENCHMARK(BM_ValoreDaTestoMegaDiCifre);

}  // namespace
