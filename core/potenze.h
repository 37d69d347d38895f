// Powers of ten in extended precision, for the text reader and the value display.
#pragma once

#include <array>
#include <cstdint>

#include "core/estesa.h"

namespace stripolo {

// 10^k is exact in extended precision up to k = 27 (5^27 < 2^63): the largest power that
// scaling can use without a rounding of its own.
inline constexpr int kPotenzaEsattaMassima = 27;

// 10^k for k = 0..31, each the extended value nearest to it: exact up to 10^27, and from
// 10^28 on formed as one rounded product of two exact powers.
inline constexpr std::array<Estesa, 32> PotenzeDiDieci = [] {
  std::array<Estesa, 32> p{};
  std::uint64_t cinque = 1;
  for (int k = 0; k <= kPotenzaEsattaMassima; ++k) {
    const Estesa c = Estesa::DaNaturale(cinque);
    p[k] = Estesa::DaParti(false, c.Significando(), c.Esponente() + k);
    cinque *= 5;
  }
  for (int k = kPotenzaEsattaMassima + 1; k < 32; ++k) {
    p[k] = p[kPotenzaEsattaMassima] * p[k - kPotenzaEsattaMassima];
  }
  return p;
}();

}  // namespace stripolo
