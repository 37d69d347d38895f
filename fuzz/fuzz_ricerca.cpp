// Any bytes into the search box: ValoreDaTesto and CercaComponente must return what the
// rules give, without undefined behaviour, and agree with each other.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "core/core.h"

namespace {

void Verifica(bool condizione) {
  if (!condizione) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
  using namespace stripolo;
  const std::string_view testo(reinterpret_cast<const char*>(dati), quanti);
  const Lettura l = ValoreDaTesto(testo);
  const EsitoRicerca e = CercaComponente(testo);

  Verifica(!l.overflow || e.tipo == EsitoRicerca::Tipo::Overflow);
  if (l.overflow) return 0;
  Verifica(!std::isnan(l.valore));
  Verifica(e.tipo != EsitoRicerca::Tipo::Overflow);
  if (e.tipo == EsitoRicerca::Tipo::Trovato) {
    Verifica(Commerciale(e.significando / 10, e.significando % 10));
    Verifica(e.esponente >= -1 && e.esponente <= 6);
    Verifica(l.valore > -999999998.0 && l.valore < 1081999999.0);
  } else {
    Verifica(!(l.valore > -999999998.0 && l.valore < 1081999999.0));
  }
  // The same text always reads the same.
  const Lettura ancora = ValoreDaTesto(testo);
  Verifica(ancora.overflow == l.overflow && std::memcmp(&ancora.valore, &l.valore, 8) == 0);
  return 0;
}
