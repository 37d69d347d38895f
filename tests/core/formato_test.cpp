// The value display: FormattaValore and the texts of both views, compared as whole texts
// (blanks included) with both decimal separators.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "core/core.h"
#include "tests/core/bit.h"

namespace stripolo {
namespace {

// The texts below are written with the Italian comma; the full stop must give the same
// texts with the separator replaced and nothing else.
std::string ConPunto(std::string testo) {
  // Texts without a comma, such as "  1K", come back unchanged and must be the same under both
  // separators.
  std::replace(testo.begin(), testo.end(), ',', '.');
  return testo;
}

// Finds the tag by exact comparison with the captions in CodiceColori, so the tables below must
// spell them to the character, as in "x 1.000".
int TagDaDidascalia(const char* didascalia) {
  for (const Colore& c : CodiceColori) {
    if (std::strcmp(c.moltiplicatore, didascalia) == 0) return c.tagMoltiplicatore;
  }
  // ADD_FAILURE lets the function go on to return a value, which a fatal check could not do here.
  // The test is marked as failed and continues with -1.
  ADD_FAILURE() << "no multiplier " << didascalia;
  return -1;
}

// Test names may hold only letters, digits and underscores, so "10_x 100_5pct" becomes
// "10_x_100_5pct".
std::string Nome(std::string testo) {
  for (char& c : testo) {
    // isalnum is undefined for negative values, which a plain char can hold.
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return testo;
}

// ---- FormattaValore on single values ------------------------------------------------

struct CasoValore {
  float valore;
  int decimali;
  // Expected text with the comma; the full stop version is derived from it.
  const char* testo;
  // Becomes part of the test's name, so it must be unique in the table and free of blanks and
  // punctuation.
  const char* nome;
};
// GoogleTest finds this by argument type and uses it to describe the parameter of a failing case.
void PrintTo(const CasoValore& c, std::ostream* os) {
  *os << prove::Bit(c.valore) << " decimals " << c.decimali << " -> \"" << c.testo << '"';
}

// The decimals before the separator, as literals are written; swapped, the call does not
// compile.
template <typename Decimali, typename Separatore>
concept Formattabile = requires(float valore, Decimali decimali, Separatore separatore) {
  FormattaValore(valore, decimali, separatore);
};
static_assert(Formattabile<int, char>);
// char and int convert to each other implicitly, so a plain (int, char) signature would accept the
// swapped call and this line would stop the build.
static_assert(!Formattabile<char, int>);

class FormattaValoreTest : public ::testing::TestWithParam<CasoValore> {};

TEST_P(FormattaValoreTest, TestoEsatto) {
  const CasoValore& c = GetParam();
  EXPECT_EQ(FormattaValore(c.valore, c.decimali, ','), c.testo) << prove::Bit(c.valore);
  EXPECT_EQ(FormattaValore(c.valore, c.decimali, '.'), ConPunto(c.testo));
}

// Whole values lose their decimals whatever count is asked for: 1.0 with one decimal is "  1",
// while 0.9 with two is "0,90". The suffix is chosen before rounding: 999999.9375 is below a
// million, so it stays in K and rounds to "1000,0K" instead of moving to M.
INSTANTIATE_TEST_SUITE_P(
    Valori, FormattaValoreTest,
    ::testing::Values(
        // Exact binary32 halves round up, not to even.
        CasoValore{2.375f, 2, "2,38", "meta_2_375"}, CasoValore{2.625f, 2, "2,63", "meta_2_625"},
        CasoValore{7.125f, 2, "7,13", "meta_7_125"}, CasoValore{7.875f, 2, "7,88", "meta_7_875"},
        CasoValore{0.25f, 1, "0,3", "meta_0_25"}, CasoValore{2.5f, 0, "  3", "meta_intera"},
        // Near halves: the binary32 value decides.
        CasoValore{4.934999942779541015625f, 2, "4,93", "quasi_meta_4_935"},
        CasoValore{3.465000152587890625f, 2, "3,47", "quasi_meta_3_465"},
        CasoValore{1805.0f, 2, "1,80K", "scalato_1805"},
        CasoValore{1995.0f, 2, "2,00K", "scalato_1995"},
        CasoValore{3465.0f, 2, "3,46K", "scalato_3465"},
        CasoValore{1050.0f, 2, "1,05K", "scalato_frazionario_1050"},
        // Width 3, never cut; at least one digit before the separator.
        CasoValore{1.0f, 1, "  1", "larghezza_1"}, CasoValore{10.0f, 1, " 10", "larghezza_10"},
        CasoValore{0.0f, 2, "  0", "zero"}, CasoValore{0.9f, 2, "0,90", "zero_iniziale"},
        CasoValore{1e-45f, 2, "0,00", "subnormale"},
        CasoValore{108900000.0f, 2, "108,90M", "lungo"},
        // The decade boundaries of the suffixes.
        CasoValore{999.0f, 1, "999", "sotto_K"}, CasoValore{1000.0f, 1, "  1K", "K"},
        CasoValore{999000.0f, 1, "999K", "sotto_M_intero"},
        CasoValore{999999.9375f, 1, "1000,0K", "sotto_M_frazionario"},
        CasoValore{1e6f, 1, "  1M", "M"},
        // Beyond what a selection gives: still exact and defined.
        CasoValore{-2.5f, 1, "-2,5", "negativo"},
        CasoValore{3.40282346638528859811704183484516925440e38f, 0,
                   "340282327376181848531187106054144M", "massimo"},
        CasoValore{std::bit_cast<float>(0x7F800000u), 1, "inf", "infinito"}),
    [](const auto& info) { return std::string(info.param.nome); });

// ---- the component view ------------------------------------------------------------

struct CasoComponente {
  // The two significant digits: 4 and 7 stand for 47, which the multiplier then scales.
  int prima, seconda;
  const char* moltiplicatore;  // caption of the multiplier's radio button
  int percento;                // 5 or 10
  const char* nominale;
  const char* intervallo;
  const char* stato;
};
void PrintTo(const CasoComponente& c, std::ostream* os) {
  *os << c.prima << c.seconda << " \"" << c.moltiplicatore << "\" " << c.percento << " %";
}

// Builds the record from what the user sees, through the same tag and code lookups. Tolerance code
// 1 is 5 %; any percentage other than 5 falls to code 0, which is 10 %.
Selezione SelezioneComponente(const CasoComponente& c) {
  return {c.prima, c.seconda, FattoreDaTag(TagDaDidascalia(c.moltiplicatore)),
          TolleranzaDaCodice(c.percento == 5 ? 1 : 0)};
}

class ComponenteTest : public ::testing::TestWithParam<CasoComponente> {};

TEST_P(ComponenteTest, TreTesti) {
  const CasoComponente& c = GetParam();
  const Selezione s = SelezioneComponente(c);
  const TestiComponente virgola = CalcolaTestiComponente(s, ',');
  EXPECT_EQ(virgola.nominale, c.nominale);
  EXPECT_EQ(virgola.intervallo, c.intervallo);
  EXPECT_EQ(virgola.stato, c.stato);
  const TestiComponente punto = CalcolaTestiComponente(s, '.');
  EXPECT_EQ(punto.nominale, ConPunto(c.nominale));
  EXPECT_EQ(punto.intervallo, ConPunto(c.intervallo));
  EXPECT_EQ(punto.stato, c.stato);
  // The test view shows the same nominal text for the same bands.
  EXPECT_EQ(CalcolaTestoTest(s, ','), c.nominale);
}

// The nominal value has one decimal and the limits two, each with its own suffix: 10 x 100 at 5 %
// gives "  1K" with limits 950 and 1,05K. Whole limits keep the width of three, hence the blanks
// in "(da   9 a  11)". With x 0,01 the nominal 0.47 rounds to "0,5", above the upper limit shown
// as 0,49.
INSTANTIATE_TEST_SUITE_P(
    Tabella, ComponenteTest,
    ::testing::Values(
        CasoComponente{1, 0, "x 100", 5, "  1K", "(da 950 a 1,05K)", "Esistente"},
        CasoComponente{1, 0, "x 100", 10, "  1K", "(da 900 a 1,10K)", "Esistente"},
        CasoComponente{1, 0, "x 1", 5, " 10", "(da 9,50 a 10,50)", "Esistente"},
        CasoComponente{1, 0, "x 1", 10, " 10", "(da   9 a  11)", "Esistente"},
        CasoComponente{1, 0, "x 10", 5, "100", "(da  95 a 105)", "Esistente"},
        CasoComponente{1, 0, ": 10", 10, "  1", "(da 0,90 a 1,10)", "Esistente"},
        CasoComponente{4, 7, ": 10", 5, "4,7", "(da 4,47 a 4,93)", "Esistente"},
        CasoComponente{2, 5, ": 10", 5, "2,5", "(da 2,38 a 2,63)", "Non esistente"},
        CasoComponente{7, 5, ": 10", 5, "7,5", "(da 7,13 a 7,88)", "Non esistente"},
        CasoComponente{3, 3, ": 10", 5, "3,3", "(da 3,13 a 3,47)", "Esistente"},
        CasoComponente{3, 3, "x 100", 5, "3,3K", "(da 3,13K a 3,46K)", "Esistente"},
        CasoComponente{3, 3, "x 100", 10, "3,3K", "(da 2,97K a 3,63K)", "Esistente"},
        CasoComponente{1, 9, "x 100", 5, "1,9K", "(da 1,80K a 2,00K)", "Non esistente"},
        CasoComponente{6, 8, "x 10", 10, "680", "(da 612 a 748)", "Esistente"},
        CasoComponente{9, 5, "x 10", 5, "950", "(da 902,50 a 997,50)", "Non esistente"},
        CasoComponente{2, 2, "x 1.000", 5, " 22K", "(da 20,90K a 23,10K)", "Esistente"},
        CasoComponente{8, 2, "x 10.000", 10, "820K", "(da 738K a 902K)", "Esistente"},
        CasoComponente{9, 9, "x 10.000", 5, "990K", "(da 940,50K a 1,04M)", "Non esistente"},
        CasoComponente{1, 0, "x 100.000", 5, "  1M", "(da 950K a 1,05M)", "Esistente"},
        CasoComponente{4, 7, "x 100.000", 5, "4,7M", "(da 4,47M a 4,93M)", "Esistente"},
        CasoComponente{9, 9, "x 100.000", 10, "9,9M", "(da 8,91M a 10,89M)", "Non esistente"},
        CasoComponente{9, 9, "x 1.000.000", 5, " 99M", "(da 94,05M a 103,95M)", "Non esistente"},
        CasoComponente{9, 9, "x 1.000.000", 10, " 99M", "(da 89,10M a 108,90M)", "Non esistente"},
        // The hidden codes still compute: x 0,01 and x 10M.
        CasoComponente{4, 7, "x 0,01", 5, "0,5", "(da 0,45 a 0,49)", "Esistente"},
        CasoComponente{9, 9, "x 10M", 10, "990M", "(da 891M a 1089,00M)", "Non esistente"}),
    [](const auto& info) {
      const CasoComponente& c = info.param;
      // Digits, multiplier and percentage together tell the rows apart, so two rows may not share
      // all three.
      return Nome(std::to_string(c.prima) + std::to_string(c.seconda) + "_" + c.moltiplicatore +
                  "_" + std::to_string(c.percento) + "pct");
    });

TEST(Componente, ValoriBinary32DelleSoglie) {
  // The limits come from the unrounded product n x factor, not from the stored nominal.
  const Selezione s{3, 3, FattoreDaTag(1), TolleranzaDaCodice(1)};
  EXPECT_EQ(CalcolaTestiComponente(s, ',').intervallo, "(da 3,13 a 3,47)");
  // The same limit written as one plain expression lands below 3.465 and prints 3,46. If the
  // component view computed it this way, the check above would fail.
  EXPECT_EQ(FormattaValore(33 * FattoreDaTag(1) * (1 + TolleranzaDaCodice(1)), 2, ','), "3,46");
}

TEST(Componente, IlRecordCondivisoTraLeViste) {
  // The test view's first-digit list writes 5 into the record the component view left.
  Selezione s = SelezioneIniziale();
  // Only the first digit changes. The expected "  5K" relies on the initial record having second
  // digit 0 and factor 100: 50 x 100 = 5000.
  s.PrimaCifra = 5;
  EXPECT_EQ(CalcolaTestoTest(s, ','), "  5K");
  // Code 0 is 10 %, so the limits are 5000 - 500 and 5000 + 500.
  s.Tolleranza = TolleranzaDaCodice(0);
  const TestiComponente t = CalcolaTestiComponente(s, ',');
  EXPECT_EQ(t.nominale, "  5K");
  EXPECT_EQ(t.intervallo, "(da 4,50K a 5,50K)");
  EXPECT_EQ(t.stato, "Non esistente");
}

TEST(Componente, FuoriTabellaNonRompeNulla) {
  // The pattern 0x7FC00000 is a quiet NaN, and ten times INT32_MAX is beyond a 32-bit int. The
  // factor must still come through as "nan", and the digits match no existing value.
  const Selezione s{INT32_MAX, INT32_MAX, std::bit_cast<float>(0x7FC00000u), 0.05f};
  const TestiComponente t = CalcolaTestiComponente(s, ',');
  EXPECT_EQ(t.nominale, "nan");
  EXPECT_EQ(t.stato, "Non esistente");
  // About 2.1 x 10^10 times 3 x 10^38 exceeds the float range, so the text is "inf", with no
  // suffix.
  const Selezione enorme{INT32_MAX, 9, 3e38f, 0.1f};
  EXPECT_EQ(CalcolaTestoTest(enorme, ','), "inf");
}

// ---- the test view ------------------------------------------------------------------

struct CasoTest {
  // The position in the list is not the tag of the component view: position 0 is x 1 and position
  // 7, the last, divides by ten.
  int prima, seconda, indice;  // ItemIndex of the multiplier list
  const char* nominale;
};
void PrintTo(const CasoTest& c, std::ostream* os) {
  *os << c.prima << c.seconda << " list position " << c.indice;
}

class VistaTestTest : public ::testing::TestWithParam<CasoTest> {};

TEST_P(VistaTestTest, TestoNominale) {
  const CasoTest& c = GetParam();
  for (int tolleranza : {0, 1}) {  // the tolerance never changes the text
    // Both tolerance codes must lead to the one expected text.
    const Selezione s{c.prima, c.seconda, FattoreDaIndice(c.indice),
                      TolleranzaDaCodice(tolleranza)};
    EXPECT_EQ(CalcolaTestoTest(s, ','), c.nominale);
    EXPECT_EQ(CalcolaTestoTest(s, '.'), ConPunto(c.nominale));
  }
}

// Position 6 multiplies by a million, so 10 gives " 10M"; position 7 turns 47 into "4,7".
INSTANTIATE_TEST_SUITE_P(Tabella, VistaTestTest,
                         ::testing::Values(CasoTest{1, 0, 0, " 10"}, CasoTest{4, 7, 7, "4,7"},
                                           CasoTest{2, 2, 3, " 22K"}, CasoTest{3, 3, 2, "3,3K"},
                                           CasoTest{1, 0, 6, " 10M"}, CasoTest{9, 9, 6, " 99M"}),
                         [](const auto& info) {
                           const CasoTest& c = info.param;
                           // Gives names such as n47_indice7. The number and the position identify
                           // a row, so a pair may appear only once.
                           return "n" + std::to_string(c.prima * 10 + c.seconda) + "_indice" +
                                  std::to_string(c.indice);
                         });

// Runs all 720 combinations: 90 two-digit numbers from 10 to 99 with each of the 8 list positions.
TEST(VistaTest, StessiTestiDelComponentePerOgniColore) {
  // The tag for each list position: the list starts at tag 2 and puts tag 1, the division by ten,
  // at the end. A change in the order of the list must be repeated here.
  const int tagDaIndice[8] = {2, 3, 4, 5, 6, 7, 8, 1};
  for (int a = 1; a <= 9; ++a) {
    for (int b = 0; b <= 9; ++b) {
      for (int i = 0; i < 8; ++i) {
        const Selezione test{a, b, FattoreDaIndice(i), TolleranzaDaCodice(1)};
        const Selezione componente{a, b, FattoreDaTag(tagDaIndice[i]), TolleranzaDaCodice(1)};
        // The factor is looked up by position on one side and by tag on the other, so a mismatch
        // between the two lookups shows up as different texts.
        EXPECT_EQ(CalcolaTestoTest(test, ','), CalcolaTestiComponente(componente, ',').nominale);
      }
    }
  }
}

}  // namespace
}  // namespace stripolo
