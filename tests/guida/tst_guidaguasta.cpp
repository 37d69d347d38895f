// Help files that cannot be read: "Guida" opens the help window with the one sentence that
// says so, never crashes and never waits; a file cut or damaged part-way still opens
// what it can; a hostile file opens or is refused at once, and its pages load nothing from
// outside it. Also run under AddressSanitizer.
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextDocument>

#include <QListWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QtEndian>

#include "guida/guida.h"
#include "guida/risorse.h"
#include "tests/guida/desktop.h"
#include "tests/ui/aiuti.h"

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

// Where the directory of a help file lies: its header, its first block, the blocks' length.
struct Cartella {
  qsizetype itsp, primo;
  quint32 blocco;
};
Cartella Dove(const QByteArray& g) {
  const auto itsp = static_cast<qsizetype>(qFromLittleEndian<quint64>(g.constData() + 0x48));
  return {itsp, itsp + qFromLittleEndian<qint32>(g.constData() + itsp + 0x08),
          qFromLittleEndian<quint32>(g.constData() + itsp + 0x10)};
}

// A number in 7-bit groups, high first, as the directory writes them.
QByteArray Gruppi(quint64 n) {
  QByteArray b(1, static_cast<char>(n & 0x7F));
  while (n >>= 7) b.prepend(static_cast<char>(0x80 | (n & 0x7F)));
  return b;
}

// The file with an index block of its own appended and made the directory's root: its
// entries are `voci(n)` for its block number n, the first `area` bytes of them counted as
// entries (all of them when negative).
QByteArray ConIndice(QByteArray g, const std::function<QByteArray(qint32)>& voci,
                     qsizetype area = -1) {
  const Cartella c = Dove(g);
  g.append(QByteArray((c.blocco - (g.size() - c.primo) % c.blocco) % c.blocco, '\0'));
  const auto n = static_cast<qint32>((g.size() - c.primo) / c.blocco);
  const QByteArray v = voci(n);
  QByteArray b = "PMGI" + QByteArray(4, '\0') + v;
  qToLittleEndian<quint32>(c.blocco - 8 - (area < 0 ? v.size() : area), b.data() + 4);
  b.resize(c.blocco, '\0');
  qToLittleEndian<qint32>(n, g.data() + c.itsp + 0x1C);
  return g + b;
}

QByteArray Con32(QByteArray g, qsizetype dove, quint32 valore) {
  qToLittleEndian<quint32>(valore, g.data() + dove);
  return g;
}

QByteArray Ostile(const char* nome) {
  QFile file(QStringLiteral(CORPUS_GUIDA "/") + QLatin1String(nome));
  if (!file.open(QIODevice::ReadOnly)) qFatal("no file %s", nome);
  return file.readAll();
}

QByteArray Guida() {
  QFile file(QStringLiteral(GUIDA_CHM));
  if (!file.open(QIODevice::ReadOnly)) qFatal("no help file at %s", GUIDA_CHM);
  return file.readAll();
}

// What stands where the help file should be, in the files no window can read.
enum class Illeggibile {
  Vuoto,
  NonUnaGuida,
  SoloIntestazione,
  TroncatoAMeta,
  Cartella,
  Fifo,
  ZeriDietroUnLink,
  LinkAUnaCartella,
  IndiceInTondo,
};

void Metti(Illeggibile caso, const QString& file) {
  const QByteArray vera = Guida();
  switch (caso) {
    case Illeggibile::Vuoto:
      return Scrivi(file, {});
    case Illeggibile::NonUnaGuida:
      return Scrivi(file, "<html>Non sono una guida</html>");
    case Illeggibile::SoloIntestazione:
      return Scrivi(file, vera.left(0x60));
    case Illeggibile::TroncatoAMeta:
      return Scrivi(file, vera.left(vera.size() / 2));
    case Illeggibile::Cartella:
      QVERIFY(QDir().mkpath(file));
      return;
    case Illeggibile::Fifo:
      QCOMPARE(mkfifo(QFile::encodeName(file).constData(), 0600), 0);
      return;
    case Illeggibile::ZeriDietroUnLink:
      QVERIFY(QFile::link(QStringLiteral("/dev/zero"), file));
      return;
    case Illeggibile::LinkAUnaCartella:
      QVERIFY(QFile::link(QStringLiteral("/"), file));
      return;
    case Illeggibile::IndiceInTondo:
      return Scrivi(file, IndiceInTondo(vera));
  }
}

// What a hostile file gives: its pages, its pages cut short, or the one sentence.
enum class Esito { Apre, Rifiuta, Tagliata };

}  // namespace

Q_DECLARE_METATYPE(Illeggibile)
Q_DECLARE_METATYPE(Esito)

class TestGuidaGuasta : public QObject, CartellaDiProva {
  Q_OBJECT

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

  // Runs this program's pagineSottoStrace under strace: `righe`, its log of the files opened.
  void PagineSottoStrace(QStringList& righe) {
    // The stand-in desktop's PATH holds only its own programs: strace is the system's.
    const QString strace = QStandardPaths::findExecutable(
        QStringLiteral("strace"), {QStringLiteral("/usr/bin"), QStringLiteral("/bin")});
    QVERIFY2(!strace.isEmpty(), "strace is missing (scripts/deps.sh installs it)");
    const QString registro = cartella.filePath(QStringLiteral("openat.log"));
    QProcess figlio;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("STRIPOLO_SOTTO_STRACE"), QStringLiteral("1"));
    // LeakSanitizer cannot run under a tracer, and would fail the sanitized run at its end.
    ambiente.insert(QStringLiteral("ASAN_OPTIONS"), ambiente.value(QStringLiteral("ASAN_OPTIONS")) +
                                                        QStringLiteral(":detect_leaks=0"));
    figlio.setProcessEnvironment(ambiente);
    figlio.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    figlio.start(strace,
                 {QStringLiteral("-f"), QStringLiteral("-qq"), QStringLiteral("-e"),
                  QStringLiteral("trace=open,openat,openat2,creat"), QStringLiteral("-o"), registro,
                  QCoreApplication::applicationFilePath(), QStringLiteral("pagineSottoStrace")});
    QVERIFY(figlio.waitForFinished(60000));
    QCOMPARE(figlio.exitCode(), 0);
    QFile file(registro);
    QVERIFY(file.open(QIODevice::ReadOnly));
    righe = QString::fromUtf8(file.readAll()).split(u'\n');
  }

 private slots:
  void initTestCase() {
    PreparaApplicazione();
    DesktopVuoto(cartella.path());
    InstallaVisore(cartella.path());  // even with a viewer, a file that cannot be read is ours
    QVERIFY(Entra());
  }
  void cleanupTestCase() { Esci(); }
  void init() { form1 = std::make_unique<TForm1>(); }
  void cleanup() { form1.reset(); }

  void illeggibile_data() {
    QTest::addColumn<Illeggibile>("caso");
    const std::pair<const char*, Illeggibile> casi[] = {
        {"vuoto", Illeggibile::Vuoto},
        {"non una guida", Illeggibile::NonUnaGuida},
        {"solo l'intestazione", Illeggibile::SoloIntestazione},
        {"troncato a metà", Illeggibile::TroncatoAMeta},
        {"cartella", Illeggibile::Cartella},
        {"fifo", Illeggibile::Fifo},
        {"/dev/zero dietro un link", Illeggibile::ZeriDietroUnLink},
        {"link a una cartella", Illeggibile::LinkAUnaCartella},
        {"indice che gira in tondo", Illeggibile::IndiceInTondo},
    };
    for (const auto& [nome, caso] : casi) QTest::newRow(nome) << caso;
  }

  void illeggibile() {
    QFETCH(Illeggibile, caso);
    TGuida* g = Guida([caso](const QString& file) { Metti(caso, file); });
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

  void ostile_data() {
    // Every kind of hostile directory chmlib would loop on or read past its buffers for, and
    // pages Qt would crash on: each opens or is refused within the time bound.
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Esito>("atteso");
    const QByteArray vera = ::Guida();
    const Cartella c = Dove(vera);
    const qsizetype lzxc = vera.indexOf("LZXC") - 4;  // the compression's parameters
    auto riga = [](const char* nome, const QByteArray& file, Esito atteso) {
      QTest::newRow(nome) << file << atteso;
    };
    riga("controllo", Ostile("control-index-block-honest"), Esito::Apre);
    riga("figlio oltre le voci", Ostile("hang-index-child-past-end"), Esito::Rifiuta);
    riga("blocco di 8 byte", Ostile("chmlib-overread-block8"), Esito::Rifiuta);
    riga("svg con un file del sistema", Ostile("svg-loads-local-file"), Esito::Apre);
    riga("tabelle annidate", Ostile("qt-nested-tables-crash"), Esito::Tagliata);
    riga("indice onesto aggiunto", ConIndice(vera, [](qint32) { return QByteArray("\x01/\0", 3); }),
         Esito::Apre);
    const auto nomeLungo = [](qint32) { return QByteArray("\x05/abcd\0", 7); };
    riga("nome oltre le voci", ConIndice(vera, nomeLungo, 3), Esito::Rifiuta);
    riga("lunghezza in dieci gruppi",
         ConIndice(vera, [](qint32) { return QByteArray(9, '\x80') + QByteArray("\x01/\0", 3); }),
         Esito::Rifiuta);
    riga("figlio che è il blocco stesso",
         ConIndice(vera, [](qint32 n) { return QByteArray("\x01/", 2) + Gruppi(n); }),
         Esito::Rifiuta);
    riga("figlio fuori dal file",
         ConIndice(vera, [](qint32) { return QByteArray("\x01/", 2) + Gruppi(1u << 30); }),
         Esito::Rifiuta);
    riga("testa negativa", Con32(Con32(vera, c.itsp + 0x1C, ~0u), c.itsp + 0x20, ~1u),
         Esito::Rifiuta);
    riga("blocco di 8 byte, nostro", Con32(vera, c.itsp + 0x10, 8), Esito::Rifiuta);
    riga("nome di foglia oltre il blocco", Con32(vera, c.primo + 4, c.blocco - 0x14 - 2),
         Esito::Rifiuta);
    riga("finestra di compressione nulla", Con32(vera, lzxc + 0x10, 0), Esito::Rifiuta);
    riga("azzeramenti nulli", Con32(vera, lzxc + 0x14, 0), Esito::Rifiuta);
  }

  void ostile() {
    QFETCH(QByteArray, file);
    QFETCH(Esito, atteso);
    QElapsedTimer tempo;
    tempo.start();
    TGuida* g = Guida([&](const QString& percorso) { Scrivi(percorso, file); });
    const qint64 aperta = tempo.elapsed();
    QVERIFY(g && g->isVisible());
    const QString testo = g->Pagina->toPlainText();
    const bool rifiutato = testo == TGuida::kIlleggibile;
    // Every page of the contents and of the index, read and laid out.
    for (QTreeWidgetItemIterator i(g->Sommario); *i; ++i) g->Sommario->itemActivated(*i, 0);
    for (int i = 0; i < g->Indice->count(); ++i) g->Indice->itemActivated(g->Indice->item(i));
    g->Pagina->grab();
    qInfo("open in %lld ms, every page in %lld ms", static_cast<long long>(aperta),
          static_cast<long long>(tempo.elapsed()));
    QVERIFY2(tempo.elapsed() < 5000, "a hostile file held the window");  // against a hang
    switch (atteso) {
      case Esito::Rifiuta:
        QVERIFY(rifiutato);
        break;
      case Esito::Tagliata:
        QVERIFY(testo.trimmed().endsWith(kPaginaTagliata));
        [[fallthrough]];
      case Esito::Apre:
        QVERIFY(!rifiutato);
        QVERIFY(testo != TGuida::kPaginaMancante);
        break;
    }
    g->close();
  }

  void risorse_data() {
    // What a page of the real file gets for each name: never a null answer (Qt would then
    // look for the name on disk itself), never anything but the file's own objects.
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QString>("atteso");  // a picture's size, or text the answer holds
    const int pagina = QTextDocument::HtmlResource, immagine = QTextDocument::ImageResource,
              stile = QTextDocument::StyleSheetResource;
    auto riga = [](const char* caso, int tipo, const char* nome, const char* atteso) {
      QTest::newRow(caso) << tipo << QString::fromUtf8(nome) << QString::fromUtf8(atteso);
    };
    riga("immagine", immagine, "oro.png", "32x14");
    riga("immagine da ms-its", immagine, "ms-its:stripo20.chm::/oro.png", "32x14");
    riga("immagine di sistema", immagine, "/usr/share/pixmaps/debian-logo.png", "1x1");
    riga("immagine file:", immagine, "file:///usr/share/pixmaps/debian-logo.png", "1x1");
    riga("immagine dalla rete", immagine, "http://example.org/a.png", "1x1");
    riga("immagine data:", immagine, "data:image/png;base64,iVBORw0KGgo=", "1x1");
    riga("pagina ms-its senza ancora", pagina, "ms-its:stripo20.chm::/bande.html",
         "Le quattro bande");
    riga("pagina che risale", pagina, "../../bande.html", "Le quattro bande");
    riga("pagina di sistema", pagina, "file:///etc/passwd", "Questa pagina non c'è");
    riga("pagina assoluta di sistema", pagina, "/etc/passwd", "Questa pagina non c'è");
    riga("stile", stile, "stile.css", "{");
    riga("stile di sistema", stile, "file:///etc/passwd", "");
  }

  void risorse() {
    QFETCH(int, tipo);
    QFETCH(QString, nome);
    QFETCH(QString, atteso);
    FileChm chm(QStringLiteral(GUIDA_CHM));
    QVERIFY(chm.Valido());
    const QVariant r = Risorsa(&chm, tipo, QUrl(QStringLiteral("guida:/index.html")), QUrl(nome),
                               TGuida::kPaginaMancante);
    QVERIFY(!r.isNull());
    if (tipo == QTextDocument::ImageResource) {
      const QImage i = r.value<QImage>();
      QCOMPARE(QStringLiteral("%1x%2").arg(i.width()).arg(i.height()), atteso);
    } else if (atteso.isEmpty()) {
      QCOMPARE(r.toString(), QString());
    } else {
      QVERIFY2(r.toString().contains(atteso), qPrintable(r.toString().left(200)));
    }
  }

  void riscrittoMentreAperto() {
    // The file written over in place (the same file, the same length) while its window is
    // open: the next page is read from the file as it is now, checked anew.
    const QByteArray vera = ::Guida();
    QString nome;
    TGuida* g = Guida([&](const QString& file) {
      Scrivi(file, vera);
      nome = file;
    });
    QVERIFY(g && g->Sommario->topLevelItemCount() > 0);
    const auto voci = g->Sommario->findItems(QStringLiteral("Menu e tastiera"),
                                             Qt::MatchExactly | Qt::MatchRecursive);
    QCOMPARE(voci.size(), 1);
    QTreeWidgetItem* voce = voci.first();
    auto riscrivi = [&](const QByteArray& con) {
      QTest::qWait(20);  // a later modification time than the one checked
      QFile file(nome);
      QVERIFY(file.open(QIODevice::ReadWrite));
      QCOMPARE(file.write(con), con.size());
    };
    riscrivi(IndiceInTondo(vera));
    QElapsedTimer tempo;
    tempo.start();
    g->Sommario->itemActivated(voce, 0);
    QVERIFY(tempo.elapsed() < 5000);
    QCOMPARE(g->Pagina->toPlainText(), TGuida::kPaginaMancante);
    riscrivi(vera);
    g->Indietro->trigger();
    g->Sommario->itemActivated(voce, 0);
    QVERIFY(g->Pagina->toPlainText() != TGuida::kPaginaMancante);
  }

  void nienteFuoriDalFile() {
    // The pages of the hostile files shown under strace: between opening the file and the
    // end of the pages' layout, no file is opened but the help file itself.
    QStringList righe;
    PagineSottoStrace(righe);
    if (QTest::currentTestFailed()) return;
    qsizetype inizio = -1, fine = -1;
    for (qsizetype i = 0; i < righe.size(); ++i) {
      if (righe[i].contains(QLatin1String("stripolo-inizio"))) inizio = i;
      if (righe[i].contains(QLatin1String("stripolo-fine"))) fine = i;
    }
    QVERIFY(inizio >= 0 && fine > inizio);
    static const QRegularExpression nome(
        QStringLiteral("open(?:at2?)?\\((?:[^,]*, )?\"([^\"]*)\""));
    QStringList fuori;
    int guida = 0;
    for (qsizetype i = inizio + 1; i < fine; ++i) {
      const QRegularExpressionMatch m = nome.match(righe[i]);
      if (!m.hasMatch()) continue;
      const QString aperto = m.captured(1);
      if (aperto.endsWith(QLatin1String("/stripo20.chm")))
        ++guida;
      else if (!aperto.startsWith(QLatin1String("/proc/self/fd/")))
        fuori << aperto;
    }
    QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join(u' ')));
    QVERIFY(guida >= 3);  // each file written and read while traced
  }

  void pagineSottoStrace() {
    if (!qEnvironmentVariableIsSet("STRIPOLO_SOTTO_STRACE"))
      QSKIP("run by nienteFuoriDalFile, under strace");
    const QString file = cartella.filePath(QStringLiteral("stripo20.chm"));
    TGuida* g = TGuida::Finestra(form1.get());
    auto mostra = [&](const QByteArray& guida) {
      Scrivi(file, guida);
      g->Apri(QFile::encodeName(file));
      for (QTreeWidgetItemIterator i(g->Sommario); *i; ++i) {
        g->Sommario->itemActivated(*i, 0);
        g->Pagina->grab();
      }
      g->Pagina->grab();
    };
    QList<QByteArray> ostili;
    for (const char* nome :
         {"svg-loads-local-file", "qt-nested-tables-crash", "control-index-block-honest"})
      ostili << Ostile(nome);
    mostra(::Guida());  // what Qt loads once for any page
    QFile(QStringLiteral("/stripolo-inizio")).open(QIODevice::ReadOnly);
    for (const QByteArray& ostile : ostili) mostra(ostile);
    QFile(QStringLiteral("/stripolo-fine")).open(QIODevice::ReadOnly);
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
