// What the screen reader is told: each result once, as it appears, and nothing else.
#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "core/core.h"
#include "desktop/annunci.h"
#include "tests/ui/aiuti.h"
#include "ui/adattatore.h"
#include "ui/unit2.h"

namespace {

QStringList annunci;  // the sentences told since the last Annunci()

QStringList Annunci() {
  QCoreApplication::processEvents();  // the sentences leave from the event loop
  return std::exchange(annunci, {});
}

QAccessibleInterface* Interfaccia(QWidget* w) {
  return QAccessible::queryAccessibleInterface(w);
}

void Premi(QWidget* w, Qt::Key tasto, Qt::KeyboardModifiers modificatori = Qt::NoModifier) {
  QTest::keyClick(w, tasto, modificatori);
}

}  // namespace

class TestAnnunci : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> form;
  static constexpr std::uint32_t kOra = 4242;

  // The row's text as the function says it.
  static void DettoCome(QString (*dire)(const QString&)) {
    QFETCH(QString, testo);
    QFETCH(QString, detto);
    QCOMPARE(dire(testo), detto);
  }

  // The steps of vistaTest, in order.
  QString Bande() {
    stripolo::Soluzione s{};
    QStringList nomi;
    for (stripolo::Rgb c : stripolo::NuovoTest(s, kOra)) nomi << NomeColore(c);
    return QStringLiteral("Nuovo test, bande ") + nomi.join(QStringLiteral(", "));
  }
  void NuovoTestDetto() {
    form->Test1->trigger();
    QCOMPARE(Annunci(), QStringList{Bande()});  // the colours only: their meaning is the answer
    QAccessibleInterface* annunciatore = Interfaccia(AnnunciatoreDi(form.get()));
    QCOMPARE(annunciatore->role(), QAccessible::Notification);
    QCOMPARE(annunciatore->text(QAccessible::Name), Bande());
  }
  void ListeDiconoLaVoce() {
    // A list keeps its name and says its item, at each change.
    QComboBox* prima = form->ComboBox[0];
    QCOMPARE(Interfaccia(prima)->text(QAccessible::Name), QStringLiteral("Prima cifra"));
    prima->setFocus();
    Premi(prima, Qt::Key_End);
    QCOMPARE(Annunci(), QStringList{"Prima cifra, 9, valore nominale 9 kiloohm"});
    QCOMPARE(Interfaccia(prima)->text(QAccessible::Name), QStringLiteral("Prima cifra, 9"));
    Premi(prima, Qt::Key_End);  // already the last: nothing changed, nothing said
    QCOMPARE(Annunci(), QStringList{});
    Scegli(form->ComboBox[2], 7);
    // Picked in the open list: the list is read with its item as it gets the focus back.
    QCOMPARE(Annunci(), QStringList{"Valore nominale 9 ohm"});
    QCOMPARE(Interfaccia(form->ComboBox[2])->text(QAccessible::Name),
             QStringLiteral("Moltiplicatore, diviso 10"));
  }
  void VerdettoDetto() {
    // The empty verdict is silent until there is one.
    QVERIFY(Interfaccia(form->Label14)->state().invisible);
    form->BitBtn2->click();
    QCOMPARE(Annunci(), QStringList{"Risposta: sbagliato"});  // a list left empty
    QVERIFY(!Interfaccia(form->Label14)->state().invisible);
  }
  void SoluzioneDetta() {
    stripolo::Soluzione s{};
    stripolo::NuovoTest(s, kOra);
    form->BitBtn4->click();
    const bool commerciale = stripolo::Commerciale(s.PrimaCifra, s.SecondaCifra);
    const QString soluzione =
        QStringLiteral(
            "Soluzione: Prima cifra %1, Seconda cifra %2, Moltiplicatore %3, "
            "Tolleranza %4, %5, valore commerciale: %6")
            .arg(form->ComboBox[0]->currentText(), form->ComboBox[1]->currentText(),
                 Parlato(form->ComboBox[2]->currentText()),
                 Parlato(form->ComboBox[3]->currentText()), form->Label10->accessibleName(),
                 commerciale ? QString::fromUtf8("sì") : QStringLiteral("no"));
    QCOMPARE(Annunci(), QStringList{soluzione});
    QCOMPARE(form->ComboBox[0]->currentIndex(), s.PrimaCifra - 1);
  }
  void AncoraLeBande() {
    form->BitBtn3->click();
    QCOMPARE(Annunci(), QStringList{Bande()});
  }
 private slots:
  void initTestCase() { PreparaApplicazione(); }
  void init() {
    form = std::make_unique<TForm1>();
    form->Orologio = [] { return kOra; };
    connect(AnnunciatoreDi(form.get()), &TAnnunciatore::Detto, form.get(),
            [](const QString& frase) { annunci << frase; });
    form->show();
    QVERIFY(Attiva(form.get()));
    // The value on screen is heard once, when the window comes up.
    QCOMPARE(Annunci(), QStringList{"1 kiloohm, da 950 ohm a 1,05 kiloohm, esistente"});
  }
  void cleanup() { form.reset(); }

  void parlato_data() {
    TabellaDiTesti(
        "testo", "detto",
        {{"diviso", ": 10", "diviso 10"},
         {"nome di bottone", "Moltiplicatore : 10, oro", "Moltiplicatore diviso 10, oro"},
         {"campione", "oro: : 10", "oro: diviso 10"},
         {"tolleranza", "±5%", "più o meno 5 per cento"},
         {"lista", "10%", "10 per cento"},
         {"migliaia", "x 1.000", "per 1000"},
         {"milione", "blu: x 1.000.000", "blu: per 1000000"},
         {"decimali", "Moltiplicatore x 0,01, argento", "Moltiplicatore per 0,01, argento"},
         {"x 10M", "x 10M", "per 10 milioni"},
         {"x 100 nel nome", "Moltiplicatore x 100, rosso", "Moltiplicatore per 100, rosso"},
         // A number that a letter ends is read only up to its last point or comma.
         {"lettera dopo il numero", "x 1.5K", "per 1.5K"},
         {"M dentro una parola", "x 10Mb", "x 10Mb"},
         {"non migliaia", "x 1.000,5", "per 1.000,5"}});
  }
  void parlato() { DettoCome(Parlato); }

  void ohmParlati_data() {
    TabellaDiTesti("testo", "detto",
                   {{"kilo", "  1K", "1 kiloohm"},
                    {"mega", "1,05M", "1,05 megaohm"},
                    {"mega lungo", "108,90M", "108,90 megaohm"},
                    {"ohm", "4,7", "4,7 ohm"},
                    {"sotto 1", "0,90", "0,90 ohm"}});
  }
  void ohmParlati() { DettoCome(OhmParlati); }

  void intervalloParlato_data() {
    TabellaDiTesti("testo", "detto",
                   {{"ohm e kilo", "(da 950 a 1,05K)", "da 950 ohm a 1,05 kiloohm"},
                    {"punto", "(da 1.90K a 2.10K)", "da 1.90 kiloohm a 2.10 kiloohm"},
                    {"mega", "(da 85,50M a 94,50M)", "da 85,50 megaohm a 94,50 megaohm"},
                    {"altro testo", "Esistente", "Esistente"},
                    {"tre estremi", "(da 1 a 2 a 3)", "(da 1 a 2 a 3)"},
                    {"due parentesi", "(da 1K a 2K))", "(da 1K a 2K))"}});
  }
  void intervalloParlato() { DettoCome(IntervalloParlato); }

  void ricercaDettaUnaVolta_data() {
    TabellaDiTesti("testo", "detto",
                   {// Three radio buttons change, one sentence.
                    {"4.7", "4.7", "4,7 ohm, da 4,47 ohm a 4,93 ohm, esistente"},
                    // Nothing changes on screen, but the search has its answer.
                    {"gia scelto", "1000", "1 kiloohm, da 950 ohm a 1,05 kiloohm, esistente"},
                    {"nessuno", "1081999999", "Nessun valore trovato"}});
  }
  void ricercaDettaUnaVolta() {
    QFETCH(QString, testo);
    QFETCH(QString, detto);
    form->Edit1->setFocus();
    QTest::keyClicks(form->Edit1, testo);
    QCOMPARE(Annunci(), QStringList{});  // typing is Orca's own echo
    Premi(form->Edit1, Qt::Key_Return);
    QCOMPARE(Annunci(), QStringList{detto});
  }

  void frecceNeiGruppi_data() {
    QTest::addColumn<int>("gruppo");
    QTest::addColumn<QString>("detto");
    QTest::newRow("prima cifra") << 0 << "2 kiloohm, da 1,90 kiloohm a 2,10 kiloohm, non esistente";
    QTest::newRow("seconda cifra")
        << 1 << "1,1 kiloohm, da 1,04 kiloohm a 1,15 kiloohm, non esistente";
    QTest::newRow("moltiplicatore")
        << 2 << "10 kiloohm, da 9,50 kiloohm a 10,50 kiloohm, esistente";
    QTest::newRow("tolleranza") << 3 << "1 kiloohm, da 900 ohm a 1,10 kiloohm, esistente";
  }
  void frecceNeiGruppi() {
    QFETCH(int, gruppo);
    QFETCH(QString, detto);
    const std::array<QRadioButton*, 4> scelti{form->PrimaCifra[1], form->SecondaCifra[0],
                                              form->Moltiplicatore[4], form->Tolleranza[1]};
    scelti[gruppo]->setFocus();
    // Up from the tolerance's last button: "±10%", the range changes, the value not.
    Premi(scelti[gruppo], gruppo == 3 ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(Annunci(), QStringList{detto});
  }

  void tabEntraDalBottoneScelto() {
    // The focus goes straight to the checked button of the next group: a button passed
    // through on the way would be read instead.
    QList<QWidget*> percorso;
    const QObject ascolto;
    connect(qApp, &QApplication::focusChanged, &ascolto,
            [&percorso](QWidget*, QWidget* ora) { percorso << ora; });
    form->SecondaCifra[0]->setFocus();
    percorso.clear();
    Premi(form->SecondaCifra[0], Qt::Key_Tab);
    QCOMPARE(percorso, QList<QWidget*>{form->Moltiplicatore[4]});
    Premi(form->Moltiplicatore[4], Qt::Key_Tab);
    Premi(form->Tolleranza[1], Qt::Key_Backtab);
    QCOMPARE(percorso, (QList<QWidget*>{form->Moltiplicatore[4], form->Tolleranza[1],
                                        form->Moltiplicatore[4]}));
    // Moving is not a result.
    QCOMPARE(Annunci(), QStringList{});
    // The next arrow is spoken.
    Premi(form->Moltiplicatore[4], Qt::Key_Up);
    QCOMPARE(Annunci(), QStringList{"100 ohm, da 95 ohm a 105 ohm, esistente"});
  }

  void vistaTest() {
    Passi(this,
          {&TestAnnunci::NuovoTestDetto, &TestAnnunci::ListeDiconoLaVoce,
           &TestAnnunci::VerdettoDetto, &TestAnnunci::SoluzioneDetta, &TestAnnunci::AncoraLeBande});
  }

  void elencoApertoDiceQuanteVoci() {
    form->Test1->trigger();
    Annunci();
    QComboBox* molt = form->ComboBox[2];
    molt->setFocus();
    // The open list is the list's one child, named as the list, its items as they are read.
    QAccessibleInterface* lista = Interfaccia(molt);
    QCOMPARE(lista->childCount(), 1);
    QAccessibleInterface* elenco = lista->child(0);
    QCOMPARE(elenco->object(), molt->view());
    QCOMPARE(lista->indexOfChild(elenco), 0);
    QCOMPARE(elenco->parent()->object(), molt);
    QCOMPARE(elenco->text(QAccessible::Name), QStringLiteral("Moltiplicatore"));
    QCOMPARE(elenco->childCount(), 8);
    QCOMPARE(elenco->child(3)->text(QAccessible::Name), QStringLiteral("per 1000"));
    QCOMPARE(elenco->child(7)->text(QAccessible::Name), QStringLiteral("diviso 10"));
    QVERIFY(!lista->state().expanded);

    Premi(molt, Qt::Key_Down, Qt::AltModifier);
    QTRY_VERIFY(molt->view()->isVisible());
    QVERIFY(lista->state().expanded);
    Premi(molt->view(), Qt::Key_Down);
    Premi(molt->view(), Qt::Key_Down);
    Premi(molt->view(), Qt::Key_Return);
    QVERIFY(!molt->view()->isVisible());
    QCOMPARE(molt->currentIndex(), 2);
    // The list is read with its new item as the focus comes back: the value alone is new.
    QCOMPARE(Annunci(), QStringList{"Valore nominale 1 kiloohm"});
  }

  void segnoOhmSilenzioso() {
    // The number's own name says "ohm": the sign beside it is skipped.
    form->PreparaVistaTest();
    for (QLabel* ohm : {form->Label5, form->Label12}) QVERIFY(Interfaccia(ohm)->state().invisible);
    QCOMPARE(Interfaccia(form->Label1)->text(QAccessible::Name), QStringLiteral("1 kiloohm"));
    QVERIFY(!Interfaccia(form->Label1)->state().invisible);
  }

  void informazioniConNomeEVersione() {
    TForm2 box;
    // Orca reads a dialog's name and only its longer texts: the name says them, while the
    // title bar keeps its caption.
    QCOMPARE(Interfaccia(&box)->text(QAccessible::Name),
             QStringLiteral("Informazioni su Stripolo, versione 2.0"));
    QCOMPARE(box.windowTitle(), QStringLiteral("Informazioni"));
    QVERIFY(
        Interfaccia(box.Image1)->text(QAccessible::Name).startsWith(QStringLiteral("Fotografia")));
  }

  void nienteAFinestraNascosta() {
    form->hide();
    form->Edit1->setText(QStringLiteral("4.7"));
    form->BitBtn1->click();
    QCOMPARE(Annunci(), QStringList{});
  }
};

QTEST_MAIN(TestAnnunci)
#include "tst_annunci.moc"
