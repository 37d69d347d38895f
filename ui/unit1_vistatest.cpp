// The test view: four random bands, the answer in four lists and "Si"/"No", the
// verdict, the solution and a new test.
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "ui/annunci.h"
#include "ui/controlli.h"
#include "ui/testi.h"
#include "ui/unit1.h"

namespace {

struct Lista {
  const char* gruppo;
  const char* titolo;
  QRect dove;     // of the group box
  int larghezza;  // of the list
  QStringList voci;
};

}  // namespace

void TForm1::CreaVistaTest() {
  Panel1 = new QFrame(centralWidget());
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(0, 0, 513, 385);
  Panel1->setFrameShape(QFrame::NoFrame);
  Panel1->setAutoFillBackground(true);
  Panel1->hide();
  QWidget* p = Panel1;

  const std::array<Lista, 4> liste{{
      {"GroupBox9",
       "Prima cifra",
       {8, 128, 89, 65},
       65,
       {"1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {"GroupBox10",
       "Seconda cifra",
       {104, 128, 89, 65},
       65,
       {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}},
      {"GroupBox11",
       "Moltiplicatore",
       {200, 128, 105, 65},
       81,
       {"x 1", "x 10", "x 100", "x 1.000", "x 10.000", "x 100.000", "x 1.000.000", ": 10"}},
      {"GroupBox12", "Tolleranza", {312, 128, 81, 65}, 57, {"10%", "5%"}},
  }};
  const std::array<void (TForm1::*)(), 4> handler{
      &TForm1::ComboBox1Change, &TForm1::ComboBox2Change, &TForm1::ComboBox3Change,
      &TForm1::ComboBox4Change};
  QWidget* ordine = nullptr;
  auto inOrdine = [&ordine](QWidget* controllo) {
    if (ordine) setTabOrder(ordine, controllo);
    ordine = controllo;
  };
  for (int i = 0; i < 4; ++i) {
    const Lista& l = liste[i];
    const QString titolo = QString::fromLatin1(l.titolo);
    auto* g = CreaGruppo(p, QString::fromLatin1(l.gruppo), titolo, l.dove);
    auto* c = new QComboBox(g);
    c->setObjectName(Nome("ComboBox", i + 1));
    c->setGeometry(8, 24, l.larghezza, 21);
    c->addItems(l.voci);
    c->setCurrentIndex(-1);  // nothing chosen until the user picks
    c->setAccessibleName(titolo);
    // activated() is the user's pick only; positions set by code fire nothing.
    connect(c, &QComboBox::activated, this, handler[i]);
    connect(c, &QComboBox::activated, this, [this, c] { Annuncia(this, FraseLista(*this, c)); });
    ComboBox[i] = c;
    inOrdine(c);
  }

  auto* g13 = CreaGruppo(p, QStringLiteral("GroupBox13"), QStringLiteral("Valore nominale"),
                         {8, 208, 129, 65});
  Label10 = CreaEtichetta(g13, QStringLiteral("Label10"), QString(), {16, 24}, 19);
  // Out of sight until the first refresh of the nominal text moves it.
  Label12 = CreaEtichetta(g13, QStringLiteral("Label12"), QString(QChar(0x03A9)), {134, 24}, 19);
  Label12->setAccessibleName(QStringLiteral("ohm"));

  auto* g14 = CreaGruppo(p, QStringLiteral("GroupBox14"), QStringLiteral("Valore commerciale"),
                         {400, 128, 113, 65});
  RadioButton65 = CreaBottoneRadio(g14, QStringLiteral("RadioButton65"), QStringLiteral("Si"),
                                   {16, 24, 33, 17});
  RadioButton66 = CreaBottoneRadio(g14, QStringLiteral("RadioButton66"), QStringLiteral("No"),
                                   {56, 24, 41, 17});
  RadioButton65->setAccessibleName(QStringLiteral("Valore commerciale: sì"));
  RadioButton66->setAccessibleName(QStringLiteral("Valore commerciale: no"));
  inOrdine(RadioButton65);
  inOrdine(RadioButton66);

  auto* g15 = CreaGruppo(p, QStringLiteral("GroupBox15"), QStringLiteral("Test"), {8, 8, 505, 97});
  BandeTest = CreaStriscia(g15, 4, {64, 16, 361, 73}, 136, 69);

  auto* g16 =
      CreaGruppo(p, QStringLiteral("GroupBox16"), QStringLiteral("Risposta"), {8, 296, 353, 81});
  Label14 = CreaEtichetta(g16, QStringLiteral("Label14"), QString(), {16, 35}, 19, true);

  // On screen: Verifica, Soluzione, Nuovo test; in the tab order Nuovo test comes second.
  BitBtn2 = CreaBottone(p, QStringLiteral("BitBtn2"), QStringLiteral("&Verifica"),
                        QStringLiteral(":/verifica.xpm"), {152, 224, 97, 41});
  BitBtn3 = CreaBottone(p, QStringLiteral("BitBtn3"), QStringLiteral("&Nuovo test"),
                        QStringLiteral(":/nuovo.xpm"), {376, 224, 97, 41});
  BitBtn4 = CreaBottone(p, QStringLiteral("BitBtn4"), QStringLiteral("&Soluzione"),
                        QStringLiteral(":/soluzione.xpm"), {264, 224, 97, 41});
  connect(BitBtn2, &QPushButton::clicked, this, &TForm1::BitBtn2Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TForm1::BitBtn3Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TForm1::BitBtn4Click);
  inOrdine(BitBtn2);
  inOrdine(BitBtn3);
  inOrdine(BitBtn4);

  // The same corner as the component view's, in the same place.
  Image3 = CreaAngolo(p, 3, 8);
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
  Annuncia(this, FraseNuovoTest(*this));
}

void TForm1::Componente1Click() {
  Componente1->setChecked(true);
  Test1->setChecked(false);
  VistaComponente->show();
  Panel1->hide();
  // The keyboard follows the view: a focus left on the hidden one would take the keys.
  if (!VistaComponente->isAncestorOf(QApplication::focusWidget()))
    for (auto* r : PrimaCifra)
      if (r->isChecked()) r->setFocus();
}

void TForm1::Test1Click() {
  Test1->setChecked(true);
  Componente1->setChecked(false);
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
  QPalette colori = Label14->palette();
  colori.setColor(QPalette::WindowText, giusta ? QColor(0x00, 0x80, 0x00) : QColor(0xFF, 0, 0));
  Label14->setPalette(colori);
  ScriviEtichetta(Label14, giusta ? QStringLiteral("ESATTO") : QStringLiteral("SBAGLIATO"));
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
  QPalette colori = Label14->palette();
  colori.setColor(QPalette::WindowText, Qt::black);
  Label14->setPalette(colori);
  ScriviEtichetta(Label14, QStringLiteral("SOLUZIONE"));
  BitBtn2->setEnabled(false);
  Annuncia(this, FraseSoluzione(*this));
}

void TForm1::BitBtn3Click() {
  DipingiBande();
  ScriviEtichetta(Label14, QString());
  BitBtn2->setEnabled(true);
}
