// The texts of the two views: the values from the one Selezione, and the test's verdict.
#include <cmath>
#include <cstdint>
#include <string>

#include "core/core.h"
#include "core/estesa.h"

namespace stripolo {
namespace {

struct Valori {
  float nominale, inferiore, superiore;
};

// n x factor is exact in extended precision (7 + 24 bits), and so is (n x factor) x (1 +/- t)
// (31 + 29 bits): each value is the binary32 nearest the exact product of the stored
// operands. The limits take the product unrounded, not the stored nominal value.
Valori Calcola(const Selezione& s) {
  const std::int64_t n = std::int64_t{10} * s.PrimaCifra + s.SecondaCifra;
  if (!std::isfinite(s.Moltiplicatore) || !std::isfinite(s.Tolleranza)) {
    // Not a code of the tables; binary32 arithmetic still gives a defined result.
    const float v = static_cast<float>(n) * s.Moltiplicatore;
    return {v, v * (1.0f - s.Tolleranza), v * (1.0f + s.Tolleranza)};
  }
  const Estesa prodotto = Estesa::DaIntero(n) * Estesa::DaFloat(s.Moltiplicatore);
  const Estesa uno = Estesa::DaNaturale(1), t = Estesa::DaFloat(s.Tolleranza);
  return {prodotto.ArrotondaFloat(), (prodotto * (uno - t)).ArrotondaFloat(),
          (prodotto * (uno + t)).ArrotondaFloat()};
}

}  // namespace

TestiComponente CalcolaTestiComponente(const Selezione& s, char separatore) {
  const Valori v = Calcola(s);
  return {FormattaValore(v.nominale, 1, separatore),
          "(da " + FormattaValore(v.inferiore, 2, separatore) + " a " +
              FormattaValore(v.superiore, 2, separatore) + ")",
          Commerciale(s.PrimaCifra, s.SecondaCifra) ? "Esistente" : "Non esistente"};
}

std::string CalcolaTestoTest(const Selezione& s, char separatore) {
  return FormattaValore(Calcola(s).nominale, 1, separatore);
}

Verdetto VerdettoTest(bool giusta) {
  return giusta ? Verdetto{"ESATTO", 0x008000} : Verdetto{"SBAGLIATO", 0xFF0000};
}

Verdetto VerdettoSoluzione() {
  return {"SOLUZIONE", 0x000000};
}

}  // namespace stripolo
