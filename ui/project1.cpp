// Start-up: the application, then the main window, then the about box (hidden, its timer
// running); showing the main window runs the splash first. The windows are destroyed in
// the reverse order of their creation.
#include <QApplication>
#include <memory>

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

  Form1->show();
  const int esito = QApplication::exec();
  Form2 = nullptr;
  form2.reset();
  Form1 = nullptr;
  return esito;
}
