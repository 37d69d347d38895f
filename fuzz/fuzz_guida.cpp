// Any bytes as a help file's sitemap, as a link on a page, as a page, as a picture and as a
// whole help file: the sitemap reader keeps its depth bound and never fails; a link leads
// inside the file to a clean absolute path, to an http, https or mailto address, or
// nowhere; a page comes out within its size bound; a picture within its pixel bound; the
// CHM reader (chmlib behind it, built from source with the sanitizers) opens or refuses the
// file, reading each object whole or not at all, within its size bound.
#include <sys/mman.h>
#include <unistd.h>

#include <QImage>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "guida/chm.h"
#include "guida/mappa.h"
#include "guida/risorse.h"

namespace {

void Verifica(bool condizione) {
  if (!condizione) std::abort();
}

int Profondita(const QList<VoceMappa>& voci) {
  int massima = 0;
  for (const VoceMappa& v : voci) massima = std::max(massima, 1 + Profondita(v.figli));
  return massima;
}

void Link(const QString& testo) {
  const Destinazione d =
      Risolvi(QUrl(QStringLiteral("guida:/cartella/pagina.html")), QUrl(testo, QUrl::TolerantMode));
  if (d.tipo == Destinazione::Interna) {
    const QStringList parti = d.percorso.split(u'/');
    Verifica(d.percorso.startsWith(u'/') && !parti.contains(QStringLiteral("..")) &&
             !parti.contains(QStringLiteral(".")));
  } else if (d.tipo == Destinazione::Esterna) {
    const QString schema = d.esterna.scheme().toLower();
    Verifica(schema == QLatin1String("http") || schema == QLatin1String("https") ||
             schema == QLatin1String("mailto"));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
  const QByteArray byte(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(quanti));
  Verifica(Profondita(LeggiMappa(byte)) <= kMassimaProfondita + 1);

  const QString testo = TestoDiGuida(byte);
  Link(testo);
  const QString pagina = LimitaPagina(testo);
  Verifica(pagina == testo ||
           (pagina.size() <= kMassimaPagina + kPaginaTagliata.size() + 7 &&
            pagina.endsWith(QLatin1String("<p>") + kPaginaTagliata + QLatin1String("</p>"))));
  const QImage immagine = Immagine(byte);
  Verifica(immagine.isNull() || qint64(immagine.width()) * immagine.height() <= kMassimiPixel);

  // The bytes as a file of their own, in memory.
  static const int fd = memfd_create("guida", 0);
  Verifica(fd >= 0 && ftruncate(fd, 0) == 0 && pwrite(fd, dati, quanti, 0) == ssize_t(quanti));
  FileChm chm(QStringLiteral("/proc/self/fd/%1").arg(fd));
  if (chm.Valido()) {
    for (const QString& p : {chm.PaginaIniziale(), chm.Sommario(), chm.Indice()}) {
      const QByteArray oggetto = chm.Leggi(p);
      Verifica(oggetto.size() <= FileChm::kMassimoOggetto);
      LeggiMappa(oggetto);
      LimitaPagina(TestoDiGuida(oggetto));
    }
  }
  return 0;
}
