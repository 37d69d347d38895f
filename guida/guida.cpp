#include "guida/guida.h"

#include "guida/risorse.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "desktop/annunci.h"

#include "desktop/cornice.h"

namespace {

const QString kSchema = QStringLiteral("guida");
constexpr int kRuoloPagina = Qt::UserRole;

// A list that follows the page while the keyboard is elsewhere: Qt's views tell the screen
// reader that their new current item has the focus, and Orca would read the tree or the
// index as if the keyboard had moved there. Only the view that has the focus says so.
template <class Vista>
class Quieta : public Vista {
 public:
  using Vista::Vista;

 protected:
  void currentChanged(const QModelIndex& attuale, const QModelIndex& prima) override {
    if (this->hasFocus())
      Vista::currentChanged(attuale, prima);
    else
      QAbstractItemView::currentChanged(attuale, prima);  // the same without the focus event
  }
  void focusInEvent(QFocusEvent* evento) override {
    // When the keyboard comes, the item the view followed to is told as focused.
    // After the view's own focus event, which Qt sends once the focus has moved.
    Vista::focusInEvent(evento);
    QTimer::singleShot(0, this, [this] {
      if (const QModelIndex attuale = this->currentIndex(); attuale.isValid() && this->hasFocus())
        Vista::currentChanged(attuale, attuale);
    });
  }
};

// The size at first showing: roomy enough to read, and within the work area of an
// 800 x 600 screen with a panel and the window's frame.
constexpr QSize kDimensione(760, 520);

// The items of a contents tree, made apart from the tree so that it takes them at once.
QList<QTreeWidgetItem*> Rami(const QList<VoceMappa>& voci) {
  QList<QTreeWidgetItem*> rami;
  rami.reserve(voci.size());
  for (const VoceMappa& voce : voci) {
    auto* riga = new QTreeWidgetItem(QStringList{voce.nome});
    riga->setData(0, kRuoloPagina, voce.pagina);
    riga->addChildren(Rami(voce.figli));
    rami << riga;
  }
  return rami;
}

}  // namespace

const QString TGuida::kPaginaMancante =
    QStringLiteral("Questa pagina non c'è nella guida, o non si può leggere.");
const QString TGuida::kIlleggibile = QStringLiteral(
    "Non è possibile leggere la guida: il file stripo20.chm è danneggiato o non è un file di "
    "guida.");

TPagina::TPagina(QWidget* genitore) : QTextBrowser(genitore) {
  setObjectName(QStringLiteral("Pagina"));
  setAccessibleName(QStringLiteral("Pagina della guida"));
  setOpenLinks(false);  // every link goes through TGuida::Segui
  // A caret, so that a screen reader reads the line, word or letter it moves over, and
  // links reached with Tab and followed with Enter.
  setTextInteractionFlags(Qt::TextBrowserInteraction | Qt::TextSelectableByKeyboard);
}

QVariant TPagina::loadResource(int tipo, const QUrl& nome) {
  return Risorsa(chm_, tipo, source(), nome, TGuida::kPaginaMancante);
}

bool TPagina::focusNextPrevChild(bool avanti) {
  // Tab selects the next link; Orca, expecting the focus to move on Tab, does not read a
  // selection, so the link is said here.
  const bool restaQui = QTextBrowser::focusNextPrevChild(avanti);
  if (restaQui && hasFocus() && textCursor().hasSelection())
    Annuncia(this, textCursor().selectedText() + QStringLiteral(", collegamento"));
  return restaQui;
}

TGuida* TGuida::Finestra(QWidget* proprietario) {
  static QPointer<TGuida> finestra;
  if (!finestra) finestra = new TGuida(proprietario);
  return finestra;
}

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
  resize(kDimensione);
  CentraAllaPrimaComparsa(this);
  // A window to read in: the desktop's own font, not the small one of the main window.
  setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
  CreaBarra();
  CreaPannelli();
  Collega();
  CreaAnnunciatore(centralWidget());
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
  // The buttons are the last pane that Tab and F6 reach.
  for (QAction* a : {Indietro, Avanti, Inizio, Chiudi}) {
    barra->widgetForAction(a)->setFocusPolicy(Qt::TabFocus);
    barra->widgetForAction(a)->setObjectName(a->objectName());
  }
  auto* riquadri = new QAction(this);
  riquadri->setObjectName(QStringLiteral("Riquadri"));
  riquadri->setShortcut(QKeySequence(Qt::Key_F6));
  connect(riquadri, &QAction::triggered, this, [this] { CambiaRiquadro(true); });
  auto* indietro = new QAction(this);
  indietro->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F6));
  connect(indietro, &QAction::triggered, this, [this] { CambiaRiquadro(false); });
  addActions({riquadri, indietro});
}

void TGuida::CreaPannelli() {
  Pagina = new TPagina(this);
  Sommario = new Quieta<QTreeWidget>;
  Sommario->setObjectName(QStringLiteral("Sommario"));
  Sommario->setAccessibleName(QStringLiteral("Sommario"));
  Sommario->setHeaderHidden(true);
  Sommario->setColumnCount(1);
  Indice = new Quieta<QListWidget>;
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
  Schede->addTab(schedaIndice, QStringLiteral("Indice"));

  auto* divisore = new QSplitter;
  divisore->addWidget(Schede);
  divisore->addWidget(Pagina);
  divisore->setStretchFactor(1, 1);
  divisore->setSizes({270, 590});
  setCentralWidget(divisore);

  // Tab: the contents (or the index), the page and its links, the buttons.
  QWidget* barra = findChild<QToolBar*>(QStringLiteral("Navigazione"))->widgetForAction(Indietro);
  setTabOrder(Schede, Sommario);
  setTabOrder(Sommario, CercaIndice);
  setTabOrder(CercaIndice, Indice);
  setTabOrder(Indice, Pagina);
  setTabOrder(Pagina, barra);
}

void TGuida::Collega() {
  connect(Indietro, &QAction::triggered, Pagina, &QTextBrowser::backward);
  connect(Avanti, &QAction::triggered, Pagina, &QTextBrowser::forward);
  connect(Inizio, &QAction::triggered, this,
          [this] { VaiA(chm_ ? chm_->PaginaIniziale() : QString()); });
  connect(Chiudi, &QAction::triggered, this, &QWidget::close);
  connect(Pagina, &QTextBrowser::backwardAvailable, Indietro, &QAction::setEnabled);
  connect(Pagina, &QTextBrowser::forwardAvailable, Avanti, &QAction::setEnabled);
  connect(Pagina, &QTextBrowser::anchorClicked, this, &TGuida::Segui);
  connect(Pagina, &QTextBrowser::sourceChanged, this, &TGuida::SegnaNelSommario);
  connect(Pagina, &QTextBrowser::sourceChanged, this, &TGuida::DiciIlTitolo);
  connect(Sommario, &QTreeWidget::itemActivated, this,
          [this](QTreeWidgetItem* voce) { Scegli(voce->data(0, kRuoloPagina).toString()); });
  connect(Sommario, &QTreeWidget::itemClicked, this,
          [this](QTreeWidgetItem* voce) { Scegli(voce->data(0, kRuoloPagina).toString()); });
  connect(Indice, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* voce) { Scegli(voce->data(kRuoloPagina).toString()); });
  connect(Indice, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* voce) { Scegli(voce->data(kRuoloPagina).toString()); });
  connect(CercaIndice, &QLineEdit::textEdited, this, &TGuida::FiltraIndice);
  connect(CercaIndice, &QLineEdit::returnPressed, this, [this] {
    if (QListWidgetItem* voce = Indice->currentItem()) Scegli(voce->data(kRuoloPagina).toString());
  });
}

void TGuida::Apri(const QByteArray& file) {
  // The control to give the keys back to: the last one outside this window.
  if (QWidget* fuoco = QApplication::focusWidget(); fuoco && fuoco->window() != this)
    ritorno_ = fuoco;
  Pagina->ImpostaFile(nullptr);
  chm_ = std::make_unique<FileChm>(file);
  Sommario->clear();
  Indice->clear();
  CercaIndice->clear();
  Pagina->clearHistory();
  if (chm_->Valido()) {
    Pagina->ImpostaFile(chm_.get());
    Riempi(LeggiMappa(chm_->Leggi(chm_->Sommario())), LeggiMappa(chm_->Leggi(chm_->Indice())));
    Sommario->expandAll();
    Schede->setTabVisible(1, Indice->count() > 0);
    Schede->setVisible(Sommario->topLevelItemCount() > 0 || Indice->count() > 0);
    Pagina->setSource(Indirizzo(chm_->PaginaIniziale()));
    Pagina->clearHistory();
    QString titolo = chm_->Titolo();
    if (titolo.isEmpty()) titolo = Pagina->documentTitle();
    setWindowTitle(titolo.isEmpty() ? QStringLiteral("Guida") : titolo);
  } else {
    chm_.reset();
    Schede->hide();
    Pagina->setSource(QUrl());
    Pagina->setPlainText(kIlleggibile);
    setWindowTitle(QStringLiteral("Guida"));
  }
  Inizio->setEnabled(chm_ != nullptr);
  AdattaSommario();
  // The start page's title, said as the window comes up (the announcer is still hidden, so
  // this goes to it directly; it speaks once the window is shown).
  if (TAnnunciatore* a = AnnunciatoreDi(this); a && !Pagina->documentTitle().isEmpty())
    a->Annuncia(Pagina->documentTitle());
  show();
  raise();
  activateWindow();
  Pagina->setFocus(Qt::OtherFocusReason);
}

void TGuida::closeEvent(QCloseEvent* evento) {
  QMainWindow::closeEvent(evento);
  // Back where the user was: the window and the control that had the focus.
  if (ritorno_ && ritorno_->window()->isVisible()) {
    ritorno_->window()->activateWindow();
    ritorno_->setFocus(Qt::ActiveWindowFocusReason);
  }
}

void TGuida::Scegli(const QString& pagina) {
  // A page chosen from the contents or the index is there to be read: the keys go to it.
  if (pagina.isEmpty() || !chm_) return;
  VaiA(pagina);
  Pagina->setFocus(Qt::OtherFocusReason);
}

void TGuida::DiciIlTitolo() {
  // Once for each page opened, whichever way; nothing while the window is hidden.
  const QString titolo = Pagina->documentTitle();
  if (!titolo.isEmpty()) Annuncia(this, titolo);
}

void TGuida::CambiaRiquadro(bool avanti) {
  // F6: the contents or the index (the tab shown), the page, the buttons, and round.
  QList<QWidget*> riquadri;
  if (Schede->isVisible())
    riquadri << (Schede->currentIndex() == 0 ? static_cast<QWidget*>(Sommario) : CercaIndice);
  riquadri << Pagina;
  auto* barra = findChild<QToolBar*>(QStringLiteral("Navigazione"));
  for (QAction* a : {Indietro, Avanti, Inizio, Chiudi})
    if (a->isEnabled()) {
      riquadri << barra->widgetForAction(a);
      break;
    }
  qsizetype dove = -1;
  for (qsizetype i = 0; i < riquadri.size(); ++i)
    if (riquadri[i] == focusWidget() || riquadri[i]->isAncestorOf(focusWidget())) dove = i;
  if (focusWidget() && focusWidget()->parentWidget() == barra) dove = riquadri.size() - 1;
  const qsizetype n = riquadri.size();
  const qsizetype prossimo = dove < 0 ? 0 : (dove + (avanti ? 1 : n - 1)) % n;
  riquadri[prossimo]->setFocus(avanti ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

void TGuida::AdattaSommario() {
  // The contents as wide as their longest entry, so that none is cut; the size is bounded
  // by the screen the window comes up on.
  if (const QScreen* schermo = screen())
    resize(size().boundedTo(schermo->availableGeometry().size() - QSize(16, 48)));
  auto* divisore = qobject_cast<QSplitter*>(centralWidget());
  if (!divisore || !Schede->isVisibleTo(this)) return;
  const int voci = static_cast<QAbstractItemView*>(Sommario)->sizeHintForColumn(0) +
                   2 * Sommario->frameWidth() +
                   Sommario->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
  const int largo = std::clamp(voci, 200, width() / 2);
  divisore->setSizes({largo, width() - largo});
}

void TGuida::VaiA(const QString& pagina) {
  if (pagina.isEmpty() || !chm_) return;  // a heading of the contents, or no file
  Segui(Indirizzo(pagina.startsWith(u'/') ? pagina : u'/' + pagina));
}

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
    if (!voce.isEmpty() &&
        Indirizzo(voce.startsWith(u'/') ? voce : u'/' + voce).path(QUrl::FullyDecoded) == percorso)
      trovata = *i;
  }
  if (trovata && Sommario->currentItem() != trovata) Sommario->setCurrentItem(trovata);
}

void TGuida::Riempi(const QList<VoceMappa>& sommario, const QList<VoceMappa>& indice) {
  // Each list in one batch: item by item, the views would relayout once per entry
  // (seconds for a file of 200,000 entries).
  Sommario->addTopLevelItems(Rami(sommario));
  QStringList nomi;
  nomi.reserve(indice.size());
  for (const VoceMappa& voce : indice) nomi << voce.nome;
  Indice->addItems(nomi);
  for (qsizetype i = 0; i < indice.size(); ++i)
    Indice->item(static_cast<int>(i))->setData(kRuoloPagina, indice[i].pagina);
}

void TGuida::FiltraIndice(const QString& testo) {
  // The first entry that begins with what is typed becomes the current one.
  for (int i = 0; i < Indice->count(); ++i)
    if (Indice->item(i)->text().startsWith(testo.trimmed(), Qt::CaseInsensitive)) {
      Indice->setCurrentRow(i);
      Indice->scrollToItem(Indice->item(i), QAbstractItemView::PositionAtTop);
      return;
    }
}
