#include "ui/applicazione.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include "desktop/caratteri.h"
#include "desktop/immagini.h"
#include "desktop/regionale.h"
#include "desktop/stile.h"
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

std::string_view Variabile(const char* nome) {
  const char* valore = std::getenv(nome);
  return valore ? valore : "";
}

// Whether Qt would look for an X server that nothing names: it would abort with a message
// about reinstalling, which misleads whoever started the program. Another platform given
// explicitly (offscreen, wayland, a list of them) is left to Qt, and so is a -display
// argument.
bool XSenzaDisplay(int argc, char* argv[]) {
  std::string_view piattaforma = Variabile("QT_QPA_PLATFORM");
  bool data = !piattaforma.empty();
  for (int i = 1; i < argc; ++i) {
    std::string_view argomento = argv[i];
    if (argomento.starts_with("--")) argomento.remove_prefix(1);
    if (argomento == "-display") return false;
    if (argomento == "-platform" && i + 1 < argc) {
      piattaforma = argv[i + 1];
      data = true;
    }
  }
  piattaforma = piattaforma.substr(0, piattaforma.find(':'));  // its options aside
  // Unspecified, Qt picks xcb on this system, unless a newer one finds a Wayland desktop.
  const bool xcb = data ? piattaforma == "xcb" : Variabile("WAYLAND_DISPLAY").empty();
  return xcb && Variabile("DISPLAY").empty();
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
  if (XSenzaDisplay(argc, argv)) {
    std::fputs(
        "Stripolo ha bisogno di un desktop grafico: la variabile d'ambiente DISPLAY non è "
        "impostata.\n",
        stderr);
    return 1;
  }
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
