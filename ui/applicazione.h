// Start-up: what every run of the program sets on the application, and the run itself.
#pragma once

#include <functional>

void ImpostaApplicazione();

// Runs the program: without a display for the X server Qt would use, one sentence on
// standard error and status 1; else the application, then the main window, then the about box
// (hidden, its timer running); showing the main window runs the splash first. `primaDiMostrare`
// runs just before that showing (the start-up benchmark's one hook). The windows are
// destroyed in the reverse order of their creation.
int Esegui(int argc, char* argv[], const std::function<void()>& primaDiMostrare = {});
