#include "ui/applicazione.h"

#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

void ImpostaApplicazione() {
  // The title names the program on the taskbar and captions its error boxes. It is not
  // the display name, which some desktops would append to every window title.
  QApplication::setApplicationName(QStringLiteral("Stripolini"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icona.png")));
  // One look everywhere: the windows are laid out to the pixel.
  QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}
