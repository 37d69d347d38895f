// What a screen reader is told besides the controls' own names: results spoken as they
// appear, lists that keep their name, labels that stay silent. The sentences themselves
// are the main window's (TForm1::Frase...).
#pragma once

#include <QString>
#include <QWidget>
#include <functional>

class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;

// Orca 43 speaks a Notification-role object's name when the object is shown, whatever
// has the focus. Qt 6.4 on Linux has no announcement call and drops Alert events, and
// Orca stays silent on name and text changes of labels, or rejects them on the focused
// control. So each sentence becomes the name of this object and an ObjectShow event is
// sent for it, after a NameChanged one (without it Orca 48 repeats the first sentence).
// Qt 6.8 has an announcement event, which goes instead, and the object stays hidden. The
// event leaves from the event loop, so that after an arrow key in a radio group it comes
// after Orca has read the newly focused button. The object has no size and draws nothing: the
// window looks and behaves as before.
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

// Has the screen reader say `frase()` once, when the window is next activated: the first
// value, heard when the main window comes up after the splash.
void AnnunciaAllaComparsa(QWidget* finestra, std::function<QString()> frase);

// A caption in the words it is read aloud with: ": 10" is "diviso 10", "x 1.000" is
// "per 1000", "x 10M" "per 10 milioni", "±5%" "più o meno 5 per cento".
QString Parlato(const QString& testo);
// A value the window shows, read aloud with its unit: "  1K" is "1 kiloohm", "1,05M"
// "1,05 megaohm", "4,7" "4,7 ohm".
QString OhmParlati(const QString& valore);
// A range: "(da 950 a 1,05K)" is "da 950 ohm a 1,05 kiloohm". Any other text stays.
QString IntervalloParlato(const QString& intervallo);

// Gives the window that holds `dove` its announcer. Once, before the window is first shown.
void CreaAnnunciatore(QWidget* dove);

// A label the screen reader skips always (`soloVuota` false: the ohm sign, which the
// number's own name says), or while it shows nothing (which Orca reads as its group's title).
void Silenzia(QLabel* etichetta, bool soloVuota);

// A drop-down list named as itself followed by the item it shows ("Prima cifra, 7"), not
// by the item alone as Qt names it on Linux.
void TieniIlNome(QComboBox* lista);

// Whether the pick being handled closed the list's open list: the screen reader then reads
// the list with its new item itself, as the focus comes back to it.
bool SceltoDalElenco(const QComboBox* lista);

// A radio group's box that the screen reader passes over without a name: its buttons'
// names start with its title, which Orca would otherwise say twice more on entering it.
void SenzaNome(QGroupBox* gruppo);

// A menu of the menu bar read aloud by `nome`, where its caption is a sign the voice reads
// badly ("?").
void NomeParlato(QMenu* menu, const QString& nome);

// Tells the screen reader that the controls of `vista` are shown each time it is, so that
// flat review reads a view switched to in full.
void RileggiQuandoMostrata(QWidget* vista);
