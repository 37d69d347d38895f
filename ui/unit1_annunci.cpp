// The main window as a screen reader hears it: the sentence of each result and the
// accessible behaviour of its controls (see desktop/annunci.h for how a sentence is spoken).
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QRadioButton>

#include "desktop/annunci.h"
#include "ui/unit1.h"

// Builds the sentences the form announces and sets how its controls are read. The sentences are
// put together from text already in the widgets, so callers must refresh labels, lists and bands
// before asking for one. AggiornaComponente, for example, writes its three labels first.
// PreparaAccessibilita covers the window and component view, PreparaAccessibilitaTest the test
// view once that is built.
QString TForm1::FraseComponente() const {
  return Label1->accessibleName() + QStringLiteral(", ") + IntervalloParlato(Label2->text()) +
         QStringLiteral(", ") + Label3->text().toLower();
}

QString TForm1::FraseNessunValore() {
  return QStringLiteral("Nessun valore trovato");
}

// The list's Change handler is connected before the announcing lambda, and Qt runs slots in
// connection order, so AggiornaTest has already run for the new pick.
QString TForm1::FraseLista(const QComboBox* lista) const {
  return lista->accessibleName() + QStringLiteral(", ") + Parlato(lista->currentText()) +
         QStringLiteral(", valore nominale ") + Label10->accessibleName();
}

QString TForm1::FraseVerdetto(bool giusta) {
  return QStringLiteral("Risposta: ") +
         QString::fromLatin1(stripolo::VerdettoTest(giusta).testo).toLower();
}

QString TForm1::FraseSoluzione() const {
  QStringList parti;
  for (const QComboBox* lista : ComboBox)
    parti << lista->accessibleName() + QLatin1Char(' ') + Parlato(lista->currentText());
  parti << Label10->accessibleName();
  // An unchecked RadioButton65 reads as "no", so BitBtn4Click checks one of the pair first.
  parti << (RadioButton65->isChecked() ? QStringLiteral("valore commerciale: sì")
                                       : QStringLiteral("valore commerciale: no"));
  return QStringLiteral("Soluzione: ") + parti.join(QStringLiteral(", "));
}

QString TForm1::FraseNuovoTest() const {
  QStringList colori;
  // DipingiBande names each band by colour alone, which keeps the answer out of this sentence.
  for (const TShape* banda : BandeTest) colori << banda->accessibleName();
  return QStringLiteral("Nuovo test, bande ") + colori.join(QStringLiteral(", "));
}

void TForm1::PreparaAccessibilita() {
  // Must precede CreaVistaTest, which stacks Panel1 under this announcer.
  CreaAnnunciatore(centralWidget());
  Silenzia(Label5, false);
  // The form keeps no pointer to these group boxes. Each button is a child of its group, so one
  // per column is enough to reach it.
  for (QWidget* gruppo : {PrimaCifra[1]->parentWidget(), SecondaCifra[0]->parentWidget(),
                          Moltiplicatore[2]->parentWidget(), Tolleranza[0]->parentWidget()})
    SenzaNome(qobject_cast<QGroupBox*>(gruppo));
  NomeParlato(findChild<QMenu*>(QStringLiteral("N1")), QStringLiteral("Aiuto"));
  RileggiQuandoMostrata(VistaComponente);
}

// Needs the widgets CreaVistaTest makes; PreparaVistaTest runs both just once.
void TForm1::PreparaAccessibilitaTest() {
  Silenzia(Label12, false);
  Silenzia(Label10, true);
  Silenzia(Label14, true);
  for (QComboBox* lista : ComboBox) TieniIlNome(lista);
  SenzaNome(qobject_cast<QGroupBox*>(RadioButton65->parentWidget()));
  RileggiQuandoMostrata(Panel1);
}
