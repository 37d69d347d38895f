// Who shows the help: the desktop's own viewer when the desktop has a program for the
// file's type, the program's own help window otherwise.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

// The desktop entry (its id, "xchm.desktop") of the program xdg-open would start for a
// file of these MIME types (its own type first, then its aliases), or empty when there is
// none. Under a desktop that xdg-open hands files to (GNOME, KDE, Xfce...) it asks as the
// desktop does (the XDG MIME applications rules): the mimeapps.list files of the XDG config
// and data folders, desktop-specific ones first, then the associations they add and the
// mimeinfo.cache of each applications folder, less those they remove. Elsewhere it asks as
// xdg-open itself does: the file's own type only, the defaults, then the first entry of the
// first cache that lists the type. An entry counts only when it exists, is not hidden and
// its program is installed. Only files are read, each once and within a bound on bytes and
// entries: it never waits for another process.
QString ProgrammaPerTipi(const QStringList& tipi);

// The help file "stripo20.chm" in the current working directory, as the bytes of its
// absolute path (just its name when that path is too long for the system); empty when
// there is nothing of that name there, or no current folder at all (it was deleted while
// the program runs).
QByteArray FileDellaGuida();

// "Guida": a help file that chmlib can read goes to the desktop's viewer if there is one,
// through xdg-open (started without waiting for it); else, or when xdg-open cannot start
// or ends in failure, to the help window, which also tells when the file cannot be read.
// Without a file nothing happens.
void ApriGuida(QWidget* proprietario);
