// The user actions of the random run, each with what it must do written into the model
// before it runs.
#include <QAbstractItemView>
#include <QApplication>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <array>
#include <tuple>

#include "tests/random/casuale.h"
#include "tests/random/confronto.h"

// The checked button of a component group, when the model says it changes, writes its
// field and recomputes the texts once; "Si" and "No" only uncheck each other.
void TestCasuale::Prevedi(QRadioButton* r) {
  const auto [g, k] = Posto(r);
  if (m_.Controlla(g, k)) ++attesiComponente_;
}

// A menu item reached from the keyboard, as a user who does not take the mouse would: the
// menu bar opened with Alt and walked with the arrows or entered at a title's letter, or a
// menu opened at once with Alt and its letter; then the item's own letter, or the arrows
// and Enter. The keys are drawn here, so that the step's name tells them, and pressed by
// Menu. A mouse press inside a menu may close it on some Qt versions: keys only.
QList<QKeyCombination> TestCasuale::TastiDelMenu(QAction* voce) {
  QMenu* menu = nullptr;
  for (QObject* o : voce->associatedObjects())
    if ((menu = qobject_cast<QMenu*>(o))) break;
  if (!menu) return {};
  QList<QKeyCombination> tasti = TastiPerAprire(menu);
  tasti << TastiPerLaVoce(menu, voce);
  return tasti;
}

namespace {

Qt::Key Lettera(const QAction* a) {
  const QKeySequence s = QKeySequence::mnemonic(a->text());
  return s.isEmpty() ? Qt::Key_unknown : s[0].key();
}

}  // namespace

// From the first of `quanti` entries to the one at `posto`: forward, or backward round the
// end, drawn.
QList<QKeyCombination> TestCasuale::Cammino(int posto, int quanti, Qt::Key avanti,
                                            Qt::Key indietro) {
  QList<QKeyCombination> tasti;
  if (Uno(2)) {
    for (int n = posto; n > 0; --n) tasti << avanti;
  } else {
    for (int n = (quanti - posto) % quanti; n > 0; --n) tasti << indietro;
  }
  return tasti;
}

QList<QKeyCombination> TestCasuale::TastiPerAprire(QMenu* menu) {
  QList<QAction*> titoli;
  for (QAction* a : form->menuBar()->actions())
    if (a->isVisible()) titoli << a;
  const auto titolo = static_cast<int>(titoli.indexOf(menu->menuAction()));
  const Qt::Key lettera = Lettera(menu->menuAction());
  QList<QKeyCombination> tasti;
  // Alt+V presses "Verifica" while the test can be judged: the menu is reached otherwise.
  const bool altVPreme =
      form->Panel1->isVisible() && form->BitBtn2->isEnabled() && lettera == Qt::Key_V;
  switch (Uno(3)) {
    case 0:  // Alt, the arrows along the menu bar, Down opens the menu
      tasti << Qt::Key_Alt
            << Cammino(titolo, static_cast<int>(titoli.size()), Qt::Key_Right, Qt::Key_Left)
            << Qt::Key_Down;
      break;
    case 1:  // Alt, then the title's letter
      tasti << Qt::Key_Alt << lettera;
      break;
    default:
      if (altVPreme)
        tasti << Qt::Key_Alt << lettera;
      else
        tasti << QKeyCombination(Qt::AltModifier, lettera);
  }
  return tasti;
}

// The menu opens with its first item current.
QList<QKeyCombination> TestCasuale::TastiPerLaVoce(QMenu* menu, QAction* voce) {
  if (Lettera(voce) != Qt::Key_unknown && Uno(2)) return {Lettera(voce)};
  QList<QAction*> voci;
  for (QAction* a : menu->actions())
    if (a->isVisible() && !a->isSeparator()) voci << a;
  const auto posto = static_cast<int>(voci.indexOf(voce));
  QList<QKeyCombination> tasti =
      Cammino(posto, static_cast<int>(voci.size()), Qt::Key_Down, Qt::Key_Up);
  tasti << (Uno(2) ? Qt::Key_Return : Qt::Key_Enter);
  return tasti;
}

// The keys as the keyboard sends them, to the window: an open menu takes them first.
void TestCasuale::Menu(const QList<QKeyCombination>& tasti) {
  CONTROLLA(!tasti.isEmpty(), QStringLiteral("no menu holds the item"));
  for (const QKeyCombination tasto : tasti) {
    CONTROLLA(tasto.key() != Qt::Key_unknown, QStringLiteral("a title without a letter"));
    QTest::keyClick(form->windowHandle(), tasto.key(), tasto.keyboardModifiers());
  }
  CONTROLLA(!QApplication::activePopupWidget(), QStringLiteral("a menu is still open"));
}

// Typed key by key; characters beyond ASCII come as the text of a key the keyboard has no
// code for, as a keyboard layout or a compose sequence gives them.
void TestCasuale::Digita(const QString& testo) {
  for (qsizetype i = 0; i < testo.size(); ++i) {
    const QChar c = testo[i];
    if (c.unicode() < 128) {
      QTest::keyClick(form->Edit1, c.toLatin1());
    } else {
      const qsizetype n = c.isHighSurrogate() && i + 1 < testo.size() ? 2 : 1;
      QTest::sendKeyEvent(QTest::Click, form->Edit1, Qt::Key_unknown, testo.mid(i, n),
                          Qt::NoModifier);
      i += n - 1;
    }
  }
}

void TestCasuale::ClicRadio(QRadioButton* r) {
  if (!r) {
    const QList<QRadioButton*> visibili = RadioVisibili();
    r = visibili[Uno(static_cast<int>(visibili.size()))];
  }
  azione_ = QStringLiteral("click %1").arg(r->objectName());
  Prevedi(r);
  Esegui([r] { Clic(r); });
}

// The toolkit decides where the arrow keys go within a group; the group's rules decide
// what follows from the button that got checked.
void TestCasuale::FrecciaRadio() {
  const QList<QRadioButton*> visibili = RadioVisibili();
  QRadioButton* r = visibili[Uno(static_cast<int>(visibili.size()))];
  // Arrows check the next button only from the checked one, where Tab lands in a group.
  if (Uno(4) != 0) {
    for (QRadioButton* altro : visibili)
      if (altro->isChecked() && altro->parentWidget() == r->parentWidget()) r = altro;
  }
  static constexpr std::array<Qt::Key, 4> kFrecce{Qt::Key_Up, Qt::Key_Down, Qt::Key_Left,
                                                  Qt::Key_Right};
  const Qt::Key freccia = kFrecce[Uno(4)];
  azione_ = QStringLiteral("key %1 on %2").arg(QKeySequence(freccia).toString(), r->objectName());
  const int gruppo = Posto(r).first;
  Esegui([r, freccia] {
    r->setFocus(Qt::TabFocusReason);
    QTest::keyClick(r, freccia);
  });
  for (QRadioButton* altro : RadioVisibili()) {
    const auto [g, k] = Posto(altro);
    if (!altro->isChecked() || m_.Controllato(g, k)) continue;
    CONTROLLA(g == gruppo,
              QStringLiteral("an arrow key checked %1 in another group").arg(altro->objectName()));
    Prevedi(altro);
  }
}

// A number of the search's grammar: blanks, sign, digits, fraction, exponent.
QString TestCasuale::NumeroDaCercare() {
  QString testo;
  if (Uno(8) == 0) testo += QString(1 + Uno(3), QLatin1Char(' '));
  if (Uno(6) == 0) testo += QLatin1Char(Uno(2) ? '-' : '+');
  for (int n = Uno(11); n > 0; --n) testo += Cifra();
  if (Uno(2)) {
    testo += QLatin1Char('.');
    for (int n = Uno(7); n > 0; --n) testo += Cifra();
  }
  if (Uno(4) == 0) {
    testo += QLatin1Char(Uno(2) ? 'e' : 'E');
    if (Uno(3) == 0) testo += QLatin1Char(Uno(2) ? '-' : '+');
    for (int n = 1 + Uno(4); n > 0; --n) testo += Cifra();
  }
  return testo;
}

// Typed characters beyond ASCII among digits: Latin-1, and some that look like digits,
// signs or blanks.
QString TestCasuale::TestoOltreAscii() {
  static const std::array<char32_t, 10> kAltri{0x00A0, 0x00B2, 0x00B5, 0x00E9, 0x03A9,
                                               0x0663, 0x2212, 0x2009, 0xFF11, 0x1F4A1};
  QString testo;
  for (int n = 1 + Uno(10); n > 0; --n) {
    switch (Uno(3)) {
      case 0:
        testo += Cifra();
        break;
      case 1:
        testo += QChar(0xA0 + Uno(0x60));
        break;
      default: {
        const char32_t c = kAltri[Uno(static_cast<int>(kAltri.size()))];
        testo += QString::fromUcs4(&c, 1);
      }
    }
  }
  return testo;
}

std::pair<QString, bool> TestCasuale::TestoDaCercare() {
  QString testo;
  bool incollato = false;  // put in whole, as a paste does, instead of typed
  switch (Pesato({40, 25, 15, 8, 8, 1})) {
    case 0:
      testo = NumeroDaCercare();
      break;
    case 1: {  // pieces of numbers in the wrong places
      static const QString kPezzi = QStringLiteral("0123456789..,,eE+- x");
      for (int n = 1 + Uno(12); n > 0; --n) testo += kPezzi[Uno(static_cast<int>(kPezzi.size()))];
      break;
    }
    case 2:
      testo = TestoOltreAscii();
      break;
    case 3: {  // any bytes, control characters and NUL included: only a paste brings those
      for (int n = 1 + Uno(16); n > 0; --n) testo += QChar(Uno(256));
      incollato = true;
      break;
    }
    case 4:
      testo = QStringLiteral("1e309");
      break;    // beyond binary64
    default: {  // a megabyte of digits
      QByteArray cifre(1 << 20, '0');
      for (char& c : cifre) c = static_cast<char>('0' + Uno(10));
      testo = QString::fromLatin1(cifre);
      incollato = true;
    }
  }
  return {testo, incollato};
}

// The search box's text as the core reads it: the buttons of the value found get checked,
// or an overflow brings up its message.
void TestCasuale::PrevediRicerca(const QString& cerca) {
  const QByteArray byte = cerca.toUtf8();
  const stripolo::EsitoRicerca esito = stripolo::CercaComponente(
      std::string_view(byte.constData(), static_cast<std::size_t>(byte.size())));
  finestreAttese_.clear();
  switch (esito.tipo) {
    case stripolo::EsitoRicerca::Tipo::Trovato:
      Prevedi(form->PrimaCifra[esito.significando / 10]);
      Prevedi(form->SecondaCifra[esito.significando % 10]);
      Prevedi(form->Moltiplicatore[esito.esponente + 2]);
      break;
    case stripolo::EsitoRicerca::Tipo::Nessuno:
      break;
    case stripolo::EsitoRicerca::Tipo::Overflow:
      finestreAttese_ << kOverflow;
      break;
  }
}

void TestCasuale::Ricerca() {
  QString testo;
  bool incollato = false;
  std::tie(testo, incollato) = TestoDaCercare();
  const bool dacapo = incollato || Uno(5) != 0 || m_.cerca.size() > 1000;
  const int conferma = Uno(5);  // Enter, Enter of the keypad, or a click on "&Trova"
  azione_ = QStringLiteral("search %1%2 %3")
                .arg(Mostra(testo), dacapo ? QString() : QStringLiteral(" appended"),
                     conferma == 0   ? QStringLiteral("+ keypad Enter")
                     : conferma <= 2 ? QStringLiteral("+ Enter")
                                     : QStringLiteral("+ click on Trova"));

  Esegui([&] {
    QLineEdit* e = form->Edit1;
    e->setFocus(Qt::MouseFocusReason);
    if (incollato) {
      e->setText(testo);
    } else {
      if (dacapo) {
        QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(e, Qt::Key_Backspace);
      }
      Digita(testo);
    }
    m_.cerca = e->text();
    PrevediRicerca(m_.cerca);
    if (conferma == 0)
      QTest::keyClick(e, Qt::Key_Enter, Qt::KeypadModifier);
    else if (conferma <= 2)
      QTest::keyClick(e, Qt::Key_Return);
    else
      QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
  });
}

// The mouse, through the popup.
void TestCasuale::SceltaConIlMouse(QComboBox* lista, QAbstractItemView* voci, int scelta) {
  azione_ = QStringLiteral("%1: mouse pick of %2").arg(lista->objectName()).arg(scelta);
  Esegui([&] {
    QTest::mouseClick(lista, Qt::LeftButton);
    CONTROLLA(QTest::qWaitForWindowExposed(voci->window()), QStringLiteral("popup not shown"));
    const QModelIndex indice = voci->model()->index(scelta, 0);
    voci->scrollTo(indice);
    // The item's rectangle may be wider than the popup: click inside what is seen.
    QTest::mouseClick(voci->viewport(), Qt::LeftButton, {},
                      QPoint(voci->viewport()->width() / 2, voci->visualRect(indice).center().y()));
  });
}

// A key on the closed list: arrows, paging, or the first letter of an entry.
void TestCasuale::SceltaConUnTasto(QComboBox* lista) {
  static constexpr std::array<Qt::Key, 6> kTasti{Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                                 Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
  const int t = Uno(8);
  const char lettera = lista->itemText(Uno(lista->count())).at(0).toLatin1();
  azione_ = QStringLiteral("%1: key %2")
                .arg(lista->objectName(),
                     t < 6 ? QKeySequence(kTasti[t]).toString() : QString(QLatin1Char(lettera)));
  Esegui([&] {
    lista->setFocus(Qt::TabFocusReason);
    if (t < 6)
      QTest::keyClick(lista, kTasti[t]);
    else
      QTest::keyClick(lista, lettera);
  });
}

// The popup opened and walked with the keyboard, then Enter or Escape.
bool TestCasuale::SceltaNelPopup(QComboBox* lista, QAbstractItemView* voci) {
  const bool f4 = Uno(2);
  const int passi = Uno(5) - 2;
  bool annullata = Uno(4) == 0;
  azione_ = QStringLiteral("%1: %2, %3 rows, %4")
                .arg(lista->objectName(), f4 ? QStringLiteral("F4") : QStringLiteral("Alt+Down"))
                .arg(passi)
                .arg(annullata ? QStringLiteral("Escape") : QStringLiteral("Enter"));
  Esegui([&] {
    lista->setFocus(Qt::TabFocusReason);
    if (f4)
      QTest::keyClick(lista, Qt::Key_F4);
    else
      QTest::keyClick(lista, Qt::Key_Down, Qt::AltModifier);
    CONTROLLA(QTest::qWaitForWindowExposed(voci->window()), QStringLiteral("popup not shown"));
    for (int n = 0; n < std::abs(passi); ++n)
      QTest::keyClick(voci, passi < 0 ? Qt::Key_Up : Qt::Key_Down);
    QTest::keyClick(voci, annullata ? Qt::Key_Escape : Qt::Key_Return);
    // Enter on a popup with no row current picks nothing and leaves it open: the user
    // gives up with Escape.
    if (voci->window()->isVisible()) {
      annullata = true;
      QTest::keyClick(voci, Qt::Key_Escape);
    }
  });
  return !annullata;
}

void TestCasuale::SceltaLista(int i, int scelta) {
  QComboBox* lista = form->ComboBox[i];
  QAbstractItemView* voci = lista->view();
  const int prima = lista->currentIndex();
  const int primaRefresh = aggiornamentiTest_;
  bool annullata = false;  // the popup closed with Escape
  switch (scelta >= 0 ? 0 : Uno(3)) {
    case 0:
      if (scelta < 0) scelta = Uno(lista->count());
      SceltaConIlMouse(lista, voci, scelta);
      break;
    case 1:
      SceltaConUnTasto(lista);
      break;
    default:
      annullata = !SceltaNelPopup(lista, voci);
  }
  if (QTest::currentTestFailed()) return;

  const int dopo = lista->currentIndex();
  if (scelta >= 0) CONFRONTA(dopo, scelta, QStringLiteral("position after the pick"));
  if (annullata) CONFRONTA(dopo, prima, QStringLiteral("position after Escape"));
  if (prima >= 0) CONTROLLA(dopo >= 0, QStringLiteral("the list went back to nothing chosen"));
  if (dopo != prima) {
    m_.Lista(i, dopo);
    attesiTest_ = 1;
  } else if (!annullata) {
    // Picking the entry already shown may or may not count as a pick; if it does, it
    // writes its field again.
    testForse_ = true;
    if (dopo >= 0 && aggiornamentiTest_ - primaRefresh == 1) m_.ScriviLista(i, dopo);
  }
}

// A learner who knows the code answers the whole test, mostly right, and asks for the
// verdict, one action per step. Random picks alone hardly ever get all four lists right,
// and the verdict would never be anything but "SBAGLIATO".
void TestCasuale::Rispondi() {
  const std::array<int, 4> giuste = PosizioniGiuste(m_.soluzione);
  std::array<int, 4> ordine{0, 1, 2, 3};
  for (int j = 3; j > 0; --j) std::swap(ordine[j], ordine[Uno(j + 1)]);
  for (int i : ordine) {
    const int scelta = Uno(5) != 0 ? giuste[i] : Uno(form->ComboBox[i]->count());
    piano_.push_back([this, i, scelta] { SceltaLista(i, scelta); });
  }
  const bool commerciale =
      stripolo::Commerciale(m_.soluzione.PrimaCifra, m_.soluzione.SecondaCifra);
  QRadioButton* siNo = commerciale == (Uno(4) != 0) ? form->RadioButton65 : form->RadioButton66;
  piano_.push_back([this, siNo] { ClicRadio(siNo); });
  piano_.push_back([this] { Verifica(); });
  Azione();
}

void TestCasuale::Verifica() {
  azione_ = QStringLiteral("click on Verifica");
  m_.Verifica();
  Esegui([this] { QTest::mouseClick(form->BitBtn2, Qt::LeftButton); });
}

void TestCasuale::Soluzione_() {
  azione_ = QStringLiteral("click on Soluzione");
  m_.Risolvi();
  attesiTest_ = 1;
  Esegui([this] { QTest::mouseClick(form->BitBtn4, Qt::LeftButton); });
}

void TestCasuale::NuovoTest() {
  azione_ = QStringLiteral("click on Nuovo test");
  disegno_ = true;
  m_.NuovoTest();
  Esegui([this] { QTest::mouseClick(form->BitBtn3, Qt::LeftButton); });
}

void TestCasuale::VoceMenu(QAction* voce) {
  const QList<QKeyCombination> tasti = TastiDelMenu(voce);
  QStringList nomi;
  for (const QKeyCombination t : tasti) nomi << QKeySequence(t).toString();
  azione_ = QStringLiteral("menu %1 (%2)").arg(voce->objectName(), nomi.join(QLatin1Char(' ')));
  if (voce == form->Componente1) {
    m_.vistaTest = false;
  } else if (voce == form->Test1) {
    m_.vistaTest = true;
    disegno_ = true;
  } else if (voce == form->Informazioni1) {
    finestreAttese_ = {kInformazioni};
  }
  // "Guida" with no help file in the current folder: nothing at all.
  Esegui([this, tasti] { Menu(tasti); });
}

void TestCasuale::Icona(TImage* icona) {
  azione_ = QStringLiteral("click on %1").arg(icona->objectName());
  finestreAttese_ = {kInformazioni};
  Esegui([icona] { Clic(icona); });
}
