// Draws the help's resistor picture from the component view itself, as the program shows it
// at start (brown, black, red, gold: 1 kΩ ±5 %): the drawing and the four bands over it, on
// a transparent ground. Run by the build, offscreen, so that the picture cannot drift from
// the program's drawing.
//   resistore [Qt options] <output.png>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>

#include "ui/applicazione.h"
#include "ui/forme.h"
#include "ui/unit1.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);  // takes Qt's own options ("-platform offscreen") away
  if (argc != 2) {
    std::fprintf(stderr, "usage: resistore [Qt options] <output.png>\n");
    return 2;
  }
  ImpostaApplicazione();
  TForm1 form;
  form.ensurePolished();
  // The component view's drawing; the bands are its siblings painted over it.
  auto* disegno = form.findChild<QWidget*>(QStringLiteral("Image1"));
  if (!disegno || !disegno->parentWidget()) {
    std::fprintf(stderr, "resistore: no component drawing Image1 in the main window\n");
    return 1;
  }
  const QRect dove = disegno->geometry();
  QImage figura(dove.size(), QImage::Format_ARGB32_Premultiplied);
  figura.fill(Qt::transparent);
  for (QObject* o : disegno->parentWidget()->children()) {  // in the order they are painted
    auto* w = qobject_cast<QWidget*>(o);
    if (!w || w->isHidden() || !w->geometry().intersects(dove)) continue;
    if (w != disegno && !dynamic_cast<TShape*>(w)) continue;
    w->render(&figura, w->geometry().topLeft() - dove.topLeft(), QRegion(), QWidget::DrawChildren);
  }
  if (!figura.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
    std::fprintf(stderr, "resistore: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
