// The component view: bands picked with radio buttons, the value, its range and
// whether it is an E12 value, and the search of the nearest E12 value.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <span>

#include "desktop/annunci.h"
#include "ui/adattatore.h"
#include "ui/controlli.h"
#include "ui/unit1.h"

using stripolo::Colore;

namespace {

// A row of a band group, by its code: the top of its swatch and button, the button's
// width, and whether the row is out of use (hidden).
struct Riga {
  int top, larghezza;
  bool nascosta;
};

// Rows stacked 16 pixels apart from the top of the group, code 0 first.
template <std::size_t N>
constexpr std::array<Riga, N> RigheInFila(int larghezza, bool primaNascosta) {
  std::array<Riga, N> righe{};
  for (std::size_t k = 0; k < N; ++k)
    righe[k] = {24 + 16 * static_cast<int>(k), larghezza, primaNascosta && k == 0};
  return righe;
}

constexpr auto kRighePrimaCifra = RigheInFila<10>(33, true);  // the first digit is never 0
constexpr auto kRigheSecondaCifra = RigheInFila<10>(33, false);
constexpr auto kRigheTolleranza = RigheInFila<2>(49, false);
// By Tag: screen order and Tag differ for ": 10" and the hidden codes.
constexpr std::array<Riga, 10> kRigheMoltiplicatore{{
    {152, 49, true},   // Tag 0, "x 0,01"
    {136, 41, false},  // Tag 1, ": 10"
    {24, 33, false},   // Tag 2, "x 1"
    {40, 57, false},   // Tag 3
    {56, 49, false},   // Tag 4
    {72, 57, false},   // Tag 5
    {88, 65, false},   // Tag 6
    {104, 65, false},  // Tag 7
    {120, 81, false},  // Tag 8, "x 1.000.000"
    {168, 49, true},   // Tag 9, "x 10M"
}};

// Two clang-format releases space a member pointer's declarator apart differently; an
// alias gives both the same line.
using Didascalia = const char* Colore::*;

// A band group: one swatch and one radio button per code, in the order of the codes.
struct Colonna {
  QGroupBox* gruppo;
  const char* titolo;  // starts each button's accessible name
  std::span<const Riga> righe;
  int primoCampione, primoBottone;  // Shape<n> and RadioButton<n> of code 0
  const Colore* (*voce)(int codice);
  Didascalia didascalia;  // nullptr: the button shows the code itself
  bool conTag;            // the handler reads the code from the button's Tag
  std::span<TShape*> campioni;
  std::span<QRadioButton*> bottoni;
  void (TForm1::*handler)(QRadioButton*);
};

struct Gruppo {
  const char* titolo;
  QRect dove;
};
// GroupBox1..GroupBox8, in the tab order.
constexpr std::array<Gruppo, 8> kGruppi{{
    {"Prima cifra", {8, 112, 105, 201}},
    {"Seconda cifra", {120, 112, 105, 201}},
    {"Moltiplicatore", {232, 112, 145, 201}},
    {"Tolleranza", {384, 112, 129, 65}},
    {"Valore nominale", {384, 184, 129, 73}},
    {"Valore commerciale", {384, 264, 129, 49}},
    {"Componente", {8, 8, 505, 97}},
    {"Cerca componente", {8, 320, 353, 57}},
}};

QString Significato(const QString& colore, const QString& significato) {
  return colore + QStringLiteral(": ") + significato;
}

void CreaRiga(TForm1& form, const Colonna& colonna, int codice, OrdineTab& ordine) {
  const Colore& c = *colonna.voce(codice);
  const Riga& riga = colonna.righe[static_cast<std::size_t>(codice)];
  const QString nome = TestoTabella(c.nome);
  const QString testo =
      colonna.didascalia ? TestoTabella(c.*colonna.didascalia) : QString::number(codice);
  auto* s = CreaRettangolo(colonna.gruppo, Nome("Shape", colonna.primoCampione + codice),
                           {16, riga.top, 33, 17});
  s->ImpostaColore(ColoreUi(c.rgb), Significato(nome, testo));
  auto* r = CreaBottoneRadio(colonna.gruppo, Nome("RadioButton", colonna.primoBottone + codice),
                             testo, {56, riga.top, riga.larghezza, 17});
  if (colonna.conTag) r->setProperty("Tag", codice);
  r->setAccessibleName(QString::fromUtf8(colonna.titolo) + QLatin1Char(' ') + Parlato(testo) +
                       QStringLiteral(", ") + nome);
  QObject::connect(r, &QRadioButton::toggled, &form, [&form, r, h = colonna.handler](bool acceso) {
    if (acceso) (form.*h)(r);
  });
  if (riga.nascosta) {
    s->hide();
    r->hide();
  }
  colonna.campioni[static_cast<std::size_t>(codice)] = s;
  colonna.bottoni[static_cast<std::size_t>(codice)] = r;
  ordine.Aggiungi(r);
}

void CreaColonne(TForm1& f, const std::array<QGroupBox*, 8>& g, OrdineTab& ordine) {
  const std::array<Colonna, 4> colonne{{
      {g[0], "Prima cifra", kRighePrimaCifra, 5, 1, &stripolo::VoceDaCifra, nullptr, false,
       f.CampioniPrimaCifra, f.PrimaCifra, &TForm1::PrimaCifraClick},
      {g[1], "Seconda cifra", kRigheSecondaCifra, 15, 11, &stripolo::VoceDaCifra, nullptr, false,
       f.CampioniSecondaCifra, f.SecondaCifra, &TForm1::SecondaCifraClick},
      {g[2], "Moltiplicatore", kRigheMoltiplicatore, 25, 21, &stripolo::VoceDaTag,
       &Colore::moltiplicatore, true, f.CampioniMoltiplicatore, f.Moltiplicatore,
       &TForm1::MoltiplicatoreClick},
      {g[3], "Tolleranza", kRigheTolleranza, 35, 31, &stripolo::VoceDaCodiceTolleranza,
       &Colore::tolleranza, true, f.CampioniTolleranza, f.Tolleranza, &TForm1::TolleranzaClick},
  }};
  for (const Colonna& colonna : colonne)
    for (std::size_t k = 0; k < colonna.righe.size(); ++k)
      CreaRiga(f, colonna, static_cast<int>(k), ordine);
}

// 1, 0, x 100, 5 %, with their bands. No handler runs for it; FormCreate computes the
// texts once every label exists.
void ScegliStatoIniziale(TForm1& f) {
  const std::array<QRadioButton*, 4> scelti{f.PrimaCifra[1], f.SecondaCifra[0], f.Moltiplicatore[4],
                                            f.Tolleranza[1]};
  for (QRadioButton* r : scelti) {
    const QSignalBlocker blocco(r);
    r->setChecked(true);
  }
  f.Bande[0]->CopiaDa(*f.CampioniPrimaCifra[1]);
  f.Bande[1]->CopiaDa(*f.CampioniSecondaCifra[0]);
  f.Bande[2]->CopiaDa(*f.CampioniMoltiplicatore[4]);
  f.Bande[3]->CopiaDa(*f.CampioniTolleranza[1]);
}

void CreaValore(TForm1& f, QGroupBox* nominale, QGroupBox* commerciale) {
  f.Label1 =
      CreaEtichetta(nominale, QStringLiteral("Label1"), QStringLiteral("1,00K"), {8, 16}, 19);
  f.Label5 =
      CreaEtichetta(nominale, QStringLiteral("Label5"), QString(QChar(0x03A9)), {56, 16}, 19);
  f.Label5->setAccessibleName(QStringLiteral("ohm"));
  f.Label2 = CreaEtichetta(nominale, QStringLiteral("Label2"), QStringLiteral("(da 950 a 1,05K)"),
                           {8, 48});
  f.Label3 = CreaEtichetta(commerciale, QStringLiteral("Label3"), QStringLiteral("Esistente"),
                           {8, 24}, 11, true);
}

void CreaRicerca(TForm1& f, QGroupBox* g, OrdineTab& ordine) {
  CreaEtichetta(g, QStringLiteral("Label4"), QStringLiteral("Valore (in ohm)"), {8, 27});
  f.Edit1 = new QLineEdit(g);
  f.Edit1->setObjectName(QStringLiteral("Edit1"));
  f.Edit1->setGeometry(88, 24, 129, 21);
  // QLineEdit lays out its whole text at every key and cursor blink: a megabyte stalls the
  // window for seconds. 32,767 characters (Qt's own limit) cost a few milliseconds and hold
  // every number anyone types, with room to spare; a longer paste is cut there, and an
  // over-long number cut to that length still reads as an overflow.
  f.Edit1->setMaxLength(32767);
  f.Edit1->setAccessibleName(QStringLiteral("Valore da cercare, in ohm"));
  ordine.Aggiungi(f.Edit1);
  f.BitBtn1 = CreaBottone(g, QStringLiteral("BitBtn1"), QStringLiteral("&Trova"),
                          QStringLiteral(":/trova.xpm"), {240, 16, 89, 33});
  f.BitBtn1->setDefault(true);
  f.BitBtn1->setAccessibleDescription(QStringLiteral("Sceglie le bande del valore E12 più vicino"));
  QObject::connect(f.BitBtn1, &QPushButton::clicked, &f, &TForm1::TrovaClick);
  ordine.Aggiungi(f.BitBtn1);
}

}  // namespace

void TForm1::CreaVistaComponente() {
  VistaComponente = new QWidget(centralWidget());
  VistaComponente->setObjectName(QStringLiteral("VistaComponente"));
  VistaComponente->setGeometry(0, 0, 520, 386);
  std::array<QGroupBox*, 8> g{};
  for (std::size_t i = 0; i < g.size(); ++i)
    g[i] = CreaGruppo(VistaComponente, Nome("GroupBox", static_cast<int>(i) + 1),
                      QString::fromUtf8(kGruppi[i].titolo), kGruppi[i].dove);
  OrdineTab ordine;
  CreaColonne(*this, g, ordine);
  CreaValore(*this, g[4], g[5]);
  Bande = CreaStriscia(g[6], 1, {72, 16, 353, 73}, 144, 1);
  ScegliStatoIniziale(*this);
  CreaRicerca(*this, g[7], ordine);
  Image2 = CreaAngolo(VistaComponente, 2, 6);
}

void TForm1::AggiornaComponente() {
  const stripolo::TestiComponente t = stripolo::CalcolaTestiComponente(Selezione, separatore_);
  ScriviValore(Label1, Label5, TestoUi(t.nominale, locale()));
  ScriviEtichetta(Label2, TestoUi(t.intervallo, locale()));
  ScriviEtichetta(Label3, TestoUi(t.stato, locale()));
  Label2->setAccessibleName(QStringLiteral("Intervallo ") + IntervalloParlato(Label2->text()));
  Annuncia(this, FraseComponente());
  emit ComponenteAggiornato();
}

void TForm1::PrimaCifraClick(QRadioButton* pulsante) {
  const int d = pulsante->text().toInt();
  Bande[0]->CopiaDa(*CampioniPrimaCifra[d]);
  Selezione.PrimaCifra = d;
  AggiornaComponente();
}

void TForm1::SecondaCifraClick(QRadioButton* pulsante) {
  const int d = pulsante->text().toInt();
  Bande[1]->CopiaDa(*CampioniSecondaCifra[d]);
  Selezione.SecondaCifra = d;
  AggiornaComponente();
}

void TForm1::MoltiplicatoreClick(QRadioButton* pulsante) {
  const int t = pulsante->property("Tag").toInt();
  Bande[2]->CopiaDa(*CampioniMoltiplicatore[t]);
  Selezione.Moltiplicatore = stripolo::FattoreDaTag(t);
  AggiornaComponente();
}

void TForm1::TolleranzaClick(QRadioButton* pulsante) {
  const int t = pulsante->property("Tag").toInt();
  Bande[3]->CopiaDa(*CampioniTolleranza[t]);
  Selezione.Tolleranza = stripolo::TolleranzaDaCodice(t);
  AggiornaComponente();
}

void TForm1::TrovaClick() {
  const stripolo::EsitoRicerca esito = stripolo::CercaComponente(TestoCore(Edit1->text()));
  switch (esito.tipo) {
    case stripolo::EsitoRicerca::Tipo::Trovato:
      // Each button that changes state runs its own handler, which writes the selection.
      PrimaCifra[esito.significando / 10]->setChecked(true);
      SecondaCifra[esito.significando % 10]->setChecked(true);
      Moltiplicatore[esito.esponente + 2]->setChecked(true);
      Annuncia(this, FraseComponente());  // also when the value was already chosen
      break;
    case stripolo::EsitoRicerca::Tipo::Nessuno:
      Annuncia(this, FraseNessunValore());
      break;
    case stripolo::EsitoRicerca::Tipo::Overflow: {
      QMessageBox box(QMessageBox::Critical, QApplication::applicationName(),
                      QStringLiteral("Floating point overflow."), QMessageBox::Ok, this);
      box.setObjectName(QStringLiteral("ErroreOverflow"));
      box.exec();
      break;
    }
  }
}
