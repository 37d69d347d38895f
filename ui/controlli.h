// Small builders for the windows' controls: each gets its object name (the one the
// handlers and tests look it up by) and its fixed place and size in pixels.
#pragma once

#include <QRect>
#include <QString>

class QGroupBox;
class QLabel;
class QRadioButton;
class QPushButton;
class QWidget;
class TShape;

QGroupBox* CreaGruppo(QWidget* genitore, const QString& nome, const QString& titolo, QRect dove);
TShape* CreaRettangolo(QWidget* genitore, const QString& nome, QRect dove);
QRadioButton* CreaBottoneRadio(QWidget* genitore, const QString& nome, const QString& testo,
                               QRect dove);
QLabel* CreaEtichetta(QWidget* genitore, const QString& nome, const QString& testo, QPoint dove,
                      int pixel = 11, bool grassetto = false);
// A button with a 16 x 16 glyph left of its caption.
QPushButton* CreaBottone(QWidget* genitore, const QString& nome, const QString& testo,
                         const QString& glifo, QRect dove);

inline QString Nome(const char* radice, int numero) {
  return QString::fromLatin1(radice) + QString::number(numero);
}
