// ValoreDaTesto: the text-to-number rules, compared by bit pattern.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "core/core.h"
#include "tests/core/bit.h"

namespace stripolo {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct CasoLettura {
  std::string nome;
  std::string testo;
  bool overflow;
  std::uint64_t bit;  // binary64 pattern of the value (unused with overflow)
};
void PrintTo(const CasoLettura& c, std::ostream* os) {
  *os << '"';
  for (unsigned char ch : c.testo.substr(0, 40)) {
    if (ch >= 32 && ch < 127) {
      *os << ch;
    } else {
      *os << "\\x" << prove::Esadecimale(ch, 2).substr(2);
    }
  }
  *os << (c.testo.size() > 40 ? "...\"" : "\"");
}

CasoLettura Vale(std::string nome, std::string testo, double v) {
  return {std::move(nome), std::move(testo), false, std::bit_cast<std::uint64_t>(v)};
}
CasoLettura Bit(std::string nome, std::string testo, std::uint64_t bit) {
  return {std::move(nome), std::move(testo), false, bit};
}
CasoLettura Overflow(std::string nome, std::string testo) {
  return {std::move(nome), std::move(testo), true, 0};
}

class ValoreDaTestoTest : public ::testing::TestWithParam<CasoLettura> {};

TEST_P(ValoreDaTestoTest, Valore) {
  const CasoLettura& c = GetParam();
  // Read twice: a reading leaves nothing behind that changes the next one.
  for (int volta = 1; volta <= 2; ++volta) {
    SCOPED_TRACE(volta);
    const Lettura l = ValoreDaTesto(c.testo);
    ASSERT_EQ(l.overflow, c.overflow) << prove::Bit(l.valore);
    if (!c.overflow) {
      EXPECT_TRUE(prove::StessiBit(std::bit_cast<double>(c.bit), l.valore));
    }
  }
}

std::string NomeCaso(const ::testing::TestParamInfo<CasoLettura>& info) {
  return info.param.nome;
}

// The grammar's valid texts (blanks, signs, points, exponents) and its malformed ones, each
// read as the digits met before the offending character.
INSTANTIATE_TEST_SUITE_P(
    Regole, ValoreDaTestoTest,
    ::testing::Values(
        Vale("vuoto", "", 0.0), Vale("intero", "470", 470.0),
        Vale("spazi_iniziali", "  470", 470.0), Vale("piu", "+470", 470.0),
        Vale("meno", "-470", -470.0), Vale("solo_meno", "-", 0.0), Vale("solo_spazi", "   ", 0.0),
        Vale("spazi_e_segno", "  +", 0.0), Vale("punto_iniziale", ".5", 0.5),
        Vale("solo_punto", ".", 0.0), Vale("punto_finale", "47.", 47.0),
        Vale("segno_e_punto", "-.", -0.0), Vale("esponente_senza_cifre_prima", "e5", 0.0),
        Bit("decimale", "4.7", 0x4012CCCCCCCCCCCD), Bit("esponente", "47e-1", 0x4012CCCCCCCCCCCD),
        Vale("esponente_piu", "1e+3", 1000.0), Vale("esponente_E", "1.5E3", 1500.0),
        Vale("zeri_di_frazione", "1.000", 1.0), Vale("zeri_iniziali", "007", 7.0),
        Bit("un_decimo", "0.1", 0x3FB999999999999A), Bit("millesimo", "1E-3", 0x3F50624DD2F1A9FC),
        Bit("uno_virgola_uno", "1.1", 0x3FF199999999999A),
        Bit("nove_virgola_uno", "9.1", 0x4022333333333333),
        // Two roundings (extended, then binary64) where strtod rounds once.
        Bit("doppio_arrotondamento_piccolo", "925299e-8", 0x3F82F33B4B858F76),
        Bit("doppio_arrotondamento_grande", "83e25", 0x4585747AB143E354),
        // 10^28..10^31 are rounded to extended before the one scaling.
        Bit("potenza_arrotondata", "1e30", 0x46293E5939A08CEA),
        Bit("divisione_arrotondata", "1e-31", 0x398039D665896880),
        Bit("trenta_decimali", "0.000000000000000000000000000001", 0x39B4484BFEEBC2A0),
        // 19 digits are exact; past them acc x 10 and + digit are rounded one by one.
        Bit("venti_cifre", "12345678901234567890", 0x43E56A95319D63E1),
        Bit("massimo_a_64_bit", "18446744073709551615", 0x43F0000000000000),
        Bit("accumulatore_due_passi", "269472118908738486283", 0x442D375A90D8965C),
        Bit("accumulatore_due_passi_lungo", "68014666751107485664303", 0x44ACCE2A39D9F79A),
        Bit("ventiquattro_nove", "999999999999999999999999", 0x44EA784379D99DB4),
        // Malformed: the digits read so far, as one integer.
        Vale("virgola", "4,7", 4.0), Vale("lettera", "4k7", 4.0),
        Vale("spazio_finale", "4.7 ", 47.0), Vale("unita", "100 ohm", 100.0),
        Vale("meno_e_lettera", "-12x", 12.0), Vale("esponente_vuoto", "1.5e", 15.0),
        Vale("esponente_solo_segno", "1.5e-", 15.0), Vale("esponente_e_lettera", "2e3x", 2.0),
        Vale("secondo_punto", "1.2.3", 12.0), Vale("tab_iniziale", "\t5", 0.0),
        Vale("spazio_interno", "- 5", 0.0), Vale("doppio_segno", "+-5", 0.0),
        Vale("nul",
             std::string("4\0"
                         "7",
                         3),
             4.0),
        Vale("nul_iniziale", std::string(1, '\0'), 0.0),
        Vale("byte_alto",
             "4\xB0"
             "7",
             4.0),
        Vale("byte_ff", "\xFF", 0.0), Vale("utf8_omega", "47\xCE\xA9", 47.0),
        // The ends of the range.
        Vale("limite_alto", "1081999999", 1081999999.0),
        Vale("limite_basso", "-999999998", -999999998.0),
        Bit("massimo_binary64", "1.7976931348623157e308", 0x7FEFFFFFFFFFFFFF),
        Overflow("oltre_binary64", "1.7976931348623159e308"), Overflow("1e309", "1e309"),
        Overflow("oltre_esteso", "1e5119"), Vale("infinito", "1e5120", kInf),
        Vale("meno_infinito", "-1e5120", -kInf), Vale("infinito_da_frazione", "10.0e5121", kInf),
        Vale("zero_infinitesimo", "1e-5120", 0.0), Vale("sotto_esteso", "1e-5119", 0.0),
        Bit("subnormale", "4.9e-324", 0x0000000000000001), Vale("sotto_subnormale", "2e-324", 0.0),
        // All-zero digits read as 0 whatever the exponent.
        Vale("zero_e_5120", "0e5120", 0.0), Vale("zero_e_enorme", "0.000e999999", 0.0),
        Vale("meno_zero", "-0", -0.0)),
    NomeCaso);

// Inputs that must neither harm nor take long.
std::string Ripeti(char c, std::size_t n) {
  return std::string(n, c);
}
constexpr std::size_t kMega = 1 << 20;

INSTANTIATE_TEST_SUITE_P(
    TestiEstremi, ValoreDaTestoTest,
    ::testing::Values(
        Vale("mega_di_zeri", Ripeti('0', kMega), 0.0),
        Overflow("mega_di_cifre", Ripeti('7', kMega)),
        Overflow("mega_di_cifre_malformato", Ripeti('7', kMega) + "x"),
        Overflow("309_cifre_malformato", Ripeti('9', 309) + "x"),
        Bit("308_cifre_malformato", Ripeti('9', 308) + "x", 0x7FE1CCF385EBC8A0),
        Bit("accumulatore_arrotondato", "1" + Ripeti('0', 307) + "x", 0x7FAC7B1F3CAC7433),
        Vale("mega_di_decimali", "0." + Ripeti('0', kMega) + "1", 0.0),
        Vale("mega_e_esponente_negativo", Ripeti('1', kMega) + "e-2000000", 0.0),
        Vale("esponente_di_cento_cifre", "1e" + Ripeti('9', 100), kInf),
        Vale("esponente_negativo_di_cento_cifre", "1e-" + Ripeti('9', 100), 0.0),
        Vale("esponente_di_cento_cifre_malformato", "3e" + Ripeti('9', 100) + ".", 3.0),
        Vale("zeri_e_esponente_enorme", "0e" + Ripeti('9', 100), 0.0),
        Overflow("cifre_oltre_esteso_e_scala", Ripeti('9', 6000) + "e-1000"),
        Vale("cifre_e_frazione_in_equilibrio", "1" + Ripeti('0', 40) + "e-40", 1.0),
        Vale("spazi_mega", Ripeti(' ', kMega) + "5", 5.0)),
    NomeCaso);

TEST(ValoreDaTesto, ScalaOltre31EntroUnUlpDalValoreCorretto) {
  // From 10^32 on the scaling goes in exact steps of 10^27, each rounded: the value may miss
  // the correctly rounded one (strtod's, in the C locale the tests run in) by one unit in
  // the last place, never more.
  const auto ulpDiDistanza = [](double a, double b) {
    const auto bit = [](double x) {
      return static_cast<std::int64_t>(std::bit_cast<std::uint64_t>(x));
    };
    return std::llabs(bit(a) - bit(b));
  };
  for (int n = 32; n <= 340; ++n) {
    for (const char* cifre : {"1", "123", "9007199254740993", "4.9406564584124654"}) {
      for (const char* segno : {"", "-"}) {
        const std::string testo = std::string(cifre) + "e" + segno + std::to_string(n);
        const Lettura l = ValoreDaTesto(testo);
        const double corretto = std::strtod(testo.c_str(), nullptr);
        SCOPED_TRACE(testo);
        if (std::isinf(corretto)) {
          EXPECT_TRUE(l.overflow);
        } else {
          ASSERT_FALSE(l.overflow);
          EXPECT_LE(ulpDiDistanza(l.valore, corretto), 1) << prove::Bit(l.valore);
        }
      }
    }
  }
}

}  // namespace
}  // namespace stripolo
