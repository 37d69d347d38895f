// QPixmap(file) and QIcon(file) let QImageReader guess the format, and to guess it loads
// every image-format plugin installed (GIF, ICO, JPEG, SVG: about 5 ms under X at start)
// although Qt reads PNG and XPM itself. Told the format and forbidden to guess, the reader
// goes straight to Qt's own handler and loads no plugin.
#include "desktop/immagini.h"

#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

QPixmap ImmagineIncorporata(const QString& risorsa) {
  QFile file(risorsa);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QImageReader lettore(&file, QFileInfo(risorsa).suffix().toLatin1());
  lettore.setAutoDetectImageFormat(false);
  return QPixmap::fromImage(lettore.read());
}

QIcon Icona(const QString& risorsa) {
  QIcon icona(ImmagineIncorporata(risorsa));
  const QFileInfo info(risorsa);
  QPixmap doppia = ImmagineIncorporata(info.path() + QLatin1Char('/') + info.completeBaseName() +
                                       QStringLiteral("@2x.") + info.suffix());
  if (!doppia.isNull()) {
    doppia.setDevicePixelRatio(2);
    icona.addPixmap(doppia);
  }
  return icona;
}

QIcon IconaProgramma() {
  // Read once: the window icon and both views' corners show it.
  static const QIcon icona = Icona(QStringLiteral(":/icona.png"));
  return icona;
}
