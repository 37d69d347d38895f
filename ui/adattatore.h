// The one place where the core's texts and colours become the widgets' own, and the
// widgets' texts the core's.
#pragma once

#include <QColor>
#include <QString>
#include <string>

#include "core/core.h"

class QLocale;

// The separator the core is asked to print for a locale. A separator that is not one
// ASCII character travels through the core as a stand-in and is put back by TestoUi.
char SeparatorePerCore(const QLocale& locale);
QString TestoUi(const std::string& testo, const QLocale& locale);
// A text typed by the user, for the core: one byte per character, Latin-1, and '?' for a
// character outside it.
std::string TestoCore(const QString& testo);

// A text of the colour table (a name or a caption, UTF-8).
QString TestoTabella(const char* testo);

QColor ColoreUi(stripolo::Rgb rgb);
// The name of a colour of the table; empty for any other colour.
QString NomeColore(stripolo::Rgb rgb);
