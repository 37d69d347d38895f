// The program's start-up, for timing: the program's own Esegui, with two differences only.
// The splash closes at once, from a zero-timer that runs inside its modal loop, and the run
// ends as soon as the main window is on the screen, its texts computed.
#include <QTimer>
#include <memory>

#include "esposta.h"
#include "ui/applicazione.h"
#include "ui/unit1.h"
#include "ui/unit2.h"

int main(int argc, char* argv[]) {
  std::unique_ptr<EsciQuandoEsposta> uscita;
  return Esegui(argc, argv, [&uscita] {
    // There is no event loop before the splash's own: the timer fires inside it.
    QTimer::singleShot(0, Form2, &TForm2::Timer1Timer);
    uscita = std::make_unique<EsciQuandoEsposta>(Form1);
  });
}
