// The small widgets of the main window: the coloured rectangles, the clickable icon and
// the component drawing.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>

class QPainter;
class QRectF;

// A filled rectangle without outline. Its colour's name (and, where it may be told,
// its meaning) is its tooltip and its accessible name, so that a user who cannot tell
// the colours apart can still read the band.
class TShape : public QWidget {
  // Q_OBJECT lets findChild look it up by its class.
  Q_OBJECT

 public:
  explicit TShape(QWidget* genitore);
  QColor Colore() const { return colore_; }
  void ImpostaColore(QColor colore, const QString& nome);
  void CopiaDa(const TShape& altra) { ImpostaColore(altra.colore_, altra.toolTip()); }

 protected:
  void paintEvent(QPaintEvent* evento) override;

 private:
  QColor colore_ = Qt::white;
};

// A picture that reports a click (the program icon in both views' corner).
class TImage : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;

 signals:
  void clicked();

 protected:
  void mouseReleaseEvent(QMouseEvent* evento) override;
};

// The component drawing (wire leads, end caps, the narrower middle part), laid out on a
// 592 x 146 grid and stretched into `dove` like the bands painted over it.
void DisegnaComponente(QPainter& p, const QRectF& dove);

// The component drawing filling its box.
class TDisegno : public QWidget {
 public:
  explicit TDisegno(QWidget* genitore);

 protected:
  void paintEvent(QPaintEvent* evento) override;
};
