// Top-level windows centred on the desktop by their outer frame (title bar and borders
// included), placed before they are first mapped so that they come up where they stay.
#pragma once

class QWidget;

// Centres the window's frame on the desktop of its screen (every monitor included, never
// above or left of its corner) when it is first mapped: after its own show handler has run,
// so that a size it takes there counts. Later showings keep wherever it was left.
void CentraAllaPrimaComparsa(QWidget* finestra);

// The same for every top-level window owned by this one (its message boxes), each at its
// own first mapping.
void CentraLeFinestreDi(QWidget* proprietario);
