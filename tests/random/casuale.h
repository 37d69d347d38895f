// The random run's test object: the run's state, the user actions it draws (azioni.cpp),
// the check of the windows against the model after each of them (controllo.cpp), and the
// loop that draws and checks them (tst_casuale.cpp).
#pragma once

#include <QKeyCombination>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <span>
#include <utility>
#include <vector>

#include "tests/random/modello.h"
#include "tests/ui/aiuti.h"
#include "ui/unit2.h"

class QAction;
class QAbstractItemView;

class TestCasuale : public QObject {
  Q_OBJECT

 public:
  // Where the desktop would be asked to open a document: the run has no help file.
  Q_INVOKABLE void ApriDocumento(const QUrl& url) { documenti_ << url.toString(); }

 private slots:
  void initTestCase();
  void sequenza();
  void cleanupTestCase();

 private:
  // The run
  std::uint64_t seme_ = 0;
  int passi_ = 0, passo_ = 0;
  QString azione_;
  std::mt19937_64 caso_, orologio_;  // fully specified engines: the same run everywhere
  QTemporaryDir cartella_;           // the current folder, empty: no help file in it

  std::unique_ptr<TForm1> form1_;
  std::unique_ptr<TForm2> form2_;
  TForm1* form = nullptr;
  Modello m_;

  // What the windows told during the run
  int aggiornamentiComponente_ = 0, aggiornamentiTest_ = 0, letture_ = 0;
  stripolo::Selezione ultimaComponente_ = stripolo::SelezioneIniziale();  // FormCreate's
  std::optional<stripolo::Selezione> ultimaTest_;
  std::uint32_t ultimaLettura_ = 0;
  QStringList documenti_;

  // One step's expectations and what it brought up
  int attesiComponente_ = 0, attesiTest_ = 0;
  bool testForse_ = false;  // the step may or may not have refreshed the test view
  bool disegno_ = false;    // the step draws a new test
  QStringList finestreAttese_, finestre_;
  QTimer congedo_;
  std::deque<std::function<void()>> piano_;  // actions decided ahead, one per step

  // The loop
  int Uno(int quanti) { return static_cast<int>(caso_() % static_cast<std::uint64_t>(quanti)); }
  QChar Cifra() { return QChar(u'0' + Uno(10)); }
  int Pesato(std::initializer_list<int> pesi);
  using Scelte = std::vector<std::pair<int, std::function<void()>>>;  // weight, action
  Scelte AzioniDelComponente();
  Scelte AzioniDelTest();
  void Azione();
  QString Contesto(const QString& cosa, const QString& dettagli) const;
  void Esegui(const std::function<void()>& azione);
  void Congeda();
  void Avvio();

  // The controls
  std::span<QRadioButton* const> Bottoni(int gruppo) const;
  std::span<TShape* const> Campioni(int gruppo) const;
  std::pair<int, int> Posto(const QRadioButton* r) const;
  QList<QRadioButton*> RadioVisibili() const;

  // The check after each step
  void Controlla(int primaComponente, int primaTest);
  void ControllaFinestre();
  void ControllaComponente(int primaComponente, int primaTest);
  void ControllaTesti();
  void ControllaTest();

  // The actions
  void Prevedi(QRadioButton* r);
  QList<QKeyCombination> TastiDelMenu(QAction* voce);  // the keys that reach the item
  QList<QKeyCombination> TastiPerAprire(QMenu* menu);
  QList<QKeyCombination> TastiPerLaVoce(QMenu* menu, QAction* voce);
  QList<QKeyCombination> Cammino(int posto, int quanti, Qt::Key avanti, Qt::Key indietro);
  void Menu(const QList<QKeyCombination>& tasti);
  void Digita(const QString& testo);
  void ClicRadio(QRadioButton* r = nullptr);  // any button on show
  void FrecciaRadio();
  QString NumeroDaCercare();
  QString TestoOltreAscii();
  std::pair<QString, bool> TestoDaCercare();  // the text, and whether it is pasted
  void PrevediRicerca(const QString& cerca);
  void Ricerca();
  void SceltaLista(int lista, int scelta);  // scelta -1: any entry, any way
  void SceltaConIlMouse(QComboBox* lista, QAbstractItemView* voci, int scelta);
  void SceltaConUnTasto(QComboBox* lista);
  bool SceltaNelPopup(QComboBox* lista, QAbstractItemView* voci);  // false: given up
  void Verifica();
  void Soluzione_();
  void NuovoTest();
  void VoceMenu(QAction* voce);
  void Icona(TImage* icona);
  void Rispondi();
};
