// What the window tests share: a fresh main window per test, controls by name, and user
// actions as a person does them.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QRadioButton>
#include <QStringList>
#include <QTest>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>

#include "core/core.h"
#include "ui/adattatore.h"
#include "ui/applicazione.h"
#include "ui/unit1.h"

// The locale the captions are written for; tests that need another set it themselves.
inline void PreparaApplicazione() {
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  ImpostaApplicazione();
}

// Hands the activation to a window as a click on it would on a desktop, and waits until the
// application has moved it there: offscreen, the window may count as active while a menu
// that has just closed still holds the application's activation and the focus.
[[nodiscard]] inline bool Attiva(QWidget* finestra) {
  finestra->activateWindow();
  return QTest::qWaitFor([finestra] { return QApplication::activeWindow() == finestra; });
}

// The main window a test drives: made and shown fresh for each test function (init), with
// its clock reading `ora` so that every draw of a new test is known, and gone at cleanup.
// It is the active window, as for a user who has just clicked on it: keys reach it.
class FinestraDiProva {
 protected:
  std::unique_ptr<TForm1> form;
  std::uint32_t ora = 0;

  void ApriFinestra() {
    form = std::make_unique<TForm1>();
    form->Orologio = [this] { return ora; };
    form->show();
    QVERIFY(Attiva(form.get()));
  }
  void ChiudiFinestra() { form.reset(); }
};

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

// Picks an entry of a drop-down list with the mouse, through its popup. The list only drops
// a release that has no press of its own in the popup (the end of the press that opened it)
// within the double-click interval: a whole click on an entry needs no wait.
inline void Scegli(QComboBox* lista, int indice) {
  lista->showPopup();
  QAbstractItemView* voci = lista->view();
  QVERIFY(QTest::qWaitForWindowExposed(voci->window()));
  const QRect dove = voci->visualRect(voci->model()->index(indice, 0));
  // The item's rectangle may be wider than the popup: click inside what is seen.
  QTest::mouseClick(voci->viewport(), Qt::LeftButton, {},
                    QPoint(voci->viewport()->width() / 2, dove.center().y()));
}

// The positions of the test view's four lists that give a drawn test's answer.
inline std::array<int, 4> PosizioniGiuste(const stripolo::Soluzione& s) {
  return {s.PrimaCifra - 1, s.SecondaCifra, s.IndiceMoltiplicatore, s.IndiceTolleranza};
}

// Bit patterns, so that a failure shows which binary32 it was.
inline quint32 Bit(float f) {
  quint32 b;
  std::memcpy(&b, &f, sizeof b);
  return b;
}

namespace colori {
inline QColor Rgb(QRgb rgb) {
  return QColor::fromRgb(rgb);
}
inline const QColor nero = Rgb(0x000000), marrone = Rgb(0x800000), rosso = Rgb(0xFF0000),
                    arancione = Rgb(0xFF8000), giallo = Rgb(0xFFFF00), verde = Rgb(0x00FF00),
                    blu = Rgb(0x0000FF), viola = Rgb(0x800080), grigio = Rgb(0x808080),
                    bianco = Rgb(0xFFFFFF), oro = Rgb(0xF0E080), argento = Rgb(0xE0E0E0),
                    verdeScuro = Rgb(0x008000);
}  // namespace colori

// Gives fontconfig a configuration, written in the folder `lavoro`, whose only fonts are
// those of `cartelle`; the system's rules (aliases, preferences) stay as they are.
inline void SoloQuestiCaratteri(const QStringList& cartelle, const QString& lavoro) {
  QString dirs;
  for (const QString& c : cartelle) dirs += QStringLiteral("  <dir>%1</dir>\n").arg(c);
  QFile conf(lavoro + QLatin1String("/fonts.conf"));
  if (!conf.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(conf.fileName()));
  conf.write(QStringLiteral("<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                            "<fontconfig>\n%1  <cachedir>%2</cachedir>\n"
                            "  <include ignore_missing=\"yes\">/etc/fonts/conf.d</include>\n"
                            "</fontconfig>\n")
                 .arg(dirs, lavoro + QLatin1String("/cache"))
                 .toUtf8());
  conf.close();
  qputenv("FONTCONFIG_FILE", conf.fileName().toLocal8Bit());
}

// A table of two text columns, named as given: each row a text given and the
// text expected from it.
struct DueTesti {
  const char* caso;
  QString dato, atteso;
};
inline void TabellaDiTesti(const char* dato, const char* atteso,
                           std::initializer_list<DueTesti> righe) {
  QTest::addColumn<QString>(dato);
  QTest::addColumn<QString>(atteso);
  for (const DueTesti& r : righe) QTest::newRow(r.caso) << r.dato << r.atteso;
}

// Runs the steps of one test function in order, up to the first that fails: each one
// starts from where the one before left the window.
template <typename T>
void Passi(T* prova, std::initializer_list<void (T::*)()> passi) {
  for (auto passo : passi) {
    (prova->*passo)();
    if (QTest::currentTestFailed()) return;
  }
}
