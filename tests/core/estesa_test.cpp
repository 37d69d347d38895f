// The extended-precision type: fixed cases that hold on every platform, and on x86 a
// comparison with the x87's own long double over many random operands.
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/estesa.h"
#include "core/potenze.h"
#include "tests/core/bit.h"

namespace stripolo {
namespace {

// Checks Estesa's arithmetic and its rounding to double and float, first on fixed results worked
// out by hand, then on random operands run through long double as well. Values are built from a
// sign, a 64-bit significand and an exponent, and stand for significand x 2^(exponent - 63). The
// random tests convert each operand to long double, do the same operation on both sides and bring
// the result back for comparison; they are skipped where long double does not have 64 significant
// bits.
std::string Descrivi(const Estesa& x) {
  return std::string(x.Negativo() ? "-" : "+") + prove::Esadecimale(x.Significando(), 16) + " p" +
         std::to_string(x.Esponente());
}

::testing::AssertionResult Uguali(const Estesa& atteso, const Estesa& ottenuto) {
  if (atteso == ottenuto) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << Descrivi(atteso) << " expected, got " << Descrivi(ottenuto);
}

// The top bit of the significand. Alone it makes a power of two: with exponent e the value is 2^63
// x 2^(e - 63) = 2^e, so exponent -1 gives 0.5.
constexpr std::uint64_t kAlto = std::uint64_t{1} << 63;

TEST(Estesa, CasiFissi) {
  // 0.01 rounded to 64 bits: ...70A3D7 cut after 0A, the next bits 3D7 round down.
  EXPECT_TRUE(Uguali(Estesa::DaParti(false, 0xA3D70A3D70A3D70A, -7),
                     Estesa::DaNaturale(1) / PotenzeDiDieci[2]));
  // 10^27 is exact, 10^28 = 5^28 x 2^28 needs 65 bits and rounds (5^28 is odd: ties can't).
  EXPECT_TRUE(Uguali(Estesa::DaParti(false, 0xCECB8F27F4200F3A, 89), PotenzeDiDieci[27]));
  EXPECT_TRUE(Uguali(Estesa::DaParti(false, 0x813F3978F8940984, 93), PotenzeDiDieci[28]));
  // (2^64 - 1) + 1 carries into a new exponent; + 0.5 ties to even.
  const Estesa massimo = Estesa::DaNaturale(UINT64_MAX);
  EXPECT_TRUE(Uguali(Estesa::DaParti(false, kAlto, 64), massimo + Estesa::DaNaturale(1)));
  EXPECT_TRUE(Uguali(Estesa::DaParti(false, kAlto, 64),
                     massimo + Estesa::DaParti(false, kAlto, -1)));  // tie, odd: up
  // The mirror case of the tie above: this significand is already even, so adding half a unit
  // leaves it where it was.
  EXPECT_TRUE(Uguali(Estesa::DaNaturale(UINT64_MAX - 1),
                     Estesa::DaNaturale(UINT64_MAX - 1) + Estesa::DaParti(false, kAlto, -1)));
  // x - x is +0; signs of zero products and sums as in IEEE arithmetic.
  EXPECT_TRUE(Uguali(Estesa{}, massimo - massimo));
  EXPECT_TRUE(Uguali(-Estesa{}, -Estesa{} + -Estesa{}));
  // A negative number times +0 gives -0.
  EXPECT_TRUE(Uguali(-Estesa{}, -massimo * Estesa{}));
  // Far apart: the smaller one only nudges the rounding, through the sticky bit.
  const Estesa uno = Estesa::DaNaturale(1), minimo = Estesa::DaParti(false, kAlto, -200);
  const Estesa mezzoUlp = Estesa::DaParti(false, kAlto, -65);  // half an ulp below 1
  EXPECT_TRUE(Uguali(uno, uno + minimo));
  EXPECT_TRUE(Uguali(uno, uno - minimo));
  EXPECT_TRUE(Uguali(uno, uno - mezzoUlp));  // tie: 1 is even
  // One bit more than half an ulp is no longer a tie, so the result drops to the next value below
  // 1, which is 1 - 2^-64.
  EXPECT_TRUE(
      Uguali(Estesa::DaParti(false, UINT64_MAX, -1), uno - Estesa::DaParti(false, kAlto | 1, -65)));
  // Beyond the x87 range.
  EXPECT_FALSE(Estesa::DaParti(false, UINT64_MAX, 16383).OltreIntervallo());
  // Doubling past exponent 16383 does not turn into infinity: the exponent simply grows to 16384,
  // and OltreIntervallo is what reports it.
  EXPECT_TRUE(Estesa::DaParti(false, UINT64_MAX, 16383) * Estesa::DaNaturale(2) ==
              Estesa::DaParti(false, UINT64_MAX, 16384));
  EXPECT_TRUE(Estesa::DaParti(false, kAlto, 16384).OltreIntervallo());
}

// A double keeps 53 of the 64 bits, so the low 11 are dropped: 0x400 is exactly half of the last
// kept bit, 0x800.
TEST(Estesa, Arrotondamenti) {
  // To binary64: ties to even, carries into the exponent, overflow, subnormals.
  EXPECT_TRUE(prove::StessiBit(1.0, Estesa::DaParti(false, kAlto | 0x400, 0).ArrotondaDouble()));
  // 0x600 is above half, so it goes up by one step.
  EXPECT_TRUE(prove::StessiBit(std::nextafter(1.0, 2.0),
                               Estesa::DaParti(false, kAlto | 0x600, 0).ArrotondaDouble()));
  // 0xC00 is 0x800 + 0x400: a tie with the last kept bit odd, so it goes up to 0x1000, two steps
  // above 1.
  EXPECT_TRUE(prove::StessiBit(1.0000000000000004,
                               Estesa::DaParti(false, kAlto | 0xC00, 0).ArrotondaDouble()));
  EXPECT_TRUE(prove::StessiBit(2.0, Estesa::DaParti(false, UINT64_MAX, 0).ArrotondaDouble()));
  // The dropped bits are 0x3FF, just under half, so this stays the largest double; with all bits
  // set, as in the next check, rounding carries to 2^1024 and overflows.
  EXPECT_TRUE(prove::StessiBit(std::numeric_limits<double>::max(),
                               Estesa::DaParti(false, UINT64_MAX - 0x400, 1023).ArrotondaDouble()));
  EXPECT_TRUE(std::isinf(Estesa::DaParti(true, UINT64_MAX, 1023).ArrotondaDouble()));
  // The smallest subnormal is 2^-1074, so 2^-1075 is half of it. Anything above that half rounds
  // up to it, while the exact half ties to zero and keeps its sign.
  EXPECT_TRUE(prove::StessiBit(-4.9406564584124654e-324,
                               Estesa::DaParti(true, kAlto | 1, -1075).ArrotondaDouble()));
  EXPECT_TRUE(prove::StessiBit(-0.0, Estesa::DaParti(true, kAlto, -1075).ArrotondaDouble()));
  // Just below 2^-1022: the carry out of the subnormals must land on the smallest normal number.
  EXPECT_TRUE(prove::StessiBit(2.2250738585072014e-308,
                               Estesa::DaParti(false, UINT64_MAX, -1023).ArrotondaDouble()));
  // To binary32 likewise.
  EXPECT_TRUE(prove::StessiBit(0.1f, (Estesa::DaNaturale(1) / PotenzeDiDieci[1]).ArrotondaFloat()));
  EXPECT_TRUE(std::isinf(Estesa::DaParti(false, kAlto, 128).ArrotondaFloat()));
  // Just over half of 2^-149, the smallest binary32 subnormal.
  EXPECT_TRUE(prove::StessiBit(1.4e-45f, Estesa::DaParti(false, kAlto | 1, -150).ArrotondaFloat()));
}

TEST(Estesa, ConversioniEsatte) {
  for (double d : {0.0, -0.0, 1.0, -1.5, 0.1, 4.9e-324, 2.2250738585072009e-308,
                   std::numeric_limits<double>::max()}) {
    EXPECT_TRUE(prove::StessiBit(d, Estesa::DaDouble(d).ArrotondaDouble()));
  }
  // The magnitude 2^63 has no positive int64 counterpart, so a plain negation would overflow.
  EXPECT_TRUE(Uguali(Estesa::DaParti(true, kAlto, 63), Estesa::DaIntero(INT64_MIN)));
  // 2^63 - 1 has only 63 bits: shifted left by one to set the top bit, it takes exponent 62.
  EXPECT_TRUE(Uguali(Estesa::DaParti(false, 0xFFFFFFFFFFFFFFFE, 62), Estesa::DaIntero(INT64_MAX)));
}

// ---- against the x87 --------------------------------------------------------------------

long double InLongDouble(const Estesa& x) {
  const long double v = std::ldexp(static_cast<long double>(x.Significando()), x.Esponente() - 63);
  return x.Negativo() ? -v : v;
}

// Takes finite values only. frexp returns f in [0.5, 1), so f x 2^64 has its top bit set and the
// exponent is e - 1: for 1.0, f = 0.5 and e = 1 give 2^63 and 0. Zero has no top bit to set and is
// handled first, keeping its sign.
Estesa DaLongDouble(long double v) {
  if (v == 0) return Estesa::DaParti(std::signbit(v), 0, 0);
  int e = 0;
  const long double f = std::frexp(std::fabs(v), &e);
  return Estesa::DaParti(std::signbit(v), static_cast<std::uint64_t>(std::ldexp(f, 64)), e - 1);
}

// Operands that make rounding hard: runs of zeros or ones, near-equal pairs, far exponents.
class Generatore {
 public:
  Estesa Operando() {
    std::uint64_t m = g_() | kAlto;
    switch (g_() % 4) {
      case 0:
        // Clears up to 63 low bits; the top bit survives even the longest run.
        m &= ~((std::uint64_t{1} << (g_() % 64)) - 1);
        break;
      case 1:
        m |= (std::uint64_t{1} << (g_() % 64)) - 1;
        break;
      default:
        break;
    }
    int e = static_cast<int>(g_() % 200) - 100;
    // One operand in eight gets an exponent from -8000 to 7999. Products and quotients then stay
    // within about 16000 either way, inside the long double range.
    if (g_() % 8 == 0) e = static_cast<int>(g_() % 16000) - 8000;
    return Estesa::DaParti((g_() & 1) != 0, m, e);
  }
  // Changes at most the low three bits and lowers the exponent by 0 to 2, so sums and differences
  // with the original often cancel nearly all their leading bits.
  Estesa Vicino(const Estesa& a) {
    return Estesa::DaParti((g_() & 1) != 0, a.Significando() ^ (g_() & 7),
                           a.Esponente() - static_cast<int>(g_() % 3));
  }
  std::uint64_t operator()() { return g_(); }

 private:
  // The seed is fixed, so a failure comes back with the same operands on the next run.
  std::mt19937_64 g_{0x5EED};
};

TEST(Estesa, ComeIlLongDoubleDellX87) {
  if (std::numeric_limits<long double>::digits != 64) {
    GTEST_SKIP() << "long double is not the x87 extended format here";
  }
  Generatore g;
  for (int i = 0; i < 2000000; ++i) {
    const Estesa a = g.Operando();
    const Estesa b = g() % 4 == 0 ? g.Vicino(a) : g.Operando();
    const long double la = InLongDouble(a), lb = InLongDouble(b);
    Estesa r;
    long double lr = 0;
    const char* op = "";
    switch (i % 4) {
      case 0:
        r = a * b, lr = la * lb, op = " * ";
        break;
      case 1:
        r = a + b, lr = la + lb, op = " + ";
        break;
      case 2:
        r = a - b, lr = la - lb, op = " - ";
        break;
      default:
        r = a / b, lr = la / lb, op = " / ";
        break;
    }
    ASSERT_TRUE(Uguali(DaLongDouble(lr), r)) << Descrivi(a) << op << Descrivi(b);
    // Both sides round twice, first to 64 bits and then to the narrower type, so the results must
    // agree bit for bit.
    ASSERT_TRUE(prove::StessiBit(static_cast<double>(lr), r.ArrotondaDouble())) << Descrivi(r);
    ASSERT_TRUE(prove::StessiBit(static_cast<float>(lr), r.ArrotondaFloat())) << Descrivi(r);
  }
}

TEST(Estesa, ArrotondamentiComeLX87AiBordi) {
  if (std::numeric_limits<long double>::digits != 64) {
    GTEST_SKIP() << "long double is not the x87 extended format here";
  }
  // Exponents around the subnormal and overflow thresholds of binary64 and binary32.
  Generatore g;
  const int bordi[] = {-1022, -1074, 1023, -126, -149, 127};
  for (int i = 0; i < 1000000; ++i) {
    const Estesa base = g.Operando();
    // Moves the exponent from 40 below to 39 above the chosen threshold, so each one is crossed in
    // both directions.
    const Estesa x = Estesa::DaParti(base.Negativo(), base.Significando(),
                                     bordi[i % 6] + static_cast<int>(g() % 80) - 40);
    const long double l = InLongDouble(x);
    ASSERT_TRUE(prove::StessiBit(static_cast<double>(l), x.ArrotondaDouble())) << Descrivi(x);
    ASSERT_TRUE(prove::StessiBit(static_cast<float>(l), x.ArrotondaFloat())) << Descrivi(x);
  }
}

}  // namespace
}  // namespace stripolo
