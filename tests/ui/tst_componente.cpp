// The component view driven by name, as a user drives it.
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include "tests/ui/aiuti.h"

using namespace colori;

// Opens the main window before each test function and each data row, works it with clicks, typed
// keys and menu actions, and closes it again afterwards. Every row therefore starts from the same
// selection, 1 0 x 100 at 5 %, and its expected bands and texts are worked out from there. The
// checks read the widgets found by object name, the Selezione field and the ComponenteAggiornato
// signal, which marks each recomputation of the view. Cerca is the common way into the search
// tests, while Bande and Nomi turn shown and expected colours into strings that compare directly.
class TestComponente : public QObject, FinestraDiProva {
  Q_OBJECT

  QString Controllati() const {
    // The names are sorted as text, so an expected list must be too: RadioButton11 comes before
    // RadioButton2, and RadioButton2 before RadioButton25.
    QStringList nomi;
    for (auto* r : form->findChildren<QRadioButton*>())
      if (r->isChecked()) nomi << r->objectName();
    nomi.sort();
    return nomi.join(QLatin1Char(' '));
  }
  // The bands' colours in the order of form->Bande, as QColor names separated by spaces. It must
  // keep the same format as Nomi, since the two results are compared as plain strings.
  QString Bande() const {
    QStringList c;
    for (auto* b : form->Bande) c << b->Colore().name();
    return c.join(QLatin1Char(' '));
  }
  static QString Nomi(std::initializer_list<QColor> l) {
    QStringList c;
    for (const QColor& x : l) c << x.name();
    return c.join(QLatin1Char(' '));
  }
  // Replaces the text of the search box and starts the search by Return or by the button. Without
  // the clear, the typed keys would be added to the text of an earlier search.
  void Cerca(const QString& testo, bool conInvio) {
    form->Edit1->setFocus();
    form->Edit1->clear();
    QTest::keyClicks(form->Edit1, testo);
    if (conInvio)
      QTest::keyClick(form->Edit1, Qt::Key_Return);
    else
      QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
  }

 private slots:
  void initTestCase() { PreparaApplicazione(); }
  // Qt Test calls init and cleanup around every data row as well, so clicks made by one row never
  // carry over to the next.
  void init() { ApriFinestra(); }
  void cleanup() { ChiudiFinestra(); }

  void statoIniziale() {
    QCOMPARE(Controllati(),
             QStringLiteral("RadioButton11 RadioButton2 RadioButton25 RadioButton32"));
    QCOMPARE(Bande(), Nomi({marrone, nero, rosso, oro}));
    // The number is padded on the left to three characters before the unit: "  1K" here, " 10" and
    // " 99M" in the rows further down.
    QCOMPARE(Testo(form.get(), "Label1"), QStringLiteral("  1K"));
    // 5 % of 1000 is 50, so the limits are 950 and 1050, the latter shown as 1,05K.
    QCOMPARE(Testo(form.get(), "Label2"), QStringLiteral("(da 950 a 1,05K)"));
    QCOMPARE(Testo(form.get(), "Label3"), QStringLiteral("Esistente"));
    QVERIFY(form->Edit1->text().isEmpty());
    QCOMPARE(form->Selezione.PrimaCifra, 1);
    QCOMPARE(form->Selezione.SecondaCifra, 0);
    QCOMPARE(form->Selezione.Moltiplicatore, 100.0f);
    // Compared as a bit pattern because QCOMPARE on two floats is approximate and would accept a
    // close neighbour.
    QCOMPARE(Bit(form->Selezione.Tolleranza), 0x3D4CCCCDu);
    QVERIFY(!form->Panel1);  // the test view is built when first shown
    QVERIFY(form->Componente1->isChecked() && !form->Test1->isChecked());
    QCOMPARE(form->windowTitle(), QStringLiteral("Stripolo"));
    QCOMPARE(form->centralWidget()->size(), QSize(520, 386));
    QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
    // The codes out of use cannot be reached.
    for (const char* nascosto :
         {"RadioButton1", "Shape5", "RadioButton21", "Shape25", "RadioButton30", "Shape34"})
      QVERIFY2(!Trova(form.get(), QString::fromLatin1(nascosto))->isVisible(), nascosto);
  }

  // The rectangles are relative to each widget's parent, as geometry() gives them, so widgets in
  // different boxes can have similar coordinates.
  void disposizione_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QRect>("dove");
    QTest::newRow("GroupBox1") << "GroupBox1" << QRect(8, 112, 105, 201);
    QTest::newRow("GroupBox3") << "GroupBox3" << QRect(232, 112, 145, 201);
    QTest::newRow("GroupBox8") << "GroupBox8" << QRect(8, 320, 353, 57);
    QTest::newRow("campione della cifra 9") << "Shape14" << QRect(16, 168, 33, 17);
    QTest::newRow(": 10 sotto x 1.000.000") << "RadioButton22" << QRect(56, 136, 41, 17);
    QTest::newRow("x 1.000.000") << "RadioButton29" << QRect(56, 120, 81, 17);
    QTest::newRow("prima banda") << "Shape1" << QRect(144, 16, 17, 73);
    QTest::newRow("banda della tolleranza") << "Shape4" << QRect(264, 25, 17, 55);
    QTest::newRow("disegno") << "Image1" << QRect(72, 16, 353, 73);
    QTest::newRow("casella di ricerca") << "Edit1" << QRect(88, 24, 129, 21);
    QTest::newRow("Trova") << "BitBtn1" << QRect(240, 16, 89, 33);
    QTest::newRow("icona") << "Image2" << QRect(384, 336, 33, 33);
    QTest::newRow("Panel1") << "Panel1" << QRect(0, 0, 513, 385);
    QTest::newRow("Nuovo test") << "BitBtn3" << QRect(376, 224, 97, 41);
    QTest::newRow("lista del moltiplicatore") << "ComboBox3" << QRect(8, 24, 81, 21);
    QTest::newRow("disegno del test") << "Image4" << QRect(64, 16, 361, 73);
  }
  void disposizione() {
    QFETCH(QString, nome);
    QFETCH(QRect, dove);
    // Panel1 does not exist until the test view is prepared, as statoIniziale checks, and some
    // rows look up that panel.
    form->PreparaVistaTest();
    QCOMPARE(Trova(form.get(), nome)->geometry(), dove);
  }

  // Each row lists clicks that all change the selection: a button already chosen sends no signal
  // and would break the count in gruppiRadio. The digits and factors a row does not touch stay at
  // 1 0 x 100 and 5 %.
  void gruppiRadio_data() {
    QTest::addColumn<QStringList>("clic");
    QTest::addColumn<QString>("bande");
    QTest::addColumn<QStringList>("testi");
    // 47 : 10 is 4,7, with exact limits 4,465 and 4,935. Both lie halfway at the third decimal,
    // and the expected texts take the first up to 4,47 and the second down to 4,93.
    QTest::newRow("4 7 : 10") << QStringList{"RadioButton5", "RadioButton18", "RadioButton22"}
                              << Nomi({giallo, viola, oro, oro})
                              << QStringList{"4,7", "(da 4,47 a 4,93)", "Esistente"};
    QTest::newRow("10%") << QStringList{"RadioButton31"} << Nomi({marrone, nero, rosso, argento})
                         << QStringList{"  1K", "(da 900 a 1,10K)", "Esistente"};
    QTest::newRow("x 1") << QStringList{"RadioButton23"} << Nomi({marrone, nero, nero, oro})
                         << QStringList{" 10", "(da 9,50 a 10,50)", "Esistente"};
    QTest::newRow("9 9 x 1.000.000 10%")
        << QStringList{"RadioButton10", "RadioButton20", "RadioButton29", "RadioButton31"}
        << Nomi({bianco, bianco, blu, argento})
        << QStringList{" 99M", "(da 89,10M a 108,90M)", "Non esistente"};
    QTest::newRow("8 2 x 10.000 10%")
        << QStringList{"RadioButton9", "RadioButton13", "RadioButton27", "RadioButton31"}
        << Nomi({grigio, rosso, giallo, argento})
        << QStringList{"820K", "(da 738K a 902K)", "Esistente"};
    // Goes to 10 % and back, so the last click must win: 680 less and plus 5 % gives 646 and 714,
    // not the 612 and 748 of 10 %.
    QTest::newRow("6 8 x 10 poi 5%")
        << QStringList{"RadioButton7", "RadioButton19", "RadioButton24", "RadioButton31",
                       "RadioButton32"}
        << Nomi({blu, grigio, marrone, oro}) << QStringList{"680", "(da 646 a 714)", "Esistente"};
    QTest::newRow("3 3 x 1.000") << QStringList{"RadioButton4", "RadioButton14", "RadioButton26"}
                                 << Nomi({arancione, arancione, arancione, oro})
                                 << QStringList{" 33K", "(da 31,35K a 34,65K)", "Esistente"};
    // The multiplier is clicked before the digit, to show that the order does not matter: 1 0 x
    // 100.000 is 1M, then 5 0 x 100.000 is 5M.
    QTest::newRow("verde 5") << QStringList{"RadioButton28", "RadioButton6"}
                             << Nomi({verde, nero, verde, oro})
                             << QStringList{"  5M", "(da 4,75M a 5,25M)", "Non esistente"};
  }
  void gruppiRadio() {
    QFETCH(QStringList, clic);
    QFETCH(QString, bande);
    QFETCH(QStringList, testi);
    QSignalSpy aggiornamenti(form.get(), &TForm1::ComponenteAggiornato);
    for (const QString& nome : clic) {
      Clic(Trova(form.get(), nome));
      // The ohm sign follows the number, whatever its width.
      QCOMPARE(form->Label5->x(), form->Label1->x() + form->Label1->width());
    }
    // Exactly one update per click; the spy is created after the window is open, so it counts
    // nothing from the opening.
    QCOMPARE(aggiornamenti.count(), clic.size());
    QCOMPARE(Bande(), bande);
    // The outer parentheses are needed: the preprocessor does not see braces as grouping and would
    // split the list at its commas into extra macro arguments.
    QCOMPARE((QStringList{Testo(form.get(), "Label1"), Testo(form.get(), "Label2"),
                          Testo(form.get(), "Label3")}),
             testi);
  }

  // The four buttons are those statoIniziale finds checked, so clicking them must not recompute
  // the view.
  void bottoneGiaSceltoNonFaNulla() {
    QSignalSpy aggiornamenti(form.get(), &TForm1::ComponenteAggiornato);
    for (const char* nome : {"RadioButton2", "RadioButton11", "RadioButton25", "RadioButton32"})
      Clic(Trova(form.get(), QString::fromLatin1(nome)));
    QCOMPARE(aggiornamenti.count(), 0);
  }

  void ricerca_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("conInvio");
    QTest::addColumn<QList<QString>>("bandeDopoOgniHandler");
    QTest::addColumn<QString>("nominale");
    const QString inizio = Nomi({marrone, nero, rosso, oro});
    // One entry per handler that runs: the bands right after it.
    QTest::newRow("1000: tutti già scelti") << "1000" << false << QList<QString>{} << "  1K";
    // 1500 is 1 5 x 100: the first digit and the multiplier are already right, so only the second
    // digit's handler runs.
    QTest::newRow("1.5E3: solo la seconda cifra")
        << "1.5E3" << false << QList<QString>{Nomi({marrone, verde, rosso, oro})} << "1,5K";
    // From 1 0 x 100 the bands pass through 4 0 x 100 and 4 7 x 100 before reaching 4 7 : 10. The
    // order first digit, second digit, multiplier is part of what is checked.
    QTest::newRow("4.7: tre gestori in ordine")
        << "4.7" << false
        << QList<QString>{Nomi({giallo, nero, rosso, oro}), Nomi({giallo, viola, rosso, oro}),
                          Nomi({giallo, viola, oro, oro})}
        << "4,7";
    QTest::newRow("4.7 con Invio")
        << "4.7" << true
        << QList<QString>{Nomi({giallo, nero, rosso, oro}), Nomi({giallo, viola, rosso, oro}),
                          Nomi({giallo, viola, oro, oro})}
        << "4,7";
    // The comma is the separator shown on screen but does not count as one in the search box:
    // reading stops there, and the value 4 leads to 3 9 : 10.
    QTest::newRow("4,7 si legge 4") << "4,7" << true
                                    << QList<QString>{Nomi({arancione, nero, rosso, oro}),
                                                      Nomi({arancione, bianco, rosso, oro}),
                                                      Nomi({arancione, bianco, oro, oro})}
                                    << "3,9";
    QTest::newRow("nessun candidato") << "1081999999" << false << QList<QString>{} << "  1K";
    // Expected to leave the view alone like a search with no candidate, whereas 1e309 brings up
    // the error box tested in overflowMostraLErroreENonCambiaNulla.
    QTest::newRow("infinito") << "1e5120" << true << QList<QString>{} << "  1K";
    QTest::newRow("82M") << "1e8" << false
                         << QList<QString>{Nomi({grigio, nero, rosso, oro}),
                                           Nomi({grigio, rosso, rosso, oro}),
                                           Nomi({grigio, rosso, blu, oro})}
                         << " 82M";
  }
  void ricerca() {
    QFETCH(QString, testo);
    QFETCH(bool, conInvio);
    QFETCH(QList<QString>, bandeDopoOgniHandler);
    QFETCH(QString, nominale);
    QList<QString> viste;
    // Records the bands inside the signal, since reading them after the search would show only the
    // final state and hide the order of the handlers.
    connect(form.get(), &TForm1::ComponenteAggiornato, this, [&] { viste << Bande(); });
    Cerca(testo, conInvio);
    QCOMPARE(viste, bandeDopoOgniHandler);
    QCOMPARE(Testo(form.get(), "Label1"), nominale);
    QCOMPARE(form->Edit1->text(), testo);  // kept as typed
    // A search sets digits and multiplier only; the tolerance stays at its initial 5 %. The checks
    // below make sure that it has not landed on a button the user cannot reach.
    QCOMPARE(form->Tolleranza[1]->isChecked(), true);
    for (int nascosto : {0, 9}) QVERIFY(!form->Moltiplicatore[nascosto]->isChecked());
    QVERIFY(!form->PrimaCifra[0]->isChecked());
  }

  void overflowMostraLErroreENonCambiaNulla() {
    Clic(form->PrimaCifra[4]);  // a selection that a wrong search would visibly change
    const QString prima = Bande() + Testo(form.get(), "Label1") + Testo(form.get(), "Label2");
    // A copy of the raw bytes, so that a change to any field shows, however small. It must be
    // taken before the search, as the later comparison reads the same object again.
    const QByteArray selezione(reinterpret_cast<const char*>(&form->Selezione),
                               sizeof form->Selezione);
    QString titolo, testo;
    QMessageBox::Icon icona = QMessageBox::NoIcon;
    int bottoni = 0;
    // Armed before the search because the message box is modal: Cerca does not return until it is
    // closed, and the timer fires within the box's own event loop. The box's details are copied
    // out before the click on OK dismisses it.
    QTimer::singleShot(0, this, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      titolo = box->windowTitle();
      testo = box->text();
      icona = box->icon();
      bottoni = static_cast<int>(box->buttons().size());
      box->button(QMessageBox::Ok)->click();
    });
    // 1e309 lies beyond the largest double, about 1.8e308.
    Cerca(QStringLiteral("1e309"), true);
    QCOMPARE(titolo, QStringLiteral("Stripolini"));
    QCOMPARE(testo, QStringLiteral("Floating point overflow."));
    QCOMPARE(icona, QMessageBox::Critical);
    QCOMPARE(bottoni, 1);
    QCOMPARE(Bande() + Testo(form.get(), "Label1") + Testo(form.get(), "Label2"), prima);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&form->Selezione), sizeof form->Selezione),
             selezione);
    QCOMPARE(form->Edit1->text(), QStringLiteral("1e309"));
  }

  void separatoreDellaLingua_data() {
    QTest::addColumn<QLocale>("lingua");
    QTest::addColumn<QString>("separatore");
    QTest::newRow("inglese") << QLocale(QLocale::English, QLocale::UnitedStates) << ".";
    QTest::newRow("italiano") << QLocale(QLocale::Italian, QLocale::Italy) << ",";
    // Not one ASCII character: it crosses the core as a stand-in and comes back.
    QTest::newRow("arabo d'Egitto, U+066B")
        << QLocale(QLocale::Arabic, QLocale::Egypt) << QString(QChar(0x066B));
  }
  void separatoreDellaLingua() {
    QFETCH(QLocale, lingua);
    QFETCH(QString, separatore);
    // Makes sure Qt's own locale data gives the separator the row expects, so that a difference
    // there is not mistaken for a fault in the window.
    QCOMPARE(lingua.decimalPoint(), separatore);
    form->setLocale(lingua);
    // Texts already shown keep their separator until the view recomputes them.
    QCOMPARE(Testo(form.get(), "Label2"), QStringLiteral("(da 950 a 1,05K)"));
    // Going to 10 % forces a recomputation: 1000 less and plus 100 gives 900 and 1,10K, now with
    // the new separator.
    Clic(form->Tolleranza[0]);
    QCOMPARE(Testo(form.get(), "Label2"), "(da 900 a 1" + separatore + "10K)");
    QCOMPARE(form->Label5->x(), form->Label1->x() + form->Label1->width());
    form->Test1->trigger();
    // Entry 5 of the second list makes 1 5 x 100, or 1,5K, so the test view's label must show the
    // separator as well.
    Scegli(form->ComboBox[1], 5);
    QCOMPARE(form->Label10->text(), "1" + separatore + "5K");
    QCOMPARE(form->Label12->x(), form->Label10->x() + form->Label10->width());
    form->Componente1->trigger();
    form->setLocale(QLocale(QLocale::Italian, QLocale::Italy));
    Clic(form->Tolleranza[1]);  // 1 5 x 100: the second digit from the test view's list
    // 5 % of 1500 is 75, so the limits are 1425 and 1575. Both are halfway at two decimals in K,
    // and the expected text has one going down to 1,42K and the other up to 1,58K.
    QCOMPARE(Testo(form.get(), "Label2"), QStringLiteral("(da 1,42K a 1,58K)"));
  }

  // The action closes the window itself, so cleanup then runs on a window that is already hidden.
  void chiudiTerminaLaFinestra() {
    form->Chiudi1->trigger();
    QVERIFY(!form->isVisible());
  }
};

// The .moc include after it is needed because a Q_OBJECT class defined in a .cpp file has its
// meta-object code generated there, and Qt Test finds the slots through it.
QTEST_MAIN(TestComponente)
#include "tst_componente.moc"
