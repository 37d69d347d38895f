// Start-up as the program does it: the splash before the main window, once per run; the
// about box on demand; the help file.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "tests/guida/desktop.h"
#include "tests/ui/aiuti.h"
#include "ui/unit2.h"

class TestAvvio : public QObject {
  Q_OBJECT

  std::unique_ptr<TForm1> form1;
  std::unique_ptr<TForm2> form2;
  QElapsedTimer daCreazione;

  // What was seen while the splash was up: the box shown, the main window not yet.
  struct Splash {
    bool visto = false, finestraPrincipale = true;
  };
  void Osserva(Splash& s, int dopoMs, bool premiOk) {
    QTimer::singleShot(dopoMs, this, [this, &s, premiOk] {
      s.visto = form2->isVisible();
      s.finestraPrincipale = form1->windowHandle() && form1->windowHandle()->isVisible();
      if (premiOk) form2->BitBtn1->click();
    });
  }

 private slots:
  void initTestCase() { PreparaApplicazione(); }
  void init() {
    // Created in the program's order: the main window, then the about box and its timer.
    form1 = std::make_unique<TForm1>();
    Form1 = form1.get();
    form2 = std::make_unique<TForm2>();
    Form2 = form2.get();
    daCreazione.start();
  }
  void cleanup() {
    Form2 = nullptr;
    form2.reset();
    Form1 = nullptr;
    form1.reset();
  }

  void splashSiChiudeDaSolaPoiLaFinestra() {
    Splash s;
    Osserva(s, 500, false);
    form1->show();  // returns once the splash has closed
    const qint64 durata = daCreazione.elapsed();
    QVERIFY(s.visto);
    QVERIFY(!s.finestraPrincipale);
    QVERIFY2(durata >= 3900 && durata < 8000, qPrintable(QString::number(durata)));
    QVERIFY(!form2->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(form1.get()));
    // Centred on the desktop.
    const QRect desktop = form1->screen()->virtualGeometry();
    QCOMPARE(form1->frameGeometry().center().x() / 4, desktop.center().x() / 4);
    QCOMPARE(form1->frameGeometry().center().y() / 4, desktop.center().y() / 4);
  }

  void okChiudeSubitoLoSplash() {
    Splash s;
    Osserva(s, 50, true);
    form1->show();
    QVERIFY(s.visto && !s.finestraPrincipale);
    QVERIFY(daCreazione.elapsed() < 3000);
    // The later ticks find the box hidden and change nothing.
    QTest::qWait(4200 - static_cast<int>(daCreazione.elapsed()));
    QVERIFY(!form2->isVisible());
    QVERIFY(form1->isVisible());
  }

  void splashUnaVoltaPerEsecuzione() {
    Splash s;
    Osserva(s, 50, true);
    form1->showMinimized();  // started minimised: no splash yet
    QVERIFY(!form2->isVisible());
    QVERIFY(!s.visto);
    form1->showNormal();  // first restored: the splash, closed by OK
    QVERIFY(s.visto);
    Splash ancora;
    Osserva(ancora, 50, true);
    form1->showMinimized();
    form1->showNormal();
    QTest::qWait(100);
    QVERIFY(!ancora.visto);
  }

  void informazioniSuRichiestaNonSiChiudonoDaSole_data() {
    QTest::addColumn<QString>("da");
    QTest::newRow("menu") << "menu";
    QTest::newRow("icona della vista componente") << "Image2";
    QTest::newRow("icona della vista test") << "Image3";
  }
  void informazioniSuRichiestaNonSiChiudonoDaSole() {
    QFETCH(QString, da);
    Splash s;
    Osserva(s, 50, true);
    form1->show();
    if (da == QLatin1String("Image3")) form1->Test1->trigger();
    bool vistoDopoIlTick = false;
    // Past the first tick of the timer, counted from the box's creation.
    QTimer::singleShot(4300 - static_cast<int>(daCreazione.elapsed()), this, [&] {
      vistoDopoIlTick = form2->isVisible();
      form2->BitBtn1->click();
    });
    if (da == QLatin1String("menu"))
      form1->Informazioni1->trigger();
    else
      QTest::mouseClick(Trova(form1.get(), da), Qt::LeftButton);
    QVERIFY(vistoDopoIlTick);
    QVERIFY(!form2->Timer1->isActive());
  }

  void guidaApreSoloUnFileEsistente() {
    QTemporaryDir cartella;
    DesktopVuoto(cartella.path());  // a desktop with a viewer for the help file
    InstallaVisore(cartella.path());
    InstallaApertura(cartella.path(), 0);
    const QString prima = QDir::currentPath();
    QDir::setCurrent(cartella.path());
    form1->Guida1->trigger();  // no help file here: nothing happens
    QVERIFY(!qApp->findChild<QProcess*>(QStringLiteral("Apertura")));
    QVERIFY(QFile::copy(QStringLiteral(GUIDA_CHM), QStringLiteral("stripo20.chm")));
    form1->Guida1->trigger();
    QTRY_VERIFY(!qApp->findChild<QProcess*>(QStringLiteral("Apertura")));
    QDir::setCurrent(prima);
    const QByteArray qui = QFile::encodeName(cartella.path());
    QCOMPARE(Aperti(cartella.path()), QByteArrayList{qui + ' ' + qui + "/stripo20.chm"});
  }
};

QTEST_MAIN(TestAvvio)
#include "tst_avvio.moc"
