// CercaComponente: the nearest of the 96 commercial values, its order and its ties.
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "core/core.h"
#include "core/estesa.h"
#include "core/ricerca.h"
#include "tests/core/bit.h"

namespace stripolo {

void PrintTo(const EsitoRicerca& e, std::ostream* os) {
  switch (e.tipo) {
    case EsitoRicerca::Tipo::Trovato:
      *os << e.significando << "e" << e.esponente;
      break;
    case EsitoRicerca::Tipo::Nessuno:
      *os << "none";
      break;
    case EsitoRicerca::Tipo::Overflow:
      *os << "overflow";
      break;
  }
}
bool operator==(const EsitoRicerca& a, const EsitoRicerca& b) {
  if (a.tipo != b.tipo) return false;
  return a.tipo != EsitoRicerca::Tipo::Trovato ||
         (a.significando == b.significando && a.esponente == b.esponente);
}

namespace {

constexpr EsitoRicerca Trovato(int s, int e) {
  return {EsitoRicerca::Tipo::Trovato, s, e};
}
// s x 10^e as the search's candidates are: for e = -1, s/10 correctly rounded.
double Candidato(int s, int e) {
  return e < 0 ? s / 10.0 : s * std::pow(10.0, e);
}
constexpr EsitoRicerca kNessuno{EsitoRicerca::Tipo::Nessuno, 0, 0};
constexpr EsitoRicerca kOverflow{EsitoRicerca::Tipo::Overflow, 0, 0};

struct CasoRicerca {
  const char* nome;
  const char* testo;
  EsitoRicerca esito;
};
void PrintTo(const CasoRicerca& c, std::ostream* os) {
  *os << '"' << c.testo << '"';
}

class CercaComponenteTest : public ::testing::TestWithParam<CasoRicerca> {};

TEST_P(CercaComponenteTest, Esito) {
  const CasoRicerca& c = GetParam();
  EXPECT_EQ(CercaComponente(c.testo), c.esito);
}

INSTANTIATE_TEST_SUITE_P(
    Tabella, CercaComponenteTest,
    ::testing::Values(
        CasoRicerca{"intero", "470", Trovato(47, 1)},
        CasoRicerca{"due_spazi", "  470", Trovato(47, 1)},
        CasoRicerca{"piu", "+470", Trovato(47, 1)},
        CasoRicerca{"negativo", "-470", Trovato(10, -1)}, CasoRicerca{"vuoto", "", Trovato(10, -1)},
        CasoRicerca{"solo_meno", "-", Trovato(10, -1)}, CasoRicerca{"mezzo", ".5", Trovato(10, -1)},
        CasoRicerca{"decimale", "4.7", Trovato(47, -1)},
        CasoRicerca{"esponente", "47e-1", Trovato(47, -1)},
        CasoRicerca{"virgola", "4,7", Trovato(39, -1)},
        CasoRicerca{"lettera", "4k7", Trovato(39, -1)},
        CasoRicerca{"spazio_finale", "4.7 ", Trovato(47, 0)},
        CasoRicerca{"unita", "100 ohm", Trovato(10, 1)},
        CasoRicerca{"zeri_decimali", "1.000", Trovato(10, -1)},
        CasoRicerca{"mille", "1e3", Trovato(10, 2)},
        CasoRicerca{"millecinquecento", "1.5E3", Trovato(15, 2)},
        CasoRicerca{"undici", "11", Trovato(10, 0)},
        CasoRicerca{"tredici_e_mezzo", "13.5", Trovato(12, 0)},
        CasoRicerca{"nove_virgola_uno", "9.1", Trovato(10, 0)},
        CasoRicerca{"novantuno", "91", Trovato(10, 1)},
        CasoRicerca{"uno_virgola_uno", "1.1", Trovato(12, -1)},
        CasoRicerca{"uno_virgola_35", "1.35", Trovato(15, -1)},
        CasoRicerca{"due", "2", Trovato(18, -1)},
        CasoRicerca{"sette_e_mezzo", "7.5", Trovato(82, -1)},
        CasoRicerca{"duemiladuecento", "2200", Trovato(22, 2)},
        CasoRicerca{"un_milione", "1e6", Trovato(10, 5)},
        CasoRicerca{"cento_milioni", "1e8", Trovato(82, 6)},
        CasoRicerca{"ultimo_trovato", "1081999998", Trovato(82, 6)},
        CasoRicerca{"primo_nessuno", "1081999999", kNessuno},
        CasoRicerca{"ultimo_negativo_trovato", "-999999997", Trovato(10, -1)},
        CasoRicerca{"primo_negativo_nessuno", "-999999998", kNessuno},
        CasoRicerca{"enorme", "1e308", kNessuno}, CasoRicerca{"overflow", "1e309", kOverflow},
        CasoRicerca{"infinito", "1e5120", kNessuno},
        // Further consequences of the order and the strict comparison.
        CasoRicerca{"uno_virgola_65", "1.65", Trovato(15, -1)},
        CasoRicerca{"settantacinque", "75", Trovato(68, 0)},
        CasoRicerca{"novecentodieci", "910", Trovato(10, 2)},
        CasoRicerca{"pari_in_alto", "75000000", Trovato(68, 6)},
        CasoRicerca{"oltre_l_ultimo", "75000001", Trovato(82, 6)},
        CasoRicerca{"meno_infinito", "-1e5120", kNessuno},
        CasoRicerca{"zero_con_esponente", "0e5120", Trovato(10, -1)},
        CasoRicerca{"esponente_malformato", "1e309 ohm", Trovato(10, -1)}),
    [](const auto& info) { return std::string(info.param.nome); });

TEST(CercaComponente, AccumulatoreOltreBinary64) {
  EXPECT_EQ(CercaComponente(std::string(309, '9') + "x"), kOverflow);
  EXPECT_EQ(CercaComponente(std::string(308, '9') + "x"), kNessuno);
}

TEST(CercaComponente, OgniCandidatoScrittoSceglieSeStesso) {
  for (int s : ValoriCommerciali) {
    for (int e = -1; e <= 6; ++e) {
      const std::string testo = std::to_string(s) + "e" + std::to_string(e);
      EXPECT_EQ(CercaComponente(testo), Trovato(s, e)) << testo;
    }
  }
}

// The candidates of the lowest decade are s/10 correctly rounded: the exact binary64
// midpoint between two neighbours goes to the lower one, the next binary64 up to the upper.
TEST(CercaValore, MezzerieEsatteNelDecennioPiuBasso) {
  for (std::size_t i = 0; i + 1 < ValoriCommerciali.size(); ++i) {
    const double basso = ValoriCommerciali[i] / 10.0, alto = ValoriCommerciali[i + 1] / 10.0;
    const double mezzo = (basso + alto) / 2;
    if (mezzo - basso != alto - mezzo) continue;  // not representable: no exact tie
    SCOPED_TRACE(ValoriCommerciali[i]);
    EXPECT_EQ(CercaValore(mezzo), Trovato(ValoriCommerciali[i], -1));
    EXPECT_EQ(CercaValore(std::nextafter(mezzo, 100.0)), Trovato(ValoriCommerciali[i + 1], -1));
  }
  // 82 x 10^-1 against 10 x 10^0: the significand 10 comes first and wins the tie.
  EXPECT_EQ(CercaValore(9.1), Trovato(10, 0));
  EXPECT_EQ(CercaValore(std::nextafter(9.1, 0.0)), Trovato(82, -1));
}

TEST(CercaValore, LimitiDellaDistanzaIniziale) {
  EXPECT_EQ(CercaValore(1081999998.9999998), Trovato(82, 6));
  EXPECT_EQ(CercaValore(-999999997.99999988), Trovato(10, -1));
  EXPECT_EQ(CercaValore(-DBL_MAX), kNessuno);
  EXPECT_EQ(CercaValore(DBL_MAX), kNessuno);
  EXPECT_EQ(CercaValore(std::numeric_limits<double>::infinity()), kNessuno);
  EXPECT_EQ(CercaValore(-0.0), Trovato(10, -1));
  EXPECT_EQ(CercaValore(4.9e-324), Trovato(10, -1));
}

// The binary64 shortcut of the distance against the extended arithmetic itself, with many
// differences placed just around the midpoints where the two could part.
TEST(Distanza, ComeLAritmeticaEstesa) {
  std::mt19937_64 g(7);
  const auto estesa = [](double c, double v) {
    return std::fabs((Estesa::DaDouble(c) - Estesa::DaDouble(v)).ArrotondaDouble());
  };
  for (int i = 0; i < 1000000; ++i) {
    const int s = ValoriCommerciali[g() % 12];
    const int e = static_cast<int>(g() % 8) - 1;
    const double c = Candidato(s, e);
    double v =
        std::ldexp(1.0 + static_cast<double>(g() >> 12) * 0x1p-52, static_cast<int>(g() % 80) - 40);
    if ((g() & 1) != 0) v = -v;
    if (i % 2 == 0) {
      // Move v so that c - v lies a few units of v's last place from a midpoint of the
      // binary64 grid around c - v.
      const double d = c - v;
      const double passo = std::nextafter(std::fabs(d), INFINITY) - std::fabs(d);
      const double ulpV = std::nextafter(std::fabs(v), INFINITY) - std::fabs(v);
      if (ulpV < passo / 4) {
        const double resto = std::fmod(c - (c - v), passo);  // how far v sits off the grid
        const int k = static_cast<int>(g() % 7) - 3;
        v = v - resto + passo / 2 + k * ulpV;
      }
    }
    ASSERT_TRUE(prove::StessiBit(estesa(c, v), Distanza(c, v))) << std::hexfloat << c << " - " << v;
  }
  EXPECT_TRUE(prove::StessiBit(estesa(1.0, DBL_MAX), Distanza(1.0, DBL_MAX)));
  EXPECT_TRUE(prove::StessiBit(estesa(82e6, -DBL_MAX), Distanza(82e6, -DBL_MAX)));
  EXPECT_TRUE(prove::StessiBit(estesa(1.2, 4.9e-324), Distanza(1.2, 4.9e-324)));
}

// An independent search with the x87's own extended arithmetic.
EsitoRicerca RicercaInLongDouble(double v) {
  long double migliore = 999999999.0;
  EsitoRicerca esito = kNessuno;
  for (int s : ValoriCommerciali) {
    for (int e = -1; e <= 6; ++e) {
      const double c = Candidato(s, e);
      const volatile long double differenza = static_cast<long double>(c) - v;
      const double d = std::fabs(static_cast<double>(differenza));
      if (d < migliore) {
        migliore = d;
        esito = Trovato(s, e);
      }
    }
  }
  return esito;
}

// The i-th value to search for, by turns: in the lowest decade, spread over every decade,
// a few steps from a midpoint between two neighbours, anywhere in the range.
double ValoreDaCercare(int i, std::mt19937_64& g) {
  switch (i % 4) {
    case 0:
      return std::ldexp(static_cast<double>(g() >> 11), -53) * 10;
    case 1:
      return std::exp(std::uniform_real_distribution<double>(-3, 21)(g));
    case 2: {
      const std::size_t k = g() % 11;
      const int e = static_cast<int>(g() % 8) - 1;
      double v = (ValoriCommerciali[k] + ValoriCommerciali[k + 1]) / 2.0 * std::pow(10.0, e);
      for (int passi = static_cast<int>(g() % 5); passi > 0; --passi) {
        v = std::nextafter(v, (g() & 1) != 0 ? 1e10 : 0.0);
      }
      return v;
    }
    default:
      return std::uniform_real_distribution<double>(-1.1e9, 1.1e9)(g);
  }
}

TEST(CercaValore, ComeLaRicercaInLongDouble) {
  if (std::numeric_limits<long double>::digits != 64) {
    GTEST_SKIP() << "long double is not the x87 extended format here";
  }
  std::mt19937_64 g(20240611);
  for (int i = 0; i < 200000; ++i) {
    const double v = ValoreDaCercare(i, g);
    ASSERT_EQ(CercaValore(v), RicercaInLongDouble(v)) << std::hexfloat << v;
  }
}

}  // namespace
}  // namespace stripolo
