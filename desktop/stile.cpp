#include "desktop/stile.h"

#include <QProxyStyle>
#include <QStyleFactory>

#include "desktop/immagini.h"

namespace {

// The classic style with the compact radio buttons the windows are laid out for: the
// longest multiplier captions fill their buttons to the pixel.
class Stile : public QProxyStyle {
 public:
  Stile() : QProxyStyle(QStyleFactory::create(QStringLiteral("Windows"))) {}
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
  // reads it by file name, which loads all the image-format plugins (see desktop/immagini.cpp).
  // The same pictures of Qt's, read by its own PNG reader.
  QIcon standardIcon(StandardPixmap icona, const QStyleOption* opzione,
                     const QWidget* widget) const override {
    if (icona != SP_ToolBarHorizontalExtensionButton)
      return QProxyStyle::standardIcon(icona, opzione, widget);
    QIcon estensione;
    for (int lato : {8, 16, 32})
      estensione.addPixmap(ImmagineIncorporata(
          QStringLiteral(":/qt-project.org/styles/commonstyle/images/toolbar-ext-h-%1.png")
              .arg(lato)));
    return estensione;
  }
};

}  // namespace

QStyle* CreaStile() {
  return new Stile;
}
