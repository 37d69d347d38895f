// The program's own help window, for desktops that have no viewer for the help file: the
// contents tree and the index of the file on the left, its pages on the right, read
// straight from the file through chmlib. One window per program, not modal; when it
// closes, the keyboard focus goes back where it was when it opened.
#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QTextBrowser>
#include <memory>

#include "guida/chm.h"
#include "guida/mappa.h"

class QAction;
class QLineEdit;
class QListWidget;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

// A page of the help file: every link, stylesheet and image is read from the file.
class TPagina : public QTextBrowser {
 public:
  explicit TPagina(QWidget* genitore);
  void ImpostaFile(const FileChm* chm) { chm_ = chm; }
  QVariant loadResource(int tipo, const QUrl& nome) override;

 protected:
  bool focusNextPrevChild(bool avanti) override;

 private:
  const FileChm* chm_ = nullptr;
};

class TGuida : public QMainWindow {
  Q_OBJECT

 public:
  // The one help window, made on first use as a window of `proprietario`.
  static TGuida* Finestra(QWidget* proprietario);

  // Reads `file` (the bytes of its path) afresh and shows its start page, or the sentence that it
  // cannot be read; shows the window, raises and activates it.
  void Apri(const QByteArray& file);

  // Where a page of the file is shown: the address of `percorso` inside the file.
  static QUrl Indirizzo(const QString& percorso);

  TPagina* Pagina;
  QTabWidget* Schede;
  QTreeWidget* Sommario;
  QListWidget* Indice;
  QLineEdit* CercaIndice;
  QAction* Indietro;
  QAction* Avanti;
  QAction* Inizio;
  QAction* Chiudi;

  static const QString kIlleggibile;     // shown for a file that cannot be read
  static const QString kPaginaMancante;  // shown for a page missing from the file

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  explicit TGuida(QWidget* proprietario);
  void CreaBarra();     // Indietro, Avanti, Inizio, Chiudi
  void CreaPannelli();  // contents and index on the left, the page on the right
  void Collega();
  void VaiA(const QString& pagina);
  void Scegli(const QString& pagina);  // from the contents or the index: then read it
  void DiciIlTitolo();
  void CambiaRiquadro(bool avanti);
  void AdattaSommario();
  void Segui(const QUrl& link);
  void SegnaNelSommario(const QUrl& pagina);
  void Riempi(const QList<VoceMappa>& sommario, const QList<VoceMappa>& indice);
  void FiltraIndice(const QString& testo);

  std::unique_ptr<FileChm> chm_;
  QPointer<QWidget> ritorno_;
};
