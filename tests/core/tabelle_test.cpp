// The colour tables, the two numberings of multipliers and tolerances, and the selection.
#include <array>
#include <bit>
#include <cstdint>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "core/core.h"
#include "tests/core/bit.h"

namespace stripolo {
namespace {

using prove::StessiBit;

// Reinterprets the 32 bits as a float without converting, so an expected value is fixed to one
// exact pattern: 0x3DCCCCCD is the binary32 nearest to 0.1.
float DaBit(std::uint32_t b) {
  return std::bit_cast<float>(b);
}

TEST(Tabelle, FattoriDelComponenteSeguonoLaRegolaDelCentesimo) {
  // 10^Tag x 0.01 in extended precision, rounded once: the hidden Tag 0 and 9 included.
  const std::array<float, 10> attesi{
      DaBit(0x3C23D70A), DaBit(0x3DCCCCCD), 1.0f, 10.0f, 100.0f, 1000.0f, 1e4f, 1e5f, 1e6f, 1e7f};
  for (int tag = 0; tag < 10; ++tag) {
    SCOPED_TRACE("Tag " + std::to_string(tag));
    EXPECT_TRUE(StessiBit(attesi[tag], FattoreDaTag(tag)));
  }
}

TEST(Tabelle, LeDueNumerazioniDannoGliStessiBit) {
  // Positions 0 to 6 map to Tag i + 2, but the last wraps to Tag 1: i = 3 gives Tag 5, factor
  // 1000, while i = 7 gives 0.1.
  const std::array<int, 8> tagDaIndice{2, 3, 4, 5, 6, 7, 8, 1};
  // Black .. blue, then gold.
  const std::array<Rgb, 8> colori{0x000000, 0x800000, 0xFF0000, 0xFF8000,
                                  0xFFFF00, 0x00FF00, 0x0000FF, 0xF0E080};
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("ItemIndex " + std::to_string(i));
    EXPECT_TRUE(StessiBit(FattoreDaTag(tagDaIndice[i]), FattoreDaIndice(i)));
    EXPECT_EQ(ColoreMoltiplicatore(i), colori[static_cast<std::size_t>(i)]);
  }
  // The loop only compares the two lookups with each other; this ties the irregular last position
  // to a literal pattern.
  EXPECT_TRUE(StessiBit(DaBit(0x3DCCCCCD), FattoreDaIndice(7)));
}

TEST(Tabelle, TolleranzeSonoIBinary32PiuVicini) {
  EXPECT_TRUE(StessiBit(DaBit(0x3DCCCCCD), TolleranzaDaCodice(0)));
  EXPECT_TRUE(StessiBit(DaBit(0x3D4CCCCD), TolleranzaDaCodice(1)));
  // Widening a float to double is exact, so the long decimal is the stored value in full.
  // Comparing with 0.05 would fail, because the double nearest to 0.05 is a different number.
  EXPECT_EQ(static_cast<double>(TolleranzaDaCodice(1)), 0.0500000007450580596923828125);
  EXPECT_EQ(static_cast<double>(FattoreDaTag(1)), 0.100000001490116119384765625);
}

TEST(Tabelle, CodiciFuoriTabellaNonHannoValore) {
  // -1 and 10 sit just outside the valid Tags 0 to 9, and 1 << 30 is far beyond them. The result
  // is 0, which no valid Tag gives.
  for (int c : {-1, 10, 1 << 30}) EXPECT_EQ(FattoreDaTag(c), 0.0f);
  for (int c : {-1, 8}) EXPECT_EQ(FattoreDaIndice(c), 0.0f);
  for (int c : {-1, 2}) EXPECT_EQ(TolleranzaDaCodice(c), 0.0f);
  // The colour for an unknown code is white, which is also the colour of digit 9, so the result
  // alone does not tell the two apart.
  EXPECT_EQ(ColoreCifra(10), 0xFFFFFFu);
  EXPECT_EQ(ColoreMoltiplicatore(8), 0xFFFFFFu);
  EXPECT_EQ(ColoreTolleranza(-1), 0xFFFFFFu);
}

TEST(Tabelle, SelezioneIniziale) {
  const Selezione s = SelezioneIniziale();
  EXPECT_EQ(s.PrimaCifra, 1);
  EXPECT_EQ(s.SecondaCifra, 0);
  EXPECT_TRUE(StessiBit(100.0f, s.Moltiplicatore));
  EXPECT_TRUE(StessiBit(DaBit(0x3D4CCCCD), s.Tolleranza));
}

TEST(Tabelle, CommercialeGuardaSoloLeDueCifre) {
  // The E12 series, written out: every other pair of digits is not commercial.
  const std::set<int> e12{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
  for (int a = 0; a <= 9; ++a) {
    for (int b = 0; b <= 9; ++b) {
      EXPECT_EQ(Commerciale(a, b), e12.count(10 * a + b) == 1) << a << b;
    }
  }
  EXPECT_TRUE(Commerciale(4, 7));
  EXPECT_FALSE(Commerciale(2, 5));
  EXPECT_TRUE(Commerciale(0, 47));  // 10 x 0 + 47: the rule is arithmetic
  EXPECT_FALSE(Commerciale(INT32_MAX, INT32_MAX));
  // 10 x INT32_MIN + 10 does not fit in 32 bits; a sum that wrapped would come out as 10, a
  // commercial value, so this pair catches overflow.
  EXPECT_FALSE(Commerciale(INT32_MIN, 10));
  // In ascending order: the search meets them so, and ties go to the first met.
  EXPECT_EQ(ValoriCommerciali,
            (std::array<int, 12>{10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82}));
}

// One expected row of the colour table. In the numeric codes -1 means that the colour has no such
// meaning; tolleranza is the code, not the printed text.
struct Riga {
  const char* nome;
  Rgb rgb;
  int cifra, tag;
  const char* moltiplicatore;
  int tolleranza;
};

TEST(Tabelle, CodiceColori) {
  const std::array<Riga, 12> attese{{
      {"nero", 0x000000, 0, 2, "x 1", -1},
      {"marrone", 0x800000, 1, 3, "x 10", -1},
      {"rosso", 0xFF0000, 2, 4, "x 100", -1},
      {"arancione", 0xFF8000, 3, 5, "x 1.000", -1},
      {"giallo", 0xFFFF00, 4, 6, "x 10.000", -1},
      {"verde", 0x00FF00, 5, 7, "x 100.000", -1},
      {"blu", 0x0000FF, 6, 8, "x 1.000.000", -1},
      {"viola", 0x800080, 7, 9, "x 10M", -1},
      {"grigio", 0x808080, 8, -1, "", -1},
      {"bianco", 0xFFFFFF, 9, -1, "", -1},
      {"oro", 0xF0E080, -1, 1, ": 10", 1},
      {"argento", 0xE0E0E0, -1, 0, "x 0,01", 0},
  }};
  // Rows are matched by position, so the order of the table is checked along with its contents.
  for (std::size_t i = 0; i < attese.size(); ++i) {
    const Colore& c = CodiceColori[i];
    SCOPED_TRACE(c.nome);
    EXPECT_STREQ(c.nome, attese[i].nome);
    EXPECT_EQ(c.rgb, attese[i].rgb);
    EXPECT_EQ(c.cifra, attese[i].cifra);
    EXPECT_EQ(c.tagMoltiplicatore, attese[i].tag);
    EXPECT_STREQ(c.moltiplicatore, attese[i].moltiplicatore);
    EXPECT_EQ(c.codiceTolleranza, attese[i].tolleranza);
    if (attese[i].cifra >= 0) {
      EXPECT_EQ(ColoreCifra(attese[i].cifra), attese[i].rgb);
    }
    // Colours without a tolerance are skipped: ColoreTolleranza(-1) answers white, which would not
    // match black, for one.
    if (attese[i].tolleranza >= 0) {
      EXPECT_EQ(ColoreTolleranza(attese[i].tolleranza), attese[i].rgb);
    }
  }
  EXPECT_STREQ(CodiceColori[10].tolleranza, "\u00B15%");
  EXPECT_STREQ(CodiceColori[11].tolleranza, "\u00B110%");
}

}  // namespace
}  // namespace stripolo
