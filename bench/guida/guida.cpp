// The road to the help, timed under the offscreen platform: opening a help file of 200,000
// contents or index entries in the help window (reading and parsing its sitemap included),
// the parse alone, and the desktop's choice of viewer on a plain and on a hostile set-up.
// The large files are compiled once by chmcmd (about 10 s for the contents, 40 s for the
// index) into a temporary folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <memory>

#include "guida/chm.h"
#include "guida/guida.h"
#include "guida/mappa.h"
#include "guida/visore.h"
#include "tests/guida/grande.h"

namespace {

QTemporaryDir* cartella = nullptr;

// The file of `indice` ? the index : the contents, compiled on first use.
QByteArray Grande(bool indice) {
  static QByteArray file[2];
  QByteArray& f = file[indice];
  if (f.isEmpty()) {
    const QString dove = cartella->filePath(indice ? QStringLiteral("i") : QStringLiteral("s"));
    QDir().mkpath(dove);
    const QString chmcmd = QStandardPaths::findExecutable(QStringLiteral("chmcmd"));
    // The contents nested (200 headings of 999 pages), the index flat, as help files have them.
    f = QFile::encodeName(indice ? GuidaGrande(dove, chmcmd, 200'000, 1, true)
                                 : GuidaGrande(dove, chmcmd, 200, 1000, false));
    if (f.isEmpty()) qFatal("chmcmd could not compile the large help file");
  }
  return f;
}

void Apri(benchmark::State& state) {
  const QByteArray file = Grande(state.range(0) != 0);
  TGuida* guida = TGuida::Finestra(nullptr);
  for (auto _ : state) {
    guida->Apri(file);
    QCoreApplication::processEvents();
  }
  guida->close();
}
BENCHMARK(Apri)->ArgName("indice")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

void LeggiLaMappa(benchmark::State& state) {
  const FileChm chm(Grande(state.range(0) != 0));
  const QByteArray mappa = chm.Leggi(state.range(0) != 0 ? chm.Indice() : chm.Sommario());
  for (auto _ : state) benchmark::DoNotOptimize(LeggiMappa(mappa));
}
BENCHMARK(LeggiLaMappa)->ArgName("indice")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Scrivi(const QString& percorso, const QByteArray& testo) {
  QDir().mkpath(percorso.section(u'/', 0, -2));
  QFile file(percorso);
  if (!file.open(QIODevice::WriteOnly) || file.write(testo) != testo.size())
    qFatal("cannot write %s", qPrintable(percorso));
}

// A stand-in desktop with a viewer listed last: plain (the viewer alone), or hostile (a
// 1 MiB entry listed 1,000 times before it, and 200 copies of one name in
// XDG_CURRENT_DESKTOP). Under GNOME's rules when `gnome`, xdg-open's own otherwise.
void Visore(benchmark::State& state) {
  const bool ostile = state.range(0) != 0, gnome = state.range(1) != 0;
  QTemporaryDir radice;
  for (const char* nome : {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
    qputenv(nome, QFile::encodeName(radice.filePath(QString::fromLatin1(nome).toLower())));
  const QString applicazioni = radice.filePath(QStringLiteral("xdg_data_dirs/applications/"));
  const QByteArray voce = "[Desktop Entry]\nType=Application\nName=V\nExec=";
  Scrivi(applicazioni + QStringLiteral("visore.desktop"), voce + "true %f\n");
  Scrivi(applicazioni + QStringLiteral("grande.desktop"),
         voce + "/nessun/visore\n" + QByteArray(1 << 20, '#'));
  QByteArray elenco;
  for (int n = 0; ostile && n < 1000; ++n) elenco += "grande.desktop;";
  Scrivi(applicazioni + QStringLiteral("mimeinfo.cache"),
         "[MIME Cache]\napplication/vnd.ms-htmlhelp=" + elenco + "visore.desktop;\n");
  QByteArray desktop = gnome ? "GNOME" : "Prova";
  for (int n = 1; ostile && n < 200; ++n) desktop += ":Prova";
  qputenv("XDG_CURRENT_DESKTOP", desktop);
  const QStringList tipi{QStringLiteral("application/vnd.ms-htmlhelp"),
                         QStringLiteral("application/x-chm")};
  for (auto _ : state) benchmark::DoNotOptimize(ProgrammaPerTipi(tipi));
}
BENCHMARK(Visore)
    ->ArgNames({"ostile", "gnome"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir dir;
  cartella = &dir;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
