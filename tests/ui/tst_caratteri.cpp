// The windows on a system that has none of the families they prefer: fontconfig is given a
// private configuration whose only fonts are those of one folder, and every text of the
// main window (both views, the menus) and of the about box must be drawn in the family
// that fontconfig gives for "sans-serif", with a glyph for each of its characters.
//
//   tst_caratteri <font folder> <family fontconfig picks there for sans-serif>
//
// Skips when the folder is not installed.
#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QRawFont>
#include <QTemporaryDir>

#include "tests/ui/aiuti.h"
#include "ui/unit2.h"

namespace {

QString cartella, attesa;

// Every text a widget draws, with the font it draws it in.
QList<QPair<QString, QFont>> Testi(QWidget* finestra) {
  QList<QPair<QString, QFont>> testi;
  for (QWidget* w : finestra->findChildren<QWidget*>()) {
    const auto aggiungi = [&](const QString& t) {
      if (!t.trimmed().isEmpty()) testi.append({t, w->font()});
    };
    if (auto* l = qobject_cast<QLabel*>(w)) aggiungi(l->text());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) aggiungi(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) aggiungi(g->title());
    if (auto* c = qobject_cast<QComboBox*>(w))
      for (int i = 0; i < c->count(); ++i) aggiungi(c->itemText(i));
    if (auto* m = qobject_cast<QMenuBar*>(w))
      for (QAction* a : m->actions()) aggiungi(a->text());
    if (auto* m = qobject_cast<QMenu*>(w))
      for (QAction* a : m->actions()) aggiungi(a->text());
  }
  return testi;
}

}  // namespace

class TestCaratteri : public QObject {
  Q_OBJECT

  static void Controlla(QWidget* finestra, int almeno) {
    const auto testi = Testi(finestra);
    QVERIFY(testi.size() >= almeno);
    for (const auto& [testo, font] : testi) {
      const QString cosa = finestra->objectName() + QStringLiteral(": ") + testo;
      // Qt names the foundry too ("Nimbus Sans [UKWN]") when fontconfig reports one.
      const QString famiglia = QFontInfo(font).family();
      QVERIFY2(famiglia == attesa || famiglia.startsWith(attesa + QStringLiteral(" [")),
               qPrintable(cosa + QStringLiteral(" in ") + famiglia));
      const QRawFont faccia = QRawFont::fromFont(font);
      for (const QChar c : testo) {
        if (c.isSpace() || c == QLatin1Char('&')) continue;
        QVERIFY2(faccia.supportsCharacter(c),
                 qPrintable(cosa + QStringLiteral(": no glyph for ") + QString(c)));
      }
    }
  }

 private slots:
  void initTestCase() { PreparaApplicazione(); }

  void finestraPrincipale() {
    TForm1 form;
    form.PreparaVistaTest();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Controlla(&form, 40);
  }

  void informazioni() {
    TForm2 box;
    Controlla(&box, 4);
  }
};

int main(int argc, char* argv[]) {
  if (argc < 3) qFatal("usage: tst_caratteri <font folder> <family>");
  cartella = QString::fromLocal8Bit(argv[1]);
  attesa = QString::fromLocal8Bit(argv[2]);
  if (!QDir(cartella).exists()) {
    // The font package is not installed: nothing to test with (ctest's skip code).
    std::fprintf(stderr, "SKIP: %s is not installed\n", argv[1]);
    return 77;
  }
  QTemporaryDir lavoro;
  SoloQuestiCaratteri({cartella}, lavoro.path());

  int argcQt = 1;
  QApplication app(argcQt, argv);
  TestCaratteri prove;
  return QTest::qExec(&prove, argcQt, argv);
}

#include "tst_caratteri.moc"
