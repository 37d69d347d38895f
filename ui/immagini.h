// The pictures of the program's resources as pixmaps and icons, read by Qt's own PNG and
// XPM readers and by nothing else.
#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// A PNG or XPM resource (":/ok.xpm"), its format named by its suffix. A null pixmap when the
// resource is missing or unreadable.
QPixmap ImmagineIncorporata(const QString& risorsa);

// The program's icon: the window icon and the picture in each view's corner.
QIcon IconaProgramma();
