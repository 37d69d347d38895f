/*
 * Turns the core's strings and colours into Qt's and looks colours up in CodiceColori.
 * SeparatorePerCore and TestoUi work as a pair and need the same locale: one picks the separator
 * byte, the other restores the locale's own.
 */
#include "ui/testi.h"

#include <QLabel>
#include <QLocale>

namespace {
constexpr char kSegnaposto = '\x1F';

QString SeparatoreDi(const QLocale& locale) {
  return locale.decimalPoint();
}
}  // namespace

char SeparatorePerCore(const QLocale& locale) {
  const QString s = SeparatoreDi(locale);
  // Printable ASCII except the space: ',' (44) passes as it is, while a no-break space (160)
  // becomes kSegnaposto.
  if (s.size() == 1 && s[0].unicode() > 32 && s[0].unicode() < 127) return s[0].toLatin1();
  return kSegnaposto;
}

QString TestoUi(const std::string& testo, const QLocale& locale) {
  QString t = QString::fromLatin1(testo.data(), static_cast<qsizetype>(testo.size()));
  if (SeparatorePerCore(locale) == kSegnaposto) t.replace(QChar(kSegnaposto), SeparatoreDi(locale));
  return t;
}

void ScriviEtichetta(QLabel* etichetta, const QString& testo) {
  etichetta->setText(testo);
  etichetta->adjustSize();
}

void ScriviValore(QLabel* valore, QLabel* ohm, const QString& testo) {
  ScriviEtichetta(valore, testo);
  // ScriviEtichetta has already resized the label: with x 10 and width 40, the ohm sign goes to
  // 50.
  ohm->move(valore->x() + valore->width(), ohm->y());
  valore->setAccessibleName(testo.trimmed() + QStringLiteral(" ohm"));
}

QColor ColoreUi(stripolo::Rgb rgb) {
  return QColor::fromRgb(static_cast<QRgb>(rgb));
}

const stripolo::Colore& ColoreDaRgb(stripolo::Rgb rgb) {
  for (const auto& c : stripolo::CodiceColori)
    if (c.rgb == rgb) return c;
  return stripolo::CodiceColori.front();  // the core paints only colours of its table
}

const stripolo::Colore& ColoreCon(int stripolo::Colore::*significato, int valore) {
  for (const auto& c : stripolo::CodiceColori)
    if (c.*significato == valore) return c;
  return stripolo::CodiceColori.front();  // the tables name every code in use
}

QString NomeColore(stripolo::Rgb rgb) {
  return QString::fromUtf8(ColoreDaRgb(rgb).nome);
}
