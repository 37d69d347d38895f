// The yardstick for the program's start-up: a bare Qt Widgets window of the main window's
// size that does nothing, ended as soon as it is on the screen.
#include <QApplication>
#include <QWidget>

#include "esposta.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  QWidget finestra;
  finestra.resize(520, 386);
  const EsciQuandoEsposta uscita(&finestra);
  finestra.show();
  return QApplication::exec();
}
