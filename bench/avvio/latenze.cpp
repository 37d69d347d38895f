// Latencies of the main window, from one user event to the texts it updates, under the
// offscreen platform: a radio click, a search, a list pick, each sent as a real mouse event
// (QTest::mouseClick). Each is timed by hand around the event alone (what prepares it is not
// counted). A click includes the toolkit's own immediate repaint of the pressed button;
// "/ridisegno:1" adds the repaint that the new texts ask for, to the window's backing store.
#include <benchmark/benchmark.h>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleHints>
#include <QTest>
#include <memory>

#include "ui/applicazione.h"
#include "ui/unit1.h"

namespace {

TForm1* form = nullptr;

// Times one event: from just before it is sent to the updated texts, or to the end of the
// repaint it asks for. Whatever earlier events left to do is done first, so that no event
// pays for another's repaint (a pressed button repaints at once, and would flush it).
template <typename Evento>
void Misura(benchmark::State& state, Evento evento) {
  QCoreApplication::processEvents();
  QElapsedTimer t;
  t.start();
  evento();
  if (state.range(0) != 0) QCoreApplication::processEvents();
  state.SetIterationTime(static_cast<double>(t.nsecsElapsed()) * 1e-9);
}

// A click on a radio button that is not checked: its handler writes Selezione and the
// component view recomputes its three texts. Two buttons of one group, in turn.
void BM_ClicRadio(benchmark::State& state) {
  form->Componente1Click();
  QCoreApplication::processEvents();
  int i = 0;
  for (auto _ : state) {
    const int cifra = (i++ % 2) * 5;  // "0", "5"
    QRadioButton* r = form->SecondaCifra[cifra];
    Misura(state, [r] { QTest::mouseClick(r, Qt::LeftButton, {}, QPoint(8, r->height() / 2)); });
    if (form->Selezione.SecondaCifra != cifra) state.SkipWithError("the click changed nothing");
  }
}

// A search with a click on "&Trova": 4.7 and 1500 in turn, each changing three or two bands.
void BM_Ricerca(benchmark::State& state) {
  form->Componente1Click();
  QCoreApplication::processEvents();
  int i = 0;
  for (auto _ : state) {
    const bool mille = i++ % 2 != 0;
    form->Edit1->setText(mille ? QStringLiteral("1500") : QStringLiteral("4.7"));
    Misura(state, [] { QTest::mouseClick(form->BitBtn1, Qt::LeftButton); });
    if (form->Selezione.PrimaCifra != (mille ? 1 : 4)) state.SkipWithError("no search ran");
  }
}

// A mouse pick in the test view's second-digit list, through its popup: "0" and "5" in
// turn. Opening the popup is not counted; the click in it, the popup closing and the
// refreshed nominal text are.
void BM_SceltaLista(benchmark::State& state) {
  form->Test1Click();
  QCoreApplication::processEvents();
  QComboBox* lista = form->ComboBox[1];
  QAbstractItemView* voci = lista->view();
  int i = 0;
  for (auto _ : state) {
    lista->showPopup();
    QCoreApplication::processEvents();
    const int cifra = (i++ % 2) * 5;
    const QModelIndex voce = voci->model()->index(cifra, 0);
    const QPoint dove(voci->viewport()->width() / 2, voci->visualRect(voce).center().y());
    Misura(state, [voci, dove] { QTest::mouseClick(voci->viewport(), Qt::LeftButton, {}, dove); });
    if (form->Selezione.SecondaCifra != cifra) state.SkipWithError("the pick changed nothing");
  }
}

BENCHMARK(BM_ClicRadio)
    ->ArgName("ridisegno")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Ricerca)
    ->ArgName("ridisegno")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SceltaLista)
    ->ArgName("ridisegno")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argcQt = 1;  // the benchmark's options are not Qt's
  QApplication app(argcQt, argv);
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  ImpostaApplicazione();
  // A pick in a popup is dropped within the double-click interval of its opening.
  QGuiApplication::styleHints()->setMouseDoubleClickInterval(0);

  auto finestra = std::make_unique<TForm1>();  // no about box: no splash
  form = finestra.get();
  form->show();
  if (!QTest::qWaitForWindowExposed(form)) return 1;

  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
