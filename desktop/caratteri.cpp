#include "desktop/caratteri.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>
#include <initializer_list>

namespace {

// The first family of the list that is installed: naming families the system lacks
// would make Qt work out a fallback for every font it builds. Listing the installed
// families once also makes every later lookup cheap. When none of them is there, the
// family that fontconfig gives for "sans-serif", named as such: an empty family name would
// leave Qt to pick a face by the style hint alone, which can be a serif or a face with no
// glyphs at all.
QString Famiglia(std::initializer_list<const char*> preferite) {
  const QStringList presenti = QFontDatabase::families();
  for (const char* famiglia : preferite)
    if (presenti.contains(QLatin1String(famiglia))) return QString::fromLatin1(famiglia);
  return QFontInfo(QFont(QStringLiteral("sans-serif"))).family();
}

QFont Font(const QString& famiglia, int pixel) {
  QFont f(famiglia);
  f.setStyleHint(QFont::SansSerif);
  f.setPixelSize(pixel);
  return f;
}

}  // namespace

QFont Carattere(int pixel, bool grassetto) {
  static const QString famiglia = Famiglia(
      {"MS Sans Serif", "Microsoft Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"});
  QFont f = Font(famiglia, pixel);
  f.setBold(grassetto);
  return f;
}

QFont CarattereTitolo(int pixel) {
  static const QString famiglia = Famiglia({"Liberation Sans", "Arial", "DejaVu Sans"});
  return Font(famiglia, pixel);
}
