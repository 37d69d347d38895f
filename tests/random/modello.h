// What the user's actions on the main window must have done so far, kept apart from the
// windows: the random run compares the windows with it after every action.
#pragma once

#include <QColor>
#include <QString>
#include <array>
#include <cstdint>

#include "core/core.h"

// The radio groups by number: the component view's four, then "Si"/"No" of the test view.
inline constexpr int kGruppoSiNo = 4;

// The modal boxes as the run describes them when they come up.
inline const QString kInformazioni = QStringLiteral("about box, OK shown, timer stopped");
inline const QString kSplash = QStringLiteral("about box, OK shown, timer running");
inline const QString kOverflow =
    QStringLiteral("message \"Stripolini\": \"Floating point overflow.\", critical, OK only");

struct Modello {
  stripolo::Selezione selezione = stripolo::SelezioneIniziale();
  std::array<int, 4> controllati{1, 0, 4, 1};  // per group, the checked digit or Tag
  bool vistaTest = false;
  std::array<int, 4> liste{-1, -1, -1, -1};
  bool si = false, no = false;
  bool risolto = false;  // after "&Soluzione", until "&Nuovo test"
  QString risposta;      // Label14
  QColor coloreRisposta;
  stripolo::Soluzione soluzione{};
  std::array<stripolo::Rgb, 4> bandeTest{};
  int estrazioni = 0;  // new tests drawn
  QString cerca;       // Edit1

  // A radio button k of group g gets checked. In the component view's groups a change
  // writes the button's field; true when it does, since the view then recomputes once.
  // "Si" and "No" only uncheck each other.
  bool Controlla(int g, int k);
  bool Controllato(int g, int k) const;
  // List i of the test view now shows position p: its field of the selection.
  void Lista(int i, int p);
  // A pick of the entry already shown that counted as a pick writes its field again.
  void ScriviLista(int i, int p);
  void Verifica();
  void Risolvi();
  void NuovoTest();  // the answer cleared; the draw itself comes with Estrai
  void Estrai(std::uint32_t lettura);
};
