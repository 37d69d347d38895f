// How the random run compares what the windows show with what its model expects, and how
// a failure tells the difference.
#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QTest>

#include "core/core.h"
#include "tests/ui/aiuti.h"

// Values as a failure message shows them; texts quoted, long ones cut.
inline QString Mostra(const QString& s) {
  // Sizes count UTF-16 units: a text of 60 is shown whole, one of 61 as its first 40 and the
  // total. The quotes make an empty text visible.
  if (s.size() <= 60) return QLatin1Char('"') + s + QLatin1Char('"');
  return QStringLiteral("\"%1...\" (%2 characters)").arg(s.left(40)).arg(s.size());
}
inline QString Mostra(const QStringList& l) {
  return QLatin1Char('[') + l.join(QStringLiteral("; ")) + QLatin1Char(']');
}
inline QString Mostra(int n) {
  return QString::number(n);
}
// Without this overload a bool would promote to int and show as 1 or 0.
inline QString Mostra(bool b) {
  return b ? QStringLiteral("true") : QStringLiteral("false");
}
// name() gives #rrggbb, so the alpha is not shown.
inline QString Mostra(QColor c) {
  return c.name();
}
inline QString Mostra(QPoint p) {
  return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}
inline QString Mostra(const stripolo::Selezione& s) {
  return QStringLiteral("{%1, %2, %3 [%4], %5 [%6]}")
      .arg(s.PrimaCifra)
      .arg(s.SecondaCifra)
      .arg(double{s.Moltiplicatore})
      .arg(Bit(s.Moltiplicatore), 8, 16, QLatin1Char('0'))
      .arg(double{s.Tolleranza})
      .arg(Bit(s.Tolleranza), 8, 16, QLatin1Char('0'));
}
inline QString Mostra(const stripolo::Soluzione& s) {
  return QStringLiteral("{%1, %2, %3, %4}")
      .arg(s.PrimaCifra)
      .arg(s.SecondaCifra)
      .arg(s.IndiceMoltiplicatore)
      .arg(s.IndiceTolleranza);
}

// Both sides must have the same type, so callers pass QString() or QStringList() for an empty
// value. For the two core structs the plain overloads below win over this template.
template <typename T>
bool Stesso(const T& a, const T& b) {
  return a == b;
}
// The binary32 fields bit for bit.
inline bool Stesso(const stripolo::Selezione& a, const stripolo::Selezione& b) {
  // Unlike ==, comparing the patterns tells 0.0 from -0.0 and accepts a NaN against the same NaN.
  return a.PrimaCifra == b.PrimaCifra && a.SecondaCifra == b.SecondaCifra &&
         Bit(a.Moltiplicatore) == Bit(b.Moltiplicatore) && Bit(a.Tolleranza) == Bit(b.Tolleranza);
}
inline bool Stesso(const stripolo::Soluzione& a, const stripolo::Soluzione& b) {
  return a.PrimaCifra == b.PrimaCifra && a.SecondaCifra == b.SecondaCifra &&
         a.IndiceMoltiplicatore == b.IndiceMoltiplicatore &&
         a.IndiceTolleranza == b.IndiceTolleranza;
}

// A failed check names the seed, the step and the action (Contesto of the run), and stops
// the run.
#define CONTROLLA(condizione, cosa)                                  \
  do {                                                               \
    if (!(condizione)) QFAIL(qPrintable(Contesto(cosa, QString()))); \
  } while (0)
// Each value is evaluated once and the references keep temporaries alive for the message, which is
// built only on a mismatch. QFAIL returns from the enclosing function alone, so this belongs in
// void functions and their callers test currentTestFailed() before going on. The do/while lets it
// stand as one statement in an unbraced if/else.
#define CONFRONTA(ottenuto, atteso, cosa)                                                      \
  do {                                                                                         \
    const auto& o_ = (ottenuto);                                                               \
    const auto& a_ = (atteso);                                                                 \
    if (!Stesso(o_, a_))                                                                       \
      QFAIL(qPrintable(Contesto(                                                               \
          cosa,                                                                                \
          QStringLiteral("\n   got:      %1\n   expected: %2").arg(Mostra(o_), Mostra(a_))))); \
  } while (0)
