// The program's start-up, for timing: the program's own Esegui, which creates the main
// window and then the about box, and shows the about box as a splash when the main window
// is shown. The splash closes as soon as its first frame is painted (instead of after 4 s),
// and the run ends as soon as the main window's first frame is painted, its texts computed.
#include <QTimer>
#include <memory>

#include "fotogramma.h"
#include "ui/applicazione.h"
#include "ui/unit1.h"
#include "ui/unit2.h"

int main(int argc, char* argv[]) {
  std::unique_ptr<PrimoFotogramma> splash, finestra;
  return Esegui(argc, argv, [&] {
    splash = std::make_unique<PrimoFotogramma>(Form2, "splash", [] {
      QTimer::singleShot(0, Form2, &TForm2::Timer1Timer);  // runs in the splash's own loop
    });
    finestra = std::make_unique<PrimoFotogramma>(Form1, "finestra", [] {
      QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    });
  });
}
