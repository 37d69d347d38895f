// Windows: the frame is known as soon as the native window exists; Qt reads it from the
// window's styles (as they will be once shown: a fixed size has no sizing border).
#include <QWidget>
#include <QWindow>

#include "ui/cornice.h"

QSize DimensioneEsterna(QWidget* finestra) {
  finestra->winId();
  const QWindow* w = finestra->windowHandle();
  if (!w) return finestra->frameGeometry().size();
  const QMargins m = w->frameMargins();
  return finestra->size() + QSize(m.left() + m.right(), m.top() + m.bottom());
}
