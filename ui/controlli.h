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

// Sets a label's text and sizes the label to it at once, its left edge staying.
void ScriviEtichetta(QLabel* etichetta, const QString& testo);
// A nominal value: the number, its ohm sign right after it, and the two read as one.
void ScriviValore(QLabel* valore, QLabel* ohm, const QString& testo);

// The tab order of a view, one control after the other as they are added.
class OrdineTab {
 public:
  void Aggiungi(QWidget* controllo);

 private:
  QWidget* ultimo_ = nullptr;
};

inline QString Nome(const char* radice, int numero) {
  return QString::fromLatin1(radice) + QString::number(numero);
}
