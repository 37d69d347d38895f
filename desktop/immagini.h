// The pictures of the program's resources as pixmaps and icons, read by Qt's own PNG and
// XPM readers and by nothing else.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// A PNG or XPM resource (":/ok.xpm"), its format named by its suffix. A null pixmap when the
// resource is missing or unreadable.
QPixmap ImmagineIncorporata(const QString& risorsa);

// A picture of the resources together with its double-size drawing (":/nome@2x.ext", if
// there is one), so that it stays sharp on a screen of twice the density, whatever screen
// the window is on when the picture is made.
QIcon Icona(const QString& risorsa);

// The program's icon: the window icon and the picture in each view's corner.
QIcon IconaProgramma();
