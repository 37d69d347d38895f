// The one place where the core's texts, colours and fonts become the widgets' own.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <string>

#include "core/core.h"
#include "ui/caratteri.h"

class QLabel;
class QLocale;

// The separator the core is asked to print for a locale. A separator that is not one
// ASCII character travels through the core as a stand-in and is put back by TestoUi.
char SeparatorePerCore(const QLocale& locale);
QString TestoUi(const std::string& testo, const QLocale& locale);

// Sets a label's text and sizes the label to it at once, its left edge staying.
void ScriviEtichetta(QLabel* etichetta, const QString& testo);
// A nominal value: the number, its ohm sign right after it, and the two read as one.
void ScriviValore(QLabel* valore, QLabel* ohm, const QString& testo);

QColor ColoreUi(stripolo::Rgb rgb);
// The entry of the colour table with this colour, or with this meaning (a field of
// Colore: the digit, the multiplier's Tag, the tolerance's code).
const stripolo::Colore& ColoreDaRgb(stripolo::Rgb rgb);
const stripolo::Colore& ColoreCon(int stripolo::Colore::*significato, int valore);
QString NomeColore(stripolo::Rgb rgb);
