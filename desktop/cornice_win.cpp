// Windows: the frame is known as soon as the native window exists; Qt reads it from the
// window's styles (as they will be once shown: a fixed size has no sizing border).
#include <QWidget>
#include <QWindow>

#include "desktop/cornice_bordi.h"

QMargins BordiDellaFinestra(QWidget* finestra) {
  finestra->winId();
  const QWindow* w = finestra->windowHandle();
  return w ? w->frameMargins() : QMargins();
}
