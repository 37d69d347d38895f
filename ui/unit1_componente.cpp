// The component view: bands picked with radio buttons, the value, its range and
// whether it is an E12 value, and the search of the nearest E12 value.
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <limits>

#include "ui/annunci.h"
#include "ui/controlli.h"
#include "ui/testi.h"
#include "ui/unit1.h"

using stripolo::CodiceColori;
using stripolo::Colore;

namespace {

// The multiplier rows as designed: by Tag, the row's top, the button's width and whether
// the row is out of use (hidden). Screen order and Tag differ for ": 10" and the hidden
// codes.
struct RigaMoltiplicatore {
  int top, larghezza;
  bool nascosta;
};
constexpr std::array<RigaMoltiplicatore, 10> kRigheMoltiplicatore{{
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

QString Significato(const QString& colore, const QString& significato) {
  return colore + QStringLiteral(": ") + significato;
}

}  // namespace

void TForm1::CreaVistaComponente() {
  VistaComponente = new QWidget(centralWidget());
  VistaComponente->setObjectName(QStringLiteral("VistaComponente"));
  VistaComponente->setGeometry(0, 0, 520, 386);
  QWidget* w = VistaComponente;

  struct Gruppo {
    const char* titolo;
    QRect dove;
  };
  static constexpr std::array<Gruppo, 8> kGruppi{{
      {"Prima cifra", {8, 112, 105, 201}},
      {"Seconda cifra", {120, 112, 105, 201}},
      {"Moltiplicatore", {232, 112, 145, 201}},
      {"Tolleranza", {384, 112, 129, 65}},
      {"Valore nominale", {384, 184, 129, 73}},
      {"Valore commerciale", {384, 264, 129, 49}},
      {"Componente", {8, 8, 505, 97}},
      {"Cerca componente", {8, 320, 353, 57}},
  }};
  std::array<QGroupBox*, 8> g{};  // GroupBox1..GroupBox8, in the tab order
  for (std::size_t i = 0; i < g.size(); ++i)
    g[i] = CreaGruppo(w, Nome("GroupBox", static_cast<int>(i) + 1),
                      QString::fromUtf8(kGruppi[i].titolo), kGruppi[i].dove);
  auto *g1 = g[0], *g2 = g[1], *g3 = g[2], *g4 = g[3], *g5 = g[4], *g6 = g[5], *g7 = g[6],
       *g8 = g[7];

  QWidget* ordine = nullptr;  // the last control in the tab order so far
  auto inOrdine = [&ordine](QWidget* controllo) {
    if (ordine) setTabOrder(ordine, controllo);
    ordine = controllo;
  };

  // The two digit groups: ten rows each, digit k at top 24 + 16 k.
  auto righeCifre = [&](QGroupBox* g, int primoCampione, int primoBottone, const QString& gruppo,
                        std::array<TShape*, 10>& campioni, std::array<QRadioButton*, 10>& bottoni,
                        void (TForm1::*handler)(QRadioButton*)) {
    for (int k = 0; k < 10; ++k) {
      const Colore& c = ColoreCon(&Colore::cifra, k);
      const QString nome = QString::fromUtf8(c.nome);
      const int top = 24 + 16 * k;
      campioni[k] = CreaRettangolo(g, Nome("Shape", primoCampione + k), {16, top, 33, 17});
      campioni[k]->ImpostaColore(ColoreUi(c.rgb), Significato(nome, QString::number(k)));
      auto* r = CreaBottoneRadio(g, Nome("RadioButton", primoBottone + k), QString::number(k),
                                 {56, top, 33, 17});
      r->setAccessibleName(gruppo + QLatin1Char(' ') + QString::number(k) + QStringLiteral(", ") +
                           nome);
      connect(r, &QRadioButton::toggled, this, [this, r, handler](bool acceso) {
        if (acceso) (this->*handler)(r);
      });
      bottoni[k] = r;
      inOrdine(r);
    }
  };
  righeCifre(g1, 5, 1, QStringLiteral("Prima cifra"), CampioniPrimaCifra, PrimaCifra,
             &TForm1::PrimaCifraClick);
  righeCifre(g2, 15, 11, QStringLiteral("Seconda cifra"), CampioniSecondaCifra, SecondaCifra,
             &TForm1::SecondaCifraClick);
  // The first digit is never 0.
  CampioniPrimaCifra[0]->hide();
  PrimaCifra[0]->hide();

  for (int tag = 0; tag < 10; ++tag) {
    const Colore& c = ColoreCon(&Colore::tagMoltiplicatore, tag);
    const RigaMoltiplicatore& riga = kRigheMoltiplicatore[tag];
    const QString testo = QString::fromUtf8(c.moltiplicatore);
    auto* s = CreaRettangolo(g3, Nome("Shape", 25 + tag), {16, riga.top, 33, 17});
    s->ImpostaColore(ColoreUi(c.rgb), Significato(QString::fromUtf8(c.nome), testo));
    auto* r = CreaBottoneRadio(g3, Nome("RadioButton", 21 + tag), testo,
                               {56, riga.top, riga.larghezza, 17});
    r->setProperty("Tag", tag);
    r->setAccessibleName(QStringLiteral("Moltiplicatore ") + Parlato(testo) + QStringLiteral(", ") +
                         QString::fromUtf8(c.nome));
    connect(r, &QRadioButton::toggled, this, [this, r](bool acceso) {
      if (acceso) MoltiplicatoreClick(r);
    });
    s->setVisible(!riga.nascosta);
    r->setVisible(!riga.nascosta);
    CampioniMoltiplicatore[tag] = s;
    Moltiplicatore[tag] = r;
    inOrdine(r);
  }

  for (int tag = 0; tag < 2; ++tag) {
    const Colore& c = ColoreCon(&Colore::codiceTolleranza, tag);
    const QString testo = QString::fromUtf8(c.tolleranza);
    const int top = 24 + 16 * tag;
    auto* s = CreaRettangolo(g4, Nome("Shape", 35 + tag), {16, top, 33, 17});
    s->ImpostaColore(ColoreUi(c.rgb), Significato(QString::fromUtf8(c.nome), testo));
    auto* r = CreaBottoneRadio(g4, Nome("RadioButton", 31 + tag), testo, {56, top, 49, 17});
    r->setProperty("Tag", tag);
    r->setAccessibleName(QStringLiteral("Tolleranza ") + Parlato(testo) + QStringLiteral(", ") +
                         QString::fromUtf8(c.nome));
    connect(r, &QRadioButton::toggled, this, [this, r](bool acceso) {
      if (acceso) TolleranzaClick(r);
    });
    CampioniTolleranza[tag] = s;
    Tolleranza[tag] = r;
    inOrdine(r);
  }

  // The designed state: 1, 0, x 100, 5 %. No handler runs for it; FormCreate computes
  // the texts once every label exists.
  {
    const QSignalBlocker b1(PrimaCifra[1]), b2(SecondaCifra[0]), b3(Moltiplicatore[4]),
        b4(Tolleranza[1]);
    PrimaCifra[1]->setChecked(true);
    SecondaCifra[0]->setChecked(true);
    Moltiplicatore[4]->setChecked(true);
    Tolleranza[1]->setChecked(true);
  }

  Label1 = CreaEtichetta(g5, QStringLiteral("Label1"), QStringLiteral("1,00K"), {8, 16}, 19);
  Label5 = CreaEtichetta(g5, QStringLiteral("Label5"), QString(QChar(0x03A9)), {56, 16}, 19);
  Label5->setAccessibleName(QStringLiteral("ohm"));
  Label2 = CreaEtichetta(g5, QStringLiteral("Label2"), QStringLiteral("(da 950 a 1,05K)"), {8, 48});
  Label3 =
      CreaEtichetta(g6, QStringLiteral("Label3"), QStringLiteral("Esistente"), {8, 24}, 11, true);

  Bande = CreaStriscia(g7, 1, {72, 16, 353, 73}, 144, 1);
  Bande[0]->CopiaDa(*CampioniPrimaCifra[1]);
  Bande[1]->CopiaDa(*CampioniSecondaCifra[0]);
  Bande[2]->CopiaDa(*CampioniMoltiplicatore[4]);
  Bande[3]->CopiaDa(*CampioniTolleranza[1]);

  CreaEtichetta(g8, QStringLiteral("Label4"), QStringLiteral("Valore (in ohm)"), {8, 27});
  Edit1 = new QLineEdit(g8);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setGeometry(88, 24, 129, 21);
  Edit1->setMaxLength(std::numeric_limits<int>::max());  // no length limit
  Edit1->setAccessibleName(QStringLiteral("Valore da cercare, in ohm"));
  inOrdine(Edit1);
  BitBtn1 = CreaBottone(g8, QStringLiteral("BitBtn1"), QStringLiteral("&Trova"),
                        QStringLiteral(":/trova.xpm"), {240, 16, 89, 33});
  BitBtn1->setDefault(true);
  BitBtn1->setAccessibleDescription(QStringLiteral("Sceglie le bande del valore E12 più vicino"));
  connect(BitBtn1, &QPushButton::clicked, this, &TForm1::TrovaClick);
  inOrdine(BitBtn1);

  Image2 = CreaAngolo(w, 2, 6);
}

void TForm1::AggiornaComponente() {
  const stripolo::TestiComponente t = stripolo::CalcolaTestiComponente(Selezione, separatore_);
  ScriviValore(Label1, Label5, TestoUi(t.nominale, locale()));
  ScriviEtichetta(Label2, TestoUi(t.intervallo, locale()));
  ScriviEtichetta(Label3, QString::fromLatin1(t.stato.c_str()));
  Label2->setAccessibleName(QStringLiteral("Intervallo ") + Label2->text() +
                            QStringLiteral(" ohm"));
  Annuncia(this, FraseComponente(*this));
  emit ComponenteAggiornato();
}

void TForm1::PrimaCifraClick(QRadioButton* Sender) {
  const int d = Sender->text().toInt();
  Bande[0]->CopiaDa(*CampioniPrimaCifra[d]);
  Selezione.PrimaCifra = d;
  AggiornaComponente();
}

void TForm1::SecondaCifraClick(QRadioButton* Sender) {
  const int d = Sender->text().toInt();
  Bande[1]->CopiaDa(*CampioniSecondaCifra[d]);
  Selezione.SecondaCifra = d;
  AggiornaComponente();
}

void TForm1::MoltiplicatoreClick(QRadioButton* Sender) {
  const int t = Sender->property("Tag").toInt();
  Bande[2]->CopiaDa(*CampioniMoltiplicatore[t]);
  Selezione.Moltiplicatore = stripolo::FattoreDaTag(t);
  AggiornaComponente();
}

void TForm1::TolleranzaClick(QRadioButton* Sender) {
  const int t = Sender->property("Tag").toInt();
  Bande[3]->CopiaDa(*CampioniTolleranza[t]);
  Selezione.Tolleranza = stripolo::TolleranzaDaCodice(t);
  AggiornaComponente();
}

void TForm1::TrovaClick() {
  const QByteArray testo = Edit1->text().toLatin1();
  const stripolo::EsitoRicerca esito = stripolo::CercaComponente(
      std::string_view(testo.constData(), static_cast<std::size_t>(testo.size())));
  switch (esito.tipo) {
    case stripolo::EsitoRicerca::Tipo::Trovato:
      // Each button that changes state runs its own handler, which writes the selection.
      PrimaCifra[esito.significando / 10]->setChecked(true);
      SecondaCifra[esito.significando % 10]->setChecked(true);
      Moltiplicatore[esito.esponente + 2]->setChecked(true);
      Annuncia(this, FraseComponente(*this));  // also when the value was already chosen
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
