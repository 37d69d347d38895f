// The yardsticks for the program's start-up: a bare Qt Widgets window of the main window's
// size, ended as soon as its first frame is painted.
//   --testo      the window shows one label: what any window that shows text pays for the
//                font system (the font files enumerated, one font loaded, one text drawn)
//   --caratteri  the font system is touched after the first frame, before exit: a window
//                that never draws text otherwise reads the font configuration at exit, in
//                ~QFontconfigDatabase, where a whole-process figure would hide it
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLabel>
#include <QTimer>
#include <QWidget>
#include <cstring>
#include <memory>

#include "fotogramma.h"

int main(int argc, char* argv[]) {
  bool testo = false, caratteri = false;
  for (int i = 1; i < argc; ++i) {
    testo = testo || std::strcmp(argv[i], "--testo") == 0;
    caratteri = caratteri || std::strcmp(argv[i], "--caratteri") == 0;
  }
  QApplication app(argc, argv);
  QWidget finestra;
  finestra.resize(520, 386);
  std::unique_ptr<QLabel> etichetta;
  if (testo) etichetta = std::make_unique<QLabel>(QStringLiteral("Stripolo"), &finestra);
  const PrimoFotogramma primo(&finestra, "fotogramma", [caratteri] {
    if (caratteri) {
      static_cast<void>(QFontDatabase::families());
      static_cast<void>(QFontMetrics(QApplication::font()).horizontalAdvance(u'S'));
    }
    QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
  });
  finestra.show();
  return QApplication::exec();
}
