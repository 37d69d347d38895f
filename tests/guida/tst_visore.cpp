// Which program the desktop would start for the help file, asked as the desktop does, on
// stand-in desktops: one row per rule of the XDG MIME applications lists.
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

#include "guida/visore.h"
#include "tests/guida/desktop.h"

namespace {

const QStringList kChm{QStringLiteral("application/vnd.ms-htmlhelp"),
                       QStringLiteral("application/x-chm")};

QByteArray Voce(const QByteArray& exec, const QByteArray& altro = {}) {
  return "[Desktop Entry]\nType=Application\nName=V\nExec=" + exec + "\n" + altro;
}

// A stand-in desktop with the viewer and `voci` entries of 1 MiB each (links to one
// file), each listed `volte` times for the help's type everywhere a viewer may be named,
// before the one that works.
bool DesktopConVociGrandi(const QString& radice, int voci, int volte) {
  DesktopVuoto(radice);
  InstallaVisore(radice);
  const QString applicazioni = radice + QStringLiteral("/xdg_data_dirs/applications/");
  Scrivi(applicazioni + QStringLiteral("grande.desktop"),
         Voce("/nessun/visore") + QByteArray(1 << 20, '#'));
  QByteArray elenco;
  for (int v = 0; v < voci; ++v) {
    const QByteArray id = "g" + QByteArray::number(v) + ".desktop";
    if (!QFile::link(applicazioni + QStringLiteral("grande.desktop"),
                     applicazioni + QString::fromLatin1(id)))
      return false;
    for (int n = 0; n < volte; ++n) elenco += id + ';';
  }
  const QByteArray tipo = "application/vnd.ms-htmlhelp=";
  Scrivi(applicazioni + QStringLiteral("mimeinfo.cache"),
         "[MIME Cache]\n" + tipo + elenco + "visore.desktop;\n");
  Scrivi(radice + QStringLiteral("/xdg_config_home/prova-mimeapps.list"),
         "[Default Applications]\n" + tipo + elenco + "\n[Added Associations]\n" + tipo + elenco +
             "\n");
  return true;
}

}  // namespace

class TestVisore : public QObject {
  Q_OBJECT

 private slots:
  void programmaPerTipo_data() {
    QTest::addColumn<QStringList>("file");  // path, contents, path, contents...
    QTest::addColumn<QString>("desktop");   // XDG_CURRENT_DESKTOP
    QTest::addColumn<QString>("atteso");    // without a desktop that xdg-open knows
    QTest::addColumn<QString>("gnome");     // the same under GNOME, whose rules are fuller
    const QString cache = QStringLiteral("xdg_data_dirs/applications/mimeinfo.cache");
    const QString dati = QStringLiteral("xdg_data_dirs/applications/");
    const QString casa = QStringLiteral("xdg_data_home/applications/");
    const QString config = QStringLiteral("xdg_config_home/mimeapps.list");
    const QString sistema = QStringLiteral("xdg_config_dirs/mimeapps.list");
    auto f = [](std::initializer_list<QString> l) { return QStringList(l); };
    const QString dueVisori =
        QStringLiteral("[MIME Cache]\napplication/vnd.ms-htmlhelp=a.desktop;b.desktop;\n");

    QTest::newRow("nessun programma") << f({}) << ""
                                      << ""
                                      << "";
    QTest::newRow("nella cache") << f({cache, dueVisori, dati + "a.desktop", Voce("true %f")}) << ""
                                 << "a.desktop"
                                 << "a.desktop";
    QTest::newRow("per l'alias") << f({cache, "[MIME Cache]\napplication/x-chm=a.desktop;\n",
                                       dati + "a.desktop", Voce("true")})
                                 << ""
                                 << ""
                                 << "a.desktop";
    QTest::newRow("il primo installato")
        << f({cache, dueVisori, dati + "b.desktop", Voce("true")}) << ""
        << ""
        << "b.desktop";
    QTest::newRow("programma mancante")
        << f({cache, dueVisori, dati + "a.desktop", Voce("/nessun/visore %f")}) << ""
        << ""
        << "";
    QTest::newRow("TryExec mancante")
        << f({cache, dueVisori, dati + "a.desktop", Voce("true", "TryExec=nessun-visore\n")}) << ""
        << ""
        << "";
    QTest::newRow("nascosto") << f({cache, dueVisori, dati + "a.desktop",
                                    Voce("true", "Hidden=true\n")})
                              << ""
                              << ""
                              << "";
    QTest::newRow("non un'applicazione")
        << f({cache, dueVisori, dati + "a.desktop", "[Desktop Entry]\nType=Link\nExec=true\n"})
        << ""
        << ""
        << "";
    QTest::newRow("nascosto dall'utente")  // the user's entry of the same name wins
        << f({cache, dueVisori, dati + "a.desktop", Voce("true"), casa + "a.desktop",
              Voce("true", "Hidden=true\n")})
        << ""
        << ""
        << "";
    QTest::newRow("predefinito dell'utente")
        << f({cache, dueVisori, dati + "a.desktop", Voce("true"), dati + "b.desktop", Voce("true"),
              config, "[Default Applications]\napplication/vnd.ms-htmlhelp=b.desktop\n"})
        << ""
        << "b.desktop"
        << "b.desktop";
    QTest::newRow("predefinito del desktop")
        << f({dati + "a.desktop", Voce("true"), dati + "b.desktop", Voce("true"), config,
              "[Default Applications]\napplication/vnd.ms-htmlhelp=a.desktop\n",
              "xdg_config_home/prova-mimeapps.list",
              "[Default Applications]\napplication/vnd.ms-htmlhelp=b.desktop\n"})
        << "Altro:Prova"
        << "b.desktop"
        << "b.desktop";
    QTest::newRow("predefinito non installato")
        << f({cache, dueVisori, dati + "a.desktop", Voce("true"), config,
              "[Default Applications]\napplication/vnd.ms-htmlhelp=c.desktop\n"})
        << ""
        << "a.desktop"
        << "a.desktop";
    QTest::newRow("associazione aggiunta")
        << f({dati + "c.desktop", Voce("true"), sistema,
              "[Added Associations]\napplication/vnd.ms-htmlhelp=c.desktop;\n"})
        << ""
        << ""
        << "c.desktop";
    QTest::newRow("associazione rimossa")
        << f({cache, dueVisori, dati + "a.desktop", Voce("true"), config,
              "[Removed Associations]\napplication/vnd.ms-htmlhelp=a.desktop;b.desktop;\n"})
        << ""
        << "a.desktop"
        << "";
    QTest::newRow("file guasti") << f({cache, "[MIME Cache\napplication/vnd.ms-htmlhelp=a.desktop",
                                       config, "\x01\x02=\n[Default Applications]\n=a.desktop\n",
                                       dati + "a.desktop", Voce("true")})
                                 << ""
                                 << ""
                                 << "";
  }

  void programmaPerTipo() {
    QFETCH(QStringList, file);
    QFETCH(QString, desktop);
    QFETCH(QString, atteso);
    QFETCH(QString, gnome);
    QTemporaryDir radice;
    DesktopVuoto(radice.path());
    for (qsizetype i = 0; i + 1 < file.size(); i += 2)
      Scrivi(radice.filePath(file[i]), file[i + 1].toUtf8());
    if (!desktop.isEmpty()) qputenv("XDG_CURRENT_DESKTOP", desktop.toUtf8());
    QCOMPARE(ProgrammaPerTipi(kChm), atteso);
    qputenv("XDG_CURRENT_DESKTOP", (QStringLiteral("GNOME:") + desktop).toUtf8());
    QCOMPARE(ProgrammaPerTipi(kChm), gnome);
  }

  void desktopOstile_data() {
    QTest::addColumn<int>("voci");      // desktop entries of 1 MiB each, links to one file
    QTest::addColumn<int>("volte");     // times each is listed for the help's type
    QTest::addColumn<int>("desktop");   // copies of one name in XDG_CURRENT_DESKTOP
    QTest::addColumn<bool>("trovato");  // whether GNOME's rules still reach the viewer
    QTest::newRow("una voce di 1 MiB 1.000 volte") << 1 << 1000 << 1 << true;
    // Past the bound on the entries judged, the viewer listed last is not seen.
    QTest::newRow("1.000 voci di 1 MiB") << 1000 << 1 << 1 << false;
    QTest::newRow("200 volte lo stesso desktop") << 1 << 1000 << 200 << true;
  }

  void desktopOstile() {
    // Each entry is read once, and what is read is bounded: a few milliseconds, where
    // reading each entry for each listing took minutes.
    QFETCH(int, voci);
    QFETCH(int, volte);
    QFETCH(int, desktop);
    QFETCH(bool, trovato);
    QTemporaryDir radice;
    QVERIFY(DesktopConVociGrandi(radice.path(), voci, volte));
    QByteArray nomi = "Prova";
    for (int d = 1; d < desktop; ++d) nomi += ":Prova";
    for (const QByteArray& prima : {QByteArray(), QByteArray("GNOME:")}) {
      qputenv("XDG_CURRENT_DESKTOP", prima + nomi);
      QElapsedTimer tempo;
      tempo.start();
      const QString programma = ProgrammaPerTipi(kChm);
      const qint64 ms = tempo.elapsed();
      qInfo("%s%d: %lld ms", prima.constData(), desktop, ms);
      QVERIFY2(ms < 2000, qPrintable(QString::number(ms)));  // against a stall, not a speed goal
      // Without a known desktop xdg-open takes the cache's first entry, which cannot start.
      QCOMPARE(programma,
               !prima.isEmpty() && trovato ? QStringLiteral("visore.desktop") : QString());
    }
  }

  void nonAspettaNessuno() {
    // A FIFO where a list or an entry should be is skipped, not waited on.
    QTemporaryDir radice;
    DesktopVuoto(radice.path());
    InstallaVisore(radice.path());
    for (const char* dove :
         {"xdg_config_home/mimeapps.list", "xdg_data_home/applications/visore.desktop"})
      QCOMPARE(mkfifo(QFile::encodeName(radice.filePath(QString::fromLatin1(dove))), 0600), 0);
    QCOMPARE(ProgrammaPerTipi(kChm), QStringLiteral("visore.desktop"));
  }

  void laGuidaNellaCartellaCorrente() {
    QTemporaryDir radice;
    const QString prima = QDir::currentPath();
    const QString cartella = radice.filePath(QStringLiteral("c"));
    QVERIFY(QDir().mkpath(cartella));
    QVERIFY(QDir::setCurrent(cartella));
    QCOMPARE(FileDellaGuida(), QByteArray());  // nothing there
    QVERIFY(QFile::link(QStringLiteral("/nessun/file"), QStringLiteral("stripo20.chm")));
    QCOMPARE(FileDellaGuida(), QByteArray());  // a link to nothing
    QVERIFY(QFile::remove(QStringLiteral("stripo20.chm")));
    Scrivi(QStringLiteral("stripo20.chm"), "x");
    QCOMPARE(FileDellaGuida(), QFile::encodeName(cartella) + "/stripo20.chm");
    // The current folder deleted: no file, not the root's /stripo20.chm.
    QVERIFY(QFile::remove(QStringLiteral("stripo20.chm")));
    QVERIFY(QDir().rmdir(cartella));
    QCOMPARE(FileDellaGuida(), QByteArray());
    QDir::setCurrent(prima);
  }
};

QTEST_GUILESS_MAIN(TestVisore)
#include "tst_visore.moc"
