// The about box built with a truncated photograph in place of the real one: the picture
// stays empty, and everything else is there and works.
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "ui/unit2.h"

class TestFotoGuasta : public QObject {
  Q_OBJECT

 private slots:
  void senzaFotografia();
};

void TestFotoGuasta::senzaFotografia() {
  Q_CLEANUP_RESOURCE(stripolo);  // the program's pictures give way to this test's own
  TForm2 box;
  QVERIFY(box.Image1->pixmap().isNull());
  QCOMPARE(box.Image1->geometry(), QRect(8, 8, 217, 137));
  QCOMPARE(box.Label1->text(), QStringLiteral("Stripolo"));
  QCOMPARE(box.Label2->text(), QStringLiteral("Versione 2.0"));
  QVERIFY(box.Timer1->isActive());

  // Where the photo would be, the white background shows.
  const QImage immagine = box.grab().toImage();
  QCOMPARE(immagine.pixelColor(116, 76), QColor(Qt::white));

  bool mostrata = false;
  QTimer::singleShot(0, &box, [&] {
    mostrata = QTest::qWaitForWindowActive(&box);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    if (box.isVisible()) box.done(-1);
  });
  box.ShowModal();
  QVERIFY(mostrata);
  QCOMPARE(box.result(), int(QDialog::Accepted));
}

QTEST_MAIN(TestFotoGuasta)
#include "tst_fotoguasta.moc"
