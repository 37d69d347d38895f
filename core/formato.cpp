// FormattaValore: the display scheme of every value (scale by M or K, pick the pattern by
// whether a fraction remains, print the exact binary32 value in fixed point). The digits
// come from the exact binary expansion, not from printf: printf rounds exact halves to
// even (2.625 would show 2,62), and its separator follows the C locale.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "core/core.h"
#include "core/estesa.h"
#include "core/potenze.h"

namespace stripolo {
namespace {

constexpr int kDecimaliMassimi = 9;  // keeps m * 10^decimals within 64 bits
constexpr std::size_t kLarghezzaMinima = 3;

// Decimal digits of v, without the C library (its conversions consult the locale).
std::string Decimale(std::uint64_t v) {
  std::array<char, 20> c{};
  std::size_t i = c.size();
  do {
    c[--i] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  return std::string(c.data() + i, c.size() - i);
}

// Decimal digits of m * 2^e for e >= 0, which may exceed 64 bits (up to 2^128): base-10^9
// limbs, least significant first.
std::string CifreIntero(std::uint32_t m, int e) {
  if (e < 40) return Decimale(std::uint64_t{m} << e);
  std::array<std::uint32_t, 6> arti{m};
  std::size_t usati = 1;
  for (int i = 0; i < e; ++i) {
    std::uint32_t riporto = 0;
    for (std::size_t k = 0; k < usati; ++k) {
      const std::uint64_t v = std::uint64_t{arti[k]} * 2 + riporto;
      arti[k] = static_cast<std::uint32_t>(v % 1000000000);
      riporto = static_cast<std::uint32_t>(v / 1000000000);
    }
    if (riporto != 0) arti[usati++] = riporto;
  }
  std::string cifre = Decimale(arti[usati - 1]);
  for (std::size_t k = usati - 1; k-- > 0;) {
    const std::string parte = Decimale(arti[k]);
    cifre.append(9 - parte.size(), '0');
    cifre += parte;
  }
  return cifre;
}

// The digits of |v| * 10^decimali rounded to an integer, exact halves upward.
std::string CifreArrotondate(float v, int decimali) {
  const std::uint32_t bit = std::bit_cast<std::uint32_t>(v);
  const int campo = static_cast<int>((bit >> 23) & 0xFF);
  std::uint32_t m = bit & 0x7FFFFF;
  int e = -149;  // |v| = m * 2^e
  if (campo != 0) {
    m |= 0x800000;
    e = campo - 150;
  }
  if (e >= 0) return CifreIntero(m, e) + std::string(decimali, '0');

  std::uint64_t n = m;
  for (int i = 0; i < decimali; ++i) n *= 10;
  const int scarto = -e;
  if (scarto >= 64) return "0";  // n < 2^58: far below one half
  const std::uint64_t q = n >> scarto;
  const std::uint64_t resto = n & ((std::uint64_t{1} << scarto) - 1);
  const std::uint64_t meta = std::uint64_t{1} << (scarto - 1);
  return Decimale(resto >= meta ? q + 1 : q);
}

std::string Allinea(std::string testo) {
  if (testo.size() < kLarghezzaMinima) testo.insert(0, kLarghezzaMinima - testo.size(), ' ');
  return testo;
}

}  // namespace

std::string FormattaValore(float valore, int decimali, char separatore) {
  if (std::isnan(valore)) return "nan";
  if (std::isinf(valore)) return Allinea(valore < 0 ? "-inf" : "inf");

  // The truncated quotient is non-zero exactly when |value| reaches the divisor. The scaled
  // value is the binary32 nearest to the exact quotient: one rounding of the extended one.
  const char* suffisso = "";
  const float modulo = std::fabs(valore);
  if (modulo >= 1e6f) {
    suffisso = "M";
    valore = (Estesa::DaFloat(valore) / PotenzeDiDieci[6]).ArrotondaFloat();
  } else if (modulo >= 1e3f) {
    suffisso = "K";
    valore = (Estesa::DaFloat(valore) / PotenzeDiDieci[3]).ArrotondaFloat();
  }

  // The fractional test is made on the scaled binary32 itself.
  if (valore - std::trunc(valore) == 0.0f) decimali = 0;
  decimali = std::clamp(decimali, 0, kDecimaliMassimi);

  std::string cifre = CifreArrotondate(valore, decimali);
  std::string testo = std::signbit(valore) ? "-" : "";
  if (decimali > 0) {
    // At least one digit before the separator: 0,90.
    const std::size_t necessarie = static_cast<std::size_t>(decimali) + 1;
    if (cifre.size() < necessarie) cifre.insert(0, necessarie - cifre.size(), '0');
    testo.append(cifre, 0, cifre.size() - decimali);
    testo += separatore;
    testo.append(cifre, cifre.size() - decimali);
  } else {
    testo += cifre;
  }
  return Allinea(std::move(testo)) + suffisso;
}

}  // namespace stripolo
