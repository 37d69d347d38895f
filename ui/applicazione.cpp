#include "ui/applicazione.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

#include "ui/caratteri.h"
#include "ui/immagini.h"
#include "ui/regionale.h"
#include "ui/stile.h"
#include "ui/unit1.h"
#include "ui/unit2.h"

namespace {

// Qt's own texts (the edit box's context menu, standard buttons and dialogs) in Italian,
// like the rest of the program, whatever the system's language: Debian ships them in
// qt6-translations-l10n. Without the file they stay English and nothing else changes.
void CaricaTraduzioneQt() {
  auto* traduzione = new QTranslator(qApp);
  if (traduzione->load(QStringLiteral("qtbase_it"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    QApplication::installTranslator(traduzione);
  else
    delete traduzione;
}

}  // namespace

void ImpostaApplicazione() {
  // The title names the program on the taskbar and captions its error boxes. It is not
  // the display name, which some desktops would append to every window title.
  QApplication::setApplicationName(QStringLiteral("Stripolini"));
  QApplication::setWindowIcon(IconaProgramma());
  // One look everywhere: the windows are laid out to the pixel.
  QApplication::setStyle(CreaStile());
  // Menus, tooltips and message boxes in the windows' own font, as the classic desktops
  // drew them; it also spares laying text out in a second font at start.
  QApplication::setFont(Carattere(11));
  CaricaTraduzioneQt();
  AscoltaImpostazioniRegionali();
}

int Esegui(int argc, char* argv[], const std::function<void()>& primaDiMostrare) {
  QApplication app(argc, argv);
  ImpostaApplicazione();

  auto form1 = std::make_unique<TForm1>();
  Form1 = form1.get();
  auto form2 = std::make_unique<TForm2>();
  Form2 = form2.get();

  if (primaDiMostrare) primaDiMostrare();
  Form1->show();
  const int esito = QApplication::exec();
  Form2 = nullptr;
  form2.reset();
  Form1 = nullptr;
  return esito;
}
