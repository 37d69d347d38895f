#include "ui/stile.h"

#include <QFileInfo>
#include <QProxyStyle>
#include <QStyleFactory>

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
};

}  // namespace

QStyle* CreaStile() {
  return new Stile;
}

QIcon Icona(const QString& file) {
  QIcon icona(file);
  const QFileInfo info(file);
  const QString doppia = info.path() + QLatin1Char('/') + info.completeBaseName() +
                         QStringLiteral("@2x.") + info.suffix();
  // Qt adds it by itself only when the program starts on a dense screen.
  if (QFileInfo::exists(doppia) && icona.availableSizes().size() < 2) icona.addFile(doppia);
  return icona;
}
