// Help files that cannot be read: "Guida" opens the help window with the one sentence that
// says so, never crashes and never waits; a file cut or damaged part-way still opens
// what it can. Also run under AddressSanitizer.
#include <sys/stat.h>

#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtEndian>

#include "tests/guida/desktop.h"
#include "tests/ui/aiuti.h"
#include "ui/guida.h"

namespace {

// The real file with its directory made into one index block that leads to itself: chmlib
// alone would walk it for ever.
QByteArray IndiceInTondo(QByteArray g) {
  const auto itsp = qFromLittleEndian<quint64>(g.constData() + 0x48);
  qToLittleEndian<qint32>(0, g.data() + itsp + 0x1C);  // the index starts at block 0
  const auto blocco = itsp + qFromLittleEndian<quint32>(g.constData() + itsp + 0x08);
  const auto lunghezza = qFromLittleEndian<quint32>(g.constData() + itsp + 0x10);
  QByteArray indice("PMGI");
  indice += QByteArray(4, '\0');
  qToLittleEndian<quint32>(lunghezza - 11, indice.data() + 4);
  indice += QByteArray("\x01/\x00", 3);  // the name "/", then block 0
  g.replace(static_cast<qsizetype>(blocco), indice.size(), indice);
  return g;
}

QByteArray Guida() {
  QFile file(QStringLiteral(GUIDA_CHM));
  if (!file.open(QIODevice::ReadOnly)) qFatal("no help file at %s", GUIDA_CHM);
  return file.readAll();
}

}  // namespace

class TestGuidaGuasta : public QObject {
  Q_OBJECT

  QTemporaryDir cartella;
  QString prima;
  std::unique_ptr<TForm1> form1;

  // Puts `come` at ./stripo20.chm and presses "Guida"; the window it opened, if any.
  TGuida* Guida(const std::function<void(const QString&)>& come) {
    const QString file = cartella.filePath(QStringLiteral("stripo20.chm"));
    QFile::remove(file);
    QDir(file).removeRecursively();
    come(file);
    form1->Guida1->trigger();
    return form1->findChild<TGuida*>();
  }

 private slots:
  void initTestCase() {
    PreparaApplicazione();
    DesktopVuoto(cartella.path());
    InstallaVisore(cartella.path());  // even with a viewer, a file that cannot be read is ours
    prima = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cartella.path()));
  }
  void cleanupTestCase() { QDir::setCurrent(prima); }
  void init() { form1 = std::make_unique<TForm1>(); }
  void cleanup() { form1.reset(); }

  void illeggibile_data() {
    QTest::addColumn<QString>("caso");
    for (const char* caso :
         {"vuoto", "non una guida", "solo l'intestazione", "troncato a metà", "cartella", "fifo",
          "/dev/zero dietro un link", "link a una cartella", "indice che gira in tondo"})
      QTest::newRow(caso) << QString::fromUtf8(caso);
  }

  void illeggibile() {
    QFETCH(QString, caso);
    const QByteArray vera = ::Guida();
    TGuida* g = Guida([&](const QString& file) {
      const QByteArray nome = QFile::encodeName(file);
      if (caso == QStringLiteral("vuoto")) Scrivi(file, {});
      if (caso == QStringLiteral("non una guida")) Scrivi(file, "<html>Non sono una guida</html>");
      if (caso == QStringLiteral("solo l'intestazione")) Scrivi(file, vera.left(0x60));
      if (caso == QStringLiteral("troncato a metà")) Scrivi(file, vera.left(vera.size() / 2));
      if (caso == QStringLiteral("cartella")) QVERIFY(QDir().mkpath(file));
      if (caso == QStringLiteral("indice che gira in tondo")) Scrivi(file, IndiceInTondo(vera));
      if (caso == QStringLiteral("fifo")) QCOMPARE(mkfifo(nome.constData(), 0600), 0);
      if (caso == QStringLiteral("/dev/zero dietro un link"))
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
      if (caso == QStringLiteral("link a una cartella"))
        QVERIFY(QFile::link(QStringLiteral("/"), file));
    });
    QVERIFY(g);
    QVERIFY(g->isVisible());
    QCOMPARE(g->Pagina->toPlainText(), TGuida::kIlleggibile);
    QCOMPARE(g->windowTitle(), QStringLiteral("Guida"));
    QVERIFY(!g->Schede->isVisible());
    QVERIFY(!g->Inizio->isEnabled());
    // Nothing to go to, and nothing breaks when asked.
    g->Inizio->trigger();
    g->Indietro->trigger();
    QCOMPARE(g->Pagina->toPlainText(), TGuida::kIlleggibile);
  }

  void senzaFileNienteFinestra() {
    QVERIFY(!Guida(
        [](const QString& file) { QVERIFY(QFile::link(QStringLiteral("/nessun/file"), file)); }));
  }

  void guastiQuaEUna() {
    // Cut at many lengths and with bytes overwritten all over: every case opens or says
    // it cannot, and whatever opens shows each page of its contents or a short notice.
    const QByteArray vera = ::Guida();
    QList<QByteArray> guasti;
    for (int n = 1; n < 16; ++n) guasti << vera.left(vera.size() * n / 16);
    for (int n = 0; n < 24; ++n) {
      QByteArray g = vera;
      const qsizetype da = g.size() * n / 24;
      for (qsizetype i = da; i < std::min(g.size(), da + 64); ++i)
        g[i] = static_cast<char>(0xA5 ^ i);
      guasti << g;
    }
    int aperti = 0;
    for (const QByteArray& guasto : guasti) {
      TGuida* g = Guida([&](const QString& file) { Scrivi(file, guasto); });
      QVERIFY(g && g->isVisible());
      if (g->Pagina->toPlainText() == TGuida::kIlleggibile) continue;
      ++aperti;
      for (QTreeWidgetItemIterator i(g->Sommario); *i; ++i) g->Sommario->itemActivated(*i, 0);
      for (int i = 0; i < g->Indice->count(); ++i) g->Indice->itemActivated(g->Indice->item(i));
      g->close();
    }
    QVERIFY(aperti > 0);
  }
};

QTEST_MAIN(TestGuidaGuasta)
#include "tst_guidaguasta.moc"
