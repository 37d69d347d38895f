#include "guida/visore.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QMimeDatabase>
#include <QPointer>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "guida/chm.h"
#include "guida/guida.h"

namespace {

// Bounds on what a desktop set-up may make us read: real ones stay far below them, a
// hostile one (huge files, the same names over and over) costs a few milliseconds.
// Past them, what is left unread counts as absent: the help window shows the file.
constexpr qint64 kMassimoPerLista = 1 << 20;   // a mimeapps.list, defaults.list, cache
constexpr qint64 kMassimoPerVoce = 256 << 10;  // a desktop entry
constexpr qint64 kMassimoInTutto = 8 << 20;
constexpr int kMassimeCartelle = 16;  // per variable
constexpr int kMassimiDesktop = 8;    // names in XDG_CURRENT_DESKTOP
constexpr int kMassimeVoci = 64;      // desktop entries judged

QString Variabile(const char* nome, const QString& altrimenti) {
  const QString valore = qEnvironmentVariable(nome);
  return valore.isEmpty() ? altrimenti : valore;
}

// The names of a colon-separated list, each once, at most `massimo`.
QStringList Distinti(const QString& lista, int massimo) {
  QStringList nomi;
  for (const QString& n : lista.split(u':', Qt::SkipEmptyParts))
    if (!nomi.contains(n) && nomi.size() < massimo) nomi << n;
  return nomi;
}

QStringList Cartelle(const char* nome, const QString& altrimenti) {
  QStringList cartelle;
  for (const QString& c : Distinti(Variabile(nome, altrimenti), kMassimeCartelle))
    if (QDir::isAbsolutePath(c)) cartelle << c;  // relative entries are invalid: ignored
  return cartelle;
}

// The groups of a desktop-entry-style file (mimeapps.list, mimeinfo.cache, .desktop):
// group name -> key -> value, only for the keys asked for (the first of each wins).
// Comments, blank lines and malformed lines are skipped.
using Gruppi = QHash<QString, QHash<QString, QString>>;

class Lettore {
 public:
  Gruppi Leggi(const QString& percorso, const QSet<QByteArray>& chiavi,
               qint64 massimo = kMassimoPerLista) {
    Gruppi gruppi;
    QFile file(percorso);
    // Only regular files: nothing here may block on a FIFO or read a device for ever.
    if (resto_ <= 0 || !QFileInfo(percorso).isFile() || !file.open(QIODevice::ReadOnly))
      return gruppi;
    const QByteArray testo = file.read(std::min(massimo, resto_));
    resto_ -= testo.size();
    QString gruppo;
    for (qsizetype inizio = 0; inizio < testo.size();) {
      qsizetype fine = testo.indexOf('\n', inizio);
      if (fine < 0) fine = testo.size();
      const QByteArray riga = testo.sliced(inizio, fine - inizio).trimmed();
      inizio = fine + 1;
      if (riga.isEmpty() || riga.startsWith('#')) continue;
      if (riga.startsWith('[') && riga.endsWith(']')) {
        gruppo = QString::fromUtf8(riga.sliced(1, riga.size() - 2));
        continue;
      }
      const auto uguale = riga.indexOf('=');
      if (uguale <= 0 || gruppo.isEmpty()) continue;
      const QByteArray chiave = riga.left(uguale).trimmed();
      if (!chiavi.contains(chiave)) continue;
      auto& valori = gruppi[gruppo];
      const QString k = QString::fromUtf8(chiave);
      if (!valori.contains(k))
        valori.insert(k, QString::fromUtf8(riga.sliced(uguale + 1).trimmed()));
    }
    return gruppi;
  }

 private:
  qint64 resto_ = kMassimoInTutto;
};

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

const QString kPredefiniti = QStringLiteral("Default Applications");
const QString kAggiunte = QStringLiteral("Added Associations");
const QString kRimosse = QStringLiteral("Removed Associations");
const QString kCache = QStringLiteral("MIME Cache");

class Desktop {
 public:
  Desktop() {
    const QString casa = QDir::homePath();
    const QString configCasa = Variabile("XDG_CONFIG_HOME", casa + QLatin1String("/.config"));
    const QString datiCasa = Variabile("XDG_DATA_HOME", casa + QLatin1String("/.local/share"));
    applicazioni_ << datiCasa + QLatin1String("/applications");
    for (const QString& c :
         Cartelle("XDG_DATA_DIRS", QStringLiteral("/usr/local/share/:/usr/share/")))
      if (const QString a = c + QLatin1String("/applications"); !applicazioni_.contains(a))
        applicazioni_ << a;

    // xdg-open hands the file to the desktop's own opener (gio, kde-open...) only for the
    // desktops it knows; elsewhere it decides by itself, with simpler rules.
    const QString corrente = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    static const QStringList kNoti{
        QStringLiteral("Cinnamon"), QStringLiteral("X-Cinnamon"), QStringLiteral("ENLIGHTENMENT"),
        QStringLiteral("KDE"),      QStringLiteral("DEEPIN"),     QStringLiteral("Deepin"),
        QStringLiteral("deepin"),   QStringLiteral("LXDE"),       QStringLiteral("LXQt"),
        QStringLiteral("MATE"),     QStringLiteral("XFCE")};
    generico_ = !corrente.startsWith(QLatin1String("GNOME")) && !kNoti.contains(corrente);

    // The mimeapps.list files from the most important on: the user's configuration, the
    // system's, then those of the applications folders; in each place the lists of the
    // current desktops come before the common one.
    QStringList desktop;
    for (const QString& d : Distinti(corrente.toLower(), kMassimiDesktop)) desktop << d;
    QStringList luoghi{configCasa};
    for (const QString& c : Cartelle("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg")))
      if (!luoghi.contains(c)) luoghi << c;
    luoghi << applicazioni_;
    for (const QString& luogo : luoghi) {
      for (const QString& d : desktop) liste_ << luogo + u'/' + d + QLatin1String("-mimeapps.list");
      liste_ << luogo + QLatin1String("/mimeapps.list");
    }
  }

  QString Programma(const QStringList& tipi) {
    if (tipi.isEmpty()) return {};
    return generico_ ? ProgrammaGenerico(tipi.first()) : ProgrammaDelDesktop(tipi);
  }

 private:
  // As xdg-open without a known desktop (xdg-mime's own rules): the file's one type; the
  // first installed of the first default list that names it; else the first entry the
  // first defaults.list or mimeinfo.cache lists for it, which must then be installed.
  QString ProgrammaGenerico(const QString& tipo) {
    const QSet<QByteArray> chiavi{tipo.toUtf8()};
    for (const QString& l : liste_) {
      const QStringList ids = Elenco(lettore_.Leggi(l, chiavi).value(kPredefiniti).value(tipo));
      for (const QString& id : ids)
        if (Installato(id)) return id;
    }
    const QString prefisso = qEnvironmentVariable("XDG_MENU_PREFIX");
    for (const QString& a : applicazioni_) {
      QStringList nomi;
      if (!prefisso.isEmpty() && !prefisso.contains(u'/'))
        nomi << prefisso + QLatin1String("defaults.list")
             << prefisso + QLatin1String("mimeinfo.cache");
      nomi << QStringLiteral("defaults.list") << QStringLiteral("mimeinfo.cache");
      for (const QString& nome : nomi) {
        const Gruppi g = lettore_.Leggi(a + u'/' + nome, chiavi);
        for (const auto& gruppo : g) {
          const QStringList ids = Elenco(gruppo.value(tipo));
          if (!ids.isEmpty()) return Installato(ids.first()) ? ids.first() : QString();
        }
      }
    }
    return {};
  }

  // As the desktops' openers do (the XDG MIME applications rules): every type and alias;
  // the defaults, then the associations the lists add and each applications folder's
  // cache, less those removed by a list of higher precedence.
  QString ProgrammaDelDesktop(const QStringList& tipi) {
    QSet<QByteArray> chiavi;
    for (const QString& t : tipi) chiavi << t.toUtf8();
    std::vector<Gruppi> liste;
    for (const QString& l : liste_) liste.push_back(lettore_.Leggi(l, chiavi));
    // The older name of the defaults, still read by xdg-mime.
    for (const QString& a : applicazioni_)
      liste.push_back(lettore_.Leggi(a + QLatin1String("/defaults.list"), chiavi));

    for (const Gruppi& lista : liste)
      for (const QString& tipo : tipi)
        for (const QString& id : Elenco(lista.value(kPredefiniti).value(tipo)))
          if (Installato(id)) return id;

    QSet<QString> rimossi;
    for (const Gruppi& lista : liste) {
      for (const QString& tipo : tipi) {
        for (const QString& id : Elenco(lista.value(kAggiunte).value(tipo)))
          if (!rimossi.contains(id) && Installato(id)) return id;
        for (const QString& id : Elenco(lista.value(kRimosse).value(tipo))) rimossi << id;
      }
    }
    for (const QString& a : applicazioni_) {
      const Gruppi cache = lettore_.Leggi(a + QLatin1String("/mimeinfo.cache"), chiavi);
      for (const QString& tipo : tipi)
        for (const QString& id : Elenco(cache.value(kCache).value(tipo)))
          if (!rimossi.contains(id) && Installato(id)) return id;
    }
    return {};
  }

  // The entry `id` in the first applications folder that has it: an application, not
  // hidden, whose program is installed. Each entry is judged once.
  bool Installato(const QString& id) {
    if (const auto giudizio = giudicati_.constFind(id); giudizio != giudicati_.cend())
      return *giudizio;
    if (giudicati_.size() >= kMassimeVoci) return false;
    bool installato = false;
    if (id.endsWith(QLatin1String(".desktop")) && !id.contains(QLatin1String(".."))) {
      static const QSet<QByteArray> kChiavi{"Type", "Exec", "TryExec", "Hidden"};
      for (const QString& a : applicazioni_) {
        const QString percorso = a + u'/' + id;
        if (!QFileInfo(percorso).isFile()) continue;
        const auto voce = lettore_.Leggi(percorso, kChiavi, kMassimoPerVoce)
                              .value(QStringLiteral("Desktop Entry"));
        const QString exec = voce.value(QStringLiteral("Exec"));
        const QString prova = voce.value(QStringLiteral("TryExec"));
        installato = voce.value(QStringLiteral("Type")) == QLatin1String("Application") &&
                     voce.value(QStringLiteral("Hidden")) != QLatin1String("true") &&
                     !exec.isEmpty() &&
                     Eseguibile(exec.section(u' ', 0, 0, QString::SectionSkipEmpty)) &&
                     (prova.isEmpty() || Eseguibile(prova));
        break;
      }
    }
    giudicati_.insert(id, installato);
    return installato;
  }

  QStringList applicazioni_, liste_;
  bool generico_ = true;
  Lettore lettore_;
  QHash<QString, bool> giudicati_;
};

const QByteArray kNomeGuida = QByteArrayLiteral("stripo20.chm");

// How long a viewer may take to show its window, and how often the display is looked at.
constexpr std::chrono::milliseconds kAttesaFinestra{5000};
constexpr std::chrono::milliseconds kGiroFinestra{100};

}  // namespace

QString ProgrammaPerTipi(const QStringList& tipi) {
  return Desktop().Programma(tipi);
}

QByteArray FileDellaGuida() {
  // getcwd, not QDir::current(): when the folder was deleted, Qt's empty answer would
  // make the name resolve at the root of the file system. Bytes, not a QString: a
  // folder's name need not be valid in any encoding.
  std::vector<char> cartella(4096);
  while (::getcwd(cartella.data(), cartella.size()) == nullptr) {
    if (errno != ERANGE || cartella.size() > (1u << 20)) return {};
    cartella.resize(cartella.size() * 2);
  }
  QByteArray percorso = QByteArray(cartella.data()) + '/' + kNomeGuida;
  // The system takes no longer path; the name alone still leads there.
  if (percorso.size() >= PATH_MAX) percorso = kNomeGuida;
  struct stat info = {};
  if (::stat(percorso.constData(), &info) != 0 && (errno == ENOENT || errno == ENOTDIR))
    return {};  // nothing there, or a link to nothing
  return percorso;
}

namespace {

QStringList TipiDellaGuida(const QByteArray& file) {
  const QMimeDatabase tipi;
  QMimeType tipo = tipi.mimeTypeForFile(QFile::decodeName(file));
  if (tipo.isDefault()) tipo = tipi.mimeTypeForName(QStringLiteral("application/vnd.ms-htmlhelp"));
  QStringList nomi{tipo.isValid() ? tipo.name() : QStringLiteral("application/vnd.ms-htmlhelp")};
  if (tipo.isValid()) nomi << tipo.aliases();
  return nomi;
}

// The file as the opener's argument: its absolute path when a QString holds it whole,
// else its name, which the opener (started in our current folder) finds there.
QString Argomento(const QByteArray& file) {
  const QString percorso = QFile::decodeName(file);
  return QFile::encodeName(percorso) == file ? percorso : QFile::decodeName(kNomeGuida);
}

struct LiberaXcb {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Risposta = std::unique_ptr<T, LiberaXcb>;

// The top-level windows shown on the X display (window managers' frames included), or
// nothing when the program is not on X11: there no window can be seen.
std::optional<QSet<quint32>> FinestreMostrate() {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
    return std::nullopt;
  xcb_connection_t* c = x11->connection();
  QSet<quint32> mostrate;
  for (auto schermo = xcb_setup_roots_iterator(xcb_get_setup(c)); schermo.rem;
       xcb_screen_next(&schermo)) {
    const Risposta<xcb_query_tree_reply_t> albero(
        xcb_query_tree_reply(c, xcb_query_tree(c, schermo.data->root), nullptr));
    if (!albero) continue;
    const xcb_window_t* figli = xcb_query_tree_children(albero.get());
    const int n = xcb_query_tree_children_length(albero.get());
    // All the questions first, then the answers: one round trip, not one per window.
    std::vector<xcb_get_window_attributes_cookie_t> domande;
    for (int i = 0; i < n; ++i) domande.push_back(xcb_get_window_attributes(c, figli[i]));
    for (int i = 0; i < n; ++i) {
      const Risposta<xcb_get_window_attributes_reply_t> a(
          xcb_get_window_attributes_reply(c, domande[static_cast<size_t>(i)], nullptr));
      if (a && a->map_state == XCB_MAP_STATE_VIEWABLE) mostrate.insert(figli[i]);
    }
  }
  return mostrate;
}

// The opener, ready to start on the file. Its output goes where ours does: no pipe to fill.
QProcess* Apertura(const QString& opener, const QByteArray& file) {
  auto* processo = new QProcess(QCoreApplication::instance());
  processo->setObjectName(QStringLiteral("Apertura"));
  processo->setProgram(opener);
  processo->setArguments({Argomento(file)});
  processo->setProcessChannelMode(QProcess::ForwardedChannels);
  processo->setStandardInputFile(QProcess::nullDevice());
  return processo;
}

// `fallita` when the opener cannot start or ends in failure; the opener goes once it ends.
void SeFallisce(QProcess* processo, const std::function<void()>& fallita) {
  QObject::connect(processo, &QProcess::finished, processo,
                   [processo, fallita](int codice, QProcess::ExitStatus stato) {
                     processo->deleteLater();
                     if (codice != 0 || stato != QProcess::NormalExit) fallita();
                   });
  QObject::connect(processo, &QProcess::errorOccurred, processo,
                   [processo, fallita](QProcess::ProcessError errore) {
                     if (errore != QProcess::FailedToStart) return;
                     processo->deleteLater();
                     fallita();
                   });
}

// An opener that keeps running waits for its viewer (xdg-open without a desktop it
// knows); if no new window has come up on the display by then, the viewer shows
// nothing and the help window shows the file. Where windows cannot be seen (not X11),
// a viewer still running by then is trusted.
void AttendiIlVisore(QProcess* processo, const std::shared_ptr<bool>& deciso,
                     const std::function<void()>& fallita) {
  const auto prima = FinestreMostrate();
  auto* attesa = new QTimer(processo);  // ends with the opener
  attesa->setInterval(kGiroFinestra);
  auto tempo = std::make_shared<QElapsedTimer>();
  tempo->start();
  QObject::connect(attesa, &QTimer::timeout, processo, [=] {
    const auto ora = FinestreMostrate();
    if (prima && ora && !(*ora - *prima).isEmpty()) {
      attesa->stop();
      *deciso = true;  // the viewer's window
    } else if (tempo->elapsed() >= kAttesaFinestra.count()) {
      attesa->stop();
      if (prima)
        fallita();
      else
        *deciso = true;
    }
  });
  attesa->start();
}

}  // namespace

void ApriGuida(QWidget* proprietario) {
  const QByteArray file = FileDellaGuida();
  if (file.isEmpty()) return;
  QPointer<QWidget> finestra(proprietario);
  const auto propria = [finestra, file] {
    if (finestra) TGuida::Finestra(finestra)->Apri(file);
  };
  const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
  if (opener.isEmpty() || !FileChm(file).Valido() ||
      ProgrammaPerTipi(TipiDellaGuida(file)).isEmpty())
    return propria();
  // The opener is never waited for: with some viewers it ends only when they do. When it
  // cannot start, or ends in failure before its viewer is seen, the help window shows the
  // file: never nothing. Closing the program ends the opener, not the viewer it started.
  QProcess* processo = Apertura(opener, file);
  // Decided: the viewer was seen, or the help window shown; what the opener does later
  // (a viewer closed after an hour with a failure) changes nothing.
  auto deciso = std::make_shared<bool>(false);
  const std::function<void()> fallita = [deciso, propria] {
    if (*deciso) return;
    *deciso = true;
    propria();
  };
  SeFallisce(processo, fallita);
  AttendiIlVisore(processo, deciso, fallita);
  processo->start();
}
