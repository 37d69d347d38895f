// A text of millions of characters pasted into the search box: the box keeps the first
// 32,767 of them, and the search reads that part as the whole text would be read.
#include <QClipboard>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "tests/ui/aiuti.h"

class TestTestoLungo : public QObject, FinestraDiProva {
  Q_OBJECT

 private slots:
  void initTestCase() { PreparaApplicazione(); }
  void init() { ApriFinestra(); }
  void cleanup() { ChiudiFinestra(); }

  // Numbers far too large for binary64, typed out in full: cut to the box's length they are
  // still too large, and the search reports the overflow and changes nothing.
  void incollaECerca_data() {
    QTest::addColumn<QString>("testo");
    const QString sette(10'000'000, QLatin1Char('7'));
    QTest::newRow("dieci_milioni_di_cifre") << sette;
    QTest::newRow("uno_e_zeri") << QStringLiteral("1") + QString(10'000'000, QLatin1Char('0'));
    QTest::newRow("negativo") << QStringLiteral("  -") + sette;
  }
  void incollaECerca() {
    QFETCH(QString, testo);
    form->Edit1->setFocus();
    QApplication::clipboard()->setText(testo);
    QTest::keyClick(form->Edit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(form->Edit1->text(), testo.left(32767));

    const QByteArray prima(reinterpret_cast<const char*>(&form->Selezione), sizeof form->Selezione);
    QString messaggio;
    QTimer::singleShot(0, this, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        messaggio = box->text();
        box->button(QMessageBox::Ok)->click();
      }
    });
    QTest::keyClick(form->Edit1, Qt::Key_Return);
    QCOMPARE(messaggio, QStringLiteral("Floating point overflow."));
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(&form->Selezione), sizeof form->Selezione),
             prima);
  }
};

QTEST_MAIN(TestTestoLungo)
#include "tst_testolungo.moc"
