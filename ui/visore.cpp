#include "ui/visore.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QStandardPaths>
#include <QUrl>
#include <cerrno>
#include <vector>

#include "ui/chm.h"
#include "ui/guida.h"

namespace {

QString Variabile(const char* nome, const QString& altrimenti) {
  const QString valore = qEnvironmentVariable(nome);
  return valore.isEmpty() ? altrimenti : valore;
}

QStringList Cartelle(const char* nome, const QString& altrimenti) {
  QStringList cartelle;
  for (const QString& c : Variabile(nome, altrimenti).split(u':', Qt::SkipEmptyParts))
    if (QDir::isAbsolutePath(c)) cartelle << c;  // relative entries are invalid: ignored
  return cartelle;
}

// The groups of a desktop-entry-style file (mimeapps.list, mimeinfo.cache, .desktop):
// group name -> key -> value. Comments, blank lines and malformed lines are skipped.
using Gruppi = QHash<QString, QHash<QString, QString>>;

Gruppi LeggiGruppi(const QString& percorso) {
  Gruppi gruppi;
  QFile file(percorso);
  // Only regular files: nothing here may block on a FIFO or read a device for ever.
  if (!QFileInfo(percorso).isFile() || !file.open(QIODevice::ReadOnly)) return gruppi;
  QString gruppo;
  const QList<QByteArray> righe = file.read(1 << 20).split('\n');
  for (const QByteArray& riga : righe) {
    const QString r = QString::fromUtf8(riga).trimmed();
    if (r.isEmpty() || r.startsWith(u'#')) continue;
    if (r.startsWith(u'[') && r.endsWith(u']')) {
      gruppo = r.mid(1, r.size() - 2);
      continue;
    }
    const auto uguale = r.indexOf(u'=');
    if (uguale <= 0 || gruppo.isEmpty()) continue;
    auto& chiavi = gruppi[gruppo];
    const QString chiave = r.left(uguale).trimmed();
    if (!chiavi.contains(chiave)) chiavi.insert(chiave, r.mid(uguale + 1).trimmed());
  }
  return gruppi;
}

QStringList Elenco(const QString& valore) {
  return valore.split(u';', Qt::SkipEmptyParts);
}

bool Eseguibile(QString programma) {
  if (programma.startsWith(u'"') && programma.endsWith(u'"') && programma.size() > 1)
    programma = programma.mid(1, programma.size() - 2);
  if (programma.isEmpty()) return false;
  if (QDir::isAbsolutePath(programma)) {
    const QFileInfo info(programma);
    return info.isFile() && info.isExecutable();
  }
  return !QStandardPaths::findExecutable(programma).isEmpty();
}

class Desktop {
 public:
  Desktop() {
    const QString casa = QDir::homePath();
    const QString configCasa = Variabile("XDG_CONFIG_HOME", casa + QLatin1String("/.config"));
    const QString datiCasa = Variabile("XDG_DATA_HOME", casa + QLatin1String("/.local/share"));
    applicazioni_ << datiCasa + QLatin1String("/applications");
    for (const QString& c :
         Cartelle("XDG_DATA_DIRS", QStringLiteral("/usr/local/share/:/usr/share/")))
      applicazioni_ << c + QLatin1String("/applications");

    // The mimeapps.list files from the most important on: the user's configuration, the
    // system's, then those of the applications folders; in each place the lists of the
    // current desktops come before the common one.
    QStringList desktop;
    for (const QString& d :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(u':', Qt::SkipEmptyParts))
      desktop << d.toLower();
    QStringList luoghi{configCasa};
    luoghi << Cartelle("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    luoghi << applicazioni_;
    for (const QString& luogo : luoghi) {
      for (const QString& d : desktop) liste_ << luogo + u'/' + d + QLatin1String("-mimeapps.list");
      liste_ << luogo + QLatin1String("/mimeapps.list");
    }
    // The older name of the defaults, still read by xdg-mime.
    for (const QString& a : applicazioni_) liste_ << a + QLatin1String("/defaults.list");
  }

  QString Programma(const QStringList& tipi) const {
    std::vector<Gruppi> liste;
    for (const QString& l : liste_) liste.push_back(LeggiGruppi(l));

    for (const Gruppi& lista : liste)
      for (const QString& tipo : tipi)
        for (const QString& id :
             Elenco(lista.value(QStringLiteral("Default Applications")).value(tipo)))
          if (Installato(id)) return id;

    // Then the associations: those added by a list, and each applications folder's cache
    // of its entries' types, less those removed by a list of higher precedence.
    QStringList rimossi;
    for (const Gruppi& lista : liste) {
      for (const QString& tipo : tipi) {
        for (const QString& id :
             Elenco(lista.value(QStringLiteral("Added Associations")).value(tipo)))
          if (!rimossi.contains(id) && Installato(id)) return id;
        rimossi << Elenco(lista.value(QStringLiteral("Removed Associations")).value(tipo));
      }
    }
    for (const QString& a : applicazioni_) {
      const Gruppi cache = LeggiGruppi(a + QLatin1String("/mimeinfo.cache"));
      for (const QString& tipo : tipi)
        for (const QString& id : Elenco(cache.value(QStringLiteral("MIME Cache")).value(tipo)))
          if (!rimossi.contains(id) && Installato(id)) return id;
    }
    return {};
  }

 private:
  // The entry `id` in the first applications folder that has it: an application, not
  // hidden, whose program is installed.
  bool Installato(const QString& id) const {
    if (!id.endsWith(QLatin1String(".desktop")) || id.contains(QLatin1String(".."))) return false;
    for (const QString& a : applicazioni_) {
      const QString percorso = a + u'/' + id;
      if (!QFileInfo(percorso).isFile()) continue;
      const auto voce = LeggiGruppi(percorso).value(QStringLiteral("Desktop Entry"));
      const QString exec = voce.value(QStringLiteral("Exec"));
      const QString prova = voce.value(QStringLiteral("TryExec"));
      return voce.value(QStringLiteral("Type")) == QLatin1String("Application") &&
             voce.value(QStringLiteral("Hidden")) != QLatin1String("true") && !exec.isEmpty() &&
             Eseguibile(exec.section(u' ', 0, 0, QString::SectionSkipEmpty)) &&
             (prova.isEmpty() || Eseguibile(prova));
    }
    return false;
  }

  QStringList applicazioni_, liste_;
};

}  // namespace

QString ProgrammaPerTipi(const QStringList& tipi) {
  return Desktop().Programma(tipi);
}

QString FileDellaGuida() {
  // getcwd, not QDir::current(): when the folder was deleted, Qt's empty answer would
  // make the name resolve at the root of the file system.
  std::vector<char> cartella(4096);
  while (::getcwd(cartella.data(), cartella.size()) == nullptr) {
    if (errno != ERANGE || cartella.size() > (1u << 20)) return {};
    cartella.resize(cartella.size() * 2);
  }
  const QString percorso = QFile::decodeName(cartella.data()) + QLatin1String("/stripo20.chm");
  struct stat info = {};
  if (::stat(QFile::encodeName(percorso).constData(), &info) != 0 &&
      (errno == ENOENT || errno == ENOTDIR))
    return {};  // nothing there, or a link to nothing
  return percorso;
}

void ApriGuida(QWidget* proprietario) {
  const QString file = FileDellaGuida();
  if (file.isEmpty()) return;
  if (FileChm(file).Valido()) {
    const QMimeDatabase tipi;
    QMimeType tipo = tipi.mimeTypeForFile(file);
    if (tipo.isDefault())
      tipo = tipi.mimeTypeForName(QStringLiteral("application/vnd.ms-htmlhelp"));
    QStringList nomi{tipo.isValid() ? tipo.name() : QStringLiteral("application/vnd.ms-htmlhelp")};
    if (tipo.isValid()) nomi << tipo.aliases();
    // A file the desktop can open is left to it; openUrl starts the opener detached and
    // says false only when it cannot start it at all.
    if (!ProgrammaPerTipi(nomi).isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(file)))
      return;
  }
  TGuida::Finestra(proprietario)->Apri(file);
}
