// The colour-code test: drawing an answer, judging the user's, giving the solution.
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>

#include "core/casuale.h"
#include "core/core.h"

namespace stripolo {
namespace {

// The local time of day in milliseconds, 0 .. 86 399 999.
std::uint32_t MillisecondiDelGiorno() {
  using namespace std::chrono;
  const auto adesso = system_clock::now();
  const std::time_t t = system_clock::to_time_t(adesso);
  std::tm locale{};
#if defined(_WIN32)
  localtime_s(&locale, &t);
#else
  localtime_r(&t, &locale);
#endif
  const auto ms = duration_cast<milliseconds>(adesso.time_since_epoch()).count() % 1000;
  const long secondi = (locale.tm_hour * 60L + locale.tm_min) * 60L + locale.tm_sec;
  // tm_sec may be 60 on a leap second; the draw only needs a value in the day's range.
  const long totale = secondi * 1000 + (ms < 0 ? ms + 1000 : ms);
  return static_cast<std::uint32_t>(totale % 86400000);
}

// A position outside its list never matches, even a Soluzione that was never drawn
// (all zero): -1 + 1 = 0 is no first digit.
bool Scelta(int posizione, int voci, std::int64_t atteso) {
  return posizione >= 0 && posizione < voci && posizione == atteso;
}

}  // namespace

std::array<Rgb, 4> NuovoTest(Soluzione& soluzione, std::uint32_t millisecondiDelGiorno) {
  // Reseeded at every test: the same clock reading draws the same answer.
  Casuale g(millisecondiDelGiorno);
  soluzione.PrimaCifra = static_cast<std::int32_t>(g.Uniforme(9)) + 1;
  soluzione.SecondaCifra = static_cast<std::int32_t>(g.Uniforme(10));
  soluzione.IndiceMoltiplicatore = static_cast<std::int32_t>(g.Uniforme(8));
  soluzione.IndiceTolleranza = static_cast<std::int32_t>(g.Uniforme(2));
  return {ColoreCifra(soluzione.PrimaCifra), ColoreCifra(soluzione.SecondaCifra),
          ColoreMoltiplicatore(soluzione.IndiceMoltiplicatore),
          ColoreTolleranza(soluzione.IndiceTolleranza)};
}

std::array<Rgb, 4> NuovoTest(Soluzione& soluzione) {
  return NuovoTest(soluzione, MillisecondiDelGiorno());
}

bool VerificaTest(const Soluzione& soluzione, const Risposta& risposta) {
  // The commercial flag is judged on the drawn value, not on the digits the user chose.
  // Position + 1 = PrimaCifra, written so that no sum can overflow.
  return Scelta(risposta.PosizionePrimaCifra, 9, std::int64_t{soluzione.PrimaCifra} - 1) &&
         Scelta(risposta.PosizioneSecondaCifra, 10, soluzione.SecondaCifra) &&
         Scelta(risposta.PosizioneMoltiplicatore, 8, soluzione.IndiceMoltiplicatore) &&
         Scelta(risposta.PosizioneTolleranza, 2, soluzione.IndiceTolleranza) &&
         risposta.Commerciale == Commerciale(soluzione.PrimaCifra, soluzione.SecondaCifra);
}

Risposta RisolviTest(const Soluzione& soluzione, Selezione& selezione) {
  selezione = {soluzione.PrimaCifra, soluzione.SecondaCifra,
               FattoreDaIndice(soluzione.IndiceMoltiplicatore),
               TolleranzaDaCodice(soluzione.IndiceTolleranza)};
  return {static_cast<int>(std::int64_t{soluzione.PrimaCifra} - 1), soluzione.SecondaCifra,
          soluzione.IndiceMoltiplicatore, soluzione.IndiceTolleranza,
          Commerciale(soluzione.PrimaCifra, soluzione.SecondaCifra)};
}

}  // namespace stripolo
