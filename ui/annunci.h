// What a screen reader says about the main window: the results spoken as they appear,
// lists that keep their name, and the labels that must stay silent.
#pragma once

#include <QString>
#include <QWidget>

class QComboBox;
class TForm1;

// Orca 43 speaks a Notification-role object's name when the object is shown, whatever
// has the focus. Qt 6.4 on Linux has no announcement call and drops Alert events, and
// Orca stays silent on name and text changes of labels, or rejects them on the focused
// control. So each sentence becomes the name of this object and an ObjectShow event is
// sent for it. The event leaves from the event loop, so that after an arrow key in a
// radio group it comes after Orca has read the newly focused button. The object has no
// size and draws nothing: the window looks and behaves as before.
class TAnnunciatore : public QWidget {
  Q_OBJECT
 public:
  TAnnunciatore();
  const QString& Frase() const { return frase_; }
  void Annuncia(const QString& frase);

 signals:
  void Detto(const QString& frase);  // each sentence, as it goes to the screen reader

 private:
  QString frase_, inAttesa_;
  bool programmato_ = false;
};

// The announcer of a window (made by PreparaAccessibilita).
TAnnunciatore* AnnunciatoreDi(QWidget* finestra);

// Has the screen reader say the sentence once, right after the current event, as a
// result that has just appeared. When one event brings several (a search checks up to
// three radio buttons), the last one is said. Nothing is said while the window is hidden.
void Annuncia(QWidget* finestra, const QString& frase);

// A caption in the words it is read aloud with: ": 10" is "diviso 10", "±5%" is
// "più o meno 5 per cento".
QString Parlato(const QString& testo);

// The sentences, from the texts that the window shows.
QString FraseComponente(const TForm1& finestra);  // "4,7 ohm, da 4,47 a 4,93, esistente"
QString FraseNessunValore();
QString FraseLista(const TForm1& finestra, const QComboBox* lista);  // "Prima cifra, 7, ..."
QString FraseVerdetto(bool giusta);
QString FraseSoluzione(const TForm1& finestra);
QString FraseNuovoTest(const TForm1& finestra);  // the colours only, never their meaning

// Gives the window its announcer and its controls the accessible behaviour above. Runs
// once every control exists, before the window is first shown.
void PreparaAccessibilita(TForm1& finestra);
