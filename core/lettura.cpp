// ValoreDaTesto: the search box's text to binary64, read by hand so that every text gives
// the same value on every platform (strtod and std::from_chars differ from these rules on
// malformed texts, the extended accumulator and the single scaling, and strtod follows the
// C locale's decimal point).
//
// Grammar: blanks (code 32 only), a sign, digits, a point and digits, "e" or "E" with a
// sign and at least one digit, and nothing else. Reading stops at the first character that
// does not fit: the text is then malformed and its value is the accumulator as it stood,
// the digits read so far as one integer (no point, exponent or sign). One pass, constant
// work per character.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

#include "core/core.h"
#include "core/estesa.h"
#include "core/potenze.h"

namespace stripolo {
namespace {

// |n| from which a valid text reads as infinite or zero without further arithmetic.
constexpr std::int64_t kLimiteEsponente = 5120;
// Exponent digits and the count of fraction digits saturate here: far above any text that
// fits in memory, so n = exponent - fraction digits never overflows and never misleads.
constexpr std::int64_t kSaturazione = std::int64_t{1} << 60;

constexpr bool Cifra(char c) {
  return c >= '0' && c <= '9';
}

// acc <- acc x 10 + digit, each of the two operations rounded to extended precision. While
// the result stays below 2^64 both are exact, so that part runs on a plain integer.
class Accumulatore {
 public:
  void Aggiungi(int cifra) {
    if (oltre_) return;  // infinite on the x87: stays so
    if (esatto_) {
      if (intero_ <= (std::numeric_limits<std::uint64_t>::max() - 9) / 10) {
        intero_ = intero_ * 10 + static_cast<std::uint64_t>(cifra);
        return;
      }
      esatto_ = false;
      valore_ = Estesa::DaNaturale(intero_);
    }
    valore_ = valore_ * PotenzeDiDieci[1];
    if (cifra != 0) valore_ = valore_ + Estesa::DaNaturale(static_cast<std::uint64_t>(cifra));
    oltre_ = valore_.OltreIntervallo();
  }

  bool Zero() const { return esatto_ && intero_ == 0; }
  // Beyond the extended range: the accumulator has become infinite.
  bool Oltre() const { return oltre_; }
  Estesa Valore() const { return esatto_ ? Estesa::DaNaturale(intero_) : valore_; }

 private:
  bool esatto_ = true;
  bool oltre_ = false;
  std::uint64_t intero_ = 0;
  Estesa valore_;
};

constexpr Lettura kOverflow{0.0, true};

Lettura Finale(const Estesa& x) {
  if (x.OltreIntervallo()) return kOverflow;
  const double d = x.ArrotondaDouble();
  if (std::isinf(d)) return kOverflow;
  return {d, false};
}

Lettura Malformato(const Accumulatore& acc) {
  if (acc.Oltre()) return kOverflow;
  return Finale(acc.Valore());
}

// x x 10^n in extended precision. For |n| < 32, one operation with 10^|n| rounded to
// extended. Beyond, in steps by the exact 10^27: first 10^(|n| mod 27), then 10^27 as often
// as needed, each step rounded. Every factor is exact, and a product that leaves the
// extended range leaves it for good (the caller reports overflow), while a quotient only
// shrinks.
Estesa Scala(Estesa x, std::int64_t n) {
  const bool dividi = n < 0;
  std::int64_t k = dividi ? -n : n;
  const auto passo = [&](const Estesa& f) { x = dividi ? x / f : x * f; };
  if (k < 32) {
    if (k != 0) passo(PotenzeDiDieci[k]);
    return x;
  }
  if (k % kPotenzaEsattaMassima != 0) passo(PotenzeDiDieci[k % kPotenzaEsattaMassima]);
  for (k /= kPotenzaEsattaMassima; k > 0 && !x.OltreIntervallo(); --k) {
    passo(PotenzeDiDieci[kPotenzaEsattaMassima]);
  }
  return x;
}

Lettura Valido(const Accumulatore& acc, bool negativo, std::int64_t n) {
  const double segno = negativo ? -1.0 : 1.0;
  // All digits zero: 0 whatever the exponent (0e5120 is no infinity).
  if (acc.Zero()) return {segno * 0.0, false};
  if (n >= kLimiteEsponente) return {segno * std::numeric_limits<double>::infinity(), false};
  if (n <= -kLimiteEsponente) return {segno * 0.0, false};
  if (acc.Oltre()) return kOverflow;
  const Estesa x = Scala(acc.Valore(), n);
  return Finale(negativo ? -x : x);
}

std::int64_t Satura(std::int64_t v, int cifra) {
  return v > (kSaturazione - cifra) / 10 ? kSaturazione : v * 10 + cifra;
}

}  // namespace

Lettura ValoreDaTesto(std::string_view testo) {
  const std::size_t fine = testo.size();
  std::size_t i = 0;
  while (i < fine && testo[i] == ' ') ++i;
  bool negativo = false;
  if (i < fine && (testo[i] == '+' || testo[i] == '-')) negativo = testo[i++] == '-';

  // An empty text gives 0; so do blanks and a sign alone (malformed, nothing read).
  Accumulatore acc;
  if (i == fine) return {0.0, false};

  while (i < fine && Cifra(testo[i])) acc.Aggiungi(testo[i++] - '0');
  std::int64_t decimali = 0;
  if (i < fine && testo[i] == '.') {
    ++i;
    for (; i < fine && Cifra(testo[i]); ++i) {
      acc.Aggiungi(testo[i] - '0');
      if (decimali < kSaturazione) ++decimali;
    }
  }
  std::int64_t esponente = 0;
  if (i < fine && (testo[i] == 'e' || testo[i] == 'E')) {
    ++i;
    bool esponenteNegativo = false;
    if (i < fine && (testo[i] == '+' || testo[i] == '-')) esponenteNegativo = testo[i++] == '-';
    if (i == fine || !Cifra(testo[i])) return Malformato(acc);  // "1.5e" reads as 15
    for (; i < fine && Cifra(testo[i]); ++i) esponente = Satura(esponente, testo[i] - '0');
    if (esponenteNegativo) esponente = -esponente;
  }
  if (i != fine) return Malformato(acc);
  return Valido(acc, negativo, esponente - decimali);
}

}  // namespace stripolo
