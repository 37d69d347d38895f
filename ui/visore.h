// Who shows the help: the desktop's own viewer when the desktop has a program for the
// file's type, the program's own help window otherwise.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The desktop entry (its id, "xchm.desktop") of the program the desktop would start for
// a file of one of these MIME types, or empty when there is none. It asks as the desktop
// does (the XDG MIME applications rules): the mimeapps.list files of the XDG config and
// data folders, desktop-specific ones first, then the associations they add and the
// mimeinfo.cache of each applications folder, less those they remove; an entry counts
// only when it exists, is not hidden and its program is installed. Only files are read:
// it never waits for another process.
QString ProgrammaPerTipi(const QStringList& tipi);

// The help file "stripo20.chm" in the current working directory, as an absolute path;
// empty when there is nothing of that name there, or no current folder at all (it was
// deleted while the program runs).
QString FileDellaGuida();

// "Guida": a help file that chmlib can read goes to the desktop's viewer if there is one
// (started without waiting for it), else to the help window, which also tells when the
// file cannot be read. Without a file nothing happens.
void ApriGuida(QWidget* proprietario);
