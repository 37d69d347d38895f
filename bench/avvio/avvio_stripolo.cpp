// The program's start-up, for timing: the same steps as the program's main, with two
// differences only. The splash closes at once, from a zero-timer that runs inside its modal
// loop, and the run ends as soon as the main window is on the screen, its texts computed.
#include <QApplication>
#include <QTimer>
#include <memory>

#include "esposta.h"
#include "ui/applicazione.h"
#include "ui/unit1.h"
#include "ui/unit2.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  ImpostaApplicazione();

  auto form1 = std::make_unique<TForm1>();
  Form1 = form1.get();
  auto form2 = std::make_unique<TForm2>();
  Form2 = form2.get();

  // There is no event loop before the splash's own: the timer fires inside it.
  QTimer::singleShot(0, Form2, &TForm2::Timer1Timer);
  const EsciQuandoEsposta uscita(Form1);
  Form1->show();
  const int esito = QApplication::exec();
  Form2 = nullptr;
  form2.reset();
  Form1 = nullptr;
  return esito;
}
