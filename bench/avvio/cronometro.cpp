// The stopwatch of the start-up benchmark. Starts each program in turn, round after round,
// and measures from just before the exec to each event the program writes on its standard
// output ("<event> <CLOCK_MONOTONIC ns>", see fotogramma.h), to its exit (the whole
// process), and its peak resident memory (wait4). Prints the medians side by side, each
// with its ratio to the same figure of one of the programs, the yardstick; a program's first
// event is its first frame, its last the main window's first frame. The last program is the
// one measured: its ratios are checked against the goals below.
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

// One run: the events, the whole time, the peak memory. False if the program failed.
bool Esegui(Programma& p, bool conta) {
  int tubo[2];
  if (pipe(tubo) != 0) return false;
  const long long inizio = Adesso();
  const pid_t figlio = fork();
  if (figlio == 0) {
    dup2(tubo[1], STDOUT_FILENO);
    const int nulla = open("/dev/null", O_WRONLY);
    dup2(nulla, STDERR_FILENO);
    close(tubo[0]);
    close(tubo[1]);
    execv(p.argomenti[0], p.argomenti.data());
    _exit(127);
  }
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
  p.intero.push_back(static_cast<double>(fine - inizio) / 1e6);
  p.memoria.push_back(static_cast<double>(uso.ru_maxrss) / 1024);
  return true;
}

}  // namespace

int main(int argc, char* argv[]) {
  if (argc < 5) {
    std::fprintf(stderr, "usage: %s <rounds> <yardstick> -- <name> <program> [args] -- ...\n",
                 argv[0]);
    return 2;
  }
  const int giri = std::atoi(argv[1]);
  const std::string riferimento = argv[2];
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

  for (int giro = 0; giro < giri + 3; ++giro) {
    for (auto& p : programmi) {
      if (!Esegui(p, giro >= 3)) {
        std::fprintf(stderr, "%s failed\n", p.nome.c_str());
        return 1;
      }
    }
  }

  const auto rif = std::find_if(programmi.begin(), programmi.end(),
                                [&](const Programma& p) { return p.nome == riferimento; });
  for (const auto& p : programmi) {
    if (p.eventi.empty()) {
      std::fprintf(stderr, "%s wrote no event\n", p.nome.c_str());
      return 1;
    }
  }
  if (rif == programmi.end()) {
    std::fprintf(stderr, "no yardstick named %s\n", riferimento.c_str());
    return 2;
  }

  // Medians: first frame, main window's first frame, whole process, peak memory.
  const auto cifre = [](const Programma& p) {
    return std::array<double, 4>{Mediana(p.eventi.front().second), Mediana(p.eventi.back().second),
                                 Mediana(p.intero), Mediana(p.memoria)};
  };
  const std::array<double, 4> base = cifre(*rif);
  std::printf("  %-22s %17s %17s %17s %17s\n", "", "first frame", "main window", "whole process",
              "peak memory");
  std::printf("  %-22s %9s %7s %9s %7s %9s %7s %9s %7s\n", "program", "ms", "ratio", "ms", "ratio",
              "ms", "ratio", "MiB", "ratio");
  std::array<double, 4> misurato{};
  for (const auto& p : programmi) {
    misurato = cifre(p);
    std::printf("  %-22s", p.nome.c_str());
    for (std::size_t i = 0; i < 4; ++i)
      std::printf(" %9.1f %7.2f", misurato[i], misurato[i] / base[i]);
    std::printf("\n");
  }
  // The goals of the program measured, against the yardstick.
  struct Obiettivo {
    const char* cosa;
    std::size_t cifra;
    double massimo;
  };
  for (const Obiettivo& o :
       {Obiettivo{"first frame (splash)", 0, 1.35}, Obiettivo{"main window's first frame", 1, 1.6},
        Obiettivo{"peak memory", 3, 1.2}}) {
    const double r = misurato[o.cifra] / base[o.cifra];
    std::printf("  goal: %s <= %.2f x %s: %.2f %s\n", o.cosa, o.massimo, riferimento.c_str(), r,
                r <= o.massimo ? "met" : "NOT met");
  }
  return 0;
}
