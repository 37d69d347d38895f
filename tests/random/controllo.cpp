// The check after every step of the random run: the windows against the model.
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>

#include "tests/random/casuale.h"
#include "tests/random/confronto.h"

namespace {

constexpr char kSeparatore = ',';  // the Italian locale's, pinned by PreparaApplicazione

QString Latin1(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

std::span<QRadioButton* const> TestCasuale::Bottoni(int gruppo) const {
  switch (gruppo) {
    case 0:
      return form->PrimaCifra;
    case 1:
      return form->SecondaCifra;
    case 2:
      return form->Moltiplicatore;
    default:
      return form->Tolleranza;
  }
}

std::span<TShape* const> TestCasuale::Campioni(int gruppo) const {
  switch (gruppo) {
    case 0:
      return form->CampioniPrimaCifra;
    case 1:
      return form->CampioniSecondaCifra;
    case 2:
      return form->CampioniMoltiplicatore;
    default:
      return form->CampioniTolleranza;
  }
}

// The group and the digit or Tag of a radio button; "Si" and "No" are 0 and 1 of their own.
std::pair<int, int> TestCasuale::Posto(const QRadioButton* r) const {
  if (r == form->RadioButton65) return {kGruppoSiNo, 0};
  if (r == form->RadioButton66) return {kGruppoSiNo, 1};
  for (int g = 0; g < 4; ++g) {
    const auto b = Bottoni(g);
    for (std::size_t k = 0; k < b.size(); ++k)
      if (b[k] == r) return {g, static_cast<int>(k)};
  }
  return {-1, -1};
}

// The radio buttons the user can reach: those seen in the view on show.
QList<QRadioButton*> TestCasuale::RadioVisibili() const {
  QList<QRadioButton*> visibili;
  for (QRadioButton* r : form->findChildren<QRadioButton*>())
    if (r->isVisible() && form->Panel1->isAncestorOf(r) == m_.vistaTest) visibili << r;
  return visibili;
}

void TestCasuale::Controlla(int primaComponente, int primaTest) {
  ControllaFinestre();
  if (!QTest::currentTestFailed()) ControllaComponente(primaComponente, primaTest);
  if (!QTest::currentTestFailed()) ControllaTesti();
  if (!QTest::currentTestFailed()) ControllaTest();
}

// The boxes that came up, nothing else left open, and one view on show.
void TestCasuale::ControllaFinestre() {
  CONFRONTA(finestre_, finestreAttese_, QStringLiteral("modal boxes"));
  for (QWidget* w : QApplication::topLevelWidgets())
    CONTROLLA(w == form || !w->isVisible(),
              QStringLiteral("window left open: %1 \"%2\"")
                  .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle()));
  CONFRONTA(documenti_, QStringList(), QStringLiteral("documents opened"));

  // One view on show, and the menu marks say which.
  CONFRONTA(form->Panel1->isVisible(), m_.vistaTest, QStringLiteral("test view shown"));
  CONFRONTA(Trova(form, QStringLiteral("GroupBox1"))->isVisible(), !m_.vistaTest,
            QStringLiteral("component view shown"));
  CONFRONTA(form->Test1->isChecked(), m_.vistaTest, QStringLiteral("mark on Test"));
  CONFRONTA(form->Componente1->isChecked(), !m_.vistaTest, QStringLiteral("mark on Componente"));
}

// The radio groups, their bands, the shared selection and how often each view recomputed.
void TestCasuale::ControllaComponente(int primaComponente, int primaTest) {
  // Each group has one checked button, the model's, and its band has that row's colour.
  for (int g = 0; g < 4; ++g) {
    const auto bottoni = Bottoni(g);
    int controllati = 0;
    for (QRadioButton* b : bottoni) controllati += b->isChecked();
    CONFRONTA(controllati, 1, QStringLiteral("checked buttons in group %1").arg(g));
    const int k = m_.controllati[g];
    CONTROLLA(bottoni[k]->isChecked(),
              QStringLiteral("%1 should be checked").arg(bottoni[k]->objectName()));
    CONFRONTA(form->Bande[g]->Colore(), Campioni(g)[k]->Colore(),
              QStringLiteral("band %1 against %2").arg(g + 1).arg(Campioni(g)[k]->objectName()));
  }
  for (QRadioButton* nascosto :
       {form->PrimaCifra[0], form->Moltiplicatore[0], form->Moltiplicatore[9]})
    CONTROLLA(!nascosto->isChecked() && nascosto->isHidden(),
              QStringLiteral("%1 checked or shown").arg(nascosto->objectName()));

  CONFRONTA(form->Selezione, m_.selezione, QStringLiteral("Selezione"));
  CONFRONTA(aggiornamentiComponente_ - primaComponente, attesiComponente_,
            QStringLiteral("recomputations of the component view"));
  if (attesiComponente_ > 0)
    CONFRONTA(ultimaComponente_, m_.selezione, QStringLiteral("Selezione at the recomputation"));
  if (testForse_)
    CONTROLLA(aggiornamentiTest_ - primaTest <= 1, QStringLiteral("more than one refresh"));
  else
    CONFRONTA(aggiornamentiTest_ - primaTest, attesiTest_,
              QStringLiteral("refreshes of the test view"));
  if (attesiTest_ > 0)
    CONFRONTA(*ultimaTest_, m_.selezione, QStringLiteral("Selezione at the refresh"));
}

// The texts of both views for the selection as it stood at their last recomputation.
void TestCasuale::ControllaTesti() {
  // The component view's texts, and the ohm sign right after the number.
  const stripolo::TestiComponente t =
      stripolo::CalcolaTestiComponente(ultimaComponente_, kSeparatore);
  CONFRONTA(form->Label1->text(), Latin1(t.nominale), QStringLiteral("Label1"));
  CONFRONTA(form->Label2->text(), Latin1(t.intervallo), QStringLiteral("Label2"));
  CONFRONTA(form->Label3->text(), Latin1(t.stato), QStringLiteral("Label3"));
  CONFRONTA(form->Label1->width(), form->Label1->sizeHint().width(),
            QStringLiteral("Label1 sized to its text"));
  CONFRONTA(form->Label5->pos(),
            QPoint(form->Label1->x() + form->Label1->width(), form->Label1->y()),
            QStringLiteral("Label5"));

  // The test view's text: empty, with the sign out of sight, until the first refresh.
  if (ultimaTest_) {
    CONFRONTA(form->Label10->text(), Latin1(stripolo::CalcolaTestoTest(*ultimaTest_, kSeparatore)),
              QStringLiteral("Label10"));
    CONFRONTA(form->Label10->width(), form->Label10->sizeHint().width(),
              QStringLiteral("Label10 sized to its text"));
    CONFRONTA(form->Label12->pos(),
              QPoint(form->Label10->x() + form->Label10->width(), form->Label10->y()),
              QStringLiteral("Label12"));
  } else {
    CONFRONTA(form->Label10->text(), QString(), QStringLiteral("Label10"));
    CONFRONTA(form->Label12->x(), 134, QStringLiteral("Label12 before the first refresh"));
  }
}

// The test: its draw, the lists, "Si"/"No", the verdict and the search box.
void TestCasuale::ControllaTest() {
  // One clock reading per new test, and the bands of that reading's draw.
  CONFRONTA(letture_, m_.estrazioni, QStringLiteral("clock readings"));
  if (m_.estrazioni > 0) {
    CONFRONTA(form->Soluzione, m_.soluzione, QStringLiteral("Soluzione"));
    for (int i = 0; i < 4; ++i)
      CONFRONTA(form->BandeTest[i]->Colore(), QColor::fromRgb(m_.bandeTest[i]),
                QStringLiteral("test band %1").arg(i + 1));
  }
  for (int i = 0; i < 4; ++i)
    CONFRONTA(form->ComboBox[i]->currentIndex(), m_.liste[i],
              QStringLiteral("position of %1").arg(form->ComboBox[i]->objectName()));
  CONFRONTA(form->RadioButton65->isChecked(), m_.si, QStringLiteral("Si checked"));
  CONFRONTA(form->RadioButton66->isChecked(), m_.no, QStringLiteral("No checked"));
  CONFRONTA(form->BitBtn2->isEnabled(), !m_.risolto, QStringLiteral("Verifica enabled"));
  CONFRONTA(form->Label14->text(), m_.risposta, QStringLiteral("Label14"));
  if (!m_.risposta.isEmpty())
    CONFRONTA(form->Label14->palette().color(QPalette::WindowText), m_.coloreRisposta,
              QStringLiteral("colour of Label14"));
  CONFRONTA(form->Edit1->text(), m_.cerca, QStringLiteral("Edit1"));
}
