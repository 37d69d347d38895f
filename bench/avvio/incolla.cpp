// How long the main window stops answering when a long text is pasted into the search box:
// the paste itself, one keystroke, and the worst lateness of a 10-ms timer over a few
// seconds while the box keeps the text and the focus (its cursor blinks meanwhile). Goal:
// no stall above 100 ms, whatever the length.
//
//   bench_incolla [characters, default 10000000] [seconds, default 3]
//
// Offscreen by default; under X (QT_QPA_PLATFORM=xcb, e.g. in xvfb-run) the window is
// really drawn.
#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>

#include "ui/applicazione.h"
#include "ui/unit1.h"

namespace {

double Millisecondi(const QElapsedTimer& t) {
  return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// The worst delay of a 10-ms precise timer's ticks, and how many ticks came, over `secondi`.
void Ritardi(int secondi, double& peggiore, int& battiti) {
  QElapsedTimer orologio;
  orologio.start();
  double ultimo = 0;
  peggiore = 0;
  battiti = 0;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    const double ora = Millisecondi(orologio);
    peggiore = std::max(peggiore, ora - ultimo - 10.0);
    ultimo = ora;
    ++battiti;
  });
  timer.start();
  while (orologio.elapsed() < secondi * 1000)
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  timer.stop();
}

// A paste through the clipboard, as Ctrl+V does it: digits, so that the text is a number;
// then one keystroke in the box. Both in ms, each until its events are handled.
void Incolla(QLineEdit* casella, qsizetype caratteri, double& incolla, double& tasto) {
  QApplication::clipboard()->setText(QString(caratteri, QLatin1Char('7')));
  QElapsedTimer t;
  t.start();
  QTest::keyClick(casella, Qt::Key_V, Qt::ControlModifier);
  QCoreApplication::processEvents();
  incolla = Millisecondi(t);

  t.restart();
  QTest::keyClick(casella, Qt::Key_Left);
  QCoreApplication::processEvents();
  tasto = Millisecondi(t);
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  const qsizetype caratteri = argc > 1 ? QByteArray(argv[1]).toLongLong() : 10'000'000;
  const int secondi = argc > 2 ? QByteArray(argv[2]).toInt() : 3;
  int argcQt = 1;
  QApplication app(argcQt, argv);
  QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
  ImpostaApplicazione();

  auto form = std::make_unique<TForm1>();  // no about box: no splash
  form->show();
  if (!QTest::qWaitForWindowExposed(form.get())) return 1;
  form->activateWindow();
  form->Edit1->setFocus();
  QCoreApplication::processEvents();

  double incolla = 0, tasto = 0;
  Incolla(form->Edit1, caratteri, incolla, tasto);
  const qsizetype tenuti = form->Edit1->text().size();
  double peggiore = 0;
  int battiti = 0;
  Ritardi(secondi, peggiore, battiti);

  std::printf(
      "%s, %lld characters pasted, %lld kept: paste %.1f ms, key %.1f ms, "
      "worst timer lateness %.1f ms over %d s (%d ticks)\n",
      qPrintable(QGuiApplication::platformName()), static_cast<long long>(caratteri),
      static_cast<long long>(tenuti), incolla, tasto, peggiore, secondi, battiti);
  return 0;
}
