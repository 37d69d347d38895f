// A second yardstick: the bare window with one line of text. What it costs more than the
// bare window is what any window that shows text pays for the font system (the font files
// enumerated, one font loaded, one text shaped and drawn).
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "esposta.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget finestra;
  finestra.resize(520, 386);
  const QLabel testo(QStringLiteral("Stripolo"), &finestra);
  const EsciQuandoEsposta uscita(&finestra);
  finestra.show();
  return QApplication::exec();
}
