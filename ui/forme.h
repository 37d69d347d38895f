// The small widgets of the main window: the coloured rectangles, the clickable icon and
// the component drawing.
#pragma once

#include <QColor>
#include <QLabel>
#include <QString>
#include <QWidget>

class QSvgRenderer;

// A filled rectangle without outline. Its colour's name (and, where it may be told,
// its meaning) is its tooltip and its accessible name, so that a user who cannot tell
// the colours apart can still read the band.
class TShape : public QWidget {
  // Q_OBJECT lets findChild look it up by its class.
  Q_OBJECT

 public:
  explicit TShape(QWidget* parent);
  QColor Colore() const { return colore_; }
  void ImpostaColore(QColor colore, const QString& nome);
  void CopiaDa(const TShape& altra) { ImpostaColore(altra.colore_, altra.toolTip()); }

 protected:
  void paintEvent(QPaintEvent* event) override;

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
  void mouseReleaseEvent(QMouseEvent* event) override;
};

// The component drawing, stretched to the box like the bands painted over it.
class TDisegno : public QWidget {
 public:
  TDisegno(QSvgRenderer* disegno, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QSvgRenderer* disegno_;
};
