#include "ui/chm.h"

#include <chm_lib.h>
#include <sys/stat.h>

#include <QFile>
#include <QSet>
#include <QStringDecoder>
#include <cstring>

namespace {

// The codes of the system record's entries that name things.
enum : quint16 { kSommario = 0, kIndice = 1, kPaginaIniziale = 2, kTitolo = 3 };

QString Assoluto(const QString& nome) {
  if (nome.isEmpty() || nome.startsWith(u'/')) return nome;
  return u'/' + nome;
}

quint64 Numero64(const QByteArray& byte, qsizetype da) {
  quint64 n = 0;
  for (int i = 7; i >= 0; --i) n = n << 8 | static_cast<quint8>(byte[da + i]);
  return n;
}

// A file shorter than its header says: its start may read well, its end is gone. The
// header's first section (offset and length at 0x38 and 0x40) holds the file's length
// at its 8th byte.
bool Troncato(const QString& percorso, qint64 lunghezza) {
  QFile file(percorso);
  if (!file.open(QIODevice::ReadOnly)) return true;
  const QByteArray inizio = file.read(0x48);
  if (inizio.size() < 0x48) return false;  // not even a header: chmlib refuses it
  const quint64 sezione = Numero64(inizio, 0x38);
  if (Numero64(inizio, 0x40) < 0x10 || sezione > static_cast<quint64>(lunghezza) - 0x10)
    return false;
  file.seek(static_cast<qint64>(sezione));
  const QByteArray dati = file.read(0x10);
  return dati.size() == 0x10 && Numero64(dati, 8) > static_cast<quint64>(lunghezza);
}

quint32 Numero32(const QByteArray& byte, qsizetype da) {
  return static_cast<quint32>(Numero64(byte.mid(da, 4) + QByteArray(4, '\0'), 0));
}

// chmlib finds an object by walking the directory's index blocks from the root down,
// with no bound on the steps: an index block that leads back to itself, or to any block
// above it, would keep it walking for ever. The help compilers write each index block
// after the blocks it leads to, so here every index entry must lead to a lower block;
// then every walk ends. The directory's header (ITSP) lies where the file's header says
// (offset at 0x48); its blocks follow it.
bool IndiceFinito(const QString& percorso) {
  QFile file(percorso);
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray inizio = file.read(0x58);
  if (inizio.size() < 0x58) return true;  // not even a header: chmlib refuses it
  const quint64 cartella = Numero64(inizio, 0x48);
  if (cartella > static_cast<quint64>(file.size()) || !file.seek(static_cast<qint64>(cartella)))
    return true;
  const QByteArray itsp = file.read(0x30);
  if (itsp.size() < 0x30 || !itsp.startsWith("ITSP")) return true;
  const quint32 intestazione = Numero32(itsp, 0x08), blocco = Numero32(itsp, 0x10);
  const auto radice = static_cast<qint32>(Numero32(itsp, 0x1C));
  const auto testa = static_cast<qint32>(Numero32(itsp, 0x20));
  if (blocco < 8 || blocco > (1u << 20)) return false;
  const qint64 primo = static_cast<qint64>(cartella) + intestazione;

  QList<qint64> daVedere{radice > -1 ? radice : testa};
  QSet<qint64> visti;
  while (!daVedere.isEmpty()) {
    const qint64 n = daVedere.takeLast();
    if (n < 0 || visti.contains(n)) continue;
    visti.insert(n);
    if (!file.seek(primo + n * blocco)) continue;
    const QByteArray b = file.read(blocco);
    if (b.size() < static_cast<qsizetype>(blocco) || !b.startsWith("PMGI")) continue;
    // Entries from byte 8 to the free space at the end: a name (its length, then its
    // bytes) and a block number, both lengths and numbers in 7-bit groups, high first.
    const qint64 fine = static_cast<qint64>(blocco) - Numero32(b, 4);
    qint64 i = 8;
    auto numero = [&b, &i, fine](quint64& n) {
      n = 0;
      for (int cifre = 0; i < fine && cifre < 9; ++cifre) {
        const auto c = static_cast<quint8>(b[i++]);
        n = n << 7 | (c & 0x7F);
        if (!(c & 0x80)) return true;
      }
      return false;
    };
    while (i < fine) {
      quint64 nome = 0, figlio = 0;
      if (!numero(nome) || nome > static_cast<quint64>(fine - i)) break;
      i += static_cast<qint64>(nome);
      if (!numero(figlio)) break;
      if (figlio >= static_cast<quint64>(n)) return false;
      daVedere << static_cast<qint64>(figlio);
    }
  }
  return true;
}

}  // namespace

QString TestoDiGuida(const QByteArray& byte) {
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString testo = utf8(byte);
  if (!utf8.hasError()) return testo;
  QStringDecoder windows("windows-1252", QStringDecoder::Flag::Stateless);
  if (windows.isValid()) return windows(byte);
  return QString::fromLatin1(byte);  // Qt without ICU: the same for all but 0x80-0x9F
}

FileChm::FileChm(const QString& percorso) {
  // Only a regular file is handed to chmlib, which opens it blocking: a FIFO would wait
  // for a writer for ever, and a device may never end.
#ifdef _WIN32
  // The Windows chmlib built with the program takes UTF-8 and opens the name as Unicode:
  // any folder works, not only those of the ANSI code page.
  const QByteArray nome = percorso.toUtf8();
  struct _stat64 info {};
  if (::_wstat64(percorso.toStdWString().c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
#else
  const QByteArray nome = percorso.toLocal8Bit();
  struct stat info {};
  if (::stat(nome.constData(), &info) != 0 || !S_ISREG(info.st_mode) ||
#endif
      Troncato(percorso, info.st_size) || !IndiceFinito(percorso))
    return;
  chm_ = chm_open(nome.constData());
  if (!chm_) return;
  LeggiSistema();
  valido_ = !iniziale_.isEmpty() && !Leggi(iniziale_).isEmpty();
}

FileChm::~FileChm() {
  if (chm_) chm_close(chm_);
}

bool FileChm::Contiene(const QString& percorso) const {
  chmUnitInfo ui{};
  const QByteArray nome = percorso.toUtf8();
  return chm_ && nome.size() <= CHM_MAX_PATHLEN &&
         chm_resolve_object(chm_, nome.constData(), &ui) == CHM_RESOLVE_SUCCESS;
}

QByteArray FileChm::Leggi(const QString& percorso) const {
  chmUnitInfo ui{};
  const QByteArray nome = percorso.toUtf8();
  if (!chm_ || nome.isEmpty() || nome.size() > CHM_MAX_PATHLEN ||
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
  auto parola = [&sistema](qsizetype i) {
    return static_cast<quint16>(static_cast<quint8>(sistema[i]) |
                                static_cast<quint8>(sistema[i + 1]) << 8);
  };
  for (qsizetype i = 4; i + 4 <= sistema.size();) {
    const quint16 codice = parola(i), lunghezza = parola(i + 2);
    i += 4;
    if (lunghezza > sistema.size() - i) break;
    QByteArray dati = sistema.mid(i, lunghezza);
    i += lunghezza;
    if (const auto fine = dati.indexOf('\0'); fine >= 0) dati.truncate(fine);
    const QString testo = TestoDiGuida(dati).trimmed();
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
  if (iniziale_.isEmpty())
    for (const char* nome : {"/index.html", "/index.htm", "/default.html", "/default.htm"})
      if (Contiene(QString::fromLatin1(nome))) {
        iniziale_ = QString::fromLatin1(nome);
        break;
      }
}
