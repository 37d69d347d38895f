#include "guida/chm.h"

#include <chm_lib.h>
#include <fcntl.h>
#include <sys/stat.h>
#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <QtEndian>
#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// The codes of the system record's entries that name things.
enum : quint16 { kSommario = 0, kIndice = 1, kPaginaIniziale = 2, kTitolo = 3 };

QString Assoluto(const QString& nome) {
  if (nome.isEmpty() || nome.startsWith(u'/')) return nome;
  return u'/' + nome;
}

quint64 Numero64(const char* p) {
  return qFromLittleEndian<quint64>(p);
}
quint32 Numero32(const char* p) {
  return qFromLittleEndian<quint32>(p);
}

// The file's opening, reading and identity, per system. Windows has neither pread nor
// /proc, and its names are wide: the bytes of a path are UTF-8 there.
#ifdef _WIN32
using Posizione = long long;

std::wstring Largo(const QByteArray& percorso) {
  return QString::fromUtf8(percorso).toStdWString();
}
int ApriInLettura(const QByteArray& percorso) {
  return ::_wopen(Largo(percorso).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}
bool InfoDelNome(const QByteArray& percorso, FileChm::Identita& info) {
  return ::_wstat64(Largo(percorso).c_str(), &info) == 0;
}
bool InfoDelFile(int fd, FileChm::Identita& info) {
  return ::_fstat64(fd, &info) == 0;
}
// One reader at a time per file: the seek and the read go together.
long long LeggiDa(int fd, char* dove, size_t quanti, Posizione da) {
  if (::_lseeki64(fd, da, SEEK_SET) != da) return -1;
  return ::_read(fd, dove, static_cast<unsigned>(std::min<size_t>(quanti, 1u << 30)));
}
// No inode on Windows: a version is told by its size and time of writing. While chmlib
// holds the file open, the system lets nobody write, rename or delete it.
bool Stesso(const FileChm::Identita& a, const FileChm::Identita& b) {
  return a.st_size == b.st_size && a.st_mtime == b.st_mtime;
}
// chmlib (built with the UTF-8 patch) opens the name itself; the name is checked to be
// still that file once chmlib holds it.
chmFile* ApriChm(const QByteArray& percorso, int, const FileChm::Identita& identita) {
  chmFile* chm = chm_open(percorso.constData());
  FileChm::Identita ora = {};
  if (chm && (!InfoDelNome(percorso, ora) || !Stesso(ora, identita))) {
    chm_close(chm);
    return nullptr;
  }
  return chm;
}
#else
using Posizione = off_t;

int ApriInLettura(const QByteArray& percorso) {
  // Without waiting: a FIFO would wait for a writer for ever.
  return ::open(percorso.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}
bool InfoDelNome(const QByteArray& percorso, FileChm::Identita& info) {
  return ::stat(percorso.constData(), &info) == 0;
}
bool InfoDelFile(int fd, FileChm::Identita& info) {
  return ::fstat(fd, &info) == 0;
}
long long LeggiDa(int fd, char* dove, size_t quanti, Posizione da) {
  return ::pread(fd, dove, quanti, da);
}
// What tells one file, or one version of it, from another.
bool Stesso(const FileChm::Identita& a, const FileChm::Identita& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
         a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec &&
         a.st_ctim.tv_sec == b.st_ctim.tv_sec && a.st_ctim.tv_nsec == b.st_ctim.tv_nsec;
}
// chmlib opens that same file through /proc, so what was checked is what it reads,
// whatever the name comes to mean meanwhile.
chmFile* ApriChm(const QByteArray&, int fd, const FileChm::Identita&) {
  return chm_open(QByteArray("/proc/self/fd/" + QByteArray::number(fd)).constData());
}
#endif

// Exactly `quanti` bytes at `da`, or nothing.
QByteArray Pezzo(int fd, quint64 da, quint64 quanti) {
  if (da > quint64(std::numeric_limits<Posizione>::max()) || quanti > quint64(1) << 30) return {};
  QByteArray b(static_cast<qsizetype>(quanti), Qt::Uninitialized);
  qsizetype letti = 0;
  while (letti < b.size()) {
    const long long n = LeggiDa(fd, b.data() + letti, static_cast<size_t>(b.size() - letti),
                                static_cast<Posizione>(da + letti));
    if (n <= 0) return {};
    letti += n;
  }
  return b;
}

bool Uguali(const char* a, const char* b) {  // strcasecmp over ASCII, as chmlib compares
  for (;; ++a, ++b) {
    const int x = std::tolower(static_cast<unsigned char>(*a));
    const int y = std::tolower(static_cast<unsigned char>(*b));
    if (x != y) return false;
    if (!x) return true;
  }
}
int Confronta(const char* a, const char* b) {
  for (;; ++a, ++b) {
    const int x = std::tolower(static_cast<unsigned char>(*a));
    const int y = std::tolower(static_cast<unsigned char>(*b));
    if (x != y || !x) return x - y;
  }
}

// A number in 7-bit groups, high first, read at `i` and moved past: nine groups at most, all
// before `fine`.
bool NumeroInGruppi(const QByteArray& b, qsizetype& i, qsizetype fine, quint64& v) {
  v = 0;
  for (int gruppi = 0; gruppi < 9 && i < fine; ++gruppi) {
    const auto c = static_cast<quint8>(b[i++]);
    v = v << 7 | (c & 0x7F);
    if (!(c & 0x80)) return true;
  }
  return false;
}

// A file shorter than its header says: its start may read well, its end is gone. The
// header's first section (offset and length at 0x38 and 0x40) holds the file's length at its
// 8th byte.
bool Troncato(int fd, const QByteArray& itsf, quint64 lunghezza) {
  const quint64 sezione = Numero64(itsf.constData() + 0x38);
  if (Numero64(itsf.constData() + 0x40) < 0x10 || sezione > lunghezza - 0x10) return false;
  const QByteArray s = Pezzo(fd, sezione, 0x10);
  return s.size() == 0x10 && Numero64(s.constData() + 8) > lunghezza;
}

}  // namespace

// The file's directory, checked whole before chmlib is handed the file. chmlib walks it from
// the root block down, trusting every length and number it meets: a name longer than its
// block, a number in more 7-bit groups than 64 bits hold, a child that is the block itself
// or one above it, a negative block number (which wraps to a block before the directory),
// a block shorter than its own header. Here every block chmlib can reach is read once and
// each of its entries must lie inside its entries' area; each child of an index block must
// be a block below it and inside the file, so every walk ends, and the work is bounded by
// the directory's size.
struct FileChm::Cartella {
  struct Voce {
    QByteArray nome;              // up to its first NUL, as chmlib compares it
    quint64 a = 0, b = 0, c = 0;  // leaf: space, start, length; index: child in `a`
  };
  struct Blocco {
    bool foglia = false, indice = false;
    std::vector<Voce> voci;
  };
  std::unordered_map<qint64, Blocco> blocchi;
  qint64 radice = -1;
  quint64 dati = 0;  // where the objects' data begins

  static constexpr quint64 kMassimaCartella = 32 * 1024 * 1024;

  bool Leggi(int fd, quint64 lunghezza);
  const Voce* Trova(const char* nome) const;
  bool Compressione(int fd) const;

 private:
  // Where the directory's blocks lie.
  struct Blocchi {
    quint64 primo = 0;   // block 0
    quint32 lungo = 0;   // each block's length
    quint64 quanti = 0;  // how many the file holds, within kMassimaCartella
  };
  bool LeggiTestate(int fd, quint64 lunghezza, Blocchi& dove);
  bool LeggiBlocco(const QByteArray& b, qint64 numero, std::vector<qint64>& daVedere);
};

bool FileChm::Cartella::Leggi(int fd, quint64 lunghezza) {
  Blocchi dove;
  if (!LeggiTestate(fd, lunghezza, dove)) return false;
  std::vector<qint64> daVedere{radice};
  while (!daVedere.empty()) {
    const qint64 numero = daVedere.back();
    daVedere.pop_back();
    if (blocchi.count(numero)) continue;
    if (static_cast<quint64>(numero) >= dove.quanti) return false;
    const QByteArray b =
        Pezzo(fd, dove.primo + static_cast<quint64>(numero) * dove.lungo, dove.lungo);
    if (b.size() != static_cast<qsizetype>(dove.lungo) || !LeggiBlocco(b, numero, daVedere))
      return false;
  }
  return true;
}

// The file's header (ITSF) and the directory's (ITSP): where the objects' data begins, the
// root block, and where the blocks lie.
bool FileChm::Cartella::LeggiTestate(int fd, quint64 lunghezza, Blocchi& dove) {
  const QByteArray itsf = Pezzo(fd, 0, 0x60);
  if (itsf.size() < 0x60 || !itsf.startsWith("ITSF")) return false;
  const quint32 versione = Numero32(itsf.constData() + 4);
  const quint32 testata = Numero32(itsf.constData() + 8);
  if (!(versione == 2 && testata >= 0x58) && !(versione == 3 && testata >= 0x60)) return false;
  if (Troncato(fd, itsf, lunghezza)) return false;
  const quint64 cartella = Numero64(itsf.constData() + 0x48);
  const quint64 lungaCartella = Numero64(itsf.constData() + 0x50);
  dati = versione == 3 ? Numero64(itsf.constData() + 0x58) : cartella + lungaCartella;
  if (cartella > lunghezza || lunghezza - cartella < 0x54) return false;
  const QByteArray itsp = Pezzo(fd, cartella, 0x54);
  if (itsp.size() < 0x54 || !itsp.startsWith("ITSP") || Numero32(itsp.constData() + 4) != 1 ||
      Numero32(itsp.constData() + 8) != 0x54)
    return false;
  const quint32 lungo = Numero32(itsp.constData() + 0x10);
  const auto root = static_cast<qint32>(Numero32(itsp.constData() + 0x1C));
  const auto head = static_cast<qint32>(Numero32(itsp.constData() + 0x20));
  radice = root <= -1 ? head : root;
  // A block must hold at least a leaf's header (20 bytes) and a little more.
  if (lungo < 0x20 || lungo > (1u << 20) || radice < 0) return false;
  dove.primo = cartella + 0x54;
  dove.lungo = lungo;
  dove.quanti = std::min((lunghezza - dove.primo) / lungo, kMassimaCartella / lungo);
  return true;
}

// Block `numero`, read whole: its entries, each inside the entries' area; an index block's
// children, each a block below it, go to `daVedere`.
bool FileChm::Cartella::LeggiBlocco(const QByteArray& b, qint64 numero,
                                    std::vector<qint64>& daVedere) {
  const auto lungo = static_cast<quint32>(b.size());
  Blocco& blocco = blocchi[numero];
  blocco.foglia = b.startsWith("PMGL");
  blocco.indice = b.startsWith("PMGI");
  if (!blocco.foglia && !blocco.indice) return true;  // chmlib stops at it: nothing found
  const quint32 inizio = blocco.foglia ? 0x14 : 0x08, libero = Numero32(b.constData() + 4);
  if (libero > lungo - inizio) return false;
  const qsizetype fine = static_cast<qsizetype>(lungo - libero);
  for (qsizetype i = inizio; i < fine;) {
    Voce voce;
    quint64 nome = 0;
    if (!NumeroInGruppi(b, i, fine, nome) || nome > CHM_MAX_PATHLEN ||
        nome > static_cast<quint64>(fine - i))
      return false;
    voce.nome = b.mid(i, static_cast<qsizetype>(nome));
    if (const auto nul = voce.nome.indexOf('\0'); nul >= 0) voce.nome.truncate(nul);
    i += static_cast<qsizetype>(nome);
    if (!NumeroInGruppi(b, i, fine, voce.a)) return false;
    if (blocco.foglia) {
      if (!NumeroInGruppi(b, i, fine, voce.b) || !NumeroInGruppi(b, i, fine, voce.c)) return false;
    } else {
      if (voce.a >= static_cast<quint64>(numero)) return false;  // only to a block below
      daVedere.push_back(static_cast<qint64>(voce.a));
    }
    blocco.voci.push_back(std::move(voce));
  }
  return true;
}

// The entry chmlib finds for `nome`, walking as it does.
const FileChm::Cartella::Voce* FileChm::Cartella::Trova(const char* nome) const {
  qint64 n = radice;
  while (n >= 0) {
    const auto trovato = blocchi.find(n);
    if (trovato == blocchi.end()) return nullptr;
    const Blocco& blocco = trovato->second;
    if (blocco.foglia) {
      for (const Voce& v : blocco.voci)
        if (Uguali(v.nome.constData(), nome)) return &v;
      return nullptr;
    }
    if (!blocco.indice) return nullptr;
    qint64 prossimo = -1;
    for (const Voce& v : blocco.voci) {
      if (Confronta(v.nome.constData(), nome) > 0) break;
      prossimo = static_cast<qint64>(v.a);
    }
    n = prossimo;
  }
  return nullptr;
}

// chmlib reads the compression's parameters when it opens the file and divides by them
// without asking whether their record was read at all: a window of 0 or 1, a reset count
// that comes to 0, or a block longer than the window (copied from before the window's
// start) must never reach it. A file that compresses must hold sound ones.
bool FileChm::Cartella::Compressione(int fd) const {
  const Voce* tabella = Trova(
      "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/"
      "InstanceData/ResetTable");
  const Voce* contenuto = Trova("::DataSpace/Storage/MSCompressed/Content");
  const Voce* controllo = Trova("::DataSpace/Storage/MSCompressed/ControlData");
  auto senza = [](const Voce* v) { return v && v->a == 0; };  // in the uncompressed space
  if (!senza(tabella) || !senza(contenuto) || !senza(controllo)) return true;  // no compression
  if (controllo->c < 0x18 || controllo->c > 4096 || tabella->c < 0x28) return false;
  const QByteArray c = Pezzo(fd, dati + controllo->b, controllo->c);
  const QByteArray t = Pezzo(fd, dati + tabella->b, 0x28);
  if (c.isEmpty() || t.isEmpty() || c.mid(4, 4) != "LZXC") return false;
  quint32 azzera = Numero32(c.constData() + 0x0C), finestra = Numero32(c.constData() + 0x10);
  const quint32 perAzzerare = Numero32(c.constData() + 0x14);
  if (Numero32(c.constData() + 8) == 2) {
    azzera *= 0x8000;
    finestra *= 0x8000;
  }
  if (finestra < 2 || azzera == 0 || azzera % (finestra / 2) != 0 ||
      azzera / (finestra / 2) * perAzzerare == 0)
    return false;
  const quint64 blocco = Numero64(t.constData() + 0x20);
  return Numero32(t.constData()) == 2 && blocco > 0 && blocco <= finestra;
}

QString TestoDiGuida(const QByteArray& byte) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString testo = utf8(byte);
  if (!utf8.hasError()) return testo;
  QStringDecoder windows("windows-1252", QStringDecoder::Flag::Stateless);
  if (windows.isValid()) return windows(byte);
  return QString::fromLatin1(byte);  // Qt without ICU: the same for all but 0x80-0x9F
}

FileChm::FileChm(const QByteArray& percorso) : percorso_(percorso) {
  Apri();
}

// A name as the system's calls take it: UTF-8 for the wide calls on Windows, the locale's
// encoding elsewhere.
#ifdef _WIN32
FileChm::FileChm(const QString& percorso) : FileChm(percorso.toUtf8()) {}
#else
FileChm::FileChm(const QString& percorso) : FileChm(QFile::encodeName(percorso)) {}
#endif

FileChm::~FileChm() {
  Chiudi();
}

void FileChm::Chiudi() const {
  if (chm_) chm_close(chm_);
  chm_ = nullptr;
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  cartella_.reset();
}

bool FileChm::ApriFile() const {
  Chiudi();
  // Only a regular file is handed to chmlib: opened without waiting, and checked to be
  // regular on the very file opened (a device may never end).
  fd_ = ApriInLettura(percorso_);
  if (fd_ < 0) return false;
  Identita info = {};
  auto cartella = std::make_unique<Cartella>();
  if (!InfoDelFile(fd_, info) || !S_ISREG(info.st_mode) ||
      !cartella->Leggi(fd_, static_cast<quint64>(info.st_size)) || !cartella->Compressione(fd_)) {
    Chiudi();
    return false;
  }
  identita_ = info;
  cartella_ = std::move(cartella);
  chm_ = ApriChm(percorso_, fd_, identita_);
  if (!chm_) {
    Chiudi();
    return false;
  }
  return true;
}

void FileChm::Apri() {
  if (!ApriFile()) return;
  LeggiSistema();
  valido_ = !iniziale_.isEmpty() && !Leggi(iniziale_).isEmpty();
}

bool FileChm::Attuale() const {
  // The file may be written over while its pages show: before each read, the file must be
  // the one checked, or it is opened and checked anew.
  Identita ora = {};
  if (chm_ && InfoDelFile(fd_, ora) && Stesso(ora, identita_) && InfoDelNome(percorso_, ora) &&
      Stesso(ora, identita_))
    return true;
  return ApriFile();
}

bool FileChm::Contiene(const QString& percorso) const {
  chmUnitInfo ui{};
  const QByteArray nome = percorso.toUtf8();
  return nome.size() <= CHM_MAX_PATHLEN && Attuale() &&
         chm_resolve_object(chm_, nome.constData(), &ui) == CHM_RESOLVE_SUCCESS;
}

QByteArray FileChm::Leggi(const QString& percorso) const {
  chmUnitInfo ui{};
  const QByteArray nome = percorso.toUtf8();
  if (nome.isEmpty() || nome.size() > CHM_MAX_PATHLEN || !Attuale() ||
      chm_resolve_object(chm_, nome.constData(), &ui) != CHM_RESOLVE_SUCCESS ||
      ui.length > static_cast<LONGUINT64>(kMassimoOggetto))
    return {};
  // Read in pieces: a damaged directory may claim a length the data does not have.
  QByteArray dati;
  constexpr LONGINT64 kPezzo = 64 * 1024;
  const auto lunghezza = static_cast<LONGINT64>(ui.length);
  while (dati.size() < lunghezza) {
    const LONGINT64 quanto = std::min(kPezzo, lunghezza - dati.size());
    const qsizetype prima = dati.size();
    dati.resize(prima + quanto);
    const LONGINT64 letti = chm_retrieve_object(
        chm_, &ui, reinterpret_cast<unsigned char*>(dati.data() + prima), prima, quanto);
    if (letti != quanto) return {};  // cut short: not the whole object
  }
  return dati;
}

void FileChm::LeggiSistema() {
  // The system record: a 4-byte version, then entries of a 16-bit code, a 16-bit length
  // and that many bytes, little-endian. Strings in it end with a NUL.
  const QByteArray sistema = Leggi(QStringLiteral("/#SYSTEM"));
  auto parola = [&sistema](qsizetype da) {
    return static_cast<quint16>(static_cast<quint8>(sistema[da]) |
                                static_cast<quint8>(sistema[da + 1]) << 8);
  };
  for (qsizetype i = 4; i + 4 <= sistema.size();) {
    const quint16 codice = parola(i), lunghezza = parola(i + 2);
    i += 4;
    if (lunghezza > sistema.size() - i) break;
    QByteArray dati = sistema.mid(i, lunghezza);
    i += lunghezza;
    if (const auto fine = dati.indexOf('\0'); fine >= 0) dati.truncate(fine);
    Annota(codice, TestoDiGuida(dati).trimmed());
  }
  if (iniziale_.isEmpty()) iniziale_ = PaginaPredefinita();
}

void FileChm::Annota(quint16 codice, const QString& testo) {
  switch (codice) {
    case kSommario:
      sommario_ = Assoluto(testo);
      break;
    case kIndice:
      indice_ = Assoluto(testo);
      break;
    case kPaginaIniziale:
      iniziale_ = Assoluto(testo);
      break;
    case kTitolo:
      titolo_ = testo;
      break;
    default:
      break;
  }
}

// Files without a record of their own: the names the help compilers use by default.
QString FileChm::PaginaPredefinita() const {
  for (const char* nome : {"/index.html", "/index.htm", "/default.html", "/default.htm"})
    if (Contiene(QString::fromLatin1(nome))) return QString::fromLatin1(nome);
  return {};
}
