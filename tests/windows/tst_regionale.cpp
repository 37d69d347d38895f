// Windows: a change of the regional settings (WM_SETTINGCHANGE "intl") reaches a top-level
// window once as a LocaleChange, so that the decimal separator is read again; other setting
// changes do not. Run under Wine by scripts/windows.sh.
#include <windows.h>

#include <QApplication>
#include <QTest>
#include <QWidget>

#include "desktop/regionale.h"

namespace {

class Finestra : public QWidget {
 public:
  int cambi = 0;

 protected:
  void changeEvent(QEvent* event) override {
    if (event->type() == QEvent::LocaleChange) ++cambi;
    QWidget::changeEvent(event);
  }
};

}  // namespace

class TestRegionale : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { AscoltaImpostazioniRegionali(); }

  void cambio_data() {
    QTest::addColumn<QStringList>("aree");  // one WM_SETTINGCHANGE for each
    QTest::addColumn<int>("attesi");
    QTest::newRow("intl") << QStringList{"intl"} << 1;
    QTest::newRow("intl twice at once") << QStringList{"intl", "intl"} << 1;
    QTest::newRow("Environment") << QStringList{"Environment"} << 0;
    QTest::newRow("no area") << QStringList{QString()} << 0;
  }
  void cambio() {
    QFETCH(QStringList, aree);
    QFETCH(int, attesi);
    Finestra f;
    f.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f));
    const auto w = reinterpret_cast<HWND>(f.winId());
    for (const QString& area : aree)
      SendMessageW(w, WM_SETTINGCHANGE, 0,
                   area.isNull() ? 0 : reinterpret_cast<LPARAM>(area.utf16()));
    QTest::qWait(200);
    QCOMPARE(f.cambi, attesi);
  }
};

QTEST_MAIN(TestRegionale)
#include "tst_regionale.moc"
