// Which program the desktop would start for the help file, asked as the desktop does, on
// stand-in desktops: one row per rule of the XDG MIME applications lists.
#include <sys/stat.h>

#include <QTemporaryDir>
#include <QTest>

#include "tests/guida/desktop.h"
#include "ui/visore.h"

namespace {

const QStringList kChm{QStringLiteral("application/vnd.ms-htmlhelp"),
                       QStringLiteral("application/x-chm")};

QByteArray Voce(const QByteArray& exec, const QByteArray& altro = {}) {
  return "[Desktop Entry]\nType=Application\nName=V\nExec=" + exec + "\n" + altro;
}

}  // namespace

class TestVisore : public QObject {
  Q_OBJECT

 private slots:
  void programmaPerTipo_data() {
    QTest::addColumn<QStringList>("file");  // path, contents, path, contents...
    QTest::addColumn<QString>("desktop");   // XDG_CURRENT_DESKTOP
    QTest::addColumn<QString>("atteso");
    const QString cache = QStringLiteral("xdg_data_dirs/applications/mimeinfo.cache");
    const QString dati = QStringLiteral("xdg_data_dirs/applications/");
    const QString casa = QStringLiteral("xdg_data_home/applications/");
    const QString config = QStringLiteral("xdg_config_home/mimeapps.list");
    const QString sistema = QStringLiteral("xdg_config_dirs/mimeapps.list");
    auto f = [](std::initializer_list<QString> l) { return QStringList(l); };
    const QString dueVisori =
        QStringLiteral("[MIME Cache]\napplication/vnd.ms-htmlhelp=a.desktop;b.desktop;\n");

    QTest::newRow("nessun programma") << f({}) << ""
                                      << "";
    QTest::newRow("nella cache") << f({cache, dueVisori, dati + "a.desktop", Voce("true %f")}) << ""
                                 << "a.desktop";
    QTest::newRow("per l'alias") << f({cache, "[MIME Cache]\napplication/x-chm=a.desktop;\n",
                                       dati + "a.desktop", Voce("true")})
                                 << ""
                                 << "a.desktop";
    QTest::newRow("il primo installato")
        << f({cache, dueVisori, dati + "b.desktop", Voce("true")}) << ""
        << "b.desktop";
    QTest::newRow("programma mancante")
        << f({cache, dueVisori, dati + "a.desktop", Voce("/nessun/visore %f")}) << ""
        << "";
    QTest::newRow("TryExec mancante")
        << f({cache, dueVisori, dati + "a.desktop", Voce("true", "TryExec=nessun-visore\n")}) << ""
        << "";
    QTest::newRow("nascosto") << f({cache, dueVisori, dati + "a.desktop",
                                    Voce("true", "Hidden=true\n")})
                              << ""
                              << "";
    QTest::newRow("non un'applicazione")
        << f({cache, dueVisori, dati + "a.desktop", "[Desktop Entry]\nType=Link\nExec=true\n"})
        << ""
        << "";
    QTest::newRow("nascosto dall'utente")  // the user's entry of the same name wins
        << f({cache, dueVisori, dati + "a.desktop", Voce("true"), casa + "a.desktop",
              Voce("true", "Hidden=true\n")})
        << ""
        << "";
    QTest::newRow("predefinito dell'utente")
        << f({cache, dueVisori, dati + "a.desktop", Voce("true"), dati + "b.desktop", Voce("true"),
              config, "[Default Applications]\napplication/vnd.ms-htmlhelp=b.desktop\n"})
        << ""
        << "b.desktop";
    QTest::newRow("predefinito del desktop")
        << f({dati + "a.desktop", Voce("true"), dati + "b.desktop", Voce("true"), config,
              "[Default Applications]\napplication/vnd.ms-htmlhelp=a.desktop\n",
              "xdg_config_home/prova-mimeapps.list",
              "[Default Applications]\napplication/vnd.ms-htmlhelp=b.desktop\n"})
        << "Altro:Prova"
        << "b.desktop";
    QTest::newRow("predefinito non installato")
        << f({cache, dueVisori, dati + "a.desktop", Voce("true"), config,
              "[Default Applications]\napplication/vnd.ms-htmlhelp=c.desktop\n"})
        << ""
        << "a.desktop";
    QTest::newRow("associazione aggiunta")
        << f({dati + "c.desktop", Voce("true"), sistema,
              "[Added Associations]\napplication/vnd.ms-htmlhelp=c.desktop;\n"})
        << ""
        << "c.desktop";
    QTest::newRow("associazione rimossa")
        << f({cache, dueVisori, dati + "a.desktop", Voce("true"), config,
              "[Removed Associations]\napplication/vnd.ms-htmlhelp=a.desktop;b.desktop;\n"})
        << ""
        << "";
    QTest::newRow("file guasti") << f({cache, "[MIME Cache\napplication/vnd.ms-htmlhelp=a.desktop",
                                       config, "\x01\x02=\n[Default Applications]\n=a.desktop\n",
                                       dati + "a.desktop", Voce("true")})
                                 << ""
                                 << "";
  }

  void programmaPerTipo() {
    QFETCH(QStringList, file);
    QFETCH(QString, desktop);
    QFETCH(QString, atteso);
    QTemporaryDir radice;
    DesktopVuoto(radice.path());
    if (!desktop.isEmpty()) qputenv("XDG_CURRENT_DESKTOP", desktop.toUtf8());
    for (qsizetype i = 0; i + 1 < file.size(); i += 2)
      Scrivi(radice.filePath(file[i]), file[i + 1].toUtf8());
    QCOMPARE(ProgrammaPerTipi(kChm), atteso);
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
    QCOMPARE(FileDellaGuida(), QString());  // nothing there
    QVERIFY(QFile::link(QStringLiteral("/nessun/file"), QStringLiteral("stripo20.chm")));
    QCOMPARE(FileDellaGuida(), QString());  // a link to nothing
    QVERIFY(QFile::remove(QStringLiteral("stripo20.chm")));
    Scrivi(QStringLiteral("stripo20.chm"), "x");
    QCOMPARE(FileDellaGuida(), cartella + QStringLiteral("/stripo20.chm"));
    // The current folder deleted: no file, not the root's /stripo20.chm.
    QVERIFY(QFile::remove(QStringLiteral("stripo20.chm")));
    QVERIFY(QDir().rmdir(cartella));
    QCOMPARE(FileDellaGuida(), QString());
    QDir::setCurrent(prima);
  }
};

QTEST_GUILESS_MAIN(TestVisore)
#include "tst_visore.moc"
