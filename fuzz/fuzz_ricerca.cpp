// Any bytes into the search box: ValoreDaTesto and CercaComponente must return what the
// rules give, without undefined behaviour, and agree with each other. Plain valid numbers
// of up to 40 digits are also checked against strtod (correctly rounded, C locale here):
// the two roundings of the reader may cost one unit in the last place, never more.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/core.h"

namespace {

void Verifica(bool condizione) {
  if (!condizione) std::abort();
}

std::int64_t Ordinale(double x) {  // neighbouring doubles have neighbouring ordinals
  std::int64_t b = 0;
  std::memcpy(&b, &x, sizeof b);
  return b < 0 ? INT64_MIN - b : b;
}

void ConfrontaConStrtod(std::string_view testo, const stripolo::Lettura& l) {
  int cifre = 0;
  for (char c : testo) {
    if (std::strchr("0123456789+-.eE", c) == nullptr || c == '\0') return;
    if (c >= '0' && c <= '9') ++cifre;
  }
  if (cifre > 40) return;
  const std::string copia(testo);
  char* fine = nullptr;
  const double corretto = std::strtod(copia.c_str(), &fine);
  if (copia.empty() || fine != copia.c_str() + copia.size()) return;  // not a plain number
  const double quasiMassimo = std::nextafter(DBL_MAX, 0.0);
  if (l.overflow) {
    Verifica(std::fabs(corretto) >= quasiMassimo);
  } else if (std::isinf(corretto)) {
    Verifica(std::fabs(l.valore) >= quasiMassimo);
  } else {
    Verifica(std::llabs(Ordinale(l.valore) - Ordinale(corretto)) <= 1 ||
             (l.valore == 0 && corretto == 0));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
  using namespace stripolo;
  const std::string_view testo(reinterpret_cast<const char*>(dati), quanti);
  const Lettura l = ValoreDaTesto(testo);
  const EsitoRicerca e = CercaComponente(testo);

  Verifica(l.overflow == (e.tipo == EsitoRicerca::Tipo::Overflow));
  if (l.overflow) return 0;
  Verifica(!std::isnan(l.valore));
  const bool raggiungibile = l.valore > -999999998.0 && l.valore < 1081999999.0;
  Verifica(raggiungibile == (e.tipo == EsitoRicerca::Tipo::Trovato));
  if (e.tipo == EsitoRicerca::Tipo::Trovato) {
    Verifica(Commerciale(e.significando / 10, e.significando % 10));
    Verifica(e.esponente >= -1 && e.esponente <= 6);
  }
  // The same text always reads the same.
  const Lettura ancora = ValoreDaTesto(testo);
  Verifica(ancora.overflow == l.overflow && std::memcmp(&ancora.valore, &l.valore, 8) == 0);
  ConfrontaConStrtod(testo, l);
  return 0;
}
