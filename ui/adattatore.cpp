/*
 * Converts text and colours between Qt and the core; SeparatorePerCore and TestoUi must get the
 * same locale, or a substituted separator stays in the text.
 */
#include "ui/adattatore.h"

#include <QByteArray>
#include <QLocale>

namespace {
constexpr char kSegnaposto = '\x1F';

QString SeparatoreDi(const QLocale& locale) {
  return locale.decimalPoint();
}
}  // namespace

char SeparatorePerCore(const QLocale& locale) {
  const QString s = SeparatoreDi(locale);
  // A comma (44) passes; the Arabic separator U+066B (1643) is out of range and yields
  // kSegnaposto.
  if (s.size() == 1 && s[0].unicode() > 32 && s[0].unicode() < 127) return s[0].toLatin1();
  return kSegnaposto;
}

QString TestoUi(const std::string& testo, const QLocale& locale) {
  QString t = QString::fromLatin1(testo.data(), static_cast<qsizetype>(testo.size()));
  if (SeparatorePerCore(locale) == kSegnaposto) t.replace(QChar(kSegnaposto), SeparatoreDi(locale));
  return t;
}

std::string TestoCore(const QString& testo) {
  const QByteArray latino = testo.toLatin1();
  // The explicit length keeps embedded null characters.
  return std::string(latino.constData(), static_cast<std::size_t>(latino.size()));
}

QString TestoTabella(const char* testo) {
  return QString::fromUtf8(testo);
}

QColor ColoreUi(stripolo::Rgb rgb) {
  // fromRgb ignores the alpha bits, so the colour is opaque.
  return QColor::fromRgb(static_cast<QRgb>(rgb));
}

QString NomeColore(stripolo::Rgb rgb) {
  const stripolo::Colore* voce = stripolo::VoceDaRgb(rgb);
  return voce ? TestoTabella(voce->nome) : QString();
}
