// What a help page may load: every link form the help uses or a help file may hold, pages
// cut where they nest too deep or run too long, pictures refused when too large or SVG.
#include <QBuffer>
#include <QImage>
#include <QTest>
#include <QtEndian>

#include "guida/risorse.h"

// Feeds tables of inputs to three functions of guida/risorse.h and compares exact results: Risolvi
// for links, LimitaPagina for page text, Immagine for picture bytes. Each test is a pair of slots:
// Qt Test runs the one ending in _data first, then calls its partner once for each row, which
// fetches the columns by name and in their declared type. The rows share no state, so a new case
// is one more row. The refused inputs matter as much as the accepted ones, since they fix the
// limits.
class TestRisorse : public QObject {
  Q_OBJECT

 private slots:
  // Expected values are plain strings, in the form link() builds from a Destinazione. The "#" is
  // there even when the anchor is empty.
  void link_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("atteso");  // "/path#anchor", "esterna <url>" or "nessuna"
    const QString b = QStringLiteral("guida:/cartella/pagina.html");
    auto riga = [&](const char* nome, const char* link, const char* atteso) {
      QTest::newRow(nome) << b << QString::fromUtf8(link) << QString::fromUtf8(atteso);
    };
    riga("relativo", "bande.html", "/cartella/bande.html#");
    riga("relativo con ancora", "bande.html#oro", "/cartella/bande.html#oro");
    riga("solo ancora", "#oro", "/cartella/pagina.html#oro");
    riga("punto", "./bande.html", "/cartella/bande.html#");
    riga("su", "../bande.html", "/bande.html#");
    // Steps above the root are dropped. The result is still an internal path, a name inside the
    // help file and not one on the disk.
    riga("su oltre la radice", "../../../../etc/passwd", "/etc/passwd#");
    riga("assoluto", "/bande.html", "/bande.html#");
    riga("assoluto di sistema", "/etc/passwd", "/etc/passwd#");
    riga("barre rovesce", "sotto\\bande.html", "/cartella/sotto/bande.html#");
    // %5C has to count as a separator before ".." is resolved, or the whole link would be taken
    // for one odd file name.
    riga("barre rovesce codificate", "..%5Cbande.html", "/bande.html#");
    riga("spazio codificato", "colori%20e%20bande.html", "/cartella/colori e bande.html#");
    // What follows "::" is a path from the root, so the base's folder /cartella plays no part; a
    // missing first slash is supplied.
    riga("ms-its", "ms-its:stripo20.chm::/bande.html", "/bande.html#");
    riga("ms-its con ancora", "ms-its:stripo20.chm::/bande.html#oro", "/bande.html#oro");
    riga("ms-its senza barra", "ms-its:stripo20.chm::bande.html", "/bande.html#");
    riga("ms-its maiuscolo", "MS-ITS:stripo20.chm::/bande.html", "/bande.html#");
    riga("ms-its con cartella", "ms-its:C:\\Guide\\stripo20.chm::/a/b.html#c", "/a/b.html#c");
    riga("ms-its che risale", "ms-its:stripo20.chm::/../../etc/passwd", "/etc/passwd#");
    riga("mk", "mk:@MSITStore:stripo20.chm::/bande.html", "/bande.html#");
    riga("mk con ancora", "mk:@MSITStore:stripo20.chm::/bande.html#oro", "/bande.html#oro");
    riga("its", "its:stripo20.chm::/bande.html", "/bande.html#");
    riga("file e due punti", "stripo20.chm::/bande.html", "/bande.html#");
    riga("indirizzo nostro", "guida:/bande.html#oro", "/bande.html#oro");
    riga("http", "http://example.org/a", "esterna http://example.org/a");
    riga("https", "https://example.org/a#b", "esterna https://example.org/a#b");
    riga("mailto", "mailto:a@example.org", "esterna mailto:a@example.org");
    riga("file", "file:///etc/passwd", "nessuna");
    riga("file relativo", "file:bande.html", "nessuna");
    // The scheme decides before "::" does: the same ending is internal in
    // "stripo20.chm::/bande.html", which has no scheme.
    riga("file con due punti", "file:///x.chm::/bande.html", "nessuna");
    riga("data", "data:image/png;base64,AAAA", "nessuna");
    riga("javascript", "javascript:alert(1)", "nessuna");
    riga("ftp", "ftp://example.org/a", "nessuna");
    riga("qrc", "qrc:/a.png", "nessuna");
    riga("unità di Windows", "C:\\Windows\\win.ini", "nessuna");
    // A host rules a link out, even under the guida scheme.
    riga("senza schema con host", "//example.org/a.png", "nessuna");
    riga("guida con host", "guida://example.org/a.png", "nessuna");
    // With an empty base, a relative link starts from the root.
    QTest::newRow("base non nostra")
        << QString() << QStringLiteral("bande.html") << QStringLiteral("/bande.html#");
  }

  void link() {
    QFETCH(QString, base);
    QFETCH(QString, link);
    QFETCH(QString, atteso);
    const Destinazione d = Risolvi(QUrl(base), QUrl(link));
    // Stays as it is unless the type is Interna or Esterna, so a refused link needs no branch of
    // its own.
    QString ottenuto = QStringLiteral("nessuna");
    if (d.tipo == Destinazione::Interna) ottenuto = d.percorso + u'#' + d.ancora;
    if (d.tipo == Destinazione::Esterna)
      ottenuto = QStringLiteral("esterna ") + d.esterna.toString();
    QCOMPARE(ottenuto, atteso);
  }

  void pagina_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<qsizetype>("taglio");  // where the page is cut; -1: shown whole
    // Each copy opens three elements in 15 characters, so eight copies reach depth 24 and the
    // ninth would begin at offset 120, where the cut is expected.
    const QString tabella = QStringLiteral("<table><tr><td>");
    QTest::newRow("corta") << QStringLiteral("<p>a<b>b</b></p>") << qsizetype(-1);
    QTest::newRow("8 tabelle") << tabella.repeated(8) << qsizetype(-1);
    QTest::newRow("9 tabelle") << tabella.repeated(9) << qsizetype(8 * tabella.size());
    QTest::newRow("3000 tabelle") << tabella.repeated(3000) << qsizetype(8 * tabella.size());
    // Sixteen tables in all but never more than eight open at once: the limit is on nesting, not
    // on the total.
    QTest::newRow("8 tabelle una dopo l'altra, per due volte")
        << (tabella.repeated(8) + QStringLiteral("</table>").repeated(8)).repeated(2)
        << qsizetype(-1);
    // 16 + 8 × 3 = 48 open elements, the deepest page still shown whole; "49 div" below is cut at
    // 48 × 5 = 240, just before the element too many.
    QTest::newRow("16 div e 8 tabelle: 48 elementi")
        << QStringLiteral("<div>").repeated(16) + tabella.repeated(8) << qsizetype(-1);
    QTest::newRow("16 div e 9 tabelle")
        << QStringLiteral("<div>").repeated(16) + tabella.repeated(9)
        << qsizetype(16 * 5 + 8 * tabella.size());
    QTest::newRow("div chiusi") << QStringLiteral("<div></div>").repeated(1000) << qsizetype(-1);
    // A new <li> ends the one before it. If unclosed items piled up, this ordinary HTML would pass
    // 48 and be cut; the paragraphs, rows and cells below hold the same rule.
    QTest::newRow("voci mai chiuse")
        << QStringLiteral("<ul>") + QStringLiteral("<li>voce").repeated(500) << qsizetype(-1);
    QTest::newRow("paragrafi mai chiusi") << QStringLiteral("<p>a").repeated(500) << qsizetype(-1);
    QTest::newRow("righe e celle mai chiuse")
        << QStringLiteral("<table>") + QStringLiteral("<tr><td>a<td>b").repeated(500)
        << qsizetype(-1);
    QTest::newRow("vuoti e autochiusi")
        << QStringLiteral("<br><img src=a.png><span/>").repeated(500) << qsizetype(-1);
    // A <div> inside a comment or a style sheet is text and must not add to the depth.
    QTest::newRow("commenti e stili")
        << QStringLiteral("<!-- <div> --><style><div></style>").repeated(500) << qsizetype(-1);
    QTest::newRow("49 div") << QStringLiteral("<div>").repeated(49) << qsizetype(48 * 5);
    QTest::newRow("troppo lunga") << QString(kMassimaPagina + 10, u'a') << kMassimaPagina;
    // The limit falls just after "<b", so the cut moves back two characters to the start of the
    // tag.
    QTest::newRow("troppo lunga, mai dentro un tag")
        << QString(kMassimaPagina - 2, u'a') + QStringLiteral("<b>bb</b>") << kMassimaPagina - 2;
  }

  void pagina() {
    QFETCH(QString, html);
    QFETCH(qsizetype, taglio);
    const QString limitata = LimitaPagina(html);
    if (taglio < 0) {
      QCOMPARE(limitata, html);
    } else {
      // The notice follows the kept text directly, with no closing tags for the elements still
      // open there.
      QCOMPARE(limitata, html.left(taglio) + QStringLiteral("<p>") +
                             kPaginaTagliata.toHtmlEscaped() + QStringLiteral("</p>"));
    }
  }

  void immagini_data() {
    QTest::addColumn<QByteArray>("dati");
    QTest::addColumn<QSize>("attesa");  // invalid: refused
    auto png = [](int l, int a) {
      QImage i(l, a, QImage::Format_RGB32);
      i.fill(Qt::red);
      QByteArray b;
      QBuffer buffer(&b);
      buffer.open(QIODevice::WriteOnly);
      i.save(&buffer, "PNG");
      return b;
    };
    // A PNG whose header claims 100000 × 100000 pixels: never decoded.
    QByteArray bomba = png(1, 1);
    // In a PNG the width is the big-endian number at byte 16 and the height the one at byte 20,
    // after the 8-byte signature and the length and type of the first chunk.
    qToBigEndian<quint32>(100000, bomba.data() + 16);
    qToBigEndian<quint32>(100000, bomba.data() + 20);
    QTest::newRow("png") << png(20, 10) << QSize(20, 10);
    QTest::newRow("png al limite") << png(8192, 2) << QSize(8192, 2);
    // Fewer pixels in all than the 8192 × 2 picture that passes, so it is the width that is
    // refused, not the area.
    QTest::newRow("png troppo largo") << png(8193, 1) << QSize();
    QTest::newRow("png con l'intestazione gonfiata") << bomba << QSize();
    QTest::newRow("svg") << QByteArray(
                                "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"4\" "
                                "height=\"4\"><rect width=\"4\" height=\"4\"/></svg>")
                         << QSize();
    QTest::newRow("vuota") << QByteArray() << QSize();
    QTest::newRow("non un'immagine") << QByteArray("<html>") << QSize();
  }

  void immagini() {
    QFETCH(QByteArray, dati);
    QFETCH(QSize, attesa);
    const QImage i = Immagine(dati);
    // A null QImage has size 0 × 0, while QSize() is -1 × -1, so a refused picture is mapped to
    // QSize() before comparing.
    QCOMPARE(i.isNull() ? QSize() : i.size(), attesa);
  }
};

QTEST_MAIN(TestRisorse)
#include "tst_risorse.moc"
