// The stopwatch of the start-up benchmark. Starts each program in turn, round after round,
// and measures from just before the exec to each event the program writes on its standard
// output ("<event> <CLOCK_MONOTONIC ns>", see fotogramma.h), to its exit (the whole
// process), and its peak resident memory (wait4). Prints the medians side by side, each
// with its ratio to the same figure of one of the programs, the yardstick; a program's first
// event is its first frame, its last the main window's first frame. The last program is the
// one measured: its peak memory is checked against the goal below (the goals of its frames
// are on instruction counts, misura.sh's).
//
//   avvio_cronometro <rounds> <yardstick name> -- <name> <program> [args] -- <name> ...
//
// The first three rounds warm the caches and are not counted. Standard error is discarded.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Programma {
  std::string nome;
  std::vector<char*> argomenti;
  std::vector<std::pair<std::string, std::vector<double>>> eventi;  // ms from the exec
  std::vector<double> intero, memoria;                              // ms, MiB
};

long long Adesso() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

double Mediana(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  const std::size_t m = v.size() / 2;
  return v.size() % 2 != 0 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Starts the program with its standard output into `tubo` and its errors discarded.
pid_t Avvia(const Programma& p, const int tubo[2]) {
  const pid_t figlio = fork();
  if (figlio != 0) return figlio;
  dup2(tubo[1], STDOUT_FILENO);
  const int nulla = open("/dev/null", O_WRONLY);
  dup2(nulla, STDERR_FILENO);
  close(tubo[0]);
  close(tubo[1]);
  execv(p.argomenti[0], p.argomenti.data());
  _exit(127);
}

// Each line "<event> <ns>" of the output, as ms from `inizio`, added to the program's events.
void LeggiEventi(Programma& p, const std::string& uscita, long long inizio) {
  std::size_t da = 0;
  while (da < uscita.size()) {
    std::size_t a = uscita.find('\n', da);
    if (a == std::string::npos) a = uscita.size();
    const std::string riga = uscita.substr(da, a - da);
    const std::size_t spazio = riga.find(' ');
    if (spazio != std::string::npos) {
      const long long t = std::atoll(riga.c_str() + spazio + 1);
      const std::string nome = riga.substr(0, spazio);
      auto e = std::find_if(p.eventi.begin(), p.eventi.end(),
                            [&](const auto& coppia) { return coppia.first == nome; });
      if (e == p.eventi.end()) e = p.eventi.insert(p.eventi.end(), {nome, {}});
      e->second.push_back(static_cast<double>(t - inizio) / 1e6);
    }
    da = a + 1;
  }
}

// One run: the events, the whole time, the peak memory, kept if `conta`. False if the program
// failed.
bool Esegui(Programma& p, bool conta) {
  int tubo[2];
  if (pipe(tubo) != 0) return false;
  const long long inizio = Adesso();
  const pid_t figlio = Avvia(p, tubo);
  close(tubo[1]);
  std::string uscita;
  char blocco[512];
  for (ssize_t n; (n = read(tubo[0], blocco, sizeof blocco)) > 0;) uscita.append(blocco, n);
  close(tubo[0]);
  int stato = 0;
  rusage uso{};
  wait4(figlio, &stato, 0, &uso);
  const long long fine = Adesso();
  if (!WIFEXITED(stato) || WEXITSTATUS(stato) != 0) return false;
  if (!conta) return true;
  LeggiEventi(p, uscita, inizio);
  p.intero.push_back(static_cast<double>(fine - inizio) / 1e6);
  p.memoria.push_back(static_cast<double>(uso.ru_maxrss) / 1024);
  return true;
}

// The programs of the command line: "-- <name> <program> [args]" each.
std::vector<Programma> Programmi(int argc, char* argv[]) {
  std::vector<Programma> programmi;
  for (int i = 3; i < argc; ++i) {
    if (std::string(argv[i]) == "--") {
      if (i + 2 >= argc) break;
      programmi.push_back({argv[i + 1], {}, {}, {}, {}});
      i += 1;
      continue;
    }
    if (!programmi.empty()) programmi.back().argomenti.push_back(argv[i]);
  }
  for (auto& p : programmi) p.argomenti.push_back(nullptr);
  return programmi;
}

// Every program once per round, in turn, the first three rounds not counted. False, said on
// standard error, if one failed or wrote no event.
bool Giri(std::vector<Programma>& programmi, int giri) {
  for (int giro = 0; giro < giri + 3; ++giro) {
    for (auto& p : programmi) {
      if (!Esegui(p, giro >= 3)) {
        std::fprintf(stderr, "%s failed\n", p.nome.c_str());
        return false;
      }
    }
  }
  for (const auto& p : programmi) {
    if (p.eventi.empty()) {
      std::fprintf(stderr, "%s wrote no event\n", p.nome.c_str());
      return false;
    }
  }
  return true;
}

// Medians: first frame, main window's first frame, whole process, peak memory.
std::array<double, 4> Cifre(const Programma& p) {
  return {Mediana(p.eventi.front().second), Mediana(p.eventi.back().second), Mediana(p.intero),
          Mediana(p.memoria)};
}

// The table of medians with their ratios to the yardstick's, then the goal of the last
// program's peak memory.
void Stampa(const std::vector<Programma>& programmi, const Programma& rif) {
  const std::array<double, 4> base = Cifre(rif);
  std::printf("  %-22s %17s %17s %17s %17s\n", "", "first frame", "main window", "whole process",
              "peak memory");
  std::printf("  %-22s %9s %7s %9s %7s %9s %7s %9s %7s\n", "program", "ms", "ratio", "ms", "ratio",
              "ms", "ratio", "MiB", "ratio");
  std::array<double, 4> misurato{};
  for (const auto& p : programmi) {
    misurato = Cifre(p);
    std::printf("  %-22s", p.nome.c_str());
    for (std::size_t i = 0; i < 4; ++i)
      std::printf(" %9.1f %7.2f", misurato[i], misurato[i] / base[i]);
    std::printf("\n");
  }
  constexpr double kMemoria = 1.15;
  const double r = misurato[3] / base[3];
  std::printf("  goal: peak memory <= %.2f x %s: %.2f %s\n", kMemoria, rif.nome.c_str(), r,
              r <= kMemoria ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s <rounds> <yardstick> -- <name> <program> [args] -- ...\n",
                 argv[0]);
    return 2;
  }
  const std::string riferimento = argv[2];
  std::vector<Programma> programmi = Programmi(argc, argv);
  if (!Giri(programmi, std::atoi(argv[1]))) return 1;
  const auto rif = std::find_if(programmi.begin(), programmi.end(),
                                [&](const Programma& p) { return p.nome == riferimento; });
  if (rif == programmi.end()) {
    std::fprintf(stderr, "no yardstick named %s\n", riferimento.c_str());
    return 2;
  }
  Stampa(programmi, *rif);
  return 0;
}
