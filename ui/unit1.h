// The main window: the menu, the component view and the test view.
//
// How a click flows: a radio button's handler (or a list's) writes one field of
// Selezione, asks the core for its own view's texts (AggiornaComponente or
// AggiornaTest) and puts them into labels. The core computes every text and colour the
// views show, the test's verdict included; this window only shows them, and says them to a
// screen reader in words of its own (unit1_annunci.cpp). Neither view repaints the other,
// and switching views recomputes nothing.
//
// The controls are built from tables that give each one its name, place, caption and state at
// start; the name ("RadioButton22", "ComboBox3") is its objectName, and the handlers reach
// the controls through the members below, each with what it shows or does.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <array>
#include <cstdint>
#include <functional>

#include "core/core.h"
#include "ui/forme.h"

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* genitore = nullptr);

  // The one band selection of the program, written by both views, and the hidden
  // answer of the current test.
  stripolo::Selezione Selezione{};
  stripolo::Soluzione Soluzione{};

  // Where a new test reads the time of day in milliseconds; tests replace it to know
  // the drawn answer.
  std::function<std::uint32_t()> Orologio;

  // Menu
  QAction* Chiudi1;        // File > Chiudi: ends the program
  QAction* Componente1;    // Visualizza > Componente: the component view, checked while shown
  QAction* Test1;          // Visualizza > Test: the test view, a new test each time
  QAction* Guida1;         // ? > Guida: the help
  QAction* Informazioni1;  // ? > Informazioni: the about box

  // Component view
  QWidget* VistaComponente;                                          // everything outside Panel1
  std::array<TShape*, 4> Bande;                                      // Shape1..Shape4
  std::array<TShape*, 10> CampioniPrimaCifra, CampioniSecondaCifra;  // by digit
  std::array<TShape*, 10> CampioniMoltiplicatore;                    // by Tag
  std::array<TShape*, 2> CampioniTolleranza;                         // by Tag
  std::array<QRadioButton*, 10> PrimaCifra, SecondaCifra;            // by digit
  std::array<QRadioButton*, 10> Moltiplicatore;                      // by Tag
  std::array<QRadioButton*, 2> Tolleranza;                           // by Tag

  QLabel* Label1;        // the nominal value, "1,00K"
  QLabel* Label2;        // its limits, "(da 950 a 1,05K)"
  QLabel* Label3;        // "Esistente" or "Non esistente": whether the value is an E12 one
  QLabel* Label5;        // the ohm sign, moved to follow Label1
  QLineEdit* Edit1;      // the value to search for
  QPushButton* BitBtn1;  // Trova: the bands of the E12 value nearest Edit1's
  TImage* Image2;        // the corner icon: opens the about box

  // Test view, built the first time it is shown (PreparaVistaTest): null until then
  QFrame* Panel1 = nullptr;            // the whole test view, over the component view
  std::array<TShape*, 4> BandeTest;    // Shape69..Shape72
  std::array<QComboBox*, 4> ComboBox;  // ComboBox1..ComboBox4

  QLabel* Label10;              // the nominal value of the chosen answer
  QLabel* Label12;              // the ohm sign, moved to follow Label10
  QLabel* Label14;              // the verdict: "ESATTO", "SBAGLIATO" or "SOLUZIONE"
  QRadioButton* RadioButton65;  // "Si": the answer says the value is commercial
  QRadioButton* RadioButton66;  // "No": it says it is not
  QPushButton* BitBtn2;         // Verifica: judges the answer
  QPushButton* BitBtn3;         // Nuovo test: new bands
  QPushButton* BitBtn4;         // Soluzione: shows the right answer, and Verifica is off
  TImage* Image3;               // the corner icon: opens the about box

  // What a screen reader is told of a result, from the texts the window shows.
  QString FraseComponente() const;  // "4,7 ohm, da 4,47 a 4,93, esistente"
  static QString FraseNessunValore();
  QString FraseLista(const QComboBox* lista) const;  // "Prima cifra, 7, valore nominale ..."
  static QString FraseVerdetto(bool giusta);
  QString FraseSoluzione() const;
  QString FraseNuovoTest() const;  // the colours only, never their meaning

  // Builds the test view, hidden, if it is not built yet: most runs never open it, and a
  // start without it is lighter. Its menu item calls it; so may whoever needs its controls
  // before that.
  void PreparaVistaTest();

 signals:
  // Told after each recomputation of a view's texts.
  void ComponenteAggiornato();
  void TestAggiornato();

 public slots:
  void FormCreate();
  void FormShow();
  void PrimaCifraClick(QRadioButton* pulsante);
  void SecondaCifraClick(QRadioButton* pulsante);
  void MoltiplicatoreClick(QRadioButton* pulsante);
  void TolleranzaClick(QRadioButton* pulsante);
  void TrovaClick();
  void Chiudi1Click();
  void Componente1Click();
  void Test1Click();
  void ComboBox1Change();
  void ComboBox2Change();
  void ComboBox3Change();
  void ComboBox4Change();
  void BitBtn2Click();
  void BitBtn3Click();
  void BitBtn4Click();
  void Guida1Click();
  void Informazioni1Click();

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override;
  void showEvent(QShowEvent* evento) override;
  void changeEvent(QEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  void CreaMenu();
  void CreaVistaComponente();
  void CreaVistaTest();
  TImage* CreaAngolo(QWidget* vista, int immagine, int etichette);
  std::array<TShape*, 4> CreaStriscia(QWidget* gruppo, int immagine, QRect dove, int primaBanda,
                                      int primoRettangolo);
  void AggiornaComponente();
  void AggiornaTest();
  void DipingiBande();
  void LeggiSeparatore();
  void PreparaAccessibilita();
  void PreparaAccessibilitaTest();
  bool TabTraIGruppi(QObject* oggetto, QEvent* evento);
  bool AltVPremeVerifica(QEvent* evento);
  QWidget* EsciDalGruppo(QWidget* da, bool avanti);
  QWidget* EntraNelGruppo(QWidget* verso);

  char separatore_ = ',';
  bool splashMostrato_ = false;
};

extern TForm1* Form1;
