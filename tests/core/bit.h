// Exact comparisons of binary32/binary64 numbers: by bit pattern, printed in hex.
#pragma once

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string>

#include <gtest/gtest.h>

namespace stripolo::prove {

// Turns a float or double into its bit pattern as fixed-width hex text and compares two numbers
// through that text. Unlike ==, this tells -0 from +0 and takes two NaNs with the same bits as
// equal.
inline std::string Esadecimale(std::uint64_t v, int cifre) {
  char testo[24];
  std::snprintf(testo, sizeof testo, "0x%0*llX", cifre, static_cast<unsigned long long>(v));
  return testo;
}
inline std::string Bit(float f) {
  return Esadecimale(std::bit_cast<std::uint32_t>(f), 8);
}
inline std::string Bit(double d) {
  return Esadecimale(std::bit_cast<std::uint64_t>(d), 16);
}

// Both arguments must share one type T, so a float against a double does not compile.
template <typename T>
::testing::AssertionResult StessiBit(T atteso, T ottenuto) {
  if (Bit(atteso) == Bit(ottenuto)) return ::testing::AssertionSuccess();
  char valori[96];
  std::snprintf(valori, sizeof valori, " (%.17g) expected, got ", static_cast<double>(atteso));
  char ottenuti[64];
  std::snprintf(ottenuti, sizeof ottenuti, " (%.17g)", static_cast<double>(ottenuto));
  return ::testing::AssertionFailure() << Bit(atteso) << valori << Bit(ottenuto) << ottenuti;
}

}  // namespace stripolo::prove
