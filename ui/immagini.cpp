// QPixmap(file) and QIcon(file) let QImageReader guess the format, and to guess it loads
// every image-format plugin installed (GIF, ICO, JPEG, SVG: about 5 ms under X at start)
// although Qt reads PNG and XPM itself. Told the format and forbidden to guess, the reader
// goes straight to Qt's own handler and loads no plugin.
#include "ui/immagini.h"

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

QIcon IconaProgramma() {
  QIcon icona;
  for (const char* risorsa : {":/icona.png"}) {
    icona.addPixmap(ImmagineIncorporata(QString::fromLatin1(risorsa)));
  }
  return icona;
}
