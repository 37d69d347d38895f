// The main window: the menu, the component view and the test view.
//
// How a click flows: a radio button's handler (or a list's) writes one field of
// Selezione, asks the core for its own view's texts (AggiornaComponente or
// AggiornaTest) and puts them into labels. The core computes every text and colour;
// this window only shows them. Neither view repaints the other, and switching views
// recomputes nothing.
//
// The controls are built from tables that give each one its name, place, caption and state at
// start; the name ("RadioButton22", "ComboBox3") is its objectName, and the handlers reach
// the controls through the members below.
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
  explicit TForm1(QWidget* parent = nullptr);

  // The one band selection of the program, written by both views, and the hidden
  // answer of the current test.
  stripolo::Selezione Selezione{};
  stripolo::Soluzione Soluzione{};

  // Where a new test reads the time of day in milliseconds; tests replace it to know
  // the drawn answer.
  std::function<std::uint32_t()> Orologio;

  // Menu
  QAction* Chiudi1;
  QAction* Componente1;
  QAction* Test1;
  QAction* Guida1;
  QAction* Informazioni1;

  // Component view
  QWidget* VistaComponente;                                          // everything outside Panel1
  std::array<TShape*, 4> Bande;                                      // Shape1..Shape4
  std::array<TShape*, 10> CampioniPrimaCifra, CampioniSecondaCifra;  // by digit
  std::array<TShape*, 10> CampioniMoltiplicatore;                    // by Tag
  std::array<TShape*, 2> CampioniTolleranza;                         // by Tag
  std::array<QRadioButton*, 10> PrimaCifra, SecondaCifra;            // by digit
  std::array<QRadioButton*, 10> Moltiplicatore;                      // by Tag
  std::array<QRadioButton*, 2> Tolleranza;                           // by Tag
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label5;
  QLineEdit* Edit1;
  QPushButton* BitBtn1;
  TImage* Image2;

  // Test view, built the first time it is shown (PreparaVistaTest): null until then
  QFrame* Panel1 = nullptr;
  std::array<TShape*, 4> BandeTest;    // Shape69..Shape72
  std::array<QComboBox*, 4> ComboBox;  // ComboBox1..ComboBox4
  QLabel* Label10;
  QLabel* Label12;
  QLabel* Label14;
  QRadioButton* RadioButton65;
  QRadioButton* RadioButton66;
  QPushButton* BitBtn2;
  QPushButton* BitBtn3;
  QPushButton* BitBtn4;
  TImage* Image3;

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
  void PrimaCifraClick(QRadioButton* Sender);
  void SecondaCifraClick(QRadioButton* Sender);
  void MoltiplicatoreClick(QRadioButton* Sender);
  void TolleranzaClick(QRadioButton* Sender);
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
  bool eventFilter(QObject* oggetto, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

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
  bool TabTraIGruppi(QObject* oggetto, QEvent* event);
  bool AltVPremeVerifica(QEvent* event);
  QWidget* EsciDalGruppo(QWidget* da, bool avanti);
  QWidget* EntraNelGruppo(QWidget* verso);

  char separatore_ = ',';
  bool splashMostrato_ = false;
};

extern TForm1* Form1;
