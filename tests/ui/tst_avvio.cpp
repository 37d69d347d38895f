// Start-up as the program does it: the splash before the main window, once per run; the
// about box on demand; the help file.
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <cstdlib>

#include "guida/guida.h"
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
  // Looks at the splash once it is up, then dismisses it with OK or with the timer's tick,
  // fired here: the tick's real time is the about box's own test.
  void Osserva(Splash& s, bool premiOk) {
    QTimer::singleShot(50, this, [this, &s, premiOk] {
      s.visto = form2->isVisible();
      s.finestraPrincipale = form1->windowHandle() && form1->windowHandle()->isVisible();
      if (premiOk)
        form2->BitBtn1->click();
      else
        Scatta(form2->Timer1);
    });
  }
  static void Scatta(QTimer* timer) { QVERIFY(QMetaObject::invokeMethod(timer, "timeout")); }

  // The frame of a top-level window as it first comes up, checked centred on the desktop
  // within a pixel, or at its corner where the desktop is the smaller.
  static void VerificaCentrata(QWidget* finestra, const QRect& cornice) {
    const QRect desktop = finestra->screen()->virtualGeometry();
    const int x = desktop.x() + std::max(0, (desktop.width() - cornice.width()) / 2);
    const int y = desktop.y() + std::max(0, (desktop.height() - cornice.height()) / 2);
    QVERIFY2(std::abs(cornice.x() - x) <= 1 && std::abs(cornice.y() - y) <= 1,
             qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 on %6x%7")
                            .arg(finestra->objectName())
                            .arg(cornice.x())
                            .arg(cornice.y())
                            .arg(cornice.width())
                            .arg(cornice.height())
                            .arg(desktop.width())
                            .arg(desktop.height())));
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

  void splashSiChiudeAlTickPoiLaFinestra() {
    Splash s;
    Osserva(s, false);
    form1->show();  // returns once the splash has closed
    QVERIFY(s.visto);
    QVERIFY(!s.finestraPrincipale);
    QVERIFY(!form2->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(form1.get()));
    VerificaCentrata(form1.get(), form1->frameGeometry());
  }

  void okChiudeSubitoLoSplash() {
    Splash s;
    Osserva(s, true);
    form1->show();
    QVERIFY(s.visto && !s.finestraPrincipale);
    QVERIFY(daCreazione.elapsed() < 3000);
    // The later ticks find the box hidden and change nothing.
    Scatta(form2->Timer1);
    QCoreApplication::processEvents();
    QVERIFY(!form2->isVisible());
    QVERIFY(form1->isVisible());
  }

  void splashUnaVoltaPerEsecuzione() {
    Splash s;
    Osserva(s, true);
    form1->showMinimized();  // started minimised: no splash yet
    QVERIFY(!form2->isVisible());
    QVERIFY(!s.visto);
    form1->showNormal();  // first restored: the splash, closed by OK
    QVERIFY(s.visto);
    Splash ancora;
    Osserva(ancora, true);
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
    Osserva(s, true);
    form1->show();
    if (da == QLatin1String("Image3")) form1->Test1->trigger();
    // The box on demand has its timer stopped: no tick comes while it is up. Timed once for
    // real, past the first tick counted from the box's creation.
    const bool inTempoReale = da == QLatin1String("menu");
    bool vista = false, timerFermo = false;
    QTimer::singleShot(inTempoReale ? 4300 - static_cast<int>(daCreazione.elapsed()) : 0, this,
                       [&] {
                         vista = form2->isVisible();
                         timerFermo = !form2->Timer1->isActive();
                         form2->BitBtn1->click();
                       });
    if (da == QLatin1String("menu"))
      form1->Informazioni1->trigger();
    else
      QTest::mouseClick(Trova(form1.get(), da), Qt::LeftButton);
    QVERIFY(vista);
    QVERIFY(timerFermo);
    QVERIFY(!form2->Timer1->isActive());
  }

  // The windows the main window owns come up centred on the desktop by their frame too,
  // wherever the main window is: a message box (which sizes itself as it is shown) and the
  // help window.
  void finestreDellaFinestraCentrate_data() {
    QTest::addColumn<QString>("finestra");
    QTest::newRow("messaggio") << "messaggio";
    QTest::newRow("guida") << "guida";
  }
  void finestreDellaFinestraCentrate() {
    QFETCH(QString, finestra);
    Splash s;
    Osserva(s, true);
    form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(form1.get()));
    // Moved to the corner: a window centred on its owner would not be on the desktop.
    form1->windowHandle()->setFramePosition(QPoint(0, 0));
    QTRY_COMPARE(form1->frameGeometry().topLeft(), QPoint(0, 0));
    if (finestra == QLatin1String("messaggio")) {
      QMessageBox box(QMessageBox::Critical, QStringLiteral("Stripolini"),
                      QStringLiteral("Un messaggio di prova, lungo abbastanza da allargare la "
                                     "finestra oltre la sua misura iniziale."),
                      QMessageBox::Ok, form1.get());
      QRect cornice;
      QTimer::singleShot(0, &box, [&] {
        cornice = box.frameGeometry();
        box.accept();
      });
      box.exec();
      VerificaCentrata(&box, cornice);
    } else {
      auto* guida = TGuida::Finestra(form1.get());
      guida->show();
      QVERIFY(QTest::qWaitForWindowExposed(guida));
      VerificaCentrata(guida, guida->frameGeometry());
      guida->close();
    }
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
