// Windows: the help goes to the program the shell associates with .chm files (the system's
// HTML Help viewer); the help window of our own only when there is none.
#include <windows.h>
// After windows.h, which they need.
#include <shellapi.h>
#include <shlwapi.h>

#include <QDir>
#include <QFileInfo>
#include <string>

#include "guida/chm.h"
#include "guida/guida.h"
#include "guida/visore.h"

QString ProgrammaPerTipi(const QStringList& tipi) {
  // The shell knows extensions, not MIME types: only the help file's own type is asked.
  if (!tipi.contains(QLatin1String("application/vnd.ms-htmlhelp"))) return {};
  wchar_t programma[MAX_PATH * 4];
  DWORD lunghezza = MAX_PATH * 4;
  if (AssocQueryStringW(ASSOCF_INIT_IGNOREUNKNOWN, ASSOCSTR_EXECUTABLE, L".chm", L"open", programma,
                        &lunghezza) != S_OK)
    return {};
  return QString::fromWCharArray(programma);
}

QByteArray FileDellaGuida() {
  // Windows keeps the current folder from being deleted while a process is in it. The
  // bytes are UTF-8: every name the system can hold.
  const QString cartella = QDir::currentPath();
  if (cartella.isEmpty()) return {};
  const QString percorso = QDir(cartella).absoluteFilePath(QStringLiteral("stripo20.chm"));
  return QFileInfo::exists(percorso) ? percorso.toUtf8() : QByteArray();
}

void ApriGuida(QWidget* proprietario) {
  const QByteArray file = FileDellaGuida();
  if (file.isEmpty()) return;
  if (FileChm(file).Valido() &&
      !ProgrammaPerTipi({QStringLiteral("application/vnd.ms-htmlhelp")}).isEmpty()) {
    // ShellExecute returns once the viewer is started; above 32 means it was.
    const std::wstring nome = QDir::toNativeSeparators(QString::fromUtf8(file)).toStdWString();
    const auto esito = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", nome.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (esito > 32) return;
  }
  TGuida::Finestra(proprietario)->Apri(file);
}
