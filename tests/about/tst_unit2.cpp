// The about box on its own: its layout to the pixel, the splash that closes itself at the first
// tick, the ways to dismiss it (and Escape, which is not one), and the box shown on demand.
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "desktop/jpeg.h"
#include "ui/unit2.h"

using Azione = std::function<void(TForm2&)>;
Q_DECLARE_METATYPE(Azione)

namespace {

// Shows the box modally and runs the action inside its modal loop once the box is up and
// has the keyboard focus. Returns whether the action left the box hidden; if it did not,
// the box is dismissed here so that no test waits for the timer by accident.
bool MostraE(TForm2& box, const std::function<void()>& azione) {
  bool chiusa = false;
  QTimer::singleShot(0, &box, [&] {
    if (!QTest::qWaitForWindowActive(&box)) {
      box.done(-1);
      return;
    }
    azione();
    chiusa = !box.isVisible();
    if (!chiusa) box.done(-1);
  });
  box.ShowModal();
  return chiusa;
}

// The request the caption's close button and Alt+F4 send through the window system.
void ChiudiDallaCornice(TForm2& box) {
  box.windowHandle()->close();
}

}  // namespace

class TestUnit2 : public QObject {
  Q_OBJECT

 private slots:
  void disposizione_data();
  void disposizione();
  void finestra();
  void fotografia();
  void centratura();
  void chiusuraAlPrimoTick();
  void chiusuraPrimaDelTick_data();
  void chiusuraPrimaDelTick();
  void escapeNonChiude();
  void tickSuccessiviInnocui();
  void suRichiesta();
};

void TestUnit2::disposizione_data() {
  QTest::addColumn<QString>("nome");
  QTest::addColumn<QPoint>("posizione");
  QTest::addColumn<QSize>("dimensioni");  // an invalid size: it follows the text
  QTest::addColumn<QString>("testo");

  QTest::newRow("Image1") << "Image1" << QPoint(8, 8) << QSize(217, 137) << QString();
  QTest::newRow("Label1") << "Label1" << QPoint(232, 8) << QSize() << "Stripolo";
  QTest::newRow("Label2") << "Label2" << QPoint(232, 40) << QSize() << "Versione 2.0";
  QTest::newRow("Label4") << "Label4" << QPoint(88, 160) << QSize()
                          << "Realizzato nel 2026 dagli autori di Stripolo";
  QTest::newRow("BitBtn1") << "BitBtn1" << QPoint(360, 120) << QSize(49, 25) << "OK";
}

void TestUnit2::disposizione() {
  QFETCH(QString, nome);
  QFETCH(QPoint, posizione);
  QFETCH(QSize, dimensioni);
  QFETCH(QString, testo);

  TForm2 box;
  auto* controllo = box.findChild<QWidget*>(nome);
  QVERIFY(controllo);
  QCOMPARE(controllo->parentWidget(), &box);
  QCOMPARE(controllo->pos(), posizione);
  if (dimensioni.isValid()) {
    QCOMPARE(controllo->size(), dimensioni);
  } else {
    // Sized to its text: nothing of it is cut off, and the label ends where the text does.
    QCOMPARE(controllo->size(), controllo->sizeHint());
    QVERIFY(controllo->geometry().right() < box.width());
  }
  if (auto* etichetta = qobject_cast<QLabel*>(controllo)) QCOMPARE(etichetta->text(), testo);
  if (auto* pulsante = qobject_cast<QPushButton*>(controllo)) QCOMPARE(pulsante->text(), testo);
}

// The parts of the box that finestra checks, one function each.
namespace parti {

void TitoloEBordo(TForm2& box) {
  QCOMPARE(box.windowTitle(), QStringLiteral("Informazioni"));
  QCOMPARE(box.size(), QSize(421, 179));
  QCOMPARE(box.minimumSize(), box.maximumSize());  // fixed: the frame offers no resizing

  const Qt::WindowFlags bandiere = box.windowFlags();
  QCOMPARE(bandiere & Qt::WindowType_Mask, Qt::Dialog);
  QVERIFY(bandiere.testFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                             Qt::WindowCloseButtonHint));
  // (Qt adds the system menu hint itself: it is how it models a close button.)
  for (const Qt::WindowType assente : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                       Qt::WindowContextHelpButtonHint, Qt::FramelessWindowHint})
    QVERIFY2(!bandiere.testFlag(assente), qPrintable(QString::number(assente, 16)));
}

void CaratteriELabel3(TForm2& box) {
  // The window font of the layout, and Label1's own larger one.
  QCOMPARE(QFontInfo(box.font()).pixelSize(), 11);
  QCOMPARE(box.Label2->font(), box.font());
  QCOMPARE(QFontInfo(box.Label1->font()).pixelSize(), 24);

  // Label3 is empty and wraps within its fixed width of 169 pixels.
  QCOMPARE(box.Label3->objectName(), QStringLiteral("Label3"));
  QCOMPARE(box.Label3->pos(), QPoint(232, 64));
  QCOMPARE(box.Label3->width(), 169);
  QVERIFY(box.Label3->wordWrap());
  QVERIFY(box.Label3->text().isEmpty());
}

void SfondoEPulsante(TForm2& box) {
  // White everywhere but on the photo, the texts and the button.
  const QImage immagine = box.grab().toImage();
  for (const QPoint punto : {QPoint(0, 0), QPoint(420, 0), QPoint(420, 178), QPoint(3, 170),
                             QPoint(300, 100), QPoint(230, 150)})
    QCOMPARE(immagine.pixelColor(punto), QColor(Qt::white));

  // The OK button: the default, with its glyph, the only place the focus can go.
  QVERIFY(box.BitBtn1->isDefault());
  QVERIFY(!box.BitBtn1->icon().isNull());
  for (QWidget* figlio : box.findChildren<QWidget*>())
    QCOMPARE(bool(figlio->focusPolicy() & Qt::TabFocus), figlio == box.BitBtn1);
}

void Timer(TForm2& box) {
  QCOMPARE(box.Timer1->objectName(), QStringLiteral("Timer1"));
  QCOMPARE(box.Timer1->interval(), 4000);
  QVERIFY(box.Timer1->isActive());  // running from the creation of the box
  QVERIFY(!box.Timer1->isSingleShot());
  QCOMPARE(box.Timer1->timerType(), Qt::PreciseTimer);
}

}  // namespace parti

void TestUnit2::finestra() {
  TForm2 box;
  for (void (*parte)(TForm2&) :
       {parti::TitoloEBordo, parti::CaratteriELabel3, parti::SfondoEPulsante, parti::Timer}) {
    parte(box);
    if (QTest::currentTestFailed()) return;
  }
}

void TestUnit2::fotografia() {
  QFile file(QStringLiteral(":/foto.jpg"));
  QVERIFY(file.open(QIODevice::ReadOnly));
  QCOMPARE(DecodificaJpeg(file.readAll()).size(), QSize(300, 200));

  // Stretched over the whole picture area, aspect ratio not kept.
  TForm2 box;
  QVERIFY(box.Image1->hasScaledContents());
  QCOMPARE(box.Image1->pixmap().size(), QSize(300, 200));
  const QImage immagine = box.grab().toImage();
  for (const QPoint punto : {QPoint(8, 8), QPoint(224, 8), QPoint(8, 144), QPoint(224, 144)})
    QVERIFY2(immagine.pixelColor(punto) != QColor(Qt::white),
             qPrintable(QStringLiteral("(%1,%2)").arg(punto.x()).arg(punto.y())));
}

void TestUnit2::centratura() {
  // Centred on the whole desktop, every screen included, by its outer frame, and never
  // pushed above or left of the desktop's corner.
  TForm2 box;
  QRect cornice;
  QWidget* fuoco = nullptr;
  QVERIFY(MostraE(box, [&] {
    cornice = box.frameGeometry();
    fuoco = QApplication::focusWidget();
    box.BitBtn1->click();
  }));
  const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
  const QPoint atteso(desktop.x() + std::max((desktop.width() - cornice.width()) / 2, 0),
                      desktop.y() + std::max((desktop.height() - cornice.height()) / 2, 0));
  QCOMPARE(cornice.topLeft(), atteso);
  QCOMPARE(box.geometry().size(), QSize(421, 179));
  QCOMPARE(fuoco, box.BitBtn1);
}

void TestUnit2::chiusuraAlPrimoTick() {
  QElapsedTimer orologio;
  orologio.start();
  TForm2 box;
  bool mostrata = false;
  QTimer::singleShot(0, &box, [&] { mostrata = box.isVisible(); });
  box.ShowModal();  // nobody dismisses it
  const qint64 durata = orologio.elapsed();

  QVERIFY(mostrata);
  QVERIFY(!box.isVisible());
  QVERIFY2(durata >= 3800 && durata < 9000, qPrintable(QString::number(durata)));
  QCOMPARE(box.result(), int(QDialog::Rejected));  // closed, not confirmed
  QVERIFY(box.Timer1->isActive());                 // the splash does not stop it
}

void TestUnit2::chiusuraPrimaDelTick_data() {
  QTest::addColumn<Azione>("azione");
  QTest::addColumn<int>("risultato");

  const auto tasto = [](Qt::Key t, Qt::KeyboardModifiers m = {}) {
    return Azione([t, m](TForm2&) { QTest::keyClick(QApplication::focusWidget(), t, m); });
  };
  QTest::newRow("clic su OK") << Azione([](TForm2& box) {
    QTest::mouseClick(box.BitBtn1, Qt::LeftButton);
  }) << int(QDialog::Accepted);
  QTest::newRow("Invio") << tasto(Qt::Key_Return) << int(QDialog::Accepted);
  QTest::newRow("Invio del tastierino")
      << tasto(Qt::Key_Enter, Qt::KeypadModifier) << int(QDialog::Accepted);
  QTest::newRow("Invio alla finestra")
      << Azione([](TForm2& box) { QTest::keyClick(&box, Qt::Key_Return); })
      << int(QDialog::Accepted);
  QTest::newRow("Spazio") << tasto(Qt::Key_Space) << int(QDialog::Accepted);
  QTest::newRow("pulsante di chiusura") << Azione(ChiudiDallaCornice) << int(QDialog::Rejected);
  QTest::newRow("richiesta di chiusura")
      << Azione([](TForm2& box) { box.close(); }) << int(QDialog::Rejected);
}

void TestUnit2::chiusuraPrimaDelTick() {
  QFETCH(Azione, azione);
  QFETCH(int, risultato);

  TForm2 box;
  QWidget* fuoco = nullptr;
  QVERIFY(MostraE(box, [&] {
    fuoco = QApplication::focusWidget();
    azione(box);
  }));
  QCOMPARE(fuoco, box.BitBtn1);
  QCOMPARE(box.result(), risultato);
  QVERIFY(box.Timer1->isActive());
}

void TestUnit2::escapeNonChiude() {
  TForm2 box;
  bool ancoraMostrata = false;
  QVERIFY(MostraE(box, [&] {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::keyClick(&box, Qt::Key_Escape);
    QCoreApplication::processEvents();
    ancoraMostrata = box.isVisible() && box.isActiveWindow();
    box.BitBtn1->click();
  }));
  QVERIFY(ancoraMostrata);
  QCOMPARE(box.result(), int(QDialog::Accepted));  // what ended it was OK
}

void TestUnit2::tickSuccessiviInnocui() {
  // Dismissed before its first tick, the box is hidden when the tick comes.
  QWidget principale;
  principale.show();
  QVERIFY(QTest::qWaitForWindowExposed(&principale));
  TForm2 box;
  QVERIFY(MostraE(box, [&] { box.BitBtn1->click(); }));
  const QRect cornice = box.frameGeometry();

  QSignalSpy tick(box.Timer1, &QTimer::timeout);
  QSignalSpy ultimaChiusa(qApp, &QGuiApplication::lastWindowClosed);
  QVERIFY(tick.wait(6000));
  QCoreApplication::processEvents();
  QVERIFY(!box.isVisible());
  QCOMPARE(box.result(), int(QDialog::Accepted));
  QCOMPARE(box.frameGeometry(), cornice);
  QVERIFY(principale.isVisible());
  QCOMPARE(ultimaChiusa.count(), 0);
  QVERIFY(box.Timer1->isActive());
}

void TestUnit2::suRichiesta() {
  TForm2 box;
  QVERIFY(MostraE(box, [&] { box.BitBtn1->click(); }));  // the splash
  box.Timer1->stop();                                    // as the menu does

  // With its timer stopped no tick closes the box (timed for real where the menu shows it);
  // the user then drags it elsewhere.
  const QPoint spostata(37, 51);
  bool rimasta = false;
  QVERIFY(MostraE(box, [&] {
    rimasta = box.isVisible() && !box.Timer1->isActive();
    box.windowHandle()->setFramePosition(spostata);
    QTRY_COMPARE(box.frameGeometry().topLeft(), spostata);
    box.BitBtn1->click();
  }));
  QVERIFY(rimasta);

  // Each later showing comes up where it was left, with its caption bar and OK button.
  for (int volta = 0; volta < 3; ++volta) {
    QPoint posizione;
    bool conOk = false;
    QVERIFY(MostraE(box, [&] {
      posizione = box.frameGeometry().topLeft();
      conOk = box.BitBtn1->isVisible() && QApplication::focusWidget() == box.BitBtn1;
      if (volta == 2)
        ChiudiDallaCornice(box);
      else
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }));
    QCOMPARE(posizione, spostata);
    QVERIFY(conOk);
    QVERIFY(box.windowFlags().testFlag(Qt::WindowTitleHint));
    QVERIFY(!box.Timer1->isActive());
  }
}

QTEST_MAIN(TestUnit2)
#include "tst_unit2.moc"
