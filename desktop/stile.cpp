#include "desktop/stile.h"

#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QWidget>
#include <cmath>

#include "desktop/immagini.h"

namespace {

// The solid colour that lies under a control: that of the nearest widget, itself included,
// that paints its own background (the window, or a panel that fills its own). None (invalid)
// where it cannot be told.
QColor SfondoSotto(const QWidget* w) {
  for (const QWidget* sotto = w; sotto; sotto = sotto->parentWidget()) {
    if (sotto->testAttribute(Qt::WA_NoSystemBackground) ||
        sotto->testAttribute(Qt::WA_TranslucentBackground))
      return {};
    if (!sotto->autoFillBackground() && !sotto->isWindow()) continue;
    const QBrush& pennello = sotto->palette().brush(sotto->backgroundRole());
    return pennello.style() == Qt::SolidPattern && pennello.color().alpha() == 255
               ? pennello.color()
               : QColor();
  }
  return {};
}

// Where a picture drawn once can stand for the drawing itself, pixel for pixel: a painter
// that only moves by whole pixels, on a device of a whole pixel ratio, drawing plainly.
bool CopiaFedele(const QPainter* p) {
  const QTransform& t = p->worldTransform();
  const qreal rapporto = p->device()->devicePixelRatio();
  return t.type() <= QTransform::TxTranslate && t.dx() == std::floor(t.dx()) &&
         t.dy() == std::floor(t.dy()) && rapporto == std::floor(rapporto) && p->opacity() == 1 &&
         p->compositionMode() == QPainter::CompositionMode_SourceOver;
}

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
  // A radio button's round indicator is five antialiased paths: for thirty buttons, more than
  // half of the main window's first painting. Drawn once per look on its background's colour,
  // then copied: the same pixels, as the background is solid.
  void drawPrimitive(PrimitiveElement elemento, const QStyleOption* opzione, QPainter* p,
                     const QWidget* widget) const override {
    const QColor sfondo =
        elemento == PE_IndicatorRadioButton && widget ? SfondoSotto(widget) : QColor();
    if (!sfondo.isValid() || !CopiaFedele(p)) {
      QProxyStyle::drawPrimitive(elemento, opzione, p, widget);
      return;
    }
    const qreal rapporto = p->device()->devicePixelRatio();
    const QString chiave =
        QString::asprintf("stripolo-radio-%llx-%d-%x-%dx%d@%g-%x",
                          static_cast<unsigned long long>(opzione->palette.cacheKey()),
                          static_cast<int>(opzione->palette.currentColorGroup()),
                          static_cast<unsigned>(opzione->state), opzione->rect.width(),
                          opzione->rect.height(), rapporto, static_cast<unsigned>(sfondo.rgba()));
    QPixmap indicatore;
    if (!QPixmapCache::find(chiave, &indicatore)) {
      indicatore = QPixmap(opzione->rect.size() * rapporto);
      indicatore.setDevicePixelRatio(rapporto);
      indicatore.fill(sfondo);
      QPainter pittore(&indicatore);
      pittore.translate(-opzione->rect.topLeft());
      QProxyStyle::drawPrimitive(elemento, opzione, &pittore, widget);
      pittore.end();
      QPixmapCache::insert(chiave, indicatore);
    }
    p->drawPixmap(opzione->rect.topLeft(), indicatore);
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
