// Windows: the help file read through its UTF-8 path, whatever characters its folder's name
// holds (outside every ANSI code page too), and nothing but a regular file taken for one.
// Run under Wine by scripts/windows.sh.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "guida/chm.h"

namespace {

// A folder `nome` inside `base`, made afresh.
bool CartellaIn(const QTemporaryDir& base, const QString& nome) {
  return base.isValid() && QDir(base.path()).mkdir(nome);
}

}  // namespace

class TestChm : public QObject {
  Q_OBJECT

 private slots:
  void apertoDaOgniCartella_data() {
    QTest::addColumn<QString>("cartella");
    QTest::newRow("ascii") << QStringLiteral("Scuola");
    QTest::newRow("latin1") << QStringLiteral("Città");
    QTest::newRow("greco e cinese") << QStringLiteral("Scuola-Ωμέγα-学校");
  }
  void apertoDaOgniCartella() {
    QFETCH(QString, cartella);
    const QTemporaryDir base;
    QVERIFY(CartellaIn(base, cartella));
    const QString file = base.path() + u'/' + cartella + QStringLiteral("/stripo20.chm");
    QVERIFY(QFile::copy(QStringLiteral(GUIDA_CHM), file));
    const FileChm chm(QDir::toNativeSeparators(file).toUtf8());
    QVERIFY(chm.Valido());
    QCOMPARE(chm.Titolo(), QStringLiteral("Guida di Stripolo"));
    QCOMPARE(chm.PaginaIniziale(), QStringLiteral("/index.html"));
    QVERIFY(chm.Leggi(QStringLiteral("/index.html")).contains("Guida di Stripolo 2.0"));
    // While it is read, nobody can delete it under the reader.
    QVERIFY(!QFile::remove(file));
    QVERIFY(chm.Contiene(QStringLiteral("/bande.html")));
  }

  void soloUnFileVero_data() {
    QTest::addColumn<QString>("nome");
    QTest::newRow("cartella") << QStringLiteral("cartella");
    QTest::newRow("mancante") << QStringLiteral("mancante.chm");
    QTest::newRow("dispositivo") << QStringLiteral("NUL");
  }
  void soloUnFileVero() {
    QFETCH(QString, nome);
    const QTemporaryDir base;
    QVERIFY(CartellaIn(base, QStringLiteral("cartella")));
    const QString percorso = nome == QLatin1String("NUL") ? nome : base.path() + u'/' + nome;
    QVERIFY(!FileChm(percorso.toUtf8()).Valido());
  }
};

QTEST_GUILESS_MAIN(TestChm)
#include "tst_chm.moc"
