// Reading a compiled HTML help file (CHM) through chmlib, straight from the file: nothing
// is extracted to disk and no other program runs.
//
// Every failure is an empty answer: a file that is not a regular file (a folder, a FIFO,
// a device) is never handed to chmlib, so nothing can block; nor is one shorter than its
// header says, or one whose directory would lead chmlib round in a circle or past its
// buffers (each directory block is checked first). A damaged file yields no objects, or
// objects cut short, and never more than kMassimoOggetto bytes each. A file changed after
// opening is opened and checked again before the next read.
#pragma once

#include <sys/stat.h>
#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>

#include <memory>

struct chmFile;

// What the system tells of a file: enough to see that it changed.
#ifdef _WIN32
using StatoDelFile = struct _stat64;
#else
using StatoDelFile = struct stat;
#endif

class FileChm {
 public:
  static constexpr qsizetype kMassimoOggetto = 64 * 1024 * 1024;

  // Opens `percorso` (the bytes of a path: any file name works; UTF-8 on Windows);
  // Valido() tells whether it is a CHM file with a start page.
  explicit FileChm(const QByteArray& percorso);
  explicit FileChm(const QString& percorso);  // the system's own encoding of names
  using Identita = StatoDelFile;
  ~FileChm();
  FileChm(const FileChm&) = delete;
  FileChm& operator=(const FileChm&) = delete;

  bool Valido() const { return valido_; }

  // The object at an absolute path inside the file ("/index.html"); empty when it is
  // missing or cannot be read whole.
  QByteArray Leggi(const QString& percorso) const;
  bool Contiene(const QString& percorso) const;

  // From the file's own system record; each may be empty.
  QString Titolo() const { return titolo_; }
  QString PaginaIniziale() const { return iniziale_; }  // absolute path inside the file
  QString Sommario() const { return sommario_; }        // the contents (.hhc)
  QString Indice() const { return indice_; }            // the index (.hhk)

 private:
  struct Cartella;
  void Apri();
  bool ApriFile() const;  // the file as it is now, checked; false when it cannot be read
  bool Attuale() const;
  void Chiudi() const;
  void LeggiSistema();
  void Annota(quint16 codice, const QString& testo);  // one entry of the system record
  QString PaginaPredefinita() const;

  QByteArray percorso_;
  // The open file, its directory as checked and what it was when checked: reads reopen the
  // file when it changes, hence mutable.
  mutable int fd_ = -1;
  mutable chmFile* chm_ = nullptr;
  mutable std::unique_ptr<Cartella> cartella_;
  mutable Identita identita_ = {};
  bool valido_ = false;
  QString titolo_, iniziale_, sommario_, indice_;
};

// Text of the help file, in UTF-8 when it is valid UTF-8 and in Windows-1252 otherwise
// (what the help compilers write for Western languages).
QString TestoDiGuida(const QByteArray& byte);
