// The look of every window: Qt's classic "Windows" style, whose group boxes draw their
// caption in the frame's top line, the way the windows were laid out.
#pragma once

#include <QIcon>
#include <QString>

class QStyle;

QStyle* CreaStile();

// A picture of the resources together with its double-size drawing (":/nome@2x.ext"),
// so that it stays sharp on a screen of twice the density, whatever screen the window
// is on when the picture is made.
QIcon Icona(const QString& file);
