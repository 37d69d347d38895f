#include "ui/unit1.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTime>
#include <QTimer>

#include "desktop/annunci.h"
#include "desktop/caratteri.h"
#include "desktop/cornice.h"
#include "desktop/immagini.h"
#include "guida/visore.h"
#include "ui/adattatore.h"
#include "ui/controlli.h"
#include "ui/unit2.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* genitore)
    : QMainWindow(genitore, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QStringLiteral("Stripolo"));
  setFont(Carattere(11));
  // Its label sizes and pictures wait for the splash to be over: the splash's first frame
  // needs none of its fonts but the one they share.
  Rimanda(this);
  Orologio = [] { return static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay()); };

  auto* area = new QWidget(this);
  area->setFixedSize(520, 386);
  setCentralWidget(area);
  layout()->setSizeConstraint(QLayout::SetFixedSize);

  // Keys seen before any control takes them: Alt+V, and Tab within radio groups. Put
  // in place before the menu bar's own, which must still see every key after Alt.
  qApp->installEventFilter(this);
  CreaMenu();
  CreaVistaComponente();
  LeggiSeparatore();
  FormCreate();
  PreparaAccessibilita();
  // Centred by its frame as it is first mapped, once the splash is over; so are its
  // message boxes and the help window it owns.
  CentraAllaPrimaComparsa(this);
  CentraLeFinestreDi(this);
}

namespace {

// With a screen reader, Qt's accessibility bridge holds each key press until the reader
// has seen it and then posts it again to the window; Qt runs the shortcut check for the
// posted press a second time, at the focused control. The menu bar arms its Alt on that
// check: armed again after the Alt had already opened it, the release closed it again, and
// the Alt was lost (the next arrow went to the control). A press that comes back this way
// was checked when it was typed: it goes to the focused control, as any key that no
// shortcut took. Only that second check is taken away; the one a check passes up from a
// control to its parents (not spontaneous either) stays.
bool ScorciatoiaGiaProvata(QObject* oggetto, QEvent* evento) {
  static int ripetuto = 0;  // the key of the press the bridge has posted again, while it goes
  if (evento->type() == QEvent::KeyPress) {
    ripetuto = !evento->spontaneous() && oggetto->isWindowType()
                   ? static_cast<QKeyEvent*>(evento)->key()
                   : 0;
    return false;
  }
  if (evento->type() != QEvent::ShortcutOverride || evento->spontaneous() || ripetuto == 0 ||
      static_cast<QKeyEvent*>(evento)->key() != ripetuto)
    return false;
  ripetuto = 0;
  evento->accept();
  return true;
}

}  // namespace

bool TForm1::eventFilter(QObject* oggetto, QEvent* evento) {
  if (ScorciatoiaGiaProvata(oggetto, evento) || TabTraIGruppi(oggetto, evento) ||
      AltVPremeVerifica(evento))
    return true;
  return QMainWindow::eventFilter(oggetto, evento);
}

bool TForm1::TabTraIGruppi(QObject* oggetto, QEvent* evento) {
  // Tab enters a radio group at its checked button and leaves the group whole, as
  // desktops do; the arrow keys move (and check) within it. The focus goes straight to
  // the right button: moved on from another button's focus-in, a screen reader would
  // read the button that was passed through, not the checked one.
  if (evento->type() != QEvent::KeyPress) return false;
  const auto* tasto = static_cast<QKeyEvent*>(evento);
  if (tasto->key() != Qt::Key_Tab && tasto->key() != Qt::Key_Backtab) return false;
  auto* da = qobject_cast<QWidget*>(oggetto);
  if (!da || da != QApplication::focusWidget() || !isAncestorOf(da)) return false;
  const bool avanti = tasto->key() == Qt::Key_Tab && !(tasto->modifiers() & Qt::ShiftModifier);
  QWidget* verso = EsciDalGruppo(da, avanti);
  if (!verso) return false;
  if (!qobject_cast<QRadioButton*>(da) && !qobject_cast<QRadioButton*>(verso))
    return false;  // neither end is in a radio group: the usual Tab
  EntraNelGruppo(verso)->setFocus(avanti ? Qt::TabFocusReason : Qt::BacktabFocusReason);
  return true;
}

bool TForm1::AltVPremeVerifica(QEvent* evento) {
  // While the test can be judged, Alt+V presses "&Verifica"; the "Visualizza" menu
  // stays reachable from the menu bar (Alt, or Alt+F and the arrow keys). Elsewhere
  // Alt+V opens the menu as usual.
  if (evento->type() != QEvent::ShortcutOverride && evento->type() != QEvent::KeyPress)
    return false;
  const auto* tasto = static_cast<QKeyEvent*>(evento);
  if (tasto->key() != Qt::Key_V || tasto->modifiers() != Qt::AltModifier || !isActiveWindow() ||
      !Panel1 || !Panel1->isVisible() || !BitBtn2->isEnabled())
    return false;
  if (evento->type() == QEvent::KeyPress && !tasto->isAutoRepeat()) BitBtn2->click();
  evento->accept();
  return true;
}

QWidget* TForm1::EsciDalGruppo(QWidget* da, bool avanti) {
  // The next control that Tab reaches, past the other buttons of the group it leaves.
  const bool radio = qobject_cast<QRadioButton*>(da);
  for (QWidget* w = da;;) {
    w = avanti ? w->nextInFocusChain() : w->previousInFocusChain();
    if (w == da) return nullptr;
    const bool raggiungibile =
        (w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() && isAncestorOf(w);
    const bool stessoGruppo =
        radio && qobject_cast<QRadioButton*>(w) && w->parentWidget() == da->parentWidget();
    if (raggiungibile && !stessoGruppo) return w;
  }
}

QWidget* TForm1::EntraNelGruppo(QWidget* verso) {
  // A radio group is entered at its checked button; with none checked, where Tab came.
  auto* bottone = qobject_cast<QRadioButton*>(verso);
  if (!bottone || bottone->isChecked()) return verso;
  for (auto* fratello :
       bottone->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly))
    if (fratello->isChecked() && fratello->isVisible()) return fratello;
  return verso;
}

void TForm1::CreaMenu() {
  auto* barra = menuBar();
  barra->setObjectName(QStringLiteral("MainMenu1"));
  auto voce = [this](QMenu* menu, const char* nome, const QString& testo, auto handler) {
    QAction* a = menu->addAction(testo);
    a->setObjectName(QString::fromLatin1(nome));
    connect(a, &QAction::triggered, this, handler);
    return a;
  };

  QMenu* file1 = barra->addMenu(QStringLiteral("&File"));
  file1->setObjectName(QStringLiteral("File1"));
  Chiudi1 = voce(file1, "Chiudi1", QStringLiteral("&Chiudi"), &TForm1::Chiudi1Click);

  QMenu* visualizza1 = barra->addMenu(QStringLiteral("&Visualizza"));
  visualizza1->setObjectName(QStringLiteral("Visualizza1"));
  Componente1 =
      voce(visualizza1, "Componente1", QStringLiteral("&Componente"), &TForm1::Componente1Click);
  Test1 = voce(visualizza1, "Test1", QStringLiteral("&Test"), &TForm1::Test1Click);
  // Plain check-mark items: each handler sets both marks itself.
  Componente1->setCheckable(true);
  Test1->setCheckable(true);
  Componente1->setChecked(true);

  QMenu* n1 = barra->addMenu(QStringLiteral("&?"));
  n1->setObjectName(QStringLiteral("N1"));
  Guida1 = voce(n1, "Guida1", QStringLiteral("Guida"), &TForm1::Guida1Click);
  n1->addSeparator()->setObjectName(QStringLiteral("N2"));
  Informazioni1 =
      voce(n1, "Informazioni1", QStringLiteral("Informazioni"), &TForm1::Informazioni1Click);
}

TImage* TForm1::CreaAngolo(QWidget* vista, int immagine, int etichette) {
  // The program icon, its name and version in a view's lower right corner; a click on the
  // icon opens the about box.
  auto* icona = new TImage(vista);
  icona->setObjectName(Nome("Image", immagine));
  icona->setGeometry(384, 336, 33, 33);
  FaiORimanda(icona, [this, icona] {
    icona->setPixmap(IconaProgramma().pixmap(QSize(32, 32), devicePixelRatio()));
  });
  icona->setToolTip(QStringLiteral("Informazioni"));
  connect(icona, &TImage::clicked, this, &TForm1::Informazioni1Click);
  CreaEtichetta(vista, Nome("Label", etichette), QStringLiteral("Stripolo"), {424, 336}, 11, true);
  CreaEtichetta(vista, Nome("Label", etichette + 1), QStringLiteral("Vers. 2.0"), {424, 352});
  return icona;
}

std::array<TShape*, 4> TForm1::CreaStriscia(QWidget* gruppo, int immagine, QRect dove,
                                            int primaBanda, int primoRettangolo) {
  // The band strip: the drawing first, the bands over it. The first band covers the left
  // end cap, full height; the other three lie over the narrower middle part.
  auto* disegno = new TDisegno(gruppo);
  disegno->setObjectName(Nome("Image", immagine));
  disegno->setGeometry(dove);
  std::array<TShape*, 4> bande{};
  for (int i = 0; i < 4; ++i) {
    const QRect banda = i == 0 ? QRect(primaBanda, 16, 17, 73) : QRect(144 + 40 * i, 25, 17, 55);
    bande[i] = CreaRettangolo(gruppo, Nome("Shape", primoRettangolo + i), banda);
  }
  return bande;
}

void TForm1::FormCreate() {
  Selezione = stripolo::SelezioneIniziale();
  AggiornaComponente();
}

void TForm1::LeggiSeparatore() {
  separatore_ = SeparatorePerCore(locale());
}

void TForm1::showEvent(QShowEvent* evento) {
  QMainWindow::showEvent(evento);
  // The splash comes once per run, at the first showing; a window started minimised
  // shows it when first restored (changeEvent).
  if (!splashMostrato_ && !evento->spontaneous() && !isMinimized()) FormShow();
  // Before the window is mapped, whether or not the splash came.
  EseguiRimandati(this);
}

void TForm1::FormShow() {
  splashMostrato_ = true;
  if (Form2) Form2->ShowModal();  // the window is then centred, as it is mapped
  // The value on screen is heard once the window is up, after the splash.
  AnnunciaAllaComparsa(this, [this] { return FraseComponente(); });
}

void TForm1::changeEvent(QEvent* evento) {
  QMainWindow::changeEvent(evento);
  if (evento->type() == QEvent::LocaleChange) {
    LeggiSeparatore();  // texts already shown keep theirs until their view recomputes
  } else if (evento->type() == QEvent::WindowStateChange && !splashMostrato_ && isVisible() &&
             !isMinimized()) {
    FormShow();
  }
}

void TForm1::keyPressEvent(QKeyEvent* evento) {
  // "&Trova" is the component view's default button: Enter that no control took runs it.
  const bool invio = evento->key() == Qt::Key_Return || evento->key() == Qt::Key_Enter;
  if (invio && (evento->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
      VistaComponente->isVisible()) {
    BitBtn1->click();
    return;
  }
  QMainWindow::keyPressEvent(evento);
}

void TForm1::Chiudi1Click() {
  close();
}

void TForm1::Guida1Click() {
  ApriGuida(this);  // the desktop's viewer, or the program's own help window
}

void TForm1::Informazioni1Click() {
  if (!Form2) return;
  Form2->Timer1->stop();  // shown on demand, the box never closes by itself
  Form2->ShowModal();
}
