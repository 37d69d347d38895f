#include "tests/random/modello.h"

namespace {

// Field `campo` of the selection (digits, multiplier, tolerance) from a digit or a code;
// `fattore` reads a multiplier's code, the two views numbering them each its own way.
void Scrivi(stripolo::Selezione& s, int campo, int codice, float (*fattore)(int)) {
  switch (campo) {
    case 0:
      s.PrimaCifra = codice;
      break;
    case 1:
      s.SecondaCifra = codice;
      break;
    case 2:
      s.Moltiplicatore = fattore(codice);
      break;
    default:
      s.Tolleranza = stripolo::TolleranzaDaCodice(codice);
      break;
  }
}

// What a component-view button writes: by group, digit or Tag.
void ScriviDaBottone(stripolo::Selezione& s, int gruppo, int k) {
  Scrivi(s, gruppo, k, stripolo::FattoreDaTag);
}

// What a test-view list writes: by list and position; the first digit's list starts at 1.
void ScriviDaLista(stripolo::Selezione& s, int lista, int posizione) {
  Scrivi(s, lista, lista == 0 ? posizione + 1 : posizione, stripolo::FattoreDaIndice);
}

}  // namespace

bool Modello::Controlla(int g, int k) {
  if (g == kGruppoSiNo) {
    si = k == 0;
    no = k == 1;
    return false;
  }
  if (controllati[g] == k) return false;
  controllati[g] = k;
  ScriviDaBottone(selezione, g, k);
  return true;
}

bool Modello::Controllato(int g, int k) const {
  if (g == kGruppoSiNo) return k == 0 ? si : no;
  return controllati[g] == k;
}

void Modello::Lista(int i, int p) {
  liste[i] = p;
  ScriviDaLista(selezione, i, p);
}

void Modello::ScriviLista(int i, int p) {
  ScriviDaLista(selezione, i, p);
}

void Modello::Verifica() {
  if (risolto) return;  // disabled, the button takes the click and does nothing
  const stripolo::Risposta r{liste[0], liste[1], liste[2], liste[3], si};
  const bool giusta = stripolo::VerificaTest(soluzione, r);
  risposta = giusta ? QStringLiteral("ESATTO") : QStringLiteral("SBAGLIATO");
  coloreRisposta = giusta ? QColor(0x00, 0x80, 0x00) : QColor(0xFF, 0x00, 0x00);
}

void Modello::Risolvi() {
  const stripolo::Risposta r = stripolo::RisolviTest(soluzione, selezione);
  liste = {r.PosizionePrimaCifra, r.PosizioneSecondaCifra, r.PosizioneMoltiplicatore,
           r.PosizioneTolleranza};
  si = r.Commerciale;
  no = !r.Commerciale;
  risposta = QStringLiteral("SOLUZIONE");
  coloreRisposta = Qt::black;
  risolto = true;
}

void Modello::NuovoTest() {
  risposta.clear();
  risolto = false;
}

void Modello::Estrai(std::uint32_t lettura) {
  ++estrazioni;
  bandeTest = stripolo::NuovoTest(soluzione, lettura);
}
