// A stand-in desktop for the help tests: the XDG folders point into a folder of the
// test's own, so that the machine's viewers (or their absence) change nothing.
#pragma once

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QList>
#include <QObject>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>

// Receives what the desktop is asked to open through QDesktopServices (web links).
class Desktop : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> aperti;
 public slots:
  void apri(const QUrl& url) { aperti << url; }
};

// Points every XDG folder into `radice` (empty folders: no program for any type), and
// the program search path to radice/bin, which holds only `true`: no opener (xdg-open)
// until InstallaApertura puts one there.
inline void DesktopVuoto(const QString& radice) {
  for (const char* nome :
       {"XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_DATA_DIRS"}) {
    const QString cartella = radice + u'/' + QString::fromLatin1(nome).toLower();
    QDir().mkpath(cartella + QLatin1String("/applications"));
    qputenv(nome, QFile::encodeName(cartella));
  }
  qunsetenv("XDG_CURRENT_DESKTOP");
  const QString bin = radice + QLatin1String("/bin");
  QDir().mkpath(bin);
  static const QStringList kSistema =  // the machine's own search path, met first
      QString::fromLocal8Bit(qgetenv("PATH")).split(u':', Qt::SkipEmptyParts);
  QFile::link(QStandardPaths::findExecutable(QStringLiteral("true"), kSistema),
              bin + QLatin1String("/true"));
  qputenv("PATH", QFile::encodeName(bin));
}

inline void Scrivi(const QString& percorso, const QByteArray& testo) {
  QDir().mkpath(percorso.section(u'/', 0, -2));
  QFile file(percorso);
  if (!file.open(QIODevice::WriteOnly) || file.write(testo) != testo.size())
    qFatal("cannot write %s", qPrintable(percorso));
}

// A stand-in xdg-open in radice/bin: it writes each file it is asked to open as a line of
// radice/aperti, in its own current folder, then runs `poi` ("exit 3", "exec /bin/sleep 9").
inline void InstallaApertura(const QString& radice, const QByteArray& poi) {
  const QString apertura = radice + QLatin1String("/bin/xdg-open");
  QFile::remove(apertura);
  Scrivi(apertura, "#!/bin/sh\nprintf '%s %s\\n' \"$(pwd)\" \"$1\" >> '" +
                       QFile::encodeName(radice) + "/aperti'\n" + poi + "\n");
  QFile::setPermissions(apertura, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
inline void InstallaApertura(const QString& radice, int codice) {
  InstallaApertura(radice, "exit " + QByteArray::number(codice));
}

// What the stand-in opener was asked to open: "<its current folder> <argument>" lines.
inline QByteArrayList Aperti(const QString& radice) {
  QFile file(radice + QLatin1String("/aperti"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArrayList righe = file.readAll().split('\n');
  righe.removeLast();  // after the last line's end
  return righe;
}

// A viewer for CHM files in the system's applications folder, as a package installs it:
// its desktop entry and the cache of the folder's types.
inline void InstallaVisore(const QString& radice, const QByteArray& exec = "true %f") {
  const QString applicazioni = radice + QLatin1String("/xdg_data_dirs/applications");
  Scrivi(applicazioni + QLatin1String("/visore.desktop"),
         "[Desktop Entry]\nType=Application\nName=Visore\nExec=" + exec +
             "\nMimeType=application/vnd.ms-htmlhelp;application/x-chm;\n");
  Scrivi(applicazioni + QLatin1String("/mimeinfo.cache"),
         "[MIME Cache]\napplication/vnd.ms-htmlhelp=visore.desktop;\n"
         "application/x-chm=visore.desktop;\n");
}

// The help tests run in a folder of their own, the current one while they run: "Guida"
// looks for the help file beside the program's current folder.
class CartellaDiProva {
 protected:
  QTemporaryDir cartella;
  QString prima;

  // Enters the folder, with a copy of `guida` at ./stripo20.chm unless it is empty.
  [[nodiscard]] bool Entra(const QString& guida = {}) {
    prima = QDir::currentPath();
    return QDir::setCurrent(cartella.path()) &&
           (guida.isEmpty() || QFile::copy(guida, QStringLiteral("stripo20.chm")));
  }
  void Esci() { QDir::setCurrent(prima); }
};
