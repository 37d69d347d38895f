#include "ui/applicazione.h"

#include <QApplication>
#include <QIcon>
#include <QProxyStyle>
#include <QStyleFactory>
#include <memory>

#include "ui/unit1.h"
#include "ui/unit2.h"

namespace {

// Fusion, with the compact radio buttons the windows are laid out for: the longest
// multiplier captions fill their buttons to the pixel.
class Stile : public QProxyStyle {
 public:
  Stile() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
  int pixelMetric(PixelMetric metrica, const QStyleOption* opzione,
                  const QWidget* widget) const override {
    switch (metrica) {
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
        return 13;
      case PM_RadioButtonLabelSpacing:
        return 4;
      default:
        return QProxyStyle::pixelMetric(metrica, opzione, widget);
    }
  }
  // Alt alone reaches the menu bar, so every menu is at hand from the keyboard.
  int styleHint(StyleHint suggerimento, const QStyleOption* opzione, const QWidget* widget,
                QStyleHintReturn* ritorno) const override {
    if (suggerimento == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(suggerimento, opzione, widget, ritorno);
  }
};

}  // namespace

void ImpostaApplicazione() {
  // The title names the program on the taskbar and captions its error boxes. It is not
  // the display name, which some desktops would append to every window title.
  QApplication::setApplicationName(QStringLiteral("Stripolini"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icona.png")));
  // One look everywhere: the windows are laid out to the pixel.
  QApplication::setStyle(new Stile);
}

int Esegui(int argc, char* argv[], const std::function<void()>& primaDiMostrare) {
  QApplication app(argc, argv);
  ImpostaApplicazione();

  auto form1 = std::make_unique<TForm1>();
  Form1 = form1.get();
  auto form2 = std::make_unique<TForm2>();
  Form2 = form2.get();

  if (primaDiMostrare) primaDiMostrare();
  Form1->show();
  const int esito = QApplication::exec();
  Form2 = nullptr;
  form2.reset();
  Form1 = nullptr;
  return esito;
}
