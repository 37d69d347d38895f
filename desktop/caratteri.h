// The fonts of the windows: the nearest the system has to the ones they were laid out for.
#pragma once

#include <QFont>

// The windows' sans serif at a pixel size: they were laid out for "MS Sans Serif", whose
// widths Arial and its metric twin Liberation Sans come close to.
QFont Carattere(int pixel, bool grassetto = false);
// The about box's title face ("Arial").
QFont CarattereTitolo(int pixel);
