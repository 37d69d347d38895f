// DecodificaJpeg on pictures made here with libjpeg's own encoder, and on every kind of
// damage a file can carry: each bad input must give a null image, never a crash.
#include <QPainter>
#include <QRandomGenerator>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>

#include <jpeglib.h>

#include "desktop/jpeg.h"

namespace {

// The sample layouts Codifica can feed the encoder, at 3, 1 and 4 samples a pixel. Rgb and Grigi
// serve the rows that must decode; Cmyk appears only among those that must be refused.
enum class Spazio { Rgb, Grigi, Cmyk };

// libjpeg's encoder into memory: `riga(y, campioni)` fills row y, `componenti` samples a
// pixel; a quality of 0 keeps the library's default.
QByteArray Comprimi(int larghezza, int altezza, int componenti, J_COLOR_SPACE spazio, int qualita,
                    bool progressivo, const std::function<void(int, char*)>& riga) {
  jpeg_compress_struct info{};
  jpeg_error_mgr errori{};
  // The standard handler ends the whole process on a fatal error, so callers must pass sizes and
  // layouts the encoder accepts; damage is applied afterwards, to the finished bytes.
  info.err = jpeg_std_error(&errori);
  jpeg_create_compress(&info);
  unsigned char* memoria = nullptr;
  unsigned long lunghezza = 0;
  // With a null buffer and zero length the library allocates the memory itself and enlarges it as
  // needed, so this function has to free it.
  jpeg_mem_dest(&info, &memoria, &lunghezza);
  info.image_width = static_cast<JDIMENSION>(larghezza);
  info.image_height = static_cast<JDIMENSION>(altezza);
  info.input_components = componenti;
  info.in_color_space = spazio;
  // The defaults depend on the colour space and component count set above, and they reset quality
  // and scan script: the two adjustments below must come after this call.
  jpeg_set_defaults(&info);
  if (qualita > 0) jpeg_set_quality(&info, qualita, TRUE);
  if (progressivo) jpeg_simple_progression(&info);
  jpeg_start_compress(&info, TRUE);
  QByteArray campioni(larghezza * componenti, '\0');
  JSAMPROW puntatore = reinterpret_cast<JSAMPROW>(campioni.data());
  for (int y = 0; y < altezza; ++y) {
    riga(y, campioni.data());
    jpeg_write_scanlines(&info, &puntatore, 1);
  }
  // Only now are the last bytes flushed and `memoria` and `lunghezza` final; the copy below must
  // follow this and precede the free.
  jpeg_finish_compress(&info);
  QByteArray risultato(reinterpret_cast<const char*>(memoria), static_cast<qsizetype>(lunghezza));
  std::free(memoria);
  jpeg_destroy_compress(&info);
  return risultato;
}

// Converts to RGB888 first, so that each source pixel is three bytes whatever format came in, then
// lets Comprimi ask for one row at a time in the chosen layout.
QByteArray Codifica(const QImage& immagine, Spazio spazio, bool progressivo = false) {
  const QImage rgb = immagine.convertToFormat(QImage::Format_RGB888);
  const int componenti = spazio == Spazio::Rgb ? 3 : spazio == Spazio::Grigi ? 1 : 4;
  const J_COLOR_SPACE colori = spazio == Spazio::Rgb     ? JCS_RGB
                               : spazio == Spazio::Grigi ? JCS_GRAYSCALE
                                                         : JCS_CMYK;
  return Comprimi(rgb.width(), rgb.height(), componenti, colori, 95, progressivo,
                  [&](int y, char* riga) {
                    // Each row is fetched by scan line because rows are padded to four bytes: 37
                    // pixels take 111 bytes but the next row starts at 112.
                    const uchar* sorgente = rgb.constScanLine(y);
                    for (int x = 0; x < rgb.width(); ++x) {
                      const uchar* p = sorgente + 3 * x;
                      char* d = riga + x * componenti;
                      if (spazio == Spazio::Rgb) {
                        d[0] = static_cast<char>(p[0]);
                        d[1] = static_cast<char>(p[1]);
                        d[2] = static_cast<char>(p[2]);
                      } else if (spazio == Spazio::Grigi) {
                        // Grey is the green sample alone, not a weighted luminance; valida_data
                        // derives its expected greys the same way, so red (220, 30, 30) becomes
                        // 30.
                        d[0] = static_cast<char>(p[1]);
                      } else {
                        // Plain complement with no black: (220, 30, 30) is written as 35, 225,
                        // 225, 0.
                        d[0] = static_cast<char>(255 - p[0]);
                        d[1] = static_cast<char>(255 - p[1]);
                        d[2] = static_cast<char>(255 - p[2]);
                        d[3] = 0;
                      }
                    }
                  });
}

// A flat grey picture of any size, written row by row: a whole, valid file of many
// megapixels takes little memory and few bytes.
QByteArray CodificaUniforme(int larghezza, int altezza) {
  // One sample a pixel, so a row is `larghezza` bytes, all 128. At 8193 × 8192 this makes
  // 67,117,056 pixels, one column more than 8192 × 8192.
  return Comprimi(larghezza, altezza, 1, JCS_GRAYSCALE, 0, false,
                  [larghezza](int, char* riga) { std::memset(riga, 0x80, larghezza); });
}

// 37 × 21: an odd width, so rows are padded in a QImage, with colour fields aligned to
// the 16-pixel blocks of the encoder so that their inner pixels come back almost exact.
QImage Campione() {
  // A new QImage is uninitialised; the three fields below cover it entirely (16 + 21 columns, 16 +
  // 5 rows), so no random pixel reaches the encoder.
  QImage immagine(37, 21, QImage::Format_RGB888);
  QPainter pittore(&immagine);
  pittore.fillRect(0, 0, 16, 16, QColor(220, 30, 30));
  pittore.fillRect(16, 0, 21, 16, QColor(30, 40, 210));
  pittore.fillRect(0, 16, 37, 5, QColor(40, 180, 60));
  return immagine;
}

// Offset of the first marker segment of the given type, or -1.
qsizetype Segmento(const QByteArray& jpeg, uchar marcatore) {
  qsizetype i = 2;  // after SOI
  while (i + 4 <= jpeg.size() && static_cast<uchar>(jpeg[i]) == 0xFF) {
    const auto tipo = static_cast<uchar>(jpeg[i + 1]);
    // Compared before the stop at 0xDA, so that the scan header itself can be found.
    if (tipo == marcatore) return i;
    if (tipo == 0xDA) break;  // entropy-coded data follows: no more plain segments
    // The big-endian length counts its own two bytes but not the marker's two: a segment of length
    // 16 at offset 2 puts the next one at 20.
    i += 2 + (static_cast<uchar>(jpeg[i + 2]) << 8 | static_cast<uchar>(jpeg[i + 3]));
  }
  return -1;
}

// Offset of the first entropy-coded byte, just past the scan header. The stream must contain one,
// since the -1 of Segmento is not handled here.
qsizetype InizioDati(const QByteArray& jpeg) {
  const qsizetype sos = Segmento(jpeg, 0xDA);
  return sos + 2 + (static_cast<uchar>(jpeg[sos + 2]) << 8 | static_cast<uchar>(jpeg[sos + 3]));
}

// JPEG stores words high byte first: 65500 becomes 0xFF, 0xDC.
void ScriviParola(QByteArray& jpeg, qsizetype posizione, int valore) {
  jpeg[posizione] = static_cast<char>(valore >> 8);
  jpeg[posizione + 1] = static_cast<char>(valore & 0xFF);
}

// The baseline frame header holds the precision, then height and width.
QByteArray ConDimensioni(QByteArray jpeg, int larghezza, int altezza) {
  // From the marker: two bytes of marker, two of length, one of precision, so height is at 5 and
  // width at 7. Only the header changes; the scan data still describe the old size.
  const qsizetype sof = Segmento(jpeg, 0xC0);
  ScriviParola(jpeg, sof + 5, altezza);
  ScriviParola(jpeg, sof + 7, larghezza);
  return jpeg;
}

// Removing a segment shifts all that follows, so the search restarts from the top until none is
// left; an encoder may write several of the same type.
QByteArray SenzaSegmenti(QByteArray jpeg, uchar marcatore) {
  for (qsizetype i = Segmento(jpeg, marcatore); i >= 0; i = Segmento(jpeg, marcatore))
    jpeg.remove(i, 2 + (static_cast<uchar>(jpeg[i + 2]) << 8 | static_cast<uchar>(jpeg[i + 3])));
  return jpeg;
}

// The fixed seed gives the same bytes at every run, so a failure can be repeated. `lunghezza` is
// the total, `inizio` included.
QByteArray Casuale(quint32 seme, qsizetype lunghezza, const QByteArray& inizio = {}) {
  QRandomGenerator generatore(seme);
  QByteArray dati = inizio;
  while (dati.size() < lunghezza) dati.append(static_cast<char>(generatore.bounded(256)));
  return dati;
}

}  // namespace

class TestJpeg : public QObject {
  Q_OBJECT

 private slots:
  void valida_data();
  void valida();
  void danneggiata_data();
  void danneggiata();
};

void TestJpeg::valida_data() {
  QTest::addColumn<QByteArray>("jpeg");
  QTest::addColumn<QSize>("dimensioni");
  QTest::addColumn<QList<QPoint>>("punti");
  QTest::addColumn<QList<QColor>>("colori");

  // Two points in each colour field, away from the borders between fields, where compression
  // blends the colours. `colori` must keep the same order and length.
  const QList<QPoint> punti{{4, 4}, {10, 10}, {24, 4}, {30, 12}, {4, 19}, {33, 19}};
  const QColor rosso(220, 30, 30), blu(30, 40, 210), verde(40, 180, 60);
  const QList<QColor> colori{rosso, rosso, blu, blu, verde, verde};
  QTest::newRow("RGB") << Codifica(Campione(), Spazio::Rgb) << QSize(37, 21) << punti << colori;
  QTest::newRow("RGB progressivo")
      << Codifica(Campione(), Spazio::Rgb, true) << QSize(37, 21) << punti << colori;
  // Grey levels come back as equal red, green and blue.
  QList<QColor> grigi;
  for (const QColor& c : colori) grigi << QColor(c.green(), c.green(), c.green());
  QTest::newRow("grigi") << Codifica(Campione(), Spazio::Grigi) << QSize(37, 21) << punti << grigi;

  QImage punto(1, 1, QImage::Format_RGB888);
  punto.fill(QColor(250, 200, 10));
  QTest::newRow("un pixel") << Codifica(punto, Spazio::Rgb) << QSize(1, 1) << QList<QPoint>{{0, 0}}
                            << QList<QColor>{QColor(250, 200, 10)};

  // Rows of 9 bytes padded to 12, and many of them: the first and last are checked, so a decoder
  // that stops early or misplaces rows shows up.
  QImage alta(3, 300, QImage::Format_RGB888);
  alta.fill(QColor(10, 120, 240));
  QTest::newRow("stretta e alta") << Codifica(alta, Spazio::Rgb) << QSize(3, 300)
                                  << QList<QPoint>{{1, 0}, {1, 299}}
                                  << QList<QColor>{QColor(10, 120, 240), QColor(10, 120, 240)};

  const QColor grigio(128, 128, 128);
  QTest::newRow("grande, grigio uniforme")
      << CodificaUniforme(3000, 2000) << QSize(3000, 2000) << QList<QPoint>{{0, 0}, {2999, 1999}}
      << QList<QColor>{grigio, grigio};
}

void TestJpeg::valida() {
  QFETCH(QByteArray, jpeg);
  QFETCH(QSize, dimensioni);
  QFETCH(QList<QPoint>, punti);
  QFETCH(QList<QColor>, colori);

  const QImage immagine = DecodificaJpeg(jpeg);
  QVERIFY(!immagine.isNull());
  QCOMPARE(immagine.size(), dimensioni);
  for (qsizetype i = 0; i < punti.size(); ++i) {
    const QColor letto = immagine.pixelColor(punti[i]);
    const QColor atteso = colori[i];
    // JPEG is lossy, so each channel may be off by up to 6: 214 passes for 220, 213 does not.
    const bool vicino = std::abs(letto.red() - atteso.red()) <= 6 &&
                        std::abs(letto.green() - atteso.green()) <= 6 &&
                        std::abs(letto.blue() - atteso.blue()) <= 6;
    QVERIFY2(vicino, qPrintable(QStringLiteral("at (%1,%2): read %3, expected %4")
                                    .arg(punti[i].x())
                                    .arg(punti[i].y())
                                    .arg(letto.name(), atteso.name())));
  }
}

void TestJpeg::danneggiata_data() {
  QTest::addColumn<QByteArray>("jpeg");

  const QByteArray buona = Codifica(Campione(), Spazio::Rgb);
  QVERIFY(!DecodificaJpeg(buona).isNull());  // the damage below is what makes them fail
  const qsizetype dati = InizioDati(buona);
  // Halfway through the compressed data, past every header: with data from 600 in a file of 1000
  // bytes, 800.
  const qsizetype mezzo = (dati + buona.size()) / 2;

  QTest::newRow("vuoto") << QByteArray();
  QTest::newRow("solo SOI") << QByteArray("\xFF\xD8", 2);
  QTest::newRow("non un JPEG") << QByteArray("GIF89a\x01\x00\x01\x00\x00\x00\x00;");
  QTest::newRow("troncato a meta dei dati") << buona.left(mezzo);
  QTest::newRow("troncato dopo l'intestazione") << buona.left(dati);
  QTest::newRow("troncato a meta dell'intestazione") << buona.left(dati / 2);
  QTest::newRow("manca solo EOI") << buona.chopped(2);
  // Two bytes replaced by two, on a copy: the length stays the same, but the scan ends early with
  // data still after it.
  QTest::newRow("EOI in mezzo ai dati")
      << QByteArray(buona).replace(mezzo, 2, QByteArray("\xFF\xD9", 2));
  QTest::newRow("marcatore RST estraneo")
      << QByteArray(buona).replace(mezzo, 2, QByteArray("\xFF\xD3", 2));
  QTest::newRow("dati sostituiti da byte casuali")
      << buona.left(dati) + Casuale(7, buona.size() - dati) + QByteArray("\xFF\xD9", 2);
  QTest::newRow("senza tabelle di quantizzazione") << SenzaSegmenti(buona, 0xDB);
  QTest::newRow("larghezza zero") << ConDimensioni(buona, 0, 21);
  QTest::newRow("altezza zero") << ConDimensioni(buona, 37, 0);
  // 65500 is the largest side libjpeg itself accepts, so the library does not refuse this header:
  // it announces over four thousand million pixels.
  QTest::newRow("intestazione enorme") << ConDimensioni(buona, 65500, 65500);
  // Whole and valid, but more than 64 megapixels: refused before anything is allocated.
  QTest::newRow("oltre 64 megapixel") << CodificaUniforme(8193, 8192);
  QByteArray dodiciBit = buona;
  // The precision byte follows the marker and length; writing to the copy leaves `buona` intact
  // for the rows below.
  dodiciBit[Segmento(buona, 0xC0) + 4] = 12;
  QTest::newRow("precisione a 12 bit") << dodiciBit;
  // An undamaged file: it must be refused for its colour space alone.
  QTest::newRow("CMYK") << Codifica(Campione(), Spazio::Cmyk);
  QTest::newRow("CMYK enorme") << ConDimensioni(Codifica(Campione(), Spazio::Cmyk), 65000, 60000);
  QTest::newRow("byte casuali") << Casuale(1, 4096);
  QTest::newRow("byte casuali dopo SOI") << Casuale(2, 4096, QByteArray("\xFF\xD8\xFF", 3));
  // The frame header claims 65535 bytes, but only one follows its length.
  QTest::newRow("segmento lungo oltre la fine") << QByteArray("\xFF\xD8\xFF\xC0\xFF\xFF\x08", 7);
}

void TestJpeg::danneggiata() {
  QFETCH(QByteArray, jpeg);
  QVERIFY(DecodificaJpeg(jpeg).isNull());
}

// No display is needed: QImage, and QPainter filling rectangles on it, work without a GUI
// application.
QTEST_GUILESS_MAIN(TestJpeg)
#include "tst_jpeg.moc"
