// Start-up: the application, then the main window, then the about box (hidden, its timer
// running); showing the main window runs the splash first. The windows are destroyed in
// the reverse order of their creation.
#include <QApplication>
#include <QIcon>
#include <QStyleFactory>
#include <memory>

#include "ui/unit1.h"
#include "ui/unit2.h"

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  // The title names the program on the taskbar and captions its error boxes. It is not
  // the display name, which some desktops would append to every window title.
  QApplication::setApplicationName(QStringLiteral("Stripolini"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icona.png")));
  // One look everywhere: the windows are laid out to the pixel.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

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
