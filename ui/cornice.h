// The outer size a top-level window will have on the desktop, frame included, known before
// the window is first mapped, so that it can be centred by its frame without a jump.
#pragma once

#include <QSize>

class QWidget;

// The window's native handle is created if it does not exist yet. Without a window manager
// that can tell the frame in advance (or off X11), the frame Qt knows is used: none before
// the first showing.
QSize DimensioneEsterna(QWidget* finestra);
