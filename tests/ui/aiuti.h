// What the window tests share: a fresh main window per test, controls by name, and user
// actions as a person does them.
#pragma once

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QTest>
#include <cstring>
#include <memory>

#include "ui/applicazione.h"
#include "ui/unit1.h"

// The locale the captions are written for; tests that need another set it themselves.
inline void PreparaApplicazione() {
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  ImpostaApplicazione();
}

template <typename T = QWidget>
T* Trova(QWidget* finestra, const QString& nome) {
  T* w = finestra->findChild<T*>(nome);
  if (!w) qFatal("no control named %s", qPrintable(nome));
  return w;
}

inline QString Testo(QWidget* finestra, const char* etichetta) {
  return Trova<QLabel>(finestra, QString::fromLatin1(etichetta))->text();
}

inline QColor ColoreDi(QWidget* finestra, const char* rettangolo) {
  return Trova<TShape>(finestra, QString::fromLatin1(rettangolo))->Colore();
}

inline void Clic(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
}

// Picks an entry of a drop-down list with the mouse, through its popup.
inline void Scegli(QComboBox* lista, int indice) {
  lista->showPopup();
  QAbstractItemView* voci = lista->view();
  QVERIFY(QTest::qWaitForWindowExposed(voci->window()));
  QTest::qWait(QApplication::doubleClickInterval() + 20);  // a click right after opening is dropped
  const QRect dove = voci->visualRect(voci->model()->index(indice, 0));
  QTest::mouseClick(voci->viewport(), Qt::LeftButton, {}, dove.center());
}

// Bit patterns, so that a failure shows which binary32 it was.
inline quint32 Bit(float f) {
  quint32 b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

namespace colori {
inline const QColor nero(0x000000), marrone(0x800000), rosso(0xFF0000), arancione(0xFF8000),
    giallo(0xFFFF00), verde(0x00FF00), blu(0x0000FF), viola(0x800080), grigio(0x808080),
    bianco(0xFFFFFF), oro(0xF0E080), argento(0xE0E0E0);
}
