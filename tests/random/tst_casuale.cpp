// A long run of seeded random user actions on the real main window and about box.
//
// A model follows what each action must do: which radio button of each group is checked,
// the shared Selezione, the hidden answer of the test and its bands, the lists, the answer
// box, the view and the modal boxes that come up. After every action the windows must agree
// with the model, and every text with the core's text for the selection as it stood when
// its view last recomputed (told by ComponenteAggiornato and TestAggiornato).
//
// STRIPOLO_RANDOM_SEED and STRIPOLO_RANDOM_STEPS choose the run (default seed 1, 3000
// steps). A failure names the seed and the step, so that the same run can be replayed.
#include <QAbstractItemView>
#include <QDesktopServices>
#include <QDir>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleHints>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <array>
#include <deque>
#include <optional>
#include <random>
#include <span>

#include "tests/ui/aiuti.h"
#include "ui/unit2.h"

namespace {

using stripolo::Selezione;
using stripolo::Soluzione;

QtMessageHandler gestoreDiQtTest = nullptr;

// The offscreen platform says at each popup and menu what it cannot do; the rest goes on to
// Qt Test, where any warning fails the run.
void FiltraMessaggi(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo) {
  if (!testo.startsWith(QLatin1String("This plugin does not support")))
    gestoreDiQtTest(tipo, contesto, testo);
}

constexpr std::uint64_t kSemeNormale = 1;
constexpr int kPassiNormali = 3000;
constexpr char kSeparatore = ',';  // the Italian locale's, pinned by PreparaApplicazione
constexpr int kGruppoSiNo = 4;     // after the component view's four groups

std::uint64_t Impostazione(const char* nome, std::uint64_t normale) {
  bool ok = false;
  const qulonglong valore = qEnvironmentVariable(nome).toULongLong(&ok);
  return ok ? valore : normale;
}

QString Latin1(const std::string& s) {
  return QString::fromLatin1(s.data(), static_cast<qsizetype>(s.size()));
}

// Values as a failure message shows them; texts quoted, long ones cut.
QString Mostra(const QString& s) {
  if (s.size() <= 60) return QLatin1Char('"') + s + QLatin1Char('"');
  return QStringLiteral("\"%1...\" (%2 characters)").arg(s.left(40)).arg(s.size());
}
QString Mostra(const QStringList& l) {
  return QLatin1Char('[') + l.join(QStringLiteral("; ")) + QLatin1Char(']');
}
QString Mostra(int n) {
  return QString::number(n);
}
QString Mostra(bool b) {
  return b ? QStringLiteral("true") : QStringLiteral("false");
}
QString Mostra(QColor c) {
  return c.name();
}
QString Mostra(QPoint p) {
  return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
}
QString Mostra(const Selezione& s) {
  return QStringLiteral("{%1, %2, %3 [%4], %5 [%6]}")
      .arg(s.PrimaCifra)
      .arg(s.SecondaCifra)
      .arg(double{s.Moltiplicatore})
      .arg(Bit(s.Moltiplicatore), 8, 16, QLatin1Char('0'))
      .arg(double{s.Tolleranza})
      .arg(Bit(s.Tolleranza), 8, 16, QLatin1Char('0'));
}
QString Mostra(const Soluzione& s) {
  return QStringLiteral("{%1, %2, %3, %4}")
      .arg(s.PrimaCifra)
      .arg(s.SecondaCifra)
      .arg(s.IndiceMoltiplicatore)
      .arg(s.IndiceTolleranza);
}

template <typename T>
bool Stesso(const T& a, const T& b) {
  return a == b;
}
// The binary32 fields bit for bit.
bool Stesso(const Selezione& a, const Selezione& b) {
  return a.PrimaCifra == b.PrimaCifra && a.SecondaCifra == b.SecondaCifra &&
         Bit(a.Moltiplicatore) == Bit(b.Moltiplicatore) && Bit(a.Tolleranza) == Bit(b.Tolleranza);
}
bool Stesso(const Soluzione& a, const Soluzione& b) {
  return a.PrimaCifra == b.PrimaCifra && a.SecondaCifra == b.SecondaCifra &&
         a.IndiceMoltiplicatore == b.IndiceMoltiplicatore &&
         a.IndiceTolleranza == b.IndiceTolleranza;
}

// The field of Selezione that a component-view button writes: by group, digit or Tag.
void ScriviDaBottone(Selezione& s, int gruppo, int k) {
  switch (gruppo) {
    case 0:
      s.PrimaCifra = k;
      break;
    case 1:
      s.SecondaCifra = k;
      break;
    case 2:
      s.Moltiplicatore = stripolo::FattoreDaTag(k);
      break;
    default:
      s.Tolleranza = stripolo::TolleranzaDaCodice(k);
      break;
  }
}

// The field that a test-view list writes: by list and position.
void ScriviDaLista(Selezione& s, int lista, int posizione) {
  switch (lista) {
    case 0:
      s.PrimaCifra = posizione + 1;
      break;
    case 1:
      s.SecondaCifra = posizione;
      break;
    case 2:
      s.Moltiplicatore = stripolo::FattoreDaIndice(posizione);
      break;
    default:
      s.Tolleranza = stripolo::TolleranzaDaCodice(posizione);
      break;
  }
}

const QString kInformazioni = QStringLiteral("about box, OK shown, timer stopped");
const QString kSplash = QStringLiteral("about box, OK shown, timer running");
const QString kOverflow =
    QStringLiteral("message \"Stripolini\": \"Floating point overflow.\", critical, OK only");

// What the user's actions must have done so far.
struct Modello {
  Selezione selezione = stripolo::SelezioneIniziale();
  std::array<int, 4> controllati{1, 0, 4, 1};  // per group, the checked digit or Tag
  bool vistaTest = false;
  std::array<int, 4> liste{-1, -1, -1, -1};
  bool si = false, no = false;
  bool risolto = false;  // after "&Soluzione", until "&Nuovo test"
  QString risposta;      // Label14
  QColor coloreRisposta;
  Soluzione soluzione{};
  std::array<stripolo::Rgb, 4> bandeTest{};
  int estrazioni = 0;  // new tests drawn
  QString cerca;       // Edit1
};

}  // namespace

// A failed check names the seed, the step and the action, and stops the run.
#define CONTROLLA(condizione, cosa)                                  \
  do {                                                               \
    if (!(condizione)) QFAIL(qPrintable(Contesto(cosa, QString()))); \
  } while (0)
#define CONFRONTA(ottenuto, atteso, cosa)                                                      \
  do {                                                                                         \
    const auto& o_ = (ottenuto);                                                               \
    const auto& a_ = (atteso);                                                                 \
    if (!Stesso(o_, a_))                                                                       \
      QFAIL(qPrintable(Contesto(                                                               \
          cosa,                                                                                \
          QStringLiteral("\n   got:      %1\n   expected: %2").arg(Mostra(o_), Mostra(a_))))); \
  } while (0)

class TestCasuale : public QObject {
  Q_OBJECT

 public:
  // Where the desktop would be asked to open a document: the run has no help file.
  Q_INVOKABLE void ApriDocumento(const QUrl& url) { documenti_ << url.toString(); }

 private slots:
  void initTestCase();
  void sequenza();
  void cleanupTestCase();

 private:
  // The run
  std::uint64_t seme_ = 0;
  int passi_ = 0, passo_ = 0;
  QString azione_;
  std::mt19937_64 caso_, orologio_;  // fully specified engines: the same run everywhere
  QTemporaryDir cartella_;           // the current folder, empty: no help file in it

  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
  TForm1* form = nullptr;
  Modello m_;

  // What the windows told during the run
  int aggiornamentiComponente_ = 0, aggiornamentiTest_ = 0, letture_ = 0;
  Selezione ultimaComponente_ = stripolo::SelezioneIniziale();  // FormCreate's
  std::optional<Selezione> ultimaTest_;
  std::uint32_t ultimaLettura_ = 0;
  QStringList documenti_;

  // One step's expectations and what it brought up
  int attesiComponente_ = 0, attesiTest_ = 0;
  bool testForse_ = false;  // the step may or may not have refreshed the test view
  bool disegno_ = false;    // the step draws a new test
  QStringList finestreAttese_, finestre_;
  QTimer congedo_;
  std::deque<std::function<void()>> piano_;  // actions decided ahead, one per step

  int Uno(int quanti) { return static_cast<int>(caso_() % static_cast<std::uint64_t>(quanti)); }
  QChar Cifra() { return QChar(u'0' + Uno(10)); }
  int Pesato(std::initializer_list<int> pesi);
  void Azione();
  QString Contesto(const QString& cosa, const QString& dettagli) const;

  std::span<QRadioButton* const> Bottoni(int gruppo) const;
  std::span<TShape* const> Campioni(int gruppo) const;
  std::pair<int, int> Posto(const QRadioButton* r) const;
  QList<QRadioButton*> RadioVisibili() const;

  void Esegui(const std::function<void()>& azione);
  void Congeda();
  void Controlla(int primaComponente, int primaTest);

  void Prevedi(QRadioButton* r);
  void Menu(QAction* voce);
  void Digita(const QString& testo);

  void ClicRadio(QRadioButton* r = nullptr);  // any button on show
  void FrecciaRadio();
  void Ricerca();
  void SceltaLista(int lista, int scelta);  // scelta -1: any entry, any way
  void Verifica();
  void Soluzione_();
  void NuovoTest();
  void VoceMenu(QAction* voce);
  void Icona(TImage* icona);
  void Rispondi();
};

// One action, chosen by weight among those of the view on show, unless a plan is under way.
void TestCasuale::Azione() {
  if (!piano_.empty()) {
    const std::function<void()> prossima = std::move(piano_.front());
    piano_.pop_front();
    prossima();
    return;
  }
  using Scelte = std::initializer_list<std::pair<int, std::function<void()>>>;
  const Scelte componente{
      {35, [this] { ClicRadio(); }},
      {8, [this] { FrecciaRadio(); }},
      {22, [this] { Ricerca(); }},
      {3, [this] { Icona(form->Image2); }},
      {6, [this] { VoceMenu(form->Test1); }},
      {2, [this] { VoceMenu(form->Componente1); }},
      {2, [this] { VoceMenu(form->Informazioni1); }},
      {2, [this] { VoceMenu(form->Guida1); }},
  };
  const Scelte test{
      {25, [this] { SceltaLista(Uno(4), -1); }},
      {8, [this] { ClicRadio(); }},
      {3, [this] { FrecciaRadio(); }},
      {6, [this] { Verifica(); }},
      {5, [this] { Soluzione_(); }},
      {5, [this] { NuovoTest(); }},
      {6, [this] { Rispondi(); }},
      {3, [this] { Icona(form->Image3); }},
      {5, [this] { VoceMenu(form->Componente1); }},
      {3, [this] { VoceMenu(form->Test1); }},
      {2, [this] { VoceMenu(form->Informazioni1); }},
      {2, [this] { VoceMenu(form->Guida1); }},
  };
  const Scelte& scelte = m_.vistaTest ? test : componente;
  int totale = 0;
  for (const auto& s : scelte) totale += s.first;
  int x = Uno(totale);
  for (const auto& [peso, azione] : scelte) {
    if (x < peso) {
      azione();
      return;
    }
    x -= peso;
  }
}

int TestCasuale::Pesato(std::initializer_list<int> pesi) {
  int totale = 0;
  for (int p : pesi) totale += p;
  int x = Uno(totale), i = 0;
  for (int p : pesi) {
    if (x < p) return i;
    x -= p;
    ++i;
  }
  return i - 1;
}

QString TestCasuale::Contesto(const QString& cosa, const QString& dettagli) const {
  return QStringLiteral(
             "seed %1, step %2 (%3): %4%5\n   replay: STRIPOLO_RANDOM_SEED=%1 "
             "STRIPOLO_RANDOM_STEPS=%2")
      .arg(seme_)
      .arg(passo_)
      .arg(azione_, cosa, dettagli);
}

std::span<QRadioButton* const> TestCasuale::Bottoni(int gruppo) const {
  switch (gruppo) {
    case 0:
      return form->PrimaCifra;
    case 1:
      return form->SecondaCifra;
    case 2:
      return form->Moltiplicatore;
    default:
      return form->Tolleranza;
  }
}

std::span<TShape* const> TestCasuale::Campioni(int gruppo) const {
  switch (gruppo) {
    case 0:
      return form->CampioniPrimaCifra;
    case 1:
      return form->CampioniSecondaCifra;
    case 2:
      return form->CampioniMoltiplicatore;
    default:
      return form->CampioniTolleranza;
  }
}

// The group and the digit or Tag of a radio button; "Si" and "No" are 0 and 1 of their own.
std::pair<int, int> TestCasuale::Posto(const QRadioButton* r) const {
  if (r == form->RadioButton65) return {kGruppoSiNo, 0};
  if (r == form->RadioButton66) return {kGruppoSiNo, 1};
  for (int g = 0; g < 4; ++g) {
    const auto b = Bottoni(g);
    for (std::size_t k = 0; k < b.size(); ++k)
      if (b[k] == r) return {g, static_cast<int>(k)};
  }
  return {-1, -1};
}

// The radio buttons the user can reach: those seen in the view on show.
QList<QRadioButton*> TestCasuale::RadioVisibili() const {
  QList<QRadioButton*> visibili;
  for (QRadioButton* r : form->findChildren<QRadioButton*>())
    if (r->isVisible() && form->Panel1->isAncestorOf(r) == m_.vistaTest) visibili << r;
  return visibili;
}

// Runs one action with any modal box it brings up recorded and dismissed, then lets the
// windows repaint.
void TestCasuale::Esegui(const std::function<void()>& azione) {
  // Keys go to the active window. Without a window manager nothing gives the activation
  // back to the main window when a box or a popup closes: the user clicks on it.
  if (form->isVisible() && QApplication::activeWindow() != form) {
    form->activateWindow();
    CONTROLLA(QTest::qWaitForWindowActive(form), QStringLiteral("main window not active"));
  }
  finestre_.clear();
  congedo_.start();
  azione();
  QCoreApplication::processEvents();
  congedo_.stop();
}

// From a zero-timer, inside the modal loop of whatever box came up: note what it is and
// close it the way a user does.
void TestCasuale::Congeda() {
  QWidget* w = QApplication::activeModalWidget();
  if (!w) return;
  if (finestre_.size() > 8) {  // it does not go away: end it, the step's check will fail
    if (auto* d = qobject_cast<QDialog*>(w))
      d->done(QDialog::Rejected);
    else
      w->hide();
    return;
  }
  if (w == Form2) {
    finestre_ << QStringLiteral("about box, OK %1, timer %2")
                     .arg(Form2->BitBtn1->isVisible() ? "shown" : "hidden",
                          Form2->Timer1->isActive() ? "running" : "stopped");
    QTest::mouseClick(Form2->BitBtn1, Qt::LeftButton);
  } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
    const bool soloOk = box->buttons().size() == 1 && box->button(QMessageBox::Ok);
    finestre_ << QStringLiteral("message \"%1\": \"%2\", %3, %4")
                     .arg(box->windowTitle(), box->text(),
                          box->icon() == QMessageBox::Critical ? QStringLiteral("critical")
                                                               : QString::number(box->icon()),
                          soloOk ? QStringLiteral("OK only") : QStringLiteral("other buttons"));
    if (soloOk)
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    else
      box->done(0);
  } else {
    finestre_ << QStringLiteral("modal %1 \"%2\"")
                     .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle());
    w->close();
  }
}

// The checked button of a component group, when the model says it changes, writes its
// field and recomputes the texts once; "Si" and "No" only uncheck each other.
void TestCasuale::Prevedi(QRadioButton* r) {
  const auto [g, k] = Posto(r);
  if (g == kGruppoSiNo) {
    m_.si = k == 0;
    m_.no = k == 1;
  } else if (m_.controllati[g] != k) {
    m_.controllati[g] = k;
    ScriviDaBottone(m_.selezione, g, k);
    ++attesiComponente_;
  }
}

// A menu item chosen with the mouse: its menu's title in the menu bar, then the item.
void TestCasuale::Menu(QAction* voce) {
  QMenu* menu = nullptr;
  for (QObject* o : voce->associatedObjects())
    if ((menu = qobject_cast<QMenu*>(o))) break;
  CONTROLLA(menu, QStringLiteral("no menu holds the item"));
  QMenuBar* barra = form->menuBar();
  QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(menu->menuAction()).center());
  CONTROLLA(QTest::qWaitForWindowExposed(menu), QStringLiteral("menu not shown"));
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(voce).center());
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
    const bool previsto = g == kGruppoSiNo ? (k == 0 ? m_.si : m_.no) : m_.controllati[g] == k;
    if (!altro->isChecked() || previsto) continue;
    CONTROLLA(g == gruppo,
              QStringLiteral("an arrow key checked %1 in another group").arg(altro->objectName()));
    Prevedi(altro);
  }
}

void TestCasuale::Ricerca() {
  QString testo;
  bool incollato = false;  // put in whole, as a paste does, instead of typed
  switch (Pesato({40, 25, 15, 8, 8, 1})) {
    case 0: {  // a number of the search's grammar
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
      break;
    }
    case 1: {  // pieces of numbers in the wrong places
      static const QString kPezzi = QStringLiteral("0123456789..,,eE+- x");
      for (int n = 1 + Uno(12); n > 0; --n) testo += kPezzi[Uno(static_cast<int>(kPezzi.size()))];
      break;
    }
    case 2: {  // typed characters beyond ASCII among digits
      static const std::array<char32_t, 10> kAltri{0x00A0, 0x00B2, 0x00B5, 0x00E9, 0x03A9,
                                                   0x0663, 0x2212, 0x2009, 0xFF11, 0x1F4A1};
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
      break;
    }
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
    const QByteArray byte = m_.cerca.toUtf8();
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
    if (conferma == 0)
      QTest::keyClick(e, Qt::Key_Enter, Qt::KeypadModifier);
    else if (conferma <= 2)
      QTest::keyClick(e, Qt::Key_Return);
    else
      QTest::mouseClick(form->BitBtn1, Qt::LeftButton);
  });
}

void TestCasuale::SceltaLista(int i, int scelta) {
  QComboBox* lista = form->ComboBox[i];
  QAbstractItemView* voci = lista->view();
  const int prima = lista->currentIndex();
  const int primaRefresh = aggiornamentiTest_;
  bool annullata = false;  // the popup closed with Escape

  switch (scelta >= 0 ? 0 : Uno(3)) {
    case 0: {  // the mouse, through the popup
      if (scelta < 0) scelta = Uno(lista->count());
      azione_ = QStringLiteral("%1: mouse pick of %2").arg(lista->objectName()).arg(scelta);
      Esegui([&] {
        QTest::mouseClick(lista, Qt::LeftButton);
        CONTROLLA(QTest::qWaitForWindowExposed(voci->window()), QStringLiteral("popup not shown"));
        const QModelIndex indice = voci->model()->index(scelta, 0);
        voci->scrollTo(indice);
        // The item's rectangle may be wider than the popup: click inside what is seen.
        QTest::mouseClick(
            voci->viewport(), Qt::LeftButton, {},
            QPoint(voci->viewport()->width() / 2, voci->visualRect(indice).center().y()));
      });
      break;
    }
    case 1: {  // a key on the closed list: arrows, paging, or the first letter of an entry
      static constexpr std::array<Qt::Key, 6> kTasti{Qt::Key_Up,  Qt::Key_Down,   Qt::Key_Home,
                                                     Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown};
      const int t = Uno(8);
      const char lettera = lista->itemText(Uno(lista->count())).at(0).toLatin1();
      azione_ = QStringLiteral("%1: key %2")
                    .arg(lista->objectName(), t < 6 ? QKeySequence(kTasti[t]).toString()
                                                    : QString(QLatin1Char(lettera)));
      Esegui([&] {
        lista->setFocus(Qt::TabFocusReason);
        if (t < 6)
          QTest::keyClick(lista, kTasti[t]);
        else
          QTest::keyClick(lista, lettera);
      });
      break;
    }
    default: {  // the popup opened and walked with the keyboard, then Enter or Escape
      const bool f4 = Uno(2);
      const int passi = Uno(5) - 2;
      annullata = Uno(4) == 0;
      azione_ =
          QStringLiteral("%1: %2, %3 rows, %4")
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
    }
  }
  if (QTest::currentTestFailed()) return;

  const int dopo = lista->currentIndex();
  if (scelta >= 0) CONFRONTA(dopo, scelta, QStringLiteral("position after the pick"));
  if (annullata) CONFRONTA(dopo, prima, QStringLiteral("position after Escape"));
  if (prima >= 0) CONTROLLA(dopo >= 0, QStringLiteral("the list went back to nothing chosen"));
  if (dopo != prima) {
    m_.liste[i] = dopo;
    ScriviDaLista(m_.selezione, i, dopo);
    attesiTest_ = 1;
  } else if (!annullata) {
    // Picking the entry already shown may or may not count as a pick; if it does, it
    // writes its field again.
    testForse_ = true;
    if (dopo >= 0 && aggiornamentiTest_ - primaRefresh == 1) ScriviDaLista(m_.selezione, i, dopo);
  }
}

// A learner who knows the code answers the whole test, mostly right, and asks for the
// verdict, one action per step. Random picks alone hardly ever get all four lists right,
// and the verdict would never be anything but "SBAGLIATO".
void TestCasuale::Rispondi() {
  const std::array<int, 4> giuste{m_.soluzione.PrimaCifra - 1, m_.soluzione.SecondaCifra,
                                  m_.soluzione.IndiceMoltiplicatore, m_.soluzione.IndiceTolleranza};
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
  if (!m_.risolto) {
    const stripolo::Risposta r{m_.liste[0], m_.liste[1], m_.liste[2], m_.liste[3], m_.si};
    const bool giusta = stripolo::VerificaTest(m_.soluzione, r);
    m_.risposta = giusta ? QStringLiteral("ESATTO") : QStringLiteral("SBAGLIATO");
    m_.coloreRisposta = giusta ? QColor(0x00, 0x80, 0x00) : QColor(0xFF, 0x00, 0x00);
  }
  // Disabled, it takes the click and does nothing.
  Esegui([this] { QTest::mouseClick(form->BitBtn2, Qt::LeftButton); });
}

void TestCasuale::Soluzione_() {
  azione_ = QStringLiteral("click on Soluzione");
  const stripolo::Risposta r = stripolo::RisolviTest(m_.soluzione, m_.selezione);
  m_.liste = {r.PosizionePrimaCifra, r.PosizioneSecondaCifra, r.PosizioneMoltiplicatore,
              r.PosizioneTolleranza};
  m_.si = r.Commerciale;
  m_.no = !r.Commerciale;
  m_.risposta = QStringLiteral("SOLUZIONE");
  m_.coloreRisposta = Qt::black;
  m_.risolto = true;
  attesiTest_ = 1;
  Esegui([this] { QTest::mouseClick(form->BitBtn4, Qt::LeftButton); });
}

void TestCasuale::NuovoTest() {
  azione_ = QStringLiteral("click on Nuovo test");
  disegno_ = true;
  m_.risposta.clear();
  m_.risolto = false;
  Esegui([this] { QTest::mouseClick(form->BitBtn3, Qt::LeftButton); });
}

void TestCasuale::VoceMenu(QAction* voce) {
  azione_ = QStringLiteral("menu %1").arg(voce->objectName());
  if (voce == form->Componente1) {
    m_.vistaTest = false;
  } else if (voce == form->Test1) {
    m_.vistaTest = true;
    disegno_ = true;
  } else if (voce == form->Informazioni1) {
    finestreAttese_ = {kInformazioni};
  }
  // "Guida" with no help file in the current folder: nothing at all.
  Esegui([this, voce] { Menu(voce); });
}

void TestCasuale::Icona(TImage* icona) {
  azione_ = QStringLiteral("click on %1").arg(icona->objectName());
  finestreAttese_ = {kInformazioni};
  Esegui([icona] { Clic(icona); });
}

void TestCasuale::Controlla(int primaComponente, int primaTest) {
  CONFRONTA(finestre_, finestreAttese_, QStringLiteral("modal boxes"));
  for (QWidget* w : QApplication::topLevelWidgets())
    CONTROLLA(w == form || !w->isVisible(),
              QStringLiteral("window left open: %1 \"%2\"")
                  .arg(QString::fromLatin1(w->metaObject()->className()), w->windowTitle()));
  CONFRONTA(documenti_, QStringList(), QStringLiteral("documents opened"));

  // One view on show, and the menu marks say which.
  CONFRONTA(form->Panel1->isVisible(), m_.vistaTest, QStringLiteral("test view shown"));
  CONFRONTA(Trova(form, QStringLiteral("GroupBox1"))->isVisible(), !m_.vistaTest,
            QStringLiteral("component view shown"));
  CONFRONTA(form->Test1->isChecked(), m_.vistaTest, QStringLiteral("mark on Test"));
  CONFRONTA(form->Componente1->isChecked(), !m_.vistaTest, QStringLiteral("mark on Componente"));

  // Each group has one checked button, the model's, and its band has that row's colour.
  for (int g = 0; g < 4; ++g) {
    const auto bottoni = Bottoni(g);
    int controllati = 0;
    for (QRadioButton* b : bottoni) controllati += b->isChecked();
    CONFRONTA(controllati, 1, QStringLiteral("checked buttons in group %1").arg(g));
    const int k = m_.controllati[g];
    CONTROLLA(bottoni[k]->isChecked(),
              QStringLiteral("%1 should be checked").arg(bottoni[k]->objectName()));
    CONFRONTA(form->Bande[g]->Colore(), Campioni(g)[k]->Colore(),
              QStringLiteral("band %1 against %2").arg(g + 1).arg(Campioni(g)[k]->objectName()));
  }
  for (QRadioButton* nascosto :
       {form->PrimaCifra[0], form->Moltiplicatore[0], form->Moltiplicatore[9]})
    CONTROLLA(!nascosto->isChecked() && nascosto->isHidden(),
              QStringLiteral("%1 checked or shown").arg(nascosto->objectName()));

  CONFRONTA(form->Selezione, m_.selezione, QStringLiteral("Selezione"));
  CONFRONTA(aggiornamentiComponente_ - primaComponente, attesiComponente_,
            QStringLiteral("recomputations of the component view"));
  if (attesiComponente_ > 0)
    CONFRONTA(ultimaComponente_, m_.selezione, QStringLiteral("Selezione at the recomputation"));
  if (testForse_)
    CONTROLLA(aggiornamentiTest_ - primaTest <= 1, QStringLiteral("more than one refresh"));
  else
    CONFRONTA(aggiornamentiTest_ - primaTest, attesiTest_,
              QStringLiteral("refreshes of the test view"));
  if (attesiTest_ > 0)
    CONFRONTA(*ultimaTest_, m_.selezione, QStringLiteral("Selezione at the refresh"));

  // The component view's texts, and the ohm sign right after the number.
  const stripolo::TestiComponente t =
      stripolo::CalcolaTestiComponente(ultimaComponente_, kSeparatore);
  CONFRONTA(form->Label1->text(), Latin1(t.nominale), QStringLiteral("Label1"));
  CONFRONTA(form->Label2->text(), Latin1(t.intervallo), QStringLiteral("Label2"));
  CONFRONTA(form->Label3->text(), Latin1(t.stato), QStringLiteral("Label3"));
  CONFRONTA(form->Label1->width(), form->Label1->sizeHint().width(),
            QStringLiteral("Label1 sized to its text"));
  CONFRONTA(form->Label5->pos(),
            QPoint(form->Label1->x() + form->Label1->width(), form->Label1->y()),
            QStringLiteral("Label5"));

  // The test view's text: empty, with the sign out of sight, until the first refresh.
  if (ultimaTest_) {
    CONFRONTA(form->Label10->text(), Latin1(stripolo::CalcolaTestoTest(*ultimaTest_, kSeparatore)),
              QStringLiteral("Label10"));
    CONFRONTA(form->Label10->width(), form->Label10->sizeHint().width(),
              QStringLiteral("Label10 sized to its text"));
    CONFRONTA(form->Label12->pos(),
              QPoint(form->Label10->x() + form->Label10->width(), form->Label10->y()),
              QStringLiteral("Label12"));
  } else {
    CONFRONTA(form->Label10->text(), QString(), QStringLiteral("Label10"));
    CONFRONTA(form->Label12->x(), 134, QStringLiteral("Label12 before the first refresh"));
  }

  // The test: one clock reading per new test, and the bands of that reading's draw.
  CONFRONTA(letture_, m_.estrazioni, QStringLiteral("clock readings"));
  if (m_.estrazioni > 0) {
    CONFRONTA(form->Soluzione, m_.soluzione, QStringLiteral("Soluzione"));
    for (int i = 0; i < 4; ++i)
      CONFRONTA(form->BandeTest[i]->Colore(), QColor::fromRgb(m_.bandeTest[i]),
                QStringLiteral("test band %1").arg(i + 1));
  }
  for (int i = 0; i < 4; ++i)
    CONFRONTA(form->ComboBox[i]->currentIndex(), m_.liste[i],
              QStringLiteral("position of %1").arg(form->ComboBox[i]->objectName()));
  CONFRONTA(form->RadioButton65->isChecked(), m_.si, QStringLiteral("Si checked"));
  CONFRONTA(form->RadioButton66->isChecked(), m_.no, QStringLiteral("No checked"));
  CONFRONTA(form->BitBtn2->isEnabled(), !m_.risolto, QStringLiteral("Verifica enabled"));
  CONFRONTA(form->Label14->text(), m_.risposta, QStringLiteral("Label14"));
  if (!m_.risposta.isEmpty())
    CONFRONTA(form->Label14->palette().color(QPalette::WindowText), m_.coloreRisposta,
              QStringLiteral("colour of Label14"));
  CONFRONTA(form->Edit1->text(), m_.cerca, QStringLiteral("Edit1"));
}

void TestCasuale::initTestCase() {
  PreparaApplicazione();
  // A pick in a list's popup is dropped within the double-click interval of its opening;
  // with no interval the run need not wait before each pick.
  QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);
  QVERIFY(cartella_.isValid());
  QVERIFY(QDir::setCurrent(cartella_.path()));
  QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "ApriDocumento");

  seme_ = Impostazione("STRIPOLO_RANDOM_SEED", kSemeNormale);
  passi_ = static_cast<int>(Impostazione("STRIPOLO_RANDOM_STEPS", kPassiNormali));
  caso_.seed(seme_);
  orologio_.seed(seme_ ^ 0x5EED);
  qInfo("seed %llu, %d steps (STRIPOLO_RANDOM_SEED, STRIPOLO_RANDOM_STEPS)",
        static_cast<unsigned long long>(seme_), passi_);

  congedo_.setInterval(0);
  connect(&congedo_, &QTimer::timeout, this, &TestCasuale::Congeda);
}

void TestCasuale::cleanupTestCase() {
  qInstallMessageHandler(gestoreDiQtTest);
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  // As at the program's end: the about box goes first.
  Form2 = nullptr;
  form2_.reset();
  Form1 = nullptr;
  form1_.reset();
}

void TestCasuale::sequenza() {
  gestoreDiQtTest = qInstallMessageHandler(FiltraMessaggi);
  QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));

  // Start-up as the program does it: the main window, then the about box; showing the
  // main window brings up the splash, which the user closes with OK.
  form1_ = std::make_unique<TForm1>();
  Form1 = form = form1_.get();
  form2_ = std::make_unique<TForm2>();
  Form2 = form2_.get();
  connect(form, &TForm1::ComponenteAggiornato, this, [this] {
    ++aggiornamentiComponente_;
    ultimaComponente_ = form->Selezione;
  });
  connect(form, &TForm1::TestAggiornato, this, [this] {
    ++aggiornamentiTest_;
    ultimaTest_ = form->Selezione;
  });
  form->Orologio = [this] {
    ++letture_;
    ultimaLettura_ = static_cast<std::uint32_t>(orologio_() % 86400000);
    return ultimaLettura_;
  };

  azione_ = QStringLiteral("start-up");
  finestreAttese_ = {kSplash};
  Esegui([this] { form->show(); });
  QVERIFY(QTest::qWaitForWindowExposed(form));
  Controlla(0, 0);
  if (QTest::currentTestFailed()) return;

  for (passo_ = 1; passo_ <= passi_; ++passo_) {
    const int primaComponente = aggiornamentiComponente_, primaTest = aggiornamentiTest_;
    attesiComponente_ = attesiTest_ = 0;
    testForse_ = disegno_ = false;
    finestreAttese_.clear();

    Azione();
    if (QTest::currentTestFailed()) return;
    if (disegno_) {
      ++m_.estrazioni;
      m_.bandeTest = stripolo::NuovoTest(m_.soluzione, ultimaLettura_);
    }
    Controlla(primaComponente, primaTest);
    if (QTest::currentTestFailed()) return;
  }

  azione_ = QStringLiteral("menu Chiudi1");
  Esegui([this] { Menu(form->Chiudi1); });
  CONFRONTA(finestre_, QStringList(), QStringLiteral("modal boxes"));
  CONTROLLA(!form->isVisible(), QStringLiteral("the main window is still shown"));
}

QTEST_MAIN(TestCasuale)
#include "tst_casuale.moc"
