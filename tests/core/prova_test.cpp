// The colour-code test: the draw, the verdict and the solution.
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

#include <gtest/gtest.h>

#include "core/core.h"
#include "tests/core/bit.h"

namespace stripolo {
namespace {

// Checks the colour-code test from draw to verdict. Estrai turns a clock reading into a Soluzione
// and its four band colours; Indice packs that solution into one number, so draws can be compared
// and counted. RisolviTest then turns a solution into the matching Risposta, which VerificaTest
// must accept, while answers altered in one part must be refused. The zone test changes the
// process-wide TZ variable and has to put it back before it ends.
constexpr Rgb kNero = 0x000000, kMarrone = 0x800000, kBianco = 0xFFFFFF, kOro = 0xF0E080,
              kArgento = 0xE0E0E0;

Rgb ColoreDi(const char* nome) {
  for (const Colore& c : CodiceColori) {
    if (std::string_view(c.nome) == nome) return c.rgb;
  }
  // An unknown name fails the test here; the 0 returned next equals kNero, so without this record
  // a misspelt name could pass for black.
  ADD_FAILURE() << nome;
  return 0;
}

// Draws a test from the given clock reading and checks that the colours match its answer.
Soluzione Estrai(std::uint32_t ms) {
  Soluzione s{};
  const std::array<Rgb, 4> colori = NuovoTest(s, ms);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns a Soluzione.
  EXPECT_EQ(colori[0], ColoreCifra(s.PrimaCifra));
  EXPECT_EQ(colori[1], ColoreCifra(s.SecondaCifra));
  EXPECT_EQ(colori[2], ColoreMoltiplicatore(s.IndiceMoltiplicatore));
  EXPECT_EQ(colori[3], ColoreTolleranza(s.IndiceTolleranza));
  return s;
}

// Mixed-radix packing: valid solutions map one to one onto 0..1439. {4,7,6,0} gives (30 + 7) * 16
// + 12 = 604, and the largest, {9,9,7,1}, gives 89 * 16 + 15 = 1439. A zeroed Soluzione gives
// -160, outside that range.
int Indice(const Soluzione& s) {
  return ((s.PrimaCifra - 1) * 10 + s.SecondaCifra) * 16 + s.IndiceMoltiplicatore * 2 +
         s.IndiceTolleranza;
}

TEST(NuovoTest, StessaLetturaStessaEstrazione) {
  struct Caso {
    std::uint32_t ms;
    Soluzione soluzione;
  };
  // Pinned draws, including the first and last millisecond of the day; a change to the draw
  // algorithm shows up here even if it stays uniform.
  const std::array<Caso, 4> casi{
      {{0, {8, 0, 7, 0}}, {1, {6, 9, 6, 1}}, {43200000, {8, 2, 5, 1}}, {86399999, {3, 0, 3, 0}}}};
  for (const Caso& c : casi) {
    for (int volta = 1; volta <= 2; ++volta) {  // the draw keeps no state between calls
      EXPECT_EQ(Indice(Estrai(c.ms)), Indice(c.soluzione)) << c.ms << " draw " << volta;
    }
  }
}

TEST(NuovoTest, UniformeSulleMilleQuattrocentoQuarantaRisposte) {
  // One reading every 600 ms over the whole day: 144000 draws, 100 per answer expected.
  std::array<int, 1440> conteggi{};
  std::array<int, 9> prime{};
  int successivi = 0;
  // Its index is -160, so the first draw cannot count as a repeat.
  Soluzione precedente{};
  for (std::uint32_t ms = 0; ms < 86400000; ms += 600) {
    const Soluzione s = Estrai(ms);
    // ASSERT stops the test before an out-of-range field could index past the end of conteggi or
    // prime.
    ASSERT_GE(s.PrimaCifra, 1);
    ASSERT_LE(s.PrimaCifra, 9);
    ASSERT_GE(s.SecondaCifra, 0);
    ASSERT_LE(s.SecondaCifra, 9);
    ASSERT_GE(s.IndiceMoltiplicatore, 0);
    ASSERT_LE(s.IndiceMoltiplicatore, 7);
    ASSERT_GE(s.IndiceTolleranza, 0);
    ASSERT_LE(s.IndiceTolleranza, 1);
    ++conteggi[static_cast<std::size_t>(Indice(s))];
    ++prime[static_cast<std::size_t>(s.PrimaCifra - 1)];
    successivi += Indice(s) == Indice(precedente);
    precedente = s;
  }
  double chi = 0;
  for (int n : conteggi) {
    EXPECT_GT(n, 0);
    chi += (n - 100.0) * (n - 100.0) / 100.0;
  }
  // 1439 degrees of freedom: mean 1439, standard deviation 53.6. The readings are fixed,
  // so this is deterministic; the bound is five deviations.
  EXPECT_LT(chi, 1439 + 5 * 53.6);
  // 144000 / 9 = 16000 draws per first digit, with a binomial deviation of about 120; the bound is
  // again five deviations.
  for (int n : prime) EXPECT_NEAR(n, 16000, 5 * 120);
  // Neighbouring readings are independent: a repeat as often as chance gives (1 in 1440).
  EXPECT_NEAR(successivi, 100, 50);
}

#if !defined(_WIN32)  // setenv and tzset are POSIX
// The one-argument form reads the local time of day. A fixed zone five hours east of UTC
// (a POSIX rule, no zone files needed) tells local time from UTC.
TEST(NuovoTest, LeggeLOraLocaleInMillisecondi) {
  const char* precedente = std::getenv("TZ");
  // Copied because setenv may invalidate the string getenv returned. Afterwards the old pointer
  // serves just to tell an unset TZ from an empty one.
  const std::string salvato = precedente != nullptr ? precedente : "";
  setenv("TZ", "EST-5", 1);
  tzset();
  // Computes local time by adding the offset to UTC, without consulting TZ, so it is independent
  // of the conversion under test. At 20:00 UTC, 72000000 + 18000000 wraps to 3600000, which is
  // 01:00.
  const auto oraLocale = [] {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    return static_cast<std::uint32_t>((ms + 5 * 3600000LL) % 86400000);
  };
  // The readings before and after the call bracket the one NuovoTest takes itself, which the test
  // cannot observe directly.
  const std::uint32_t prima = oraLocale();
  Soluzione s{};
  const std::array<Rgb, 4> colori = NuovoTest(s);
  const std::uint32_t dopo = oraLocale();
  if (precedente != nullptr) {
    setenv("TZ", salvato.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
  // tzset makes the C library reread TZ, so later tests get the earlier zone back.
  tzset();

  EXPECT_NE(colori[0], kNero);  // the first band is never black
  bool trovata = false;
  // Tries each millisecond from prima to dopo inclusive: the break comes after the comparison, and
  // the modulo carries the search past midnight, from 86399999 to 0.
  for (std::uint32_t ms = prima; !trovata; ms = (ms + 1) % 86400000) {
    trovata = Indice(Estrai(ms)) == Indice(s);
    if (ms == dopo) break;
  }
  EXPECT_TRUE(trovata) << "no reading between " << prima << " and " << dopo << " ms";
}
#endif

struct CasoBande {
  Soluzione soluzione;
  std::array<const char*, 4> colori;
  Risposta risposta;
};

// Positions count from 0 while the first digit starts at 1, so a drawn 4 is position 3; the second
// digit, 0 to 9, is its own position. The last field says whether the two digits form a commercial
// value: 10 and 47 do, 99 does not.
TEST(NuovoTest, BandeESoluzioneDiEsempio) {
  const std::array<CasoBande, 3> casi{{
      {{1, 0, 0, 0}, {"marrone", "nero", "nero", "argento"}, {0, 0, 0, 0, true}},
      {{9, 9, 7, 1}, {"bianco", "bianco", "oro", "oro"}, {8, 9, 7, 1, false}},
      {{4, 7, 6, 0}, {"giallo", "viola", "blu", "argento"}, {3, 7, 6, 0, true}},
  }};
  for (const CasoBande& c : casi) {
    const Soluzione& s = c.soluzione;
    EXPECT_EQ(ColoreCifra(s.PrimaCifra), ColoreDi(c.colori[0]));
    EXPECT_EQ(ColoreCifra(s.SecondaCifra), ColoreDi(c.colori[1]));
    EXPECT_EQ(ColoreMoltiplicatore(s.IndiceMoltiplicatore), ColoreDi(c.colori[2]));
    EXPECT_EQ(ColoreTolleranza(s.IndiceTolleranza), ColoreDi(c.colori[3]));
    Selezione sel{};
    const Risposta r = RisolviTest(s, sel);
    EXPECT_EQ(std::tie(r.PosizionePrimaCifra, r.PosizioneSecondaCifra, r.PosizioneMoltiplicatore,
                       r.PosizioneTolleranza, r.Commerciale),
              std::tie(c.risposta.PosizionePrimaCifra, c.risposta.PosizioneSecondaCifra,
                       c.risposta.PosizioneMoltiplicatore, c.risposta.PosizioneTolleranza,
                       c.risposta.Commerciale));
    EXPECT_TRUE(VerificaTest(s, r));
  }
  // The names above are looked up in CodiceColori, so a wrong colour there could match on both
  // sides; these literals pin four of them.
  EXPECT_EQ(ColoreCifra(1), kMarrone);
  EXPECT_EQ(ColoreCifra(9), kBianco);
  EXPECT_EQ(ColoreTolleranza(0), kArgento);
  EXPECT_EQ(ColoreMoltiplicatore(7), kOro);
}

struct CasoVerdetto {
  const char* nome;
  Soluzione soluzione;
  Risposta risposta;
  bool esatto;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// CasoVerdetto.
void PrintTo(const CasoVerdetto& c, std::ostream* os) {
  *os << c.nome;
}

class VerificaTestTest : public ::testing::TestWithParam<CasoVerdetto> {};

TEST_P(VerificaTestTest, Verdetto) {
  const CasoVerdetto& c = GetParam();
  EXPECT_EQ(VerificaTest(c.soluzione, c.risposta), c.esatto);
}

// Most rows spoil one part of a right answer. The last ones probe the shift between digit and
// position: a never-drawn first digit 0 would correspond to position -1, yet must be refused, and
// INT32_MIN - 1, if it wrapped, would equal INT32_MAX and pass as a match.
INSTANTIATE_TEST_SUITE_P(
    Casi, VerificaTestTest,
    ::testing::Values(
        CasoVerdetto{"tutto_giusto", {4, 7, 7, 1}, {3, 7, 7, 1, true}, true},
        CasoVerdetto{"non_commerciale_non_dichiarato", {2, 5, 0, 0}, {1, 5, 0, 0, false}, true},
        CasoVerdetto{"commerciale_non_dichiarato", {4, 7, 0, 0}, {3, 7, 0, 0, false}, false},
        CasoVerdetto{"non_commerciale_dichiarato", {2, 5, 0, 0}, {1, 5, 0, 0, true}, false},
        CasoVerdetto{"prima_cifra_sbagliata", {4, 7, 3, 1}, {4, 7, 3, 1, true}, false},
        CasoVerdetto{"seconda_cifra_sbagliata", {4, 7, 3, 1}, {3, 6, 3, 1, true}, false},
        CasoVerdetto{"moltiplicatore_sbagliato", {4, 7, 3, 1}, {3, 7, 4, 1, true}, false},
        CasoVerdetto{"tolleranza_sbagliata", {4, 7, 3, 1}, {3, 7, 3, 0, true}, false},
        // Whether the value is commercial is judged on the drawn digits, not on the chosen
        // ones: the user picked 4,6, which is not commercial, but the drawn 4,7 is.
        CasoVerdetto{"commerciale_sul_valore_estratto", {4, 7, 3, 1}, {3, 6, 3, 1, true}, false},
        CasoVerdetto{"prima_nulla", {1, 0, 0, 0}, {-1, 0, 0, 0, true}, false},
        CasoVerdetto{"seconda_nulla", {1, 0, 0, 0}, {0, -1, 0, 0, true}, false},
        CasoVerdetto{"moltiplicatore_nullo", {1, 0, 0, 0}, {0, 0, -1, 0, true}, false},
        CasoVerdetto{"tolleranza_nulla", {1, 0, 0, 0}, {0, 0, 0, -1, true}, false},
        CasoVerdetto{"posizione_enorme", {1, 0, 0, 0}, {INT32_MAX, 0, 0, 0, true}, false},
        CasoVerdetto{"soluzione_mai_estratta", {0, 0, 0, 0}, {-1, 0, 0, 0, false}, false},
        CasoVerdetto{
            "soluzione_estrema", {INT32_MIN, 0, 0, 0}, {INT32_MAX, 0, 0, 0, false}, false}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(RisolviTest, ScriveLaSelezioneConLaNumerazioneDelTest) {
  for (int indice = 0; indice < 8; ++indice) {
    for (int tolleranza = 0; tolleranza < 2; ++tolleranza) {
      const Soluzione s{3, 9, indice, tolleranza};
      // Filled with values that differ from each expected one, so a field RisolviTest left
      // unwritten would show.
      Selezione sel{7, 7, 123.0f, 0.5f};
      const Risposta r = RisolviTest(s, sel);
      EXPECT_EQ(sel.PrimaCifra, 3);
      EXPECT_EQ(sel.SecondaCifra, 9);
      EXPECT_TRUE(prove::StessiBit(FattoreDaIndice(indice), sel.Moltiplicatore));
      EXPECT_TRUE(prove::StessiBit(TolleranzaDaCodice(tolleranza), sel.Tolleranza));
      EXPECT_TRUE(VerificaTest(s, r));
    }
  }
  Selezione sel{};
  RisolviTest({1, 0, 7, 1}, sel);
  // Pins the two ends of the multiplier order to literals: index 7 is 0.1f, not 10^7, and follows
  // index 6, which is 10^6.
  EXPECT_TRUE(prove::StessiBit(std::bit_cast<float>(0x3DCCCCCDu), sel.Moltiplicatore));
  RisolviTest({1, 0, 6, 1}, sel);
  EXPECT_TRUE(prove::StessiBit(1000000.0f, sel.Moltiplicatore));
}

// Goes through all 9 * 10 * 8 * 2 = 1440 solutions. Flipping Commerciale alone must turn the
// verdict, so a missing claim and a false one are both errors.
TEST(RisolviTest, OgniRispostaPossibileEGiudicataEsatta) {
  for (int a = 1; a <= 9; ++a) {
    for (int b = 0; b <= 9; ++b) {
      for (int m = 0; m < 8; ++m) {
        for (int t = 0; t < 2; ++t) {
          const Soluzione s{a, b, m, t};
          Selezione sel{};
          Risposta r = RisolviTest(s, sel);
          ASSERT_TRUE(VerificaTest(s, r));
          r.Commerciale = !r.Commerciale;
          ASSERT_FALSE(VerificaTest(s, r));
        }
      }
    }
  }
}

// The answer label: its text and colour after a right or wrong check and after Soluzione.
TEST(Verdetto, TestoEColoreDellaRisposta) {
  // The expected text is a string_view, so the comparison below is by characters, not by address.
  const struct {
    Verdetto verdetto;
    std::string_view testo;
    Rgb colore;
  } casi[] = {
      {VerdettoTest(true), "ESATTO", 0x008000},
      {VerdettoTest(false), "SBAGLIATO", 0xFF0000},
      {VerdettoSoluzione(), "SOLUZIONE", 0x000000},
  };
  for (const auto& c : casi) {
    EXPECT_EQ(c.verdetto.testo, c.testo);
    EXPECT_EQ(c.verdetto.colore, c.colore) << c.testo;
  }
}

}  // namespace
}  // namespace stripolo
