#include "ui/applicazione.h"

#include <qdrawutil.h>
#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>
#include <memory>

#include "ui/immagini.h"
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
  // Every menu bar asks for the icon of its overflow button as it is built; the base style
  // reads it by file name, which loads all the image-format plugins (see ui/immagini.cpp).
  // The same pictures of Qt's, read by its own PNG reader.
  QIcon standardIcon(StandardPixmap icona, const QStyleOption* opzione,
                     const QWidget* widget) const override {
    if (icona != SP_ToolBarHorizontalExtensionButton) {
      return QProxyStyle::standardIcon(icona, opzione, widget);
    }
    QIcon estensione;
    for (int lato : {8, 16, 32}) {
      estensione.addPixmap(ImmagineIncorporata(
          QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png")
              .arg(lato)));
    }
    return estensione;
  }
  // Fusion's group box frame is a picture, loaded by file name at the first paint, with the
  // same cost. Drawn here as Fusion draws it, from the same picture.
  void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opzione, QPainter* pittore,
                     const QWidget* widget) const override {
    if (elemento != PE_FrameGroupBox) {
      QProxyStyle::drawPrimitive(elemento, opzione, pittore, widget);
      return;
    }
    if (cornice_.isNull()) {
      cornice_ = ImmagineIncorporata(
          QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png"));
    }
    constexpr int kMargineSuperiore = 3;
    const auto* gruppo = qobject_cast<const QGroupBox*>(widget);
    const int margine =
        gruppo && !gruppo->isCheckable() && gruppo->title().isEmpty()
            ? kMargineSuperiore
            : std::max(baseStyle()->pixelMetric(PM_ExclusiveIndicatorHeight, opzione, widget),
                       opzione->fontMetrics.height()) +
                  kMargineSuperiore;
    qDrawBorderPixmap(pittore, opzione->rect.adjusted(0, margine, 0, 0), QMargins(6, 6, 6, 6),
                      cornice_);
  }

 private:
  mutable QPixmap cornice_;  // read at the first group box painted
};

}  // namespace

void ImpostaApplicazione() {
  // The title names the program on the taskbar and captions its error boxes. It is not
  // the display name, which some desktops would append to every window title.
  QApplication::setApplicationName(QStringLiteral("Stripolini"));
  QApplication::setWindowIcon(IconaProgramma());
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
