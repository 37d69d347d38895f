// The test view: four random bands, the answer in four lists and "Si"/"No", the
// verdict, the solution and a new test.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "desktop/annunci.h"
#include "ui/adattatore.h"
#include "ui/controlli.h"
#include "ui/unit1.h"

namespace {

// The captions of a list's positions; the multipliers' and tolerances' from the colour
// table.
QStringList Cifre(int prima) {
  QStringList voci;
  for (int cifra = prima; cifra <= 9; ++cifra) voci << QString::number(cifra);
  return voci;
}

QStringList Moltiplicatori() {
  QStringList voci;
  for (int indice = 0; indice < 8; ++indice)
    voci << TestoTabella(stripolo::VoceDaIndice(indice)->moltiplicatore);
  return voci;
}

QStringList Tolleranze() {
  // The narrow list leaves out the sign: "10%", "5%".
  QStringList voci;
  for (int codice = 0; codice < 2; ++codice)
    voci
        << TestoTabella(stripolo::VoceDaCodiceTolleranza(codice)->tolleranza).remove(QChar(0x00B1));
  return voci;
}

struct Lista {
  const char* gruppo;
  const char* titolo;
  QRect dove;     // of the group box
  int larghezza;  // of the list
  QStringList voci;
  void (TForm1::*handler)();
};

void CreaListe(TForm1& f, QWidget* p, OrdineTab& ordine) {
  const std::array<Lista, 4> liste{{
      {"GroupBox9", "Prima cifra", {8, 128, 89, 65}, 65, Cifre(1), &TForm1::ComboBox1Change},
      {"GroupBox10", "Seconda cifra", {104, 128, 89, 65}, 65, Cifre(0), &TForm1::ComboBox2Change},
      {"GroupBox11",
       "Moltiplicatore",
       {200, 128, 105, 65},
       81,
       Moltiplicatori(),
       &TForm1::ComboBox3Change},
      {"GroupBox12", "Tolleranza", {312, 128, 81, 65}, 57, Tolleranze(), &TForm1::ComboBox4Change},
  }};
  for (std::size_t i = 0; i < liste.size(); ++i) {
    const Lista& l = liste[i];
    const QString titolo = QString::fromLatin1(l.titolo);
    auto* g = CreaGruppo(p, QString::fromLatin1(l.gruppo), titolo, l.dove);
    auto* c = new QComboBox(g);
    c->setObjectName(Nome("ComboBox", static_cast<int>(i) + 1));
    c->setGeometry(8, 24, l.larghezza, 21);
    c->addItems(l.voci);
    c->setCurrentIndex(-1);  // nothing chosen until the user picks
    c->setAccessibleName(titolo);
    // activated() is the user's pick only; positions set by code fire nothing.
    QObject::connect(c, &QComboBox::activated, &f, l.handler);
    // Picked in the open list, the item is read with the list as the focus comes back: the
    // value alone is new.
    QObject::connect(c, &QComboBox::activated, &f, [&f, c] {
      Annuncia(&f, SceltoDalElenco(c)
                       ? QStringLiteral("Valore nominale ") + f.Label10->accessibleName()
                       : f.FraseLista(c));
    });
    f.ComboBox[i] = c;
    ordine.Aggiungi(c);
  }
}

void CreaValore(TForm1& f, QWidget* p, OrdineTab& ordine) {
  auto* g13 = CreaGruppo(p, QStringLiteral("GroupBox13"), QStringLiteral("Valore nominale"),
                         {8, 208, 129, 65});
  f.Label10 = CreaEtichetta(g13, QStringLiteral("Label10"), QString(), {16, 24}, 19);
  // Out of sight until the first refresh of the nominal text moves it.
  f.Label12 = CreaEtichetta(g13, QStringLiteral("Label12"), QString(QChar(0x03A9)), {134, 24}, 19);
  f.Label12->setAccessibleName(QStringLiteral("ohm"));

  auto* g14 = CreaGruppo(p, QStringLiteral("GroupBox14"), QStringLiteral("Valore commerciale"),
                         {400, 128, 113, 65});
  f.RadioButton65 = CreaBottoneRadio(g14, QStringLiteral("RadioButton65"), QStringLiteral("Si"),
                                     {16, 24, 33, 17});
  f.RadioButton66 = CreaBottoneRadio(g14, QStringLiteral("RadioButton66"), QStringLiteral("No"),
                                     {56, 24, 41, 17});
  f.RadioButton65->setAccessibleName(QStringLiteral("Valore commerciale: sì"));
  f.RadioButton66->setAccessibleName(QStringLiteral("Valore commerciale: no"));
  ordine.Aggiungi(f.RadioButton65);
  ordine.Aggiungi(f.RadioButton66);
}

using CampoBottone = QPushButton* TForm1::*;  // an alias, as clang-format 14 and 19 agree on it

struct Bottone {
  CampoBottone campo;
  const char* nome;
  const char* testo;
  const char* glifo;
  QRect dove;
  void (TForm1::*handler)();
};

// On screen: Verifica, Soluzione, Nuovo test; in the tab order Nuovo test comes second.
constexpr std::array<Bottone, 3> kBottoni{{
    {&TForm1::BitBtn2,
     "BitBtn2",
     "&Verifica",
     ":/verifica.xpm",
     {152, 224, 97, 41},
     &TForm1::BitBtn2Click},
    {&TForm1::BitBtn3,
     "BitBtn3",
     "&Nuovo test",
     ":/nuovo.xpm",
     {376, 224, 97, 41},
     &TForm1::BitBtn3Click},
    {&TForm1::BitBtn4,
     "BitBtn4",
     "&Soluzione",
     ":/soluzione.xpm",
     {264, 224, 97, 41},
     &TForm1::BitBtn4Click},
}};

// The answer label as the core gives it: its text, in its colour.
void MostraVerdetto(QLabel* risposta, const stripolo::Verdetto& verdetto) {
  QPalette colori = risposta->palette();
  colori.setColor(QPalette::WindowText, ColoreUi(verdetto.colore));
  risposta->setPalette(colori);
  ScriviEtichetta(risposta, QString::fromLatin1(verdetto.testo));
}

}  // namespace

void TForm1::PreparaVistaTest() {
  if (Panel1) return;
  CreaVistaTest();
  PreparaAccessibilitaTest();
}

void TForm1::CreaVistaTest() {
  Panel1 = new QFrame(centralWidget());
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(0, 0, 513, 385);
  Panel1->setFrameShape(QFrame::NoFrame);
  Panel1->setAutoFillBackground(true);
  Panel1->hide();
  // Where it would have been, built with the window: over the component view, under the
  // announcer (the same order of the children for the screen reader too).
  Panel1->stackUnder(AnnunciatoreDi(this));
  OrdineTab ordine;
  CreaListe(*this, Panel1, ordine);
  CreaValore(*this, Panel1, ordine);

  auto* g15 =
      CreaGruppo(Panel1, QStringLiteral("GroupBox15"), QStringLiteral("Test"), {8, 8, 505, 97});
  BandeTest = CreaStriscia(g15, 4, {64, 16, 361, 73}, 136, 69);
  auto* g16 = CreaGruppo(Panel1, QStringLiteral("GroupBox16"), QStringLiteral("Risposta"),
                         {8, 296, 353, 81});
  Label14 = CreaEtichetta(g16, QStringLiteral("Label14"), QString(), {16, 35}, 19, true);

  for (const Bottone& b : kBottoni) {
    QPushButton* bottone =
        CreaBottone(Panel1, QString::fromLatin1(b.nome), QString::fromUtf8(b.testo),
                    QString::fromLatin1(b.glifo), b.dove);
    this->*b.campo = bottone;
    connect(bottone, &QPushButton::clicked, this, b.handler);
    ordine.Aggiungi(bottone);
  }
  // The same corner as the component view's, in the same place.
  Image3 = CreaAngolo(Panel1, 3, 8);
}

void TForm1::AggiornaTest() {
  ScriviValore(Label10, Label12,
               TestoUi(stripolo::CalcolaTestoTest(Selezione, separatore_), locale()));
  emit TestAggiornato();
}

void TForm1::DipingiBande() {
  const std::array<stripolo::Rgb, 4> colori = stripolo::NuovoTest(Soluzione, Orologio());
  // The colour's name only: its meaning would give the answer away.
  for (std::size_t i = 0; i < colori.size(); ++i)
    BandeTest[i]->ImpostaColore(ColoreUi(colori[i]), NomeColore(colori[i]));
  Annuncia(this, FraseNuovoTest());
}

void TForm1::Componente1Click() {
  Componente1->setChecked(true);
  Test1->setChecked(false);
  VistaComponente->show();
  if (Panel1) Panel1->hide();
  // The keyboard follows the view: a focus left on the hidden one would take the keys.
  if (!VistaComponente->isAncestorOf(QApplication::focusWidget()))
    for (auto* r : PrimaCifra)
      if (r->isChecked()) r->setFocus();
}

void TForm1::Test1Click() {
  Test1->setChecked(true);
  Componente1->setChecked(false);
  PreparaVistaTest();
  // The covered view takes no focus and no keys while the test is shown.
  Panel1->show();
  VistaComponente->hide();
  if (!Panel1->isAncestorOf(QApplication::focusWidget())) ComboBox[0]->setFocus();
  DipingiBande();
}

void TForm1::ComboBox1Change() {
  if (ComboBox[0]->currentIndex() >= 0) Selezione.PrimaCifra = ComboBox[0]->currentText().toInt();
  AggiornaTest();
}

void TForm1::ComboBox2Change() {
  if (ComboBox[1]->currentIndex() >= 0) Selezione.SecondaCifra = ComboBox[1]->currentText().toInt();
  AggiornaTest();
}

void TForm1::ComboBox3Change() {
  const int i = ComboBox[2]->currentIndex();
  if (i >= 0) Selezione.Moltiplicatore = stripolo::FattoreDaIndice(i);
  AggiornaTest();
}

void TForm1::ComboBox4Change() {
  const int i = ComboBox[3]->currentIndex();
  if (i >= 0) Selezione.Tolleranza = stripolo::TolleranzaDaCodice(i);
  AggiornaTest();
}

void TForm1::BitBtn2Click() {
  const stripolo::Risposta risposta{ComboBox[0]->currentIndex(), ComboBox[1]->currentIndex(),
                                    ComboBox[2]->currentIndex(), ComboBox[3]->currentIndex(),
                                    RadioButton65->isChecked()};
  const bool giusta = stripolo::VerificaTest(Soluzione, risposta);
  MostraVerdetto(Label14, stripolo::VerdettoTest(giusta));
  Annuncia(this, FraseVerdetto(giusta));
}

void TForm1::BitBtn4Click() {
  const stripolo::Risposta r = stripolo::RisolviTest(Soluzione, Selezione);
  ComboBox[0]->setCurrentIndex(r.PosizionePrimaCifra);
  ComboBox[1]->setCurrentIndex(r.PosizioneSecondaCifra);
  ComboBox[2]->setCurrentIndex(r.PosizioneMoltiplicatore);
  ComboBox[3]->setCurrentIndex(r.PosizioneTolleranza);
  (r.Commerciale ? RadioButton65 : RadioButton66)->setChecked(true);
  AggiornaTest();
  MostraVerdetto(Label14, stripolo::VerdettoSoluzione());
  BitBtn2->setEnabled(false);
  Annuncia(this, FraseSoluzione());
}

void TForm1::BitBtn3Click() {
  DipingiBande();
  ScriviEtichetta(Label14, QString());
  BitBtn2->setEnabled(true);
}
