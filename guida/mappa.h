// The contents and the index of a help file: its sitemaps (.hhc, .hhk) read into trees.
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// One entry of a contents or index sitemap: its name, the page it links to (a path inside
// the file, maybe with an anchor; empty for a heading) and the entries below it.
struct VoceMappa {
  QString nome;
  QString pagina;
  QList<VoceMappa> figli;
};

// Reads a sitemap (.hhc, .hhk): HTML-like text of nested <UL> lists of <OBJECT
// type="text/sitemap"> items with <param name=... value=...>. Tolerant: unknown tags,
// unclosed lists, missing quotes and stray bytes are skipped; it never fails, and takes
// time proportional to the text. Nesting deeper than kMassimaProfondita stays at that level.
inline constexpr int kMassimaProfondita = 64;
QList<VoceMappa> LeggiMappa(const QByteArray& testo);
