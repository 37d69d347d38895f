/*
 * Shows a help file in a single window that is hidden and shown again: contents tree and index on
 * the left, page on the right. Apri loads a file, fills both lists and shows its first page. A
 * chosen entry goes through VaiA to Segui, where clicked links arrive too; Segui either changes
 * the page's source or hands the address to the desktop. Whenever the source changes,
 * SegnaNelSommario moves the tree's current entry to match. The window owns the open file in chm_
 * and the page only borrows it, so the page must let go before the file is replaced.
 */
#include "ui/guida.h"

#include "ui/risorse.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kSchema = QStringLiteral("guida");
// Holds an entry's page path, in column 0 of the tree and in the rows of the index; an empty path
// marks a heading that opens nothing.
constexpr int kRuoloPagina = Qt::UserRole;

}  // namespace

const QString TGuida::kPaginaMancante =
    QStringLiteral("Questa pagina non c'è nella guida, o non si può leggere.");
const QString TGuida::kIlleggibile = QStringLiteral(
    "Non è possibile leggere la guida: il file stripo20.chm è danneggiato o non è un file di "
    "guida.");

TPagina::TPagina(QWidget* parent) : QTextBrowser(parent) {
  setObjectName(QStringLiteral("Pagina"));
  setAccessibleName(QStringLiteral("Pagina della guida"));
  setOpenLinks(false);  // every link goes through TGuida::Segui
}

QVariant TPagina::loadResource(int tipo, const QUrl& nome) {
  return Risorsa(chm_, tipo, source(), nome, TGuida::kPaginaMancante);
}

// The QPointer turns null if the window is destroyed along with its owner, and the next call then
// builds another. The owner passed counts only in a call that builds the window.
TGuida* TGuida::Finestra(QWidget* proprietario) {
  static QPointer<TGuida> finestra;
  if (!finestra) finestra = new TGuida(proprietario);
  return finestra;
}

// Splits at the first '#': "/a.htm#b" gives path "/a.htm" and fragment "b". Left in the path, the
// '#' would be encoded as part of the file name. DecodedMode takes a '%' in a name literally.
QUrl TGuida::Indirizzo(const QString& percorso) {
  QUrl url;
  url.setScheme(kSchema);
  const auto ancora = percorso.indexOf(u'#');
  url.setPath(ancora < 0 ? percorso : percorso.left(ancora), QUrl::DecodedMode);
  if (ancora >= 0) url.setFragment(percorso.mid(ancora + 1), QUrl::DecodedMode);
  return url;
}

TGuida::TGuida(QWidget* proprietario) : QMainWindow(proprietario, Qt::Window) {
  setObjectName(QStringLiteral("Guida"));
  setAttribute(Qt::WA_DeleteOnClose, false);  // one window, hidden and shown again
  resize(860, 600);
  // A window to read in: the desktop's own font, not the small one of the main window.
  setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  CreaBarra();
  CreaPannelli();
  // Last, because it connects the actions and widgets that the two calls before it create.
  Collega();
}

void TGuida::CreaBarra() {
  auto* barra = addToolBar(QStringLiteral("Navigazione"));
  barra->setObjectName(QStringLiteral("Navigazione"));
  barra->setMovable(false);
  barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  auto azione = [this, barra](const char* nome, const QString& testo, QStyle::StandardPixmap icona,
                              QList<QKeySequence> tasti) {
    QAction* a = barra->addAction(style()->standardIcon(icona), testo);
    a->setObjectName(QString::fromLatin1(nome));
    // A QKeySequence made from a standard key holds only the platform's first binding for it.
    a->setShortcuts(tasti);
    return a;
  };
  Indietro =
      azione("Indietro", QStringLiteral("Indietro"), QStyle::SP_ArrowBack, {QKeySequence::Back});
  Avanti =
      azione("Avanti", QStringLiteral("Avanti"), QStyle::SP_ArrowForward, {QKeySequence::Forward});
  Inizio = azione("Inizio", QStringLiteral("Inizio"), QStyle::SP_DirHomeIcon,
                  {QKeySequence(Qt::ALT | Qt::Key_Home)});
  Chiudi = azione("Chiudi", QStringLiteral("Chiudi"), QStyle::SP_DialogCloseButton,
                  {QKeySequence(Qt::Key_Escape), QKeySequence::Close});
}

void TGuida::CreaPannelli() {
  Pagina = new TPagina(this);
  Sommario = new QTreeWidget;
  Sommario->setObjectName(QStringLiteral("Sommario"));
  Sommario->setAccessibleName(QStringLiteral("Sommario"));
  Sommario->setHeaderHidden(true);
  Sommario->setColumnCount(1);
  Indice = new QListWidget;
  Indice->setObjectName(QStringLiteral("Indice"));
  Indice->setAccessibleName(QStringLiteral("Indice"));
  CercaIndice = new QLineEdit;
  CercaIndice->setObjectName(QStringLiteral("CercaIndice"));
  CercaIndice->setAccessibleName(QStringLiteral("Cerca nell'indice"));
  CercaIndice->setPlaceholderText(QStringLiteral("Parola da cercare"));
  auto* schedaIndice = new QWidget;
  auto* colonna = new QVBoxLayout(schedaIndice);
  colonna->setContentsMargins(0, 0, 0, 0);
  colonna->addWidget(CercaIndice);
  colonna->addWidget(Indice);
  Schede = new QTabWidget;
  Schede->setObjectName(QStringLiteral("Schede"));
  Schede->addTab(Sommario, QStringLiteral("Sommario"));
  // This is tab 1, the one Apri hides when the index is empty.
  Schede->addTab(schedaIndice, QStringLiteral("Indice"));

  auto* divisore = new QSplitter;
  divisore->addWidget(Schede);
  divisore->addWidget(Pagina);
  divisore->setStretchFactor(1, 1);
  // 270 + 590 = 860, the window's starting width; the stretch factor then gives extra width to the
  // page.
  divisore->setSizes({270, 590});
  setCentralWidget(divisore);
}

void TGuida::Collega() {
  // Back and Forward use the browser's own history and bypass Segui; the tree still follows,
  // through sourceChanged.
  connect(Indietro, &QAction::triggered, Pagina, &QTextBrowser::backward);
  connect(Avanti, &QAction::triggered, Pagina, &QTextBrowser::forward);
  connect(Inizio, &QAction::triggered, this,
          [this] { VaiA(chm_ ? chm_->PaginaIniziale() : QString()); });
  connect(Chiudi, &QAction::triggered, this, &QWidget::close);
  connect(Pagina, &QTextBrowser::backwardAvailable, Indietro, &QAction::setEnabled);
  connect(Pagina, &QTextBrowser::forwardAvailable, Avanti, &QAction::setEnabled);
  connect(Pagina, &QTextBrowser::anchorClicked, this, &TGuida::Segui);
  connect(Pagina, &QTextBrowser::sourceChanged, this, &TGuida::SegnaNelSommario);
  connect(Sommario, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* voce) { VaiA(voce->data(0, kRuoloPagina).toString()); });
  // One click may send both signals, depending on the style. The second asks for the page already
  // shown, which the browser does not add to its history again.
  connect(Sommario, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* voce) { VaiA(voce->data(0, kRuoloPagina).toString()); });
  connect(Indice, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* voce) { VaiA(voce->data(kRuoloPagina).toString()); });
  connect(Indice, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* voce) { VaiA(voce->data(kRuoloPagina).toString()); });
  // textEdited reports typing only, so the clear() in Apri does not start a search.
  connect(CercaIndice, &QLineEdit::textEdited, this, &TGuida::FiltraIndice);
  connect(CercaIndice, &QLineEdit::returnPressed, this, [this] {
    if (QListWidgetItem* voce = Indice->currentItem()) VaiA(voce->data(kRuoloPagina).toString());
  });
}

// If the focus is already inside this window, the control remembered from an earlier opening is
// kept.
void TGuida::Apri(const QString& file) {
  // The control to give the keys back to: the last one outside this window.
  if (QWidget* fuoco = QApplication::focusWidget(); fuoco && fuoco->window() != this)
    ritorno_ = fuoco;
  // The page holds a plain pointer to the old file, which the next line destroys.
  Pagina->ImpostaFile(nullptr);
  chm_ = std::make_unique<FileChm>(file);
  Sommario->clear();
  Indice->clear();
  CercaIndice->clear();
  Pagina->clearHistory();
  if (chm_->Valido()) {
    Pagina->ImpostaFile(chm_.get());
    RiempiSommario(LeggiMappa(chm_->Leggi(chm_->Sommario())), nullptr);
    for (const VoceMappa& voce : LeggiMappa(chm_->Leggi(chm_->Indice()))) {
      auto* riga = new QListWidgetItem(voce.nome, Indice);
      riga->setData(kRuoloPagina, voce.pagina);
    }
    Sommario->expandAll();
    Schede->setTabVisible(1, Indice->count() > 0);
    Schede->setVisible(Sommario->topLevelItemCount() > 0 || Indice->count() > 0);
    // The tree is filled by now, so SegnaNelSommario can find the first page's entry.
    Pagina->setSource(Indirizzo(chm_->PaginaIniziale()));
    Pagina->clearHistory();
    QString titolo = chm_->Titolo();
    // The page's own title can be read only once setSource has loaded it.
    if (titolo.isEmpty()) titolo = Pagina->documentTitle();
    setWindowTitle(titolo.isEmpty() ? QStringLiteral("Guida") : titolo);
  } else {
    // From here on a non-null chm_ means a readable file; VaiA and the Inizio button rely on it.
    chm_.reset();
    Schede->hide();
    Pagina->setSource(QUrl());
    Pagina->setPlainText(kIlleggibile);
    setWindowTitle(QStringLiteral("Guida"));
  }
  Inizio->setEnabled(chm_ != nullptr);
  show();
  raise();
  activateWindow();
  Pagina->setFocus(Qt::OtherFocusReason);
}

void TGuida::closeEvent(QCloseEvent* event) {
  QMainWindow::closeEvent(event);
  // Back where the user was: the window and the control that had the focus.
  if (ritorno_ && ritorno_->window()->isVisible()) {
    ritorno_->window()->activateWindow();
    ritorno_->setFocus(Qt::ActiveWindowFocusReason);
  }
}

// "a.htm" and "/a.htm" lead to the same address; SegnaNelSommario adds the slash in the same way,
// so that its comparison matches.
void TGuida::VaiA(const QString& pagina) {
  if (pagina.isEmpty() || !chm_) return;  // a heading of the contents, or no file
  Segui(Indirizzo(pagina.startsWith(u'/') ? pagina : u'/' + pagina));
}

// The link is resolved against the page being shown. A destination neither internal nor external
// leaves the page as it is.
void TGuida::Segui(const QUrl& link) {
  const Destinazione d = Risolvi(Pagina->source(), link);
  if (d.tipo == Destinazione::Interna)
    Pagina->setSource(Indirizzo(d.ancora.isEmpty() ? d.percorso : d.percorso + u'#' + d.ancora));
  else if (d.tipo == Destinazione::Esterna)
    QDesktopServices::openUrl(d.esterna);  // returns at once: the browser is not waited for
}

void TGuida::SegnaNelSommario(const QUrl& pagina) {
  // The contents entry of the page shown is the current one, so the tree says where the
  // reader is; an anchor within a page keeps the page's entry.
  const QString percorso = pagina.path(QUrl::FullyDecoded);
  QTreeWidgetItem* trovata = nullptr;
  for (QTreeWidgetItemIterator i(Sommario); *i && !trovata; ++i) {
    const QString voce = (*i)->data(0, kRuoloPagina).toString();
    // Headings are skipped: their empty path would otherwise be compared as "/". Only paths are
    // compared, so an entry "a.htm#b" matches the page "/a.htm#c", and the first match in tree
    // order wins.
    if (!voce.isEmpty() &&
        Indirizzo(voce.startsWith(u'/') ? voce : u'/' + voce).path(QUrl::FullyDecoded) == percorso)
      trovata = *i;
  }
  // setCurrentItem sends neither itemClicked nor itemActivated, so marking the entry does not
  // navigate again. With no match the previous entry stays current.
  if (trovata && Sommario->currentItem() != trovata) Sommario->setCurrentItem(trovata);
}

// Each call adds one level, in the order given, and calls itself for the children; a null parent
// means the top level.
void TGuida::RiempiSommario(const QList<VoceMappa>& voci, QTreeWidgetItem* sopra) {
  for (const VoceMappa& voce : voci) {
    auto* riga = sopra ? new QTreeWidgetItem(sopra) : new QTreeWidgetItem(Sommario);
    riga->setText(0, voce.nome);
    riga->setData(0, kRuoloPagina, voce.pagina);
    RiempiSommario(voce.figli, riga);
  }
}

// No row is hidden or opened: Enter opens the current one. Blank text matches the first row, and
// text that matches nothing leaves the current row alone.
void TGuida::FiltraIndice(const QString& testo) {
  // The first entry that begins with what is typed becomes the current one.
  for (int i = 0; i < Indice->count(); ++i)
    if (Indice->item(i)->text().startsWith(testo.trimmed(), Qt::CaseInsensitive)) {
      Indice->setCurrentRow(i);
      Indice->scrollToItem(Indice->item(i), QAbstractItemView::PositionAtTop);
      return;
    }
}
