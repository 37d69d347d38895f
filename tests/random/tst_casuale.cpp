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
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyleHints>

#include "tests/random/casuale.h"
#include "tests/random/confronto.h"

namespace {

QtMessageHandler gestoreDiQtTest = nullptr;

// The offscreen platform says at each popup and menu what it cannot do; the rest goes on to
// Qt Test, where any warning fails the run.
void FiltraMessaggi(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo) {
  if (!testo.startsWith(QLatin1String("This plugin does not support")))
    gestoreDiQtTest(tipo, contesto, testo);
}

constexpr std::uint64_t kSemeNormale = 1;
constexpr int kPassiNormali = 3000;

std::uint64_t Impostazione(const char* nome, std::uint64_t normale) {
  bool ok = false;
  const qulonglong valore = qEnvironmentVariable(nome).toULongLong(&ok);
  return ok ? valore : normale;
}

}  // namespace

// The actions of each view, with their weights.
TestCasuale::Scelte TestCasuale::AzioniDelComponente() {
  return {
      {35, [this] { ClicRadio(); }},
      {8, [this] { FrecciaRadio(); }},
      {22, [this] { Ricerca(); }},
      {3, [this] { Icona(form->Image2); }},
      {6, [this] { VoceMenu(form->Test1); }},
      {2, [this] { VoceMenu(form->Componente1); }},
      {2, [this] { VoceMenu(form->Informazioni1); }},
      {2, [this] { VoceMenu(form->Guida1); }},
  };
}
TestCasuale::Scelte TestCasuale::AzioniDelTest() {
  return {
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
}

// One action, chosen by weight among those of the view on show, unless a plan is under way.
void TestCasuale::Azione() {
  if (!piano_.empty()) {
    const std::function<void()> prossima = std::move(piano_.front());
    piano_.pop_front();
    prossima();
    return;
  }
  const Scelte scelte = m_.vistaTest ? AzioniDelTest() : AzioniDelComponente();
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

// Runs one action with any modal box it brings up recorded and dismissed, then lets the
// windows repaint.
void TestCasuale::Esegui(const std::function<void()>& azione) {
  // Keys go to the active window. Without a window manager nothing gives the activation
  // back to the main window when a box or a popup closes: the user clicks on it.
  if (form->isVisible() && QApplication::activeWindow() != form) {
    CONTROLLA(Attiva(form), QStringLiteral("main window not active"));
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

void TestCasuale::initTestCase() {
  PreparaApplicazione();
  // A list opened by a mouse press takes no release in its popup for the double-click
  // interval, so that the opening click's own release picks nothing; with no interval the
  // run clicks an entry at once instead of waiting before each pick.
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

// Start-up as the program does it: the main window, then the about box; showing the main
// window brings up the splash, which the user closes with OK. The run listens to what the
// windows tell and gives the main window its own clock.
void TestCasuale::Avvio() {
  form1_ = std::make_unique<TForm1>();
  Form1 = form = form1_.get();
  form->PreparaVistaTest();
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
}

void TestCasuale::sequenza() {
  gestoreDiQtTest = qInstallMessageHandler(FiltraMessaggi);
  QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
  Avvio();
  if (QTest::currentTestFailed()) return;

  for (passo_ = 1; passo_ <= passi_; ++passo_) {
    const int primaComponente = aggiornamentiComponente_, primaTest = aggiornamentiTest_;
    attesiComponente_ = attesiTest_ = 0;
    testForse_ = disegno_ = false;
    finestreAttese_.clear();

    Azione();
    if (QTest::currentTestFailed()) return;
    if (disegno_) m_.Estrai(ultimaLettura_);
    Controlla(primaComponente, primaTest);
    if (QTest::currentTestFailed()) return;
  }

  VoceMenu(form->Chiudi1);
  CONFRONTA(finestre_, QStringList(), QStringLiteral("modal boxes"));
  CONTROLLA(!form->isVisible(), QStringLiteral("the main window is still shown"));
}

QTEST_MAIN(TestCasuale)
