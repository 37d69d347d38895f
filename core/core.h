// The colour-code core: tables, value display, nearest-value search and the
// colour-code test. Plain C++20, no toolkit. Every function is pure: the one
// Selezione and the one Soluzione of the program belong to the user interface,
// which passes them in.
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

// A code outside its range has no meaning: factor and fraction 0, colour white.
Selezione SelezioneIniziale();                       // 1, 0, x100, 5 %
float FattoreDaTag(int tag);                         // component view, Tag 0..9
float FattoreDaIndice(int indice);                   // test view, ItemIndex 0..7
float TolleranzaDaCodice(int codice);                // Tag or ItemIndex 0..1
bool Commerciale(int primaCifra, int secondaCifra);  // 10*a+b in ValoriCommerciali
Rgb ColoreCifra(int cifra);                          // 0..9
Rgb ColoreMoltiplicatore(int indice);                // test-view numbering 0..7
Rgb ColoreTolleranza(int indice);                    // 0..1

// ---- value display ----------------------------------------------------------------
// Scaled by M or K, then the exact binary32 value in fixed point with `decimali` decimals
// (0..9; none when no fraction remains), halves away from zero, right-aligned to width 3.
std::string FormattaValore(float valore, int decimali, char separatore);

struct TestiComponente {
  std::string nominale, intervallo, stato;
};
TestiComponente CalcolaTestiComponente(const Selezione& s, char separatore);
std::string CalcolaTestoTest(const Selezione& s, char separatore);  // test view

// ---- nearest standard value search -----------------------------------------------
struct Lettura {
  double valore;
  bool overflow;
};  // overflow: valore unused
Lettura ValoreDaTesto(std::string_view testo);

struct EsitoRicerca {
  enum class Tipo { Trovato, Nessuno, Overflow } tipo;
  int significando;  // with Trovato: one of ValoriCommerciali
  int esponente;     // with Trovato: -1..6
};
EsitoRicerca CercaComponente(std::string_view testo);

// ---- colour-code test ---------------------------------------------------------------
struct Risposta {  // list positions, -1 = nothing chosen
  int PosizionePrimaCifra, PosizioneSecondaCifra, PosizioneMoltiplicatore, PosizioneTolleranza;
  bool Commerciale;  // "Si" checked
};
std::array<Rgb, 4> NuovoTest(Soluzione& soluzione, std::uint32_t millisecondiDelGiorno);
std::array<Rgb, 4> NuovoTest(Soluzione& soluzione);  // reads the clock itself
bool VerificaTest(const Soluzione& soluzione, const Risposta& risposta);
Risposta RisolviTest(const Soluzione& soluzione, Selezione& selezione);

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
