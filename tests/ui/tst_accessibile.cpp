// Colour names for every swatch and band, and the whole program from the keyboard.
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

#include "desktop/annunci.h"
#include "tests/ui/aiuti.h"

namespace {

QString NomeAccessibile(QWidget* w) {
  QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
  return i ? i->text(QAccessible::Name) : QString();
}

// A key as the keyboard sends it: to the open menu, else to the focused control.
void Premi(Qt::Key tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier) {
  QWidget* bersaglio = QApplication::activePopupWidget();
  if (!bersaglio) bersaglio = QApplication::focusWidget();
  QVERIFY(bersaglio);
  QTest::keyClick(bersaglio, tasto, modificatori);
}

void Scrivi(const QString& testo) {
  QTest::keyClicks(QApplication::focusWidget(), testo);
}

}  // namespace

class TestAccessibile : public QObject, FinestraDiProva {
  Q_OBJECT

  // The offscreen platform hands the activation to a menu late, after it has closed; on
  // a desktop the window keeps it. Give it back as the desktop would.
  void MenuChiuso() {
    QTest::qWait(50);
    QVERIFY(Attiva(form.get()));
  }

  QString Nome(const char* controllo) {
    QWidget* w = Trova(form.get(), QString::fromLatin1(controllo));
    // What the pointer shows is what a screen reader reads, in the words it is said with.
    [&] { QCOMPARE(Parlato(w->toolTip()), NomeAccessibile(w)); }();
    return NomeAccessibile(w);
  }

  // The steps of tuttoDallaTastiera, in order.
  void CercaDallaTastiera() {
    // Tab reaches the search box through one stop per radio group.
    for (int i = 0; i < 8 && QApplication::focusWidget() != form->Edit1; ++i) Premi(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form->Edit1);
    Scrivi(QStringLiteral("4.7"));
    Premi(Qt::Key_Return);
    QCOMPARE(form->Label1->text(), QStringLiteral("4,7"));
  }
  void FrecciaNelPrimoGruppo() {
    // Back to the first group, entered at its checked button; an arrow key moves and checks.
    for (int i = 0; i < 8 && QApplication::focusWidget() != form->PrimaCifra[4]; ++i)
      Premi(Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), form->PrimaCifra[4]);
    Premi(Qt::Key_Down);
    QVERIFY(form->PrimaCifra[5]->isChecked());
    QCOMPARE(form->Label1->text(), QStringLiteral("5,7"));
    QCOMPARE(form->Bande[0]->Colore(), colori::verde);
  }
  void VistaTestDalMenu() {
    Premi(Qt::Key_V, Qt::AltModifier);
    QVERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    Premi(Qt::Key_T);
    QVERIFY(form->Panel1->isVisible());
    MenuChiuso();
  }
  void RispostaDallaTastiera() {
    // The answer in the lists and "Si"/"No".
    const stripolo::Soluzione s = form->Soluzione;
    const std::array<int, 4> giuste = PosizioniGiuste(s);
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(QApplication::focusWidget(), form->ComboBox[i]);
      Premi(Qt::Key_Home);
      for (int k = 0; k < giuste[i]; ++k) Premi(Qt::Key_Down);
      Premi(Qt::Key_Tab);
    }
    QCOMPARE(QApplication::focusWidget(), form->RadioButton65);
    // Neither is checked yet: an arrow key only moves, Space checks.
    if (!stripolo::Commerciale(s.PrimaCifra, s.SecondaCifra)) Premi(Qt::Key_Right);
    Premi(Qt::Key_Space);
    QCOMPARE(form->RadioButton65->isChecked(), stripolo::Commerciale(s.PrimaCifra, s.SecondaCifra));
    QVERIFY(form->RadioButton65->isChecked() != form->RadioButton66->isChecked());
  }
  void GiudizioESoluzione() {
    // Alt+V judges while the test can be judged.
    Premi(Qt::Key_V, Qt::AltModifier);
    QCOMPARE(form->Label14->text(), QStringLiteral("ESATTO"));
    // A button's access key presses it the way a click does, a moment later.
    Premi(Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(form->Label14->text(), QStringLiteral("SOLUZIONE"));
    QVERIFY(!form->BitBtn2->isEnabled());
    // Now Alt+V is the menu's again.
    Premi(Qt::Key_V, Qt::AltModifier);
    QVERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    Premi(Qt::Key_Escape);
    Premi(Qt::Key_Escape);
    MenuChiuso();
  }
  void NuovoTestEInvio() {
    ora = 1;
    Premi(Qt::Key_N, Qt::AltModifier);
    QTRY_VERIFY(form->Label14->text().isEmpty());
    QVERIFY(form->BitBtn2->isEnabled());
    QCOMPARE(form->Soluzione.PrimaCifra, [] {
      stripolo::Soluzione n{};
      stripolo::NuovoTest(n, 1);
      return n.PrimaCifra;
    }());
    // Enter presses the button that has the focus.
    form->BitBtn4->setFocus();
    Premi(Qt::Key_Return);
    QCOMPARE(form->Label14->text(), QStringLiteral("SOLUZIONE"));
  }
 private slots:
  void initTestCase() {
    PreparaApplicazione();
    ora = 4242;
  }
  void init() { ApriFinestra(); }
  void cleanup() { ChiudiFinestra(); }

  void nomiDeiCampioni_data() {
    TabellaDiTesti("campione", "nome",
                   {{"prima cifra 1", "Shape6", "marrone: 1"},
                    {"prima cifra 9", "Shape14", "bianco: 9"},
                    {"seconda cifra 0", "Shape15", "nero: 0"},
                    {"seconda cifra 7", "Shape22", "viola: 7"},
                    {"x 100", "Shape29", "rosso: per 100"},
                    {"x 1.000.000", "Shape33", "blu: per 1000000"},
                    {": 10", "Shape26", "oro: diviso 10"},
                    {"10%", "Shape35", "argento: più o meno 10 per cento"},
                    {"5%", "Shape36", "oro: più o meno 5 per cento"}});
  }
  void nomiDeiCampioni() {
    QFETCH(QString, campione);
    QFETCH(QString, nome);
    QCOMPARE(Nome(qPrintable(campione)), nome);
  }

  void ogniCampioneDiceIlSuoColore() {
    for (int n = 5; n <= 36; ++n) {
      auto* s = Trova<TShape>(form.get(), QStringLiteral("Shape%1").arg(n));
      const QString colore = NomeColore(s->Colore().rgb() & 0xFFFFFF);
      QVERIFY2(NomeAccessibile(s).startsWith(colore + QStringLiteral(": ")),
               qPrintable(s->objectName()));
    }
  }

  void nomiDelleBandeSeguonoLeBande() {
    QCOMPARE((QStringList{Nome("Shape1"), Nome("Shape2"), Nome("Shape3"), Nome("Shape4")}),
             (QStringList{"marrone: 1", "nero: 0", "rosso: per 100",
                          QString::fromUtf8("oro: più o meno 5 per cento")}));
    form->Edit1->setText(QStringLiteral("4.7"));
    form->BitBtn1->click();
    QCOMPARE((QStringList{Nome("Shape1"), Nome("Shape2"), Nome("Shape3")}),
             (QStringList{"giallo: 4", "viola: 7", "oro: diviso 10"}));
    QCOMPARE(NomeAccessibile(form->Label1), QStringLiteral("4,7 ohm"));
    QCOMPARE(NomeAccessibile(form->PrimaCifra[4]), QStringLiteral("Prima cifra 4, giallo"));
  }

  void bandeDelTestDiconoSoloIlColore() {
    for (std::uint32_t ms : {4242u, 99u}) {
      ora = ms;
      form->Test1->trigger();
      stripolo::Soluzione s{};
      const auto colori = stripolo::NuovoTest(s, ms);
      for (int i = 0; i < 4; ++i) {
        const QString nome = NomeAccessibile(form->BandeTest[i]);
        QCOMPARE(nome, NomeColore(colori[i]));  // never the meaning: it is the answer
        QCOMPARE(form->BandeTest[i]->toolTip(), nome);
      }
    }
  }

  void menuConNomiParlati() {
    // "?" is read as what it holds; the bar shows its caption.
    QAccessibleInterface* barra = QAccessible::queryAccessibleInterface(form->menuBar());
    QStringList nomi;
    for (int i = 0; i < barra->childCount(); ++i) nomi << barra->child(i)->text(QAccessible::Name);
    QCOMPARE(nomi, (QStringList{"File", "Visualizza", "Aiuto"}));
    QCOMPARE(form->menuBar()->actions().at(2)->text(), QStringLiteral("&?"));
    QAccessibleInterface* aiuto = barra->child(2);
    QCOMPARE(barra->indexOfChild(aiuto), 2);
    QCOMPARE(aiuto->child(0)->object(), form->findChild<QMenu*>(QStringLiteral("N1")));
    QCOMPARE(aiuto->child(0)->text(QAccessible::Name), QStringLiteral("Aiuto"));
  }

  void gruppiDiBottoniSenzaNome() {
    form->PreparaVistaTest();
    // Each button's name starts with its group's title: the box itself is not named again.
    for (QRadioButton* r : {form->PrimaCifra[1], form->Moltiplicatore[2], form->RadioButton65}) {
      QAccessibleInterface* gruppo = QAccessible::queryAccessibleInterface(r->parentWidget());
      QCOMPARE(gruppo->text(QAccessible::Name), QString());
      QCOMPARE(gruppo->text(QAccessible::Description), QString());
    }
    // The other boxes keep theirs.
    QCOMPARE(
        QAccessible::queryAccessibleInterface(form->Edit1->parentWidget())->text(QAccessible::Name),
        QStringLiteral("Cerca componente"));
  }

  void altDopoIlLettore() {
    // A screen reader's bridge posts each key press to the window again once the reader has
    // seen it. The Alt that opened the menu bar keeps it open, and Down opens a menu.
    form->Test1->trigger();
    QComboBox* prima = form->ComboBox[0];
    QCOMPARE(QApplication::focusWidget(), prima);
    QTest::keyPress(prima, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(prima, Qt::Key_Alt);
    QCOMPARE(QApplication::focusWidget(), form->menuBar());
    QCoreApplication::postEvent(form->windowHandle(),
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_Alt, Qt::AltModifier));
    QCoreApplication::postEvent(form->windowHandle(),
                                new QKeyEvent(QEvent::KeyRelease, Qt::Key_Alt, Qt::NoModifier));
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::focusWidget(), form->menuBar());
    Premi(Qt::Key_Down);
    QCOMPARE(QApplication::activePopupWidget(), form->findChild<QMenu*>(QStringLiteral("File1")));
    QCOMPARE(prima->currentIndex(), -1);
    Premi(Qt::Key_Escape);
    Premi(Qt::Key_Escape);
    MenuChiuso();
  }

  void tuttoDallaTastiera() {
    Passi(this, {&TestAccessibile::CercaDallaTastiera, &TestAccessibile::FrecciaNelPrimoGruppo,
                 &TestAccessibile::VistaTestDalMenu, &TestAccessibile::RispostaDallaTastiera,
                 &TestAccessibile::GiudizioESoluzione, &TestAccessibile::NuovoTestEInvio});
  }
};

QTEST_MAIN(TestAccessibile)
#include "tst_accessibile.moc"
