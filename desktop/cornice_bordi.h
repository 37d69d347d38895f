// The one part of the centring that depends on the system.
#pragma once

#include <QMargins>

class QWidget;

// The frame the top-level window will have once shown, in Qt's pixels, asked before it is
// first mapped; none when it cannot be known.
QMargins BordiDellaFinestra(QWidget* finestra);
