// The colour-code test's pseudo-random generator. Our own, so that one clock reading draws
// the same answer with every standard library (std::uniform_int_distribution's output is
// not specified). splitmix64: any 64-bit seed, consecutive seeds give unrelated streams.
#pragma once

#include <cstdint>

namespace stripolo {

class Casuale {
 public:
  explicit constexpr Casuale(std::uint64_t seme) : stato_(seme) {}

  constexpr std::uint64_t Prossimo() {
    std::uint64_t z = (stato_ += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }

  // Uniform over 0..quanti-1 (quanti > 0): draws at or above the largest multiple of
  // `quanti` are thrown away, so no value is favoured.
  constexpr std::uint32_t Uniforme(std::uint32_t quanti) {
    const std::uint64_t massimo = UINT64_MAX;
    const std::uint64_t limite = massimo - massimo % quanti;
    std::uint64_t x = Prossimo();
    while (x >= limite) x = Prossimo();
    return static_cast<std::uint32_t>(x % quanti);
  }

 private:
  std::uint64_t stato_;
};

}  // namespace stripolo
