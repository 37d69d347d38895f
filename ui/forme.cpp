#include "ui/forme.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <cstddef>

#include "desktop/annunci.h"

TShape::TShape(QWidget* genitore) : QWidget(genitore) {}

void TShape::ImpostaColore(QColor colore, const QString& nome) {
  colore_ = colore;
  setToolTip(nome);
  setAccessibleName(Parlato(nome));
  update();
}

void TShape::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), colore_);
}

void TImage::mouseReleaseEvent(QMouseEvent* evento) {
  QLabel::mouseReleaseEvent(evento);
  if (rect().contains(evento->position().toPoint())) emit clicked();
}

namespace {

struct Sosta {
  qreal dove;
  QRgb colore;
};

// Shading from top to bottom of each part, so that it looks round. The blue stays mid-dark
// even in its highlight, so that white, silver, gold and grey bands stand out from it as
// clearly as the dark ones.
constexpr Sosta kFilo[] = {{0, 0x5e5e5e}, {0.40, 0xe6e6e6}, {0.60, 0xbdbdbd}, {1, 0x4a4a4a}};
constexpr Sosta kCapo[] = {{0, 0x1d4a72},    {0.12, 0x3a7ab0}, {0.38, 0x86bce4},
                           {0.50, 0x78b0dc}, {0.80, 0x4280b8}, {1, 0x1b4670}};
constexpr Sosta kCorpo[] = {{0, 0x234f7a},    {0.15, 0x3f7fb4}, {0.40, 0x80b6e0},
                            {0.52, 0x72aad8}, {0.82, 0x4684bb}, {1, 0x214b75}};

template <std::size_t N>
QBrush Sfumatura(const QRectF& parte, const Sosta (&soste)[N]) {
  QLinearGradient g(parte.topLeft(), parte.bottomLeft());
  for (const Sosta& s : soste) g.setColorAt(s.dove, QColor::fromRgb(s.colore));
  return g;
}

}  // namespace

void DisegnaComponente(QPainter& p, const QRectF& dove) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.translate(dove.topLeft());
  p.scale(dove.width() / 592.0, dove.height() / 146.0);
  for (const QRectF filo : {QRectF(0, 68, 110, 10), QRectF(482, 68, 110, 10)})
    p.fillRect(filo, Sfumatura(filo, kFilo));
  const QRectF corpo(165, 18, 262, 110);  // its top and bottom edges at 18 and 128
  p.fillRect(corpo, Sfumatura(corpo, kCorpo));
  for (const QRectF capo : {QRectF(100, 0, 75, 146), QRectF(417, 0, 75, 146)}) {
    p.setBrush(Sfumatura(capo, kCapo));
    p.drawRoundedRect(capo, 16, 16);
  }
  // A soft line where each cap meets the middle part.
  for (const QRectF linea : {QRectF(175, 18, 3, 110), QRectF(414, 18, 3, 110)})
    p.fillRect(linea, QColor(0x1f, 0x4f, 0x75, 64));
  p.restore();
}

TDisegno::TDisegno(QWidget* genitore) : QWidget(genitore) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TDisegno::paintEvent(QPaintEvent*) {
  QPainter p(this);
  DisegnaComponente(p, QRectF(rect()));
}
