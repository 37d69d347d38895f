// The decimal separator follows the system's regional settings while the program runs.
#pragma once

// Once, after the application exists: a change of the regional settings reaches every
// top-level widget as a QEvent::LocaleChange. On Linux the locale is the one the program
// started with, so there is nothing to listen to.
void AscoltaImpostazioniRegionali();
