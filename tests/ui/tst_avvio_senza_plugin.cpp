// The program's start-up loads no image-format plugin: what its windows show is PNG and XPM
// (read by Qt itself), the drawing (QPainter) and JPEG (libjpeg), so the plugins' probe would
// only cost time. Run as the program runs, the splash closed at once, and checked once the
// main window is on the screen; then every picture must still be there.
#include <QApplication>
#include <QFile>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>

#include "ui/applicazione.h"
#include "ui/unit1.h"
#include "ui/unit2.h"

namespace {

bool PluginDiImmaginiCaricati() {
  QFile mappe(QStringLiteral("/proc/self/maps"));
  return mappe.open(QIODevice::ReadOnly) && mappe.readAll().contains("/imageformats/");
}

int errori = 0;

void Verifica(bool condizione, const char* cosa) {
  if (condizione) return;
  std::fprintf(stderr, "FALLITO: %s\n", cosa);
  ++errori;
}

bool ConIcona(const QWidget* finestra) {
  const auto bottoni = finestra->findChildren<QPushButton*>();
  return !bottoni.isEmpty() &&
         std::all_of(bottoni.begin(), bottoni.end(), [](auto* b) { return !b->icon().isNull(); });
}

void ControllaFinestraPronta() {
  Verifica(QTest::qWaitForWindowExposed(Form1), "la finestra principale compare");
  Verifica(!PluginDiImmaginiCaricati(), "nessun plugin di immagini caricato all'avvio");
  Form1->PreparaVistaTest();

  Verifica(QApplication::windowIcon().availableSizes().contains(QSize(32, 32)),
           "l'icona del programma a 32 x 32");
  for (const char* angolo : {"Image2", "Image3"}) {
    const auto* immagine = Form1->findChild<QLabel*>(QString::fromLatin1(angolo));
    Verifica(immagine && immagine->pixmap().size() == QSize(32, 32), "l'icona negli angoli");
  }
  Verifica(ConIcona(Form1) && ConIcona(Form2), "ogni bottone con il suo glifo");

  // The check can see a plugin: a reader left to guess the format loads them all.
  QImageReader indovina(QStringLiteral(":/icona.png"));
  Verifica(!indovina.read().isNull() && PluginDiImmaginiCaricati(),
           "un lettore che indovina il formato carica i plugin");
  QApplication::quit();
}

}  // namespace

int main(int argc, char* argv[]) {
  const int esito = Esegui(argc, argv, [] {
    // Zero-timers fire inside the splash's own loop: the first closes it, the second is
    // armed for when the main window's loop runs.
    QTimer::singleShot(0, Form2, &TForm2::Timer1Timer);
    QObject::connect(Form2, &QDialog::finished, Form2,
                     [] { QTimer::singleShot(0, Form1, ControllaFinestraPronta); });
  });
  return esito != 0 || errori != 0 ? 1 : 0;
}
