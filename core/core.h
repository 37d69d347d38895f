// The colour-code core: tables, value display, nearest-value search and the
// colour-code test. Plain C++20, no toolkit, no locale. No function keeps state, and all
// but the one-argument NuovoTest (which reads the clock) are pure: the one Selezione and
// the one Soluzione of the program belong to the user interface, which passes them in.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace stripolo {

// ---- tables and state ------------------------------------------------------------
using Rgb = std::uint32_t;  // 0xRRGGBB

struct Selezione {  // the one current band selection
  std::int32_t PrimaCifra;
  std::int32_t SecondaCifra;
  float Moltiplicatore;  // binary32 factor
  float Tolleranza;      // binary32 fraction
};
struct Soluzione {                    // hidden answer of the current test
  std::int32_t PrimaCifra;            // 1..9
  std::int32_t SecondaCifra;          // 0..9
  std::int32_t IndiceMoltiplicatore;  // 0..7, test-view numbering
  std::int32_t IndiceTolleranza;      // 0..1
};

// One colour of the code. A meaning that the colour does not have is -1 (or an
// empty text).
struct Colore {
  const char* nome;  // Italian name, lower case: "marrone"
  Rgb rgb;
  int cifra;                   // 0..9
  int tagMoltiplicatore;       // component-view Tag 0..9
  const char* moltiplicatore;  // caption of the multiplier: "x 100", ": 10"
  int codiceTolleranza;        // Tag or ItemIndex 0..1
  const char* tolleranza;      // caption of the tolerance: "±5%" (UTF-8)
};

inline constexpr std::array<Colore, 12> CodiceColori{{
    {"nero", 0x000000, 0, 2, "x 1", -1, ""},
    {"marrone", 0x800000, 1, 3, "x 10", -1, ""},
    {"rosso", 0xFF0000, 2, 4, "x 100", -1, ""},
    {"arancione", 0xFF8000, 3, 5, "x 1.000", -1, ""},
    {"giallo", 0xFFFF00, 4, 6, "x 10.000", -1, ""},
    {"verde", 0x00FF00, 5, 7, "x 100.000", -1, ""},
    {"blu", 0x0000FF, 6, 8, "x 1.000.000", -1, ""},
    {"viola", 0x800080, 7, 9, "x 10M", -1, ""},
    {"grigio", 0x808080, 8, -1, "", -1, ""},
    {"bianco", 0xFFFFFF, 9, -1, "", -1, ""},
    {"oro", 0xF0E080, -1, 1, ": 10", 1, "\u00B15%"},
    {"argento", 0xE0E0E0, -1, 0, "x 0,01", 0, "\u00B110%"},
}};

// The E12 significands, ascending: the search's tie-break relies on the order.
inline constexpr std::array<int, 12> ValoriCommerciali{10, 12, 15, 18, 22, 27,
                                                       33, 39, 47, 56, 68, 82};

// The lookups below accept any int. A code outside its range has no meaning: factor and
// fraction 0, colour white (0xFFFFFF). None of them fails.

// 1, 0, FattoreDaTag(4) = 100 exactly, TolleranzaDaCodice(1): the buttons checked at start.
Selezione SelezioneIniziale();

// Component view, Tag 0..9: 10^tag x 0.01, the product formed in extended precision with
// the extended constant nearest 0.01 and rounded once to binary32. Tag 2..9 give exactly
// 10^(tag-2); Tag 1 the binary32 nearest 0.1 (0x3DCCCCCD); Tag 0 the one nearest 0.01
// (0x3C23D70A).
float FattoreDaTag(int tag);

// Test view, ItemIndex 0..7: 10^indice exactly for 0..6 ("x 1" .. "x 1.000.000"); 7 (": 10")
// has the bits of FattoreDaTag(1). Each list position stores the bits of the Tag of its
// colour.
float FattoreDaIndice(int indice);

// Tag or ItemIndex 0..1: 0 is 10 %, 1 is 5 %, as the binary32 numbers nearest 0.1
// (0x3DCCCCCD) and 0.05 (0x3D4CCCCD), never exact decimals.
float TolleranzaDaCodice(int codice);

// Whether 10 x primaCifra + secondaCifra is one of ValoriCommerciali. The multiplier plays
// no part. Formed in 64 bits: any two ints, no overflow.
bool Commerciale(int primaCifra, int secondaCifra);

Rgb ColoreCifra(int cifra);            // digit 0..9: black .. white
Rgb ColoreMoltiplicatore(int indice);  // test-view position 0..7: black .. blue, then gold
Rgb ColoreTolleranza(int indice);      // test-view position 0..1: silver (10 %), gold (5 %)

// ---- value display ----------------------------------------------------------------
// The text a label shows for `valore`, without the ohm sign:
// - |valore| >= 1e6 is divided by 1e6 and gets the suffix "M", 1e3 <= |valore| < 1e6 is
//   divided by 1e3 and gets "K"; the quotient is the binary32 nearest the exact one.
// - `decimali` decimals (1 for a nominal value, 2 for a limit; clamped to 0..9) when the
//   scaled binary32 has a fractional part, else none and no separator: 1050 with 2 gives
//   "1,05K" (1.0499999523 is fractional), 738000 gives "738K".
// - The digits are those of the exact binary32 value rounded to that many decimals, exact
//   halves away from zero (2.625 gives "2,63"), with at least one digit before the
//   separator ("0,90"), no grouping, and a leading "-" for a negative value.
// - Right-aligned by leading blanks to 3 characters before the suffix ("  1K", " 22K"),
//   never cut ("108,90M").
// `separatore` is printed as it is; the C locale is never consulted. Any binary32 gives a
// text: NaN gives "nan", infinities "inf" and "-inf".
std::string FormattaValore(float valore, int decimali, char separatore);
// The decimals and the separator swapped would convert silently (a char is an int, an int
// fits a char): that call does not compile.
std::string FormattaValore(float valore, char separatore, int decimali) = delete;

struct TestiComponente {
  std::string nominale, intervallo, stato;
};
// With n = 10 x PrimaCifra + SecondaCifra: nominal = binary32(n x Moltiplicatore); limits =
// binary32((n x Moltiplicatore) x (1 -/+ Tolleranza)) from the unrounded product, not from the
// stored nominal value. Every product is exact in extended precision, so each value is the
// binary32 nearest the exact product of the stored operands. Texts: FormattaValore with 1
// decimal for `nominale`, "(da <lower, 2 decimals> a <upper, 2 decimals>)" for `intervallo`,
// each value scaled by its own magnitude, and "Esistente" or "Non esistente" for `stato`
// (Commerciale on the two digits). Any Selezione gives texts: a non-finite factor or
// tolerance is computed in plain binary32 arithmetic.
TestiComponente CalcolaTestiComponente(const Selezione& s, char separatore);

// The test view's nominal text: CalcolaTestiComponente(s, separatore).nominale. The tolerance
// plays no part.
std::string CalcolaTestoTest(const Selezione& s, char separatore);

// ---- nearest standard value search -----------------------------------------------
struct Lettura {
  double valore;
  bool overflow;
};  // overflow: valore unused

// The search box's text as binary64, read the same way on every platform and in every
// locale. It never fails: every text, of any length and any bytes, gives a value.
// Grammar: blanks (code 32 only), an optional "+" or "-", digits, optionally "." and
// digits, optionally "e" or "E" with an optional sign and at least one digit, then the end.
// - Valid text: every digit, integer and fraction alike, goes into one accumulator
//   (acc x 10 + digit, each step rounded to extended precision: 19 digits are exact). With
//   n = exponent - fraction digits, acc is scaled by 10^n in extended precision (one
//   multiplication or division by 10^|n| rounded to extended when |n| < 32; beyond, steps
//   of the exact 10^27, last bit unspecified), the sign applied, then rounded to binary64.
//   The roundings on the way can leave the last bit apart from strtod's correctly rounded
//   result ("83e25"). "" and "." give 0, ".5" 0.5, "47e-1" the binary64 nearest 4.7.
// - n >= 5120 with a non-zero digit gives infinity (overflow false); n <= -5120 gives 0;
//   digits that are all zero give 0 whatever the exponent ("0e99999" is 0).
// - Malformed text (blanks or a sign alone, any other character anywhere, an exponent
//   letter without a digit): the digits read before the offending character as one
//   integer, without point, exponent or sign. "4,7" gives 4, "4.7 " 47, "-12x" 12, "1.5e" 15.
// - overflow is true when the value, valid or malformed, is finite but too large for
//   binary64 ("1e309", 309 nines then "x"), and when the accumulator leaves the extended
//   range (above about 1.19 x 10^4932), unless a valid text's n settles it as above.
Lettura ValoreDaTesto(std::string_view testo);

struct EsitoRicerca {
  enum class Tipo { Trovato, Nessuno, Overflow } tipo;
  int significando;  // with Trovato: one of ValoriCommerciali
  int esponente;     // with Trovato: -1..6
};
// The commercial value nearest the typed one: s x 10^e, s in ValoriCommerciali, e = -1..6,
// 96 candidates from 1 ohm to 82 Mohm, each the binary64 nearest s x 10^e (for e = -1, s/10
// correctly rounded, never s x 0.1).
// - Overflow when ValoreDaTesto reports overflow; the search does not run.
// - Distance |candidate - value| computed in extended precision, then rounded to binary64.
//   A candidate is taken only when its distance is strictly below the best so far, starting
//   from 999999999: ties go to the candidate met first, significands ascending and
//   exponents ascending within each. So an exact midpoint gives the lower value (11 gives
//   10, 75 gives 68), except between 82 x 10^k and 10 x 10^(k+1), where 10 wins (91 gives
//   100). In the lowest decade the binary64 roundings decide (1.1 gives 1.2, 2 gives 1.8).
// - Trovato for every value above -999999998 and below 1081999999: zero, negative values
//   and "" give (10, -1); above 75000000, (82, 6). Nessuno otherwise, and for +/-infinity.
// Pure: the same text always gives the same outcome.
EsitoRicerca CercaComponente(std::string_view testo);

// ---- colour-code test ---------------------------------------------------------------
struct Risposta {  // list positions, -1 = nothing chosen
  int PosizionePrimaCifra, PosizioneSecondaCifra, PosizioneMoltiplicatore, PosizioneTolleranza;
  bool Commerciale;  // "Si" checked
};
// Overwrites all four fields of `soluzione` with a new draw, each uniform and independent:
// PrimaCifra 1..9, SecondaCifra 0..9, IndiceMoltiplicatore 0..7, IndiceTolleranza 0..1, all
// 1440 answers possible, commercial or not. A pure function of `millisecondiDelGiorno`
// (any value; the generator is reseeded from it at every call): the same reading always
// draws the same answer. Returns the four band colours, first band first.
std::array<Rgb, 4> NuovoTest(Soluzione& soluzione, std::uint32_t millisecondiDelGiorno);
// The same with the local time of day in milliseconds, 0..86399999.
std::array<Rgb, 4> NuovoTest(Soluzione& soluzione);

// True when the answer is right: first position + 1 = PrimaCifra, second position =
// SecondaCifra, multiplier position = IndiceMoltiplicatore, tolerance position =
// IndiceTolleranza, and `Commerciale` equals whether the drawn digits are commercial (not
// the chosen ones). A position outside its list (-1 included) never matches, nor does any
// answer to the all-zero Soluzione of a test never drawn. No partial credit; changes
// nothing.
bool VerificaTest(const Soluzione& soluzione, const Risposta& risposta);

// For a drawn Soluzione, the answer that VerificaTest judges right, as list positions and
// flag. Sets all four fields of `selezione`: the digits as drawn, Moltiplicatore =
// FattoreDaIndice(index) (index 7 gives the binary32 nearest 0.1, not 10^7) and Tolleranza =
// TolleranzaDaCodice(index). `soluzione` is left as it is.
Risposta RisolviTest(const Soluzione& soluzione, Selezione& selezione);

// What the test view's answer label shows, and in which colour. After a check, the verdict
// of VerificaTest: "ESATTO" in dark green (0x008000) when right, "SBAGLIATO" in red
// (0xFF0000) when wrong. Once the solution is shown, "SOLUZIONE" in black (0x000000).
struct Verdetto {
  const char* testo;  // upper case, ASCII
  Rgb colore;
};
Verdetto VerdettoTest(bool giusta);
Verdetto VerdettoSoluzione();

// ---- colours by meaning ------------------------------------------------------------
// The entry of CodiceColori that has the given colour, or the given meaning in one of the
// numberings above; nullptr when no entry has it (a code out of its range, a colour not
// in the table). Never more than one entry matches: the table gives each colour and each
// meaning once.
const Colore* VoceDaRgb(Rgb rgb);
const Colore* VoceDaCifra(int cifra);              // 0..9
const Colore* VoceDaTag(int tag);                  // component-view multiplier Tag 0..9
const Colore* VoceDaIndice(int indice);            // test-view multiplier ItemIndex 0..7
const Colore* VoceDaCodiceTolleranza(int codice);  // Tag or ItemIndex 0..1

}  // namespace stripolo
