// Extended precision as the x87 unit keeps it: a 64-bit significand, every operation
// rounded to nearest with ties to even. Written in plain 64-bit integer arithmetic, because
// `long double` has this format only on x86 (it is binary64 with MSVC and binary128 on
// ARM), and the texts and search results must be the same bits on every platform.
//
// Only finite values exist: zero (signed) and normal numbers. The exponent is wider than the
// x87's, so nothing overflows or underflows inside an operation; OltreIntervallo() tells
// where the x87 would have gone to infinity, and the roundings to binary64/binary32 handle
// their own overflow (to infinity) and subnormals. Division by zero is not supported (the
// core divides by powers of ten only) and yields zero.
#pragma once

#include <bit>
#include <cstdint>
#include <utility>

namespace stripolo {

class Estesa {
 public:
  constexpr Estesa() = default;  // +0

  // A value m * 2^(esponente - 63); m must have its top bit set, or be 0.
  static constexpr Estesa DaParti(bool negativo, std::uint64_t m, std::int32_t esponente) {
    Estesa x;
    x.negativo_ = negativo;
    x.m_ = m;
    x.e_ = m == 0 ? 0 : esponente;
    return x;
  }

  static constexpr Estesa DaNaturale(std::uint64_t v) {
    if (v == 0) return {};
    const int z = std::countl_zero(v);
    return DaParti(false, v << z, 63 - z);
  }
  static constexpr Estesa DaIntero(std::int64_t v) {
    // Negate in unsigned arithmetic: INT64_MIN has no positive counterpart.
    const std::uint64_t modulo = v < 0 ? 0 - static_cast<std::uint64_t>(v) : v;
    Estesa x = DaNaturale(modulo);
    x.negativo_ = v < 0;
    return x;
  }

  // Exact. The argument must be finite.
  static constexpr Estesa DaDouble(double d) {
    const std::uint64_t bit = std::bit_cast<std::uint64_t>(d);
    const bool negativo = (bit >> 63) != 0;
    const int campo = static_cast<int>((bit >> 52) & 0x7FF);
    const std::uint64_t frazione = bit & ((std::uint64_t{1} << 52) - 1);
    if (campo == 0x7FF) return {};
    if (campo == 0) {
      if (frazione == 0) return DaParti(negativo, 0, 0);
      const int z = std::countl_zero(frazione);
      return DaParti(negativo, frazione << z, -1011 - z);
    }
    return DaParti(negativo, (frazione | (std::uint64_t{1} << 52)) << 11, campo - 1023);
  }
  static constexpr Estesa DaFloat(float f) { return DaDouble(f); }

  constexpr bool Zero() const { return m_ == 0; }
  constexpr bool Negativo() const { return negativo_; }
  constexpr std::uint64_t Significando() const { return m_; }
  constexpr std::int32_t Esponente() const { return e_; }

  // True where the x87 unit would have overflowed to infinity.
  constexpr bool OltreIntervallo() const { return m_ != 0 && e_ > kEsponenteMassimo; }

  // Rounded once, to nearest with ties to even; too large gives infinity.
  constexpr double ArrotondaDouble() const {
    return std::bit_cast<double>(Arrotonda(64, 53, 1023));
  }
  constexpr float ArrotondaFloat() const {
    return std::bit_cast<float>(static_cast<std::uint32_t>(Arrotonda(32, 24, 127)));
  }

  constexpr Estesa operator-() const {
    Estesa x = *this;
    x.negativo_ = !negativo_;
    return x;
  }

  friend constexpr Estesa operator*(const Estesa& a, const Estesa& b) {
    const bool negativo = a.negativo_ != b.negativo_;
    if (a.m_ == 0 || b.m_ == 0) return DaParti(negativo, 0, 0);
    auto [alto, basso] = Prodotto(a.m_, b.m_);
    std::int64_t e = std::int64_t{a.e_} + b.e_;
    if ((alto >> 63) != 0) {
      ++e;
    } else {  // product in [2^126, 2^127): one bit to the left
      alto = (alto << 1) | (basso >> 63);
      basso <<= 1;
    }
    return Rotonda(negativo, alto, basso, e);
  }

  friend constexpr Estesa operator+(const Estesa& a, const Estesa& b) { return Somma(a, b); }
  friend constexpr Estesa operator-(const Estesa& a, const Estesa& b) { return Somma(a, -b); }

  friend constexpr Estesa operator/(const Estesa& a, const Estesa& b) {
    const bool negativo = a.negativo_ != b.negativo_;
    if (a.m_ == 0 || b.m_ == 0) return DaParti(negativo, 0, 0);
    // Long division, one quotient bit per step: 64 bits and a rounding bit; the remainder
    // is the sticky bit. The remainder may need 65 bits after doubling: `riporto` is the
    // 65th, and the wrap-around of the subtraction then gives the right 64 bits.
    const std::uint64_t d = b.m_;
    std::uint64_t r = a.m_;
    std::int64_t e = std::int64_t{a.e_} - b.e_;
    if (r >= d) {
      r -= d;
    } else {  // quotient below 1: its first bit comes after one doubling
      --e;
      r = (r << 1) - d;
    }
    std::uint64_t q = 1;
    bool arrotondamento = false;
    for (int i = 0; i < 64; ++i) {
      const bool riporto = (r >> 63) != 0;
      r <<= 1;
      const bool bit = riporto || r >= d;
      if (bit) r -= d;
      if (i < 63) {
        q = (q << 1) | (bit ? 1 : 0);
      } else {
        arrotondamento = bit;
      }
    }
    if (arrotondamento && (r != 0 || (q & 1) != 0)) {
      if (++q == 0) {
        q = std::uint64_t{1} << 63;
        ++e;
      }
    }
    return DaParti(negativo, q, static_cast<std::int32_t>(e));
  }

  friend constexpr bool operator==(const Estesa&, const Estesa&) = default;

  static constexpr int kEsponenteMassimo = 16383;

 private:
  static constexpr std::pair<std::uint64_t, std::uint64_t> Prodotto(std::uint64_t a,
                                                                    std::uint64_t b) {
    const std::uint64_t a0 = a & 0xFFFFFFFF, a1 = a >> 32;
    const std::uint64_t b0 = b & 0xFFFFFFFF, b1 = b >> 32;
    const std::uint64_t p00 = a0 * b0, p01 = a0 * b1, p10 = a1 * b0, p11 = a1 * b1;
    const std::uint64_t medio = (p00 >> 32) + (p01 & 0xFFFFFFFF) + (p10 & 0xFFFFFFFF);
    return {p11 + (p01 >> 32) + (p10 >> 32) + (medio >> 32), (medio << 32) | (p00 & 0xFFFFFFFF)};
  }

  // Rounds the 128-bit significand alto:basso (top bit of alto set) to 64 bits.
  static constexpr Estesa Rotonda(bool negativo, std::uint64_t alto, std::uint64_t basso,
                                  std::int64_t e) {
    const bool meta = (basso >> 63) != 0;
    const bool resto = (basso << 1) != 0;
    if (meta && (resto || (alto & 1) != 0)) {
      if (++alto == 0) {
        alto = std::uint64_t{1} << 63;
        ++e;
      }
    }
    return DaParti(negativo, alto, static_cast<std::int32_t>(e));
  }

  static constexpr Estesa Somma(Estesa a, Estesa b) {
    if (b.m_ == 0) {
      if (a.m_ == 0) return DaParti(a.negativo_ && b.negativo_, 0, 0);
      return a;
    }
    if (a.m_ == 0) return b;
    if (a.e_ < b.e_ || (a.e_ == b.e_ && a.m_ < b.m_)) std::swap(a, b);
    // a is the larger in magnitude. b is aligned into a 128-bit window below a's
    // significand; bits that fall out of it are kept as a sticky 1 in the last place,
    // which is far below the rounding position and makes the window inexact-odd.
    const std::int64_t scarto = std::int64_t{a.e_} - b.e_;
    std::uint64_t b_alto = 0, b_basso = 0;
    if (scarto == 0) {
      b_alto = b.m_;
    } else if (scarto < 64) {
      b_alto = b.m_ >> scarto;
      b_basso = b.m_ << (64 - scarto);
    } else if (scarto == 64) {
      b_basso = b.m_;
    } else if (scarto < 128) {
      b_basso = b.m_ >> (scarto - 64);
      if ((b.m_ << (128 - scarto)) != 0) b_basso |= 1;
    } else {
      b_basso = 1;
    }
    std::int64_t e = a.e_;
    std::uint64_t alto = a.m_, basso = 0;
    if (a.negativo_ == b.negativo_) {
      basso = b_basso;
      const std::uint64_t parziale = alto + b_alto;
      const bool riporto = parziale < alto;
      alto = parziale;
      if (riporto) {
        basso = (basso >> 1) | (alto << 63) | (basso & 1);
        alto = (alto >> 1) | (std::uint64_t{1} << 63);
        ++e;
      }
    } else {
      basso = 0 - b_basso;
      alto = alto - b_alto - (b_basso != 0 ? 1 : 0);
      if (alto == 0 && basso == 0) return {};  // x - x is +0
      const int z = alto != 0 ? std::countl_zero(alto) : 64 + std::countl_zero(basso);
      if (z >= 64) {
        alto = basso << (z - 64);
        basso = 0;
      } else if (z > 0) {
        alto = (alto << z) | (basso >> (64 - z));
        basso <<= z;
      }
      e -= z;
    }
    return Rotonda(a.negativo_, alto, basso, e);
  }

  // Bits of the binary format `bitTotali` wide with `precisione` significand bits and
  // exponents 1-emax..emax, from this value rounded to nearest, ties to even.
  constexpr std::uint64_t Arrotonda(int bitTotali, int precisione, int emax) const {
    const int emin = 1 - emax;
    const int larghezza = 64 - precisione;  // bits below the kept significand
    const std::uint64_t segno = std::uint64_t{negativo_ ? 1u : 0u} << (bitTotali - 1);
    const std::uint64_t infinito = segno | (std::uint64_t(2 * emax + 1) << (precisione - 1));
    if (m_ == 0) return segno;
    if (e_ > emax) return infinito;
    // In the subnormal range fewer significand bits are kept.
    const std::int64_t scarto = larghezza + (e_ < emin ? std::int64_t{emin} - e_ : 0);
    if (scarto > 64) return segno;  // below half the smallest subnormal
    std::uint64_t q = 0, resto = 0, meta = 0;
    if (scarto == 64) {
      resto = m_;
      meta = std::uint64_t{1} << 63;
    } else {
      q = m_ >> scarto;
      resto = m_ & ((std::uint64_t{1} << scarto) - 1);
      meta = std::uint64_t{1} << (scarto - 1);
    }
    if (resto > meta || (resto == meta && (q & 1) != 0)) ++q;
    if (e_ < emin) return segno | q;  // q = 2^(p-1) lands on the smallest normal by itself
    std::int64_t e = e_;
    if (q >> precisione != 0) {  // rounded up to the next power of two
      q >>= 1;
      ++e;
    }
    if (e > emax) return infinito;
    const std::uint64_t campo = static_cast<std::uint64_t>(e + emax);
    return segno | (campo << (precisione - 1)) | (q & ((std::uint64_t{1} << (precisione - 1)) - 1));
  }

  bool negativo_ = false;
  std::uint64_t m_ = 0;
  std::int32_t e_ = 0;
};

}  // namespace stripolo
