// Small builders for the windows' controls: each gets its object name (the one the
// handlers and tests look it up by) and its fixed place and size in pixels.
#pragma once

#include <QRect>
#include <QString>
#include <functional>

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

// Sets a label's text and sizes the label to it, its left edge staying: at once, or when its
// window is first shown if the window puts its sizes off.
void ScriviEtichetta(QLabel* etichetta, const QString& testo);
// A nominal value: the number, its ohm sign right after it, and the two read as one.
void ScriviValore(QLabel* valore, QLabel* ohm, const QString& testo);

// Sizing a label lays its text out, and the first text of each size and weight loads a font;
// pictures are decoded as they are given. A window that is not shown at once (the main
// window, behind the splash) gathers both from Rimanda on, and EseguiRimandati does them,
// in their order, once it is about to come up; from then on they are done at once.
void Rimanda(QWidget* finestra);
void EseguiRimandati(QWidget* finestra);
// A step of a widget's own that needs sizes or pictures: done at once, or put off with the rest
// of its window's.
void FaiORimanda(QWidget* w, std::function<void()> passo);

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
