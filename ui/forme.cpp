#include "ui/forme.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>

#include "ui/annunci.h"

TShape::TShape(QWidget* parent) : QWidget(parent) {}

void TShape::ImpostaColore(QColor colore, const QString& nome) {
  colore_ = colore;
  setToolTip(nome);
  setAccessibleName(Parlato(nome));
  update();
}

void TShape::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), colore_);
}

void TImage::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  if (rect().contains(event->position().toPoint())) emit clicked();
}

TDisegno::TDisegno(QSvgRenderer* disegno, QWidget* parent) : QWidget(parent), disegno_(disegno) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TDisegno::paintEvent(QPaintEvent*) {
  QPainter p(this);
  disegno_->render(&p, QRectF(rect()));  // stretched: the bands are placed for this box
}
