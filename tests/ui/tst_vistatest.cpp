// The test view driven by name: the draw, the answer, the verdict and the solution.
#include <QPushButton>
#include <QSignalSpy>

#include "tests/ui/aiuti.h"

using namespace colori;

namespace {

// The first clock reading from which a new test draws an answer with this property.
template <typename P>
std::uint32_t OraPer(P proprieta, std::uint32_t da = 0) {
  // There is no upper limit: ms wraps to 0 after 4,294,967,295, so a property that no draw has
  // makes the test hang instead of fail.
  for (std::uint32_t ms = da;; ++ms) {
    stripolo::Soluzione s{};
    stripolo::NuovoTest(s, ms);
    // Usable as the window's clock reading because the same ms gives the same draw, which
    // primoTest checks.
    if (proprieta(s)) return ms;
  }
}

// The inner call needs its qualifier: without it, two digits would be matched against this
// one-argument function and not compile.
bool Commerciale(const stripolo::Soluzione& s) {
  return stripolo::Commerciale(s.PrimaCifra, s.SecondaCifra);
}

}  // namespace

// Each test gets its own window from init(), so no selection or verdict carries over. Most
// expected values come from calling the stripolo functions directly with the clock reading given
// to the form.
class TestVistaTest : public QObject, FinestraDiProva {
  Q_OBJECT

  void ApriTest(std::uint32_t ms) {
    // Set before the trigger, because the draw is made from the clock while the menu action runs.
    ora = ms;
    form->Test1->trigger();
  }
  // The drawn answer, entered in the lists with the mouse.
  void RispondiGiusto() {
    const std::array<int, 4> giuste = PosizioniGiuste(form->Soluzione);
    for (int i = 0; i < 4; ++i) Scegli(form->ComboBox[i], giuste[i]);
  }
  QColor ColoreVerdetto() const { return form->Label14->palette().color(QPalette::WindowText); }

 private slots:
  void initTestCase() { PreparaApplicazione(); }
  void init() { ApriFinestra(); }
  void cleanup() { ChiudiFinestra(); }

  void primoTest() {
    ApriTest(12345);
    QVERIFY(form->Panel1->isVisible());
    QVERIFY(form->Test1->isChecked() && !form->Componente1->isChecked());
    stripolo::Soluzione atteso{};
    // Draws a second time from the reading the form used, which yields the colours and digits it
    // must show.
    const auto colori = stripolo::NuovoTest(atteso, 12345);
    for (int i = 0; i < 4; ++i) QCOMPARE(form->BandeTest[i]->Colore(), ColoreUi(colori[i]));
    QCOMPARE(form->Soluzione.PrimaCifra, atteso.PrimaCifra);
    // -1 is Qt's index for a list with nothing chosen.
    for (auto* lista : form->ComboBox) QCOMPARE(lista->currentIndex(), -1);
    QVERIFY(!form->RadioButton65->isChecked() && !form->RadioButton66->isChecked());
    QVERIFY(form->Label10->text().isEmpty());
    // With no value to follow, Label12 may be at the parent's last pixel column or beyond, or else
    // at x = 134.
    QVERIFY(form->Label12->x() >= form->Label12->parentWidget()->width() - 1 ||
            form->Label12->x() == 134);
    QVERIFY(form->Label14->text().isEmpty());
    QVERIFY(form->BitBtn2->isEnabled());
    QCOMPARE(form->ComboBox[2]->count(), 8);
    QCOMPARE(form->ComboBox[2]->itemText(7), QStringLiteral(": 10"));
  }

  // "ESATTO" needs all four lists right and the Si/No choice not wrong; for a value that is not
  // commercial, choosing nothing is accepted.
  void verdetto_data() {
    QTest::addColumn<bool>("commerciale");
    QTest::addColumn<int>("vuota");     // a list left empty, -1 for none
    QTest::addColumn<QString>("siNo");  // "", "Si" or "No"
    QTest::addColumn<QString>("verdetto");
    QTest::newRow("giusta, non commerciale, nulla indicato") << false << -1 << ""
                                                             << "ESATTO";
    QTest::newRow("giusta, commerciale, Si") << true << -1 << "Si"
                                             << "ESATTO";
    QTest::newRow("giusta, commerciale, No") << true << -1 << "No"
                                             << "SBAGLIATO";
    QTest::newRow("giusta, non commerciale, Si") << false << -1 << "Si"
                                                 << "SBAGLIATO";
    // Differs from the first row only in the empty list, so that alone turns the verdict.
    QTest::newRow("lista della tolleranza vuota") << false << 3 << ""
                                                  << "SBAGLIATO";
    QTest::newRow("prima lista vuota") << true << 0 << "Si"
                                       << "SBAGLIATO";
  }
  void verdetto() {
    QFETCH(bool, commerciale);
    QFETCH(int, vuota);
    QFETCH(QString, siNo);
    QFETCH(QString, verdetto);
    ApriTest(OraPer([&](const stripolo::Soluzione& s) { return Commerciale(s) == commerciale; }));
    const auto& s = form->Soluzione;
    const std::array<int, 4> giuste = PosizioniGiuste(s);
    // The skipped list stays at -1, as the new window left it.
    for (int i = 0; i < 4; ++i)
      if (i != vuota) Scegli(form->ComboBox[i], giuste[i]);
    if (siNo == QLatin1String("Si")) Clic(form->RadioButton65);
    if (siNo == QLatin1String("No")) Clic(form->RadioButton66);
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    QCOMPARE(form->Label14->text(), verdetto);
    QCOMPARE(ColoreVerdetto(), verdetto == QLatin1String("ESATTO") ? verdeScuro : rosso);
  }

  void soluzione() {
    // Position 7 is ": 10", fixed here so that the multiplier can be checked against constants
    // below.
    ApriTest(OraPer([](const stripolo::Soluzione& s) { return s.IndiceMoltiplicatore == 7; }));
    // Created after the test is opened, so that only the refreshes caused by the button are
    // counted.
    QSignalSpy aggiornamenti(form.get(), &TForm1::TestAggiornato);
    QTest::mouseClick(form->BitBtn4, Qt::LeftButton);
    QCOMPARE(aggiornamenti.count(), 1);  // its own refresh; no list handler ran
    // A reference, not a copy: after each new draw s is the new solution, and the later searches
    // compare with that one.
    const auto& s = form->Soluzione;
    // The first list starts at 1 and the second at 0: digit 5 is position 4 in the first, 5 in the
    // second.
    QCOMPARE(form->ComboBox[0]->currentIndex(), s.PrimaCifra - 1);
    QCOMPARE(form->ComboBox[1]->currentIndex(), s.SecondaCifra);
    QCOMPARE(form->ComboBox[2]->currentIndex(), 7);
    QCOMPARE(form->ComboBox[3]->currentIndex(), s.IndiceTolleranza);
    QCOMPARE(form->RadioButton65->isChecked(), Commerciale(s));
    QCOMPARE(form->RadioButton66->isChecked(), !Commerciale(s));
    // Compared bit by bit: this is the binary32 value nearest to 0.1.
    QCOMPARE(Bit(form->Selezione.Moltiplicatore), 0x3DCCCCCDu);
    QCOMPARE(form->Label10->text(),
             QString::fromStdString(stripolo::CalcolaTestoTest(form->Selezione, ',')));
    QCOMPARE(form->Label12->x(), form->Label10->x() + form->Label10->width());
    QCOMPARE(form->Label14->text(), QStringLiteral("SOLUZIONE"));
    QCOMPARE(ColoreVerdetto(), nero);
    QVERIFY(!form->BitBtn2->isEnabled());

    // A new draw from the menu keeps the solution shown and "Verifica" disabled.
    const std::uint32_t prima = ora;
    // The search ends before ApriTest draws, so s still holds the old solution while it runs.
    ApriTest(OraPer([&](const stripolo::Soluzione& n) { return n.PrimaCifra != s.PrimaCifra; },
                    prima + 1));
    QCOMPARE(form->Label14->text(), QStringLiteral("SOLUZIONE"));
    QVERIFY(!form->BitBtn2->isEnabled());

    // "Nuovo test" enables it again and judges the old answer against the new test.
    ora =
        OraPer([&](const stripolo::Soluzione& n) { return n.PrimaCifra != s.PrimaCifra; }, ora + 1);
    // Read before the click, to show that "Nuovo test" leaves the lists alone.
    const int vecchiaPrima = form->ComboBox[0]->currentIndex();
    QTest::mouseClick(form->BitBtn3, Qt::LeftButton);
    QVERIFY(form->Label14->text().isEmpty());
    QVERIFY(form->BitBtn2->isEnabled());
    QCOMPARE(form->ComboBox[0]->currentIndex(), vecchiaPrima);
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    QCOMPARE(form->Label14->text(), QStringLiteral("SBAGLIATO"));
  }

  void rispostaGiustaConIlMouse() {
    ApriTest(777);
    RispondiGiusto();
    // If 777 draws a value that is not commercial, this clicks "No", a case the verdict table does
    // not have.
    Clic(Commerciale(form->Soluzione) ? form->RadioButton65 : form->RadioButton66);
    QTest::mouseClick(form->BitBtn2, Qt::LeftButton);
    QCOMPARE(form->Label14->text(), QStringLiteral("ESATTO"));
  }

  // Both views work on one Selezione, but changing view recomputes nothing: the component view
  // shows its old text until one of its own buttons is clicked.
  void selezioneCondivisa() {
    ApriTest(1);
    Scegli(form->ComboBox[0], 4);  // "5"
    QCOMPARE(form->Label10->text(), QStringLiteral("  5K"));
    form->Componente1->trigger();
    QVERIFY(!form->Panel1->isVisible());
    QCOMPARE(Testo(form.get(), "Label1"), QStringLiteral("  1K"));
    QVERIFY(form->PrimaCifra[1]->isChecked());
    // The click recomputes from the shared digits: 5 and 0 times 100 is 5K, and 10% of it is 0,5K,
    // hence 4,50K to 5,50K.
    Clic(form->Tolleranza[0]);
    QCOMPARE(Testo(form.get(), "Label1"), QStringLiteral("  5K"));
    QCOMPARE(Testo(form.get(), "Label2"), QStringLiteral("(da 4,50K a 5,50K)"));
    QCOMPARE(Testo(form.get(), "Label3"), QStringLiteral("Non esistente"));
    // Still brown, the colour of 1, though the digit is now 5: the click repainted the tolerance
    // band, not this one.
    QCOMPARE(form->Bande[0]->Colore(), marrone);
    QCOMPARE(form->Bande[3]->Colore(), argento);
    // "1" is already checked: nothing runs, and the first digit 5 stays.
    Clic(form->PrimaCifra[1]);
    QCOMPARE(form->Selezione.PrimaCifra, 5);
  }

  void secondaCifraConLaSelezione() {
    ApriTest(1);
    // The untouched parts are 1 and x 100, so 15 x 100 gives 1,5K.
    Scegli(form->ComboBox[1], 5);
    QCOMPARE(form->Label10->text(), QStringLiteral("1,5K"));
    QCOMPARE(form->Label12->x(), form->Label10->x() + form->Label10->width());
  }

  void cambioDiVistaNonRicalcola() {
    ApriTest(1);
    Scegli(form->ComboBox[2], 0);  // "x 1": 10 ohm in the test view only
    QCOMPARE(form->Label10->text(), QStringLiteral(" 10"));
    form->Componente1->trigger();
    QCOMPARE(Testo(form.get(), "Label1"), QStringLiteral("  1K"));
    QCOMPARE(form->Bande[2]->Colore(), rosso);
    // Uses the "x 1" chosen in the other view: 20 x 1, where the red third band still on show
    // would mean 2K.
    Clic(form->PrimaCifra[2]);
    QCOMPARE(Testo(form.get(), "Label1"), QStringLiteral(" 20"));
    form->Test1->trigger();
    // The selection is now worth 20, but the test view keeps its last text too.
    QCOMPARE(form->Label10->text(), QStringLiteral(" 10"));
  }
};

QTEST_MAIN(TestVistaTest)
#include "tst_vistatest.moc"
