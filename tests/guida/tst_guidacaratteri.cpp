// The help window on a system that has only the fonts the package brings: fontconfig is
// given a private configuration whose only fonts are those of the named Debian packages,
// and every widget of the help window, and the text of its pages, must come up in a
// proportional face, with every contents entry whole in its row.
//
//   tst_guidacaratteri <font package>...
//
// Skips when one of the packages is not installed.
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <set>

#include "guida/guida.h"
#include "tests/guida/desktop.h"
#include "tests/ui/aiuti.h"

namespace {

QString Descrivi(const QFont& f) {
  const QFontInfo info(f);
  return info.family() + (info.fixedPitch() ? QStringLiteral(" (fixed pitch)") : QString());
}

}  // namespace

class TestGuidaCaratteri : public QObject, CartellaDiProva {
  Q_OBJECT

  std::unique_ptr<TForm1> form1;
  TGuida* guida = nullptr;

 private slots:
  void initTestCase() {
    PreparaApplicazione();
    QVERIFY(Entra(QStringLiteral(GUIDA_CHM)));
    form1 = std::make_unique<TForm1>();
    guida = TGuida::Finestra(form1.get());
    guida->Apri(QByteArrayLiteral("stripo20.chm"));
    QVERIFY(QTest::qWaitForWindowExposed(guida));
  }
  void cleanupTestCase() {
    form1.reset();
    Esci();
  }

  void ogniControlloInUnCarattereProporzionale() {
    int controlli = 0;
    for (QWidget* w : guida->findChildren<QWidget*>()) {
      if (!w->isVisibleTo(guida)) continue;
      ++controlli;
      QVERIFY2(!QFontInfo(w->font()).fixedPitch(),
               qPrintable(w->metaObject()->className() + QStringLiteral(" ") + w->objectName() +
                          QStringLiteral(": ") + Descrivi(w->font())));
    }
    QVERIFY(controlli >= 8);
  }

  void ilTestoDiOgniPaginaInUnCarattereProporzionale() {
    for (const char* pagina : {"/index.html", "/e12.html", "/tastiera.html"}) {
      guida->Pagina->setSource(TGuida::Indirizzo(QString::fromLatin1(pagina)));
      int pezzi = 0;
      for (QTextBlock b = guida->Pagina->document()->begin(); b.isValid(); b = b.next())
        for (auto i = b.begin(); !i.atEnd(); ++i) {
          const QTextCharFormat f = i.fragment().charFormat();
          if (f.isImageFormat() || i.fragment().text().trimmed().isEmpty()) continue;
          // File names are set in a typewriter face on purpose.
          if (f.fontFamilies().toStringList().contains(QStringLiteral("monospace"))) continue;
          ++pezzi;
          QVERIFY2(!QFontInfo(f.font()).fixedPitch(),
                   qPrintable(QString::fromLatin1(pagina) + QStringLiteral(": \"") +
                              i.fragment().text() + QStringLiteral("\" in ") + Descrivi(f.font())));
        }
      QVERIFY2(pezzi > 10, pagina);
    }
  }

  void ogniVoceDelSommarioStaNellaSuaRiga() {
    QTreeWidget* sommario = guida->Sommario;
    const QFontMetrics metrica(sommario->font());
    int voci = 0;
    for (QTreeWidgetItemIterator i(sommario); *i; ++i, ++voci) {
      const QRect riga = sommario->visualItemRect(*i);
      const int serve = metrica.horizontalAdvance((*i)->text(0)) + 8;  // the item's margins
      QVERIFY2(riga.right() <= sommario->viewport()->width() && riga.width() >= serve,
               qPrintable((*i)->text(0) + QStringLiteral(": ") + QString::number(serve) +
                          QStringLiteral(" px in ") + QString::number(riga.width())));
    }
    QCOMPARE(voci, 10);
  }
};

int main(int argc, char* argv[]) {
  if (argc < 2) qFatal("usage: tst_guidacaratteri <font package>...");
  // The folders that hold the packages' fonts, as dpkg lists them.
  std::set<QString> cartelle;
  for (int a = 1; a < argc; ++a) {
    QProcess dpkg;
    dpkg.start(QStringLiteral("dpkg"), {QStringLiteral("-L"), QString::fromLocal8Bit(argv[a])});
    if (!dpkg.waitForFinished(30000) || dpkg.exitCode() != 0) {
      std::fprintf(stderr, "SKIP: %s is not installed\n", argv[a]);
      return 77;
    }
    for (const QString& f : QString::fromLocal8Bit(dpkg.readAllStandardOutput()).split(u'\n'))
      if (f.endsWith(QLatin1String(".ttf")) || f.endsWith(QLatin1String(".otf")))
        cartelle.insert(QFileInfo(f).absolutePath());
  }
  QTemporaryDir lavoro;
  SoloQuestiCaratteri(QStringList(cartelle.begin(), cartelle.end()), lavoro.path());

  int argcQt = 1;
  QApplication app(argcQt, argv);
  TestGuidaCaratteri prove;
  return QTest::qExec(&prove, argcQt, argv);
}

#include "tst_guidacaratteri.moc"
