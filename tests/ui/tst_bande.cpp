// Every band colour stands out from the drawing's body beside it, measured on the drawing
// as the window renders it: a CIEDE2000 difference of at least 10 with every body pixel
// next to the band, in both views, at the normal scale and at twice it.
#include <QGroupBox>
#include <QPainter>

#include "tests/ui/aiuti.h"
#include "tests/ui/differenza_colore.h"

using differenza::DeltaE2000;
using differenza::Lab;

namespace {

// The component drawn alone on a transparent image of the given size in pixels.
QImage DisegnoDelComponente(QSize misura) {
  QImage disegno(misura, QImage::Format_ARGB32_Premultiplied);
  disegno.fill(Qt::transparent);
  {
    QPainter p(&disegno);
    DisegnaComponente(p, QRectF(disegno.rect()));
  }
  return disegno;
}

// The body's colour at a pixel beside a band against every colour of the code: each one
// nearer than 10 goes into `troppoVicini`, and `minima` keeps the smallest difference.
void ConfrontaConICodici(const QColor& pixel, const QString& dove, double& minima,
                         QStringList& troppoVicini) {
  const Lab corpo = differenza::DaRgb(pixel);
  for (const stripolo::Colore& c : stripolo::CodiceColori) {
    const double d = DeltaE2000(corpo, differenza::DaRgb(QColor::fromRgb(c.rgb)));
    minima = std::min(minima, d);
    if (d < 10.0)
      troppoVicini << QStringLiteral("%1 beside %2: %3")
                          .arg(QString::fromUtf8(c.nome), dove)
                          .arg(d, 0, 'f', 1);
  }
}

}  // namespace

class TestBande : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { PreparaApplicazione(); }

  // Published reference pairs (Sharma, Wu and Dalal 2005, table 1).
  void differenzaDiRiferimento_data() {
    QTest::addColumn<double>("L1");
    QTest::addColumn<double>("a1");
    QTest::addColumn<double>("b1");
    QTest::addColumn<double>("L2");
    QTest::addColumn<double>("a2");
    QTest::addColumn<double>("b2");
    QTest::addColumn<double>("attesa");
    QTest::newRow("1") << 50.0 << 2.6772 << -79.7751 << 50.0 << 0.0 << -82.7485 << 2.0425;
    QTest::newRow("7") << 50.0 << 0.0 << 0.0 << 50.0 << -1.0 << 2.0 << 2.3669;
    QTest::newRow("13") << 50.0 << 2.49 << -0.001 << 50.0 << -2.49 << 0.0009 << 7.1792;
    QTest::newRow("17") << 50.0 << 2.5 << 0.0 << 73.0 << 25.0 << -18.0 << 27.1492;
    QTest::newRow("25") << 60.2574 << -34.0099 << 36.2677 << 60.4626 << -34.1751 << 39.4387
                        << 1.2644;
    QTest::newRow("34") << 2.0776 << 0.0795 << -1.135 << 0.9033 << -0.0636 << -0.5514 << 0.9082;
  }
  void differenzaDiRiferimento() {
    QFETCH(double, L1);
    QFETCH(double, a1);
    QFETCH(double, b1);
    QFETCH(double, L2);
    QFETCH(double, a2);
    QFETCH(double, b2);
    QFETCH(double, attesa);
    QCOMPARE(std::round(DeltaE2000({L1, a1, b1}, {L2, a2, b2}) * 1e4) / 1e4, attesa);
    QCOMPARE(std::round(DeltaE2000({L2, a2, b2}, {L1, a1, b1}) * 1e4) / 1e4, attesa);
  }

  // The drawing as it was when it came from an SVG file, rendered by Qt Svg at both strips'
  // sizes, normal and double: only antialiased edges may differ, and only a little.
  void disegnoComeIlRiferimento_data() {
    QTest::addColumn<QSize>("misura");
    for (const QSize m : {QSize(353, 73), QSize(361, 73), QSize(706, 146), QSize(722, 146)})
      QTest::newRow(qPrintable(QStringLiteral("%1x%2").arg(m.width()).arg(m.height()))) << m;
  }
  void disegnoComeIlRiferimento() {
    QFETCH(QSize, misura);
    const QImage riferimento = QImage(QStringLiteral(RIFERIMENTI "/componente-%1x%2.png")
                                          .arg(misura.width())
                                          .arg(misura.height()))
                                   .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(riferimento.size(), misura);
    const QImage disegno = DisegnoDelComponente(misura).convertToFormat(QImage::Format_ARGB32);
    int massima = 0;
    int diversi = 0;  // pixels off by more than 8 in any channel
    for (int y = 0; y < misura.height(); ++y)
      for (int x = 0; x < misura.width(); ++x) {
        const QRgb a = disegno.pixel(x, y);
        const QRgb b = riferimento.pixel(x, y);
        const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
        massima = std::max(massima, d);
        if (d > 8) ++diversi;
      }
    qInfo("largest difference %d, %d pixels off by more than 8", massima, diversi);
    QVERIFY2(diversi * 200 <= misura.width() * misura.height(), "more than 0.5 % of pixels");
  }

  void ogniBandaSiVedeSulCorpo_data() {
    QTest::addColumn<QString>("striscia");
    QTest::addColumn<bool>("vistaTest");
    QTest::newRow("componente") << "GroupBox7" << false;
    QTest::newRow("test") << "GroupBox15" << true;
  }
  void ogniBandaSiVedeSulCorpo() {
    QFETCH(QString, striscia);
    QFETCH(bool, vistaTest);
    TForm1 form;
    if (vistaTest) form.Test1->trigger();
    auto* gruppo = Trova<QGroupBox>(&form, striscia);
    const QImage immagine = gruppo->grab().toImage();
    const int r = qRound(immagine.devicePixelRatio());  // 2 on a screen of twice the density
    // The drawing alone, to tell its body from the box behind it.
    const QRect dove =
        Trova(gruppo, vistaTest ? QStringLiteral("Image4") : QStringLiteral("Image1"))->geometry();
    const QImage disegno = DisegnoDelComponente(dove.size() * r);
    QStringList troppoVicini;
    double minima = 1000.0;
    for (TShape* banda : vistaTest ? form.BandeTest : form.Bande) {
      const QRect b(banda->geometry().topLeft() * r, banda->size() * r);  // in pixels
      // The columns of the drawing just left and right of the band, along its height.
      for (int x : {b.left() - 1, b.right() + 1})
        for (int y = b.top(); y <= b.bottom(); ++y) {
          QVERIFY2(qAlpha(disegno.pixel(x - dove.x() * r, y - dove.y() * r)) == 255,
                   qPrintable(QStringLiteral("no body beside %1").arg(banda->objectName())));
          ConfrontaConICodici(immagine.pixelColor(x, y),
                              QStringLiteral("%1 at %2,%3").arg(banda->objectName()).arg(x).arg(y),
                              minima, troppoVicini);
        }
    }
    qInfo("smallest difference: %.1f (%dx)", minima, r);
    troppoVicini.removeDuplicates();
    QVERIFY2(troppoVicini.isEmpty(), qPrintable(troppoVicini.mid(0, 20).join(QLatin1Char('\n'))));
  }
};

QTEST_MAIN(TestBande)
#include "tst_bande.moc"
