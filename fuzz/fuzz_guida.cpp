// Any bytes as a help file's sitemap and as a whole help file: the sitemap reader keeps
// its depth bound and never fails, and the CHM reader (chmlib behind it) opens or
// refuses the file, reading each object whole or not at all, within its size bound.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ui/chm.h"

namespace {

void Verifica(bool condizione) {
  if (!condizione) std::abort();
}

int Profondita(const QList<VoceMappa>& voci) {
  int massima = 0;
  for (const VoceMappa& v : voci) massima = std::max(massima, 1 + Profondita(v.figli));
  return massima;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
  const QByteArray byte(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(quanti));
  Verifica(Profondita(LeggiMappa(byte)) <= kMassimaProfondita + 1);

  // The bytes as a file of their own, in memory.
  static const int fd = memfd_create("guida", 0);
  Verifica(fd >= 0 && ftruncate(fd, 0) == 0 && pwrite(fd, dati, quanti, 0) == ssize_t(quanti));
  FileChm chm(QStringLiteral("/proc/self/fd/%1").arg(fd));
  if (chm.Valido()) {
    for (const QString& p : {chm.PaginaIniziale(), chm.Sommario(), chm.Indice()}) {
      const QByteArray oggetto = chm.Leggi(p);
      Verifica(oggetto.size() <= FileChm::kMassimoOggetto);
      LeggiMappa(oggetto);
    }
  }
  return 0;
}
