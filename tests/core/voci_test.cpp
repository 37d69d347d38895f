// The colour table asked by colour and by meaning: every entry is found by each of its
// meanings, and a meaning or colour that no entry has finds nothing.
#include <gtest/gtest.h>

#include "core/core.h"

namespace stripolo {
namespace {

TEST(Voci, OgniVoceSiTrovaPerColoreEPerOgniSignificato) {
  for (const Colore& c : CodiceColori) {
    SCOPED_TRACE(c.nome);
    EXPECT_EQ(VoceDaRgb(c.rgb), &c);
    if (c.cifra >= 0) {
      EXPECT_EQ(VoceDaCifra(c.cifra), &c);
    }
    if (c.tagMoltiplicatore >= 0) {
      EXPECT_EQ(VoceDaTag(c.tagMoltiplicatore), &c);
    }
    if (c.codiceTolleranza >= 0) {
      EXPECT_EQ(VoceDaCodiceTolleranza(c.codiceTolleranza), &c);
    }
  }
}

TEST(Voci, LaListaDelTestNumeraIMoltiplicatoriAModoSuo) {
  // x 1 .. x 1.000.000 are Tag 2..8; the last position, ": 10", is Tag 1 (gold).
  const char* const nomi[8] = {"nero",   "marrone", "rosso", "arancione",
                               "giallo", "verde",   "blu",   "oro"};
  for (int indice = 0; indice < 8; ++indice) {
    SCOPED_TRACE(indice);
    ASSERT_NE(VoceDaIndice(indice), nullptr);
    EXPECT_STREQ(VoceDaIndice(indice)->nome, nomi[indice]);
  }
  EXPECT_STREQ(VoceDaIndice(7)->moltiplicatore, ": 10");
}

TEST(Voci, SenzaUnaVoceNonSiTrovaNulla) {
  // -1 is the table's "no such meaning": asking for it must not find grey or gold.
  for (int codice : {-1, 10, 1 << 30}) {
    SCOPED_TRACE(codice);
    EXPECT_EQ(VoceDaCifra(codice), nullptr);
    EXPECT_EQ(VoceDaTag(codice), nullptr);
    EXPECT_EQ(VoceDaIndice(codice), nullptr);
    EXPECT_EQ(VoceDaCodiceTolleranza(codice), nullptr);
  }
  EXPECT_EQ(VoceDaIndice(8), nullptr);
  EXPECT_EQ(VoceDaCodiceTolleranza(2), nullptr);
  EXPECT_EQ(VoceDaRgb(0x123456), nullptr);
  EXPECT_EQ(VoceDaRgb(0xFF000000), nullptr);  // not a colour of the table, whatever its low bits
}

}  // namespace
}  // namespace stripolo
