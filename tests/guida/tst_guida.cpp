// The help window on the real help file, and "Guida" from the main window: the desktop's
// viewer when the stand-in desktop has one, the help window otherwise, and the keyboard
// focus back in its place when the help window closes.
#include <QAccessible>
#include <QDesktopServices>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QWindow>
#include <set>

#include "tests/guida/desktop.h"
#include "tests/ui/aiuti.h"
#include "ui/annunci.h"
#include "ui/guida.h"

namespace {

struct Collegamento {
  QString pagina, ancora;
  bool operator<(const Collegamento& b) const {
    return std::tie(pagina, ancora) < std::tie(b.pagina, b.ancora);
  }
};

// What a shown page holds: the links it makes, the anchors it offers, the images it
// names and whether each of them loaded.
struct Contenuto {
  std::set<Collegamento> collegamenti;
  QStringList ancore, immagini, immaginiMancanti;
};

Contenuto Leggi(QTextBrowser* pagina) {
  Contenuto c;
  QTextDocument* doc = pagina->document();
  for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
    for (auto i = b.begin(); !i.atEnd(); ++i) {
      const QTextCharFormat f = i.fragment().charFormat();
      c.ancore << f.anchorNames();
      if (f.isAnchor() && !f.anchorHref().isEmpty()) {
        const QUrl url = pagina->source().resolved(QUrl(f.anchorHref()));
        c.collegamenti.insert({url.path(), url.fragment()});
      }
      if (f.isImageFormat()) {
        const QString nome = f.toImageFormat().name();
        c.immagini << nome;
        if (doc->resource(QTextDocument::ImageResource, QUrl(nome)).isNull())
          c.immaginiMancanti << nome;
      }
    }
  return c;
}

}  // namespace

class TestGuida : public QObject {
  Q_OBJECT

  QTemporaryDir cartella;
  QString prima;
  std::unique_ptr<TForm1> form1;
  TGuida* guida = nullptr;

  TGuida* ApriDalMenu() {
    form1->Guida1->trigger();
    return form1->findChild<TGuida*>();
  }

 private slots:
  void initTestCase() {
    PreparaApplicazione();
    DesktopVuoto(cartella.path());
    prima = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cartella.path()));
    QVERIFY(QFile::copy(QStringLiteral(GUIDA_CHM), QStringLiteral("stripo20.chm")));
  }
  void cleanupTestCase() { QDir::setCurrent(prima); }

  void init() {
    form1 = std::make_unique<TForm1>();
    form1->setAttribute(Qt::WA_DontShowOnScreen, false);
    form1->show();
    QVERIFY(QTest::qWaitForWindowActive(form1.get()));
  }
  void cleanup() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    form1.reset();
  }

  void finestraDellaGuida() {
    guida = ApriDalMenu();
    QVERIFY(guida);
    QVERIFY(guida->isVisible());
    QVERIFY(!guida->isModal());
    QCOMPARE(guida->windowTitle(), QStringLiteral("Guida di Stripolo"));
    // Room to read, within an 800 x 600 screen (the offscreen one) with a panel and a frame.
    QCOMPARE(guida->size(), QSize(760, 520));
    QCOMPARE(guida->Pagina->source(), QUrl(QStringLiteral("guida:/index.html")));
    QCOMPARE(guida->Pagina->documentTitle(), QStringLiteral("Guida di Stripolo"));
    QCOMPARE(guida->Schede->tabText(0), QStringLiteral("Sommario"));
    QCOMPARE(guida->Schede->tabText(1), QStringLiteral("Indice"));
    QVERIFY(guida->Schede->isTabVisible(1));
    QCOMPARE(guida->Sommario->topLevelItemCount(), 3);
    QCOMPARE(guida->Sommario->topLevelItem(1)->text(0), QStringLiteral("Il codice a colori"));
    QCOMPARE(guida->Sommario->topLevelItem(1)->child(2)->text(0), QStringLiteral("La serie E12"));
    QCOMPARE(guida->Indice->item(0)->text(), QStringLiteral("argento"));
    QCOMPARE(guida->Indice->count(), 34);
    // The stylesheet is applied: the headings have its colour.
    QTextCursor titolo = guida->Pagina->document()->find(QStringLiteral("Guida di Stripolo 2.0"));
    QVERIFY(!titolo.isNull());
    QCOMPARE(titolo.charFormat().foreground().color(), QColor(0x204060));
    // The main window stays usable.
    QVERIFY(form1->isEnabled());
    QVERIFY(form1->BitBtn1->isEnabled());
  }

  void ogniPaginaDelSommarioSiApreIntera() {
    guida = ApriDalMenu();
    FileChm chm(QStringLiteral("stripo20.chm"));
    std::set<Collegamento> collegamenti;
    QHash<QString, QStringList> ancore;
    QSet<QString> immagini;
    int pagine = 0;
    for (QTreeWidgetItemIterator i(guida->Sommario); *i; ++i) {
      const QString pagina = (*i)->data(0, Qt::UserRole).toString();
      QTest::mouseClick(guida->Sommario->viewport(), Qt::LeftButton, {},
                        guida->Sommario->visualItemRect(*i).center());
      if (pagina.isEmpty()) continue;  // a heading
      ++pagine;
      QCOMPARE(guida->Pagina->source().path(), u'/' + pagina);
      QVERIFY2(!guida->Pagina->toPlainText().contains(TGuida::kPaginaMancante), qPrintable(pagina));
      const Contenuto c = Leggi(guida->Pagina);
      QVERIFY2(c.immaginiMancanti.isEmpty(), qPrintable(c.immaginiMancanti.join(u' ')));
      collegamenti.insert(c.collegamenti.begin(), c.collegamenti.end());
      for (const QString& nome : c.immagini) immagini << nome;
      ancore[u'/' + pagina] = c.ancore;
    }
    QCOMPARE(pagine, 8);
    // Every picture of the file is shown somewhere: the resistor and the twelve swatches.
    QSet<QString> attese{QStringLiteral("resistore.png")};
    for (const char* colore : {"nero", "marrone", "rosso", "arancione", "giallo", "verde", "blu",
                               "viola", "grigio", "bianco", "oro", "argento"})
      attese << QString::fromLatin1(colore) + QStringLiteral(".png");
    QCOMPARE(immagini, attese);
    // No broken link: every page linked is in the file, and every anchor in its page.
    QVERIFY(collegamenti.size() >= 8);
    QVERIFY(collegamenti.count({QStringLiteral("/menu.html"), QStringLiteral("informazioni")}));
    for (const Collegamento& l : collegamenti) {
      QVERIFY2(chm.Contiene(l.pagina), qPrintable(l.pagina));
      QVERIFY2(ancore.contains(l.pagina),
               qPrintable(l.pagina + QStringLiteral(" not in contents")));
      if (!l.ancora.isEmpty())
        QVERIFY2(ancore[l.pagina].contains(l.ancora), qPrintable(l.pagina + u'#' + l.ancora));
    }
  }

  void collegamentiIndiceEStoria() {
    guida = ApriDalMenu();
    QTextBrowser* p = guida->Pagina;
    QVERIFY(!guida->Indietro->isEnabled());
    // A click on a link of the start page's bar.
    QTextCursor link = p->document()->find(QStringLiteral("Codice dei colori"));
    QVERIFY(!link.isNull());
    link.setPosition(link.selectionStart() + 2);
    QTest::mouseClick(p->viewport(), Qt::LeftButton, {}, p->cursorRect(link).center());
    QCOMPARE(p->source(), QUrl(QStringLiteral("guida:/colori.html")));
    QCOMPARE(guida->Sommario->currentItem()->text(0), QStringLiteral("Il codice dei colori"));
    // An index entry leads to an anchor down the page.
    guida->Schede->setCurrentIndex(1);
    QTest::keyClicks(guida->CercaIndice, QStringLiteral("tast"));
    QCOMPARE(guida->Indice->currentItem()->text(), QStringLiteral("tastiera"));
    QTest::keyClick(guida->CercaIndice, Qt::Key_Return);
    QCOMPARE(p->source(), QUrl(QStringLiteral("guida:/menu.html#tastiera")));
    QTRY_VERIFY(p->verticalScrollBar()->value() > 0);
    // Back twice, forward once, home.
    QVERIFY(guida->Indietro->isEnabled());
    guida->Indietro->trigger();
    QCOMPARE(p->source(), QUrl(QStringLiteral("guida:/colori.html")));
    guida->Indietro->trigger();
    QCOMPARE(p->source(), QUrl(QStringLiteral("guida:/index.html")));
    QVERIFY(!guida->Indietro->isEnabled());
    guida->Avanti->trigger();
    QCOMPARE(p->source(), QUrl(QStringLiteral("guida:/colori.html")));
    guida->Inizio->trigger();
    QCOMPARE(p->source(), QUrl(QStringLiteral("guida:/index.html")));
    // "Guida" again: the same window, at the start page, with no history.
    guida->Avanti->trigger();
    QCOMPARE(ApriDalMenu(), guida);
    QCOMPARE(form1->findChildren<TGuida*>().size(), 1);
    QCOMPARE(p->source(), QUrl(QStringLiteral("guida:/index.html")));
    QVERIFY(!guida->Indietro->isEnabled());
  }

  void ilFuocoTornaAlSuoPosto() {
    form1->Edit1->setFocus();
    guida = ApriDalMenu();
    QTRY_COMPARE(QApplication::activeWindow(), guida);
    QCOMPARE(QApplication::focusWidget(), guida->Pagina);
    QTest::keyClick(guida->windowHandle(), Qt::Key_Escape);
    QVERIFY(!guida->isVisible());
    QTRY_COMPARE(QApplication::activeWindow(), form1.get());
    QCOMPARE(QApplication::focusWidget(), form1->Edit1);
    // No key lost: what is typed next goes into the search box, Enter runs the search,
    // and Alt still reaches the menu bar.
    for (char c : {'4', '.', '7'}) QTest::keyClick(form1->windowHandle(), c);
    QTest::keyClick(form1->windowHandle(), Qt::Key_Return);
    QCOMPARE(form1->Edit1->text(), QStringLiteral("4.7"));
    QCOMPARE(Testo(form1.get(), "Label1"), QStringLiteral("4,7"));
    QTest::keyClick(form1->windowHandle(), Qt::Key_Alt);
    QTRY_COMPARE(QApplication::focusWidget(), form1->menuBar());
  }

  void laPaginaSiLeggeDallaTastiera() {
    guida = ApriDalMenu();
    TPagina* p = guida->Pagina;
    QTRY_COMPARE(QApplication::focusWidget(), p);
    // To a screen reader the page is text with a caret, not a label.
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(p);
    QCOMPARE(a->role(), QAccessible::StaticText);
    QVERIFY(a->state().readOnly);
    QAccessibleTextInterface* testo = a->textInterface();
    QVERIFY(testo);
    QCOMPARE(testo->cursorPosition(), 0);
    QVERIFY(
        testo->text(0, testo->characterCount()).contains(QStringLiteral("Guida di Stripolo 2.0")));
    // Down moves the caret a line; Ctrl+Right a word.
    QTest::keyClick(p, Qt::Key_Down);
    const int riga = testo->cursorPosition();
    QVERIFY(riga > 0);
    QTest::keyClick(p, Qt::Key_Right, Qt::ControlModifier);
    QVERIFY(testo->cursorPosition() > riga);
    // Tab reaches each link, its text selected and said as a link; Enter opens its page,
    // whose title is said once, and the keyboard stays in the page.
    QSignalSpy detto(AnnunciatoreDi(guida), &TAnnunciatore::Detto);
    p->moveCursor(QTextCursor::Start);
    QTest::keyClick(p, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), p);
    QCOMPARE(p->textCursor().selectedText(), QStringLiteral("Inizio"));
    QTRY_COMPARE(detto.size(), 1);
    QTest::keyClick(p, Qt::Key_Tab);
    QCOMPARE(p->textCursor().selectedText(), QStringLiteral("Le quattro bande"));
    QTRY_COMPARE(detto.size(), 2);
    QTest::keyClick(p, Qt::Key_Return);
    QCOMPARE(p->source(), QUrl(QStringLiteral("guida:/bande.html")));
    QTRY_COMPARE(detto.size(), 3);
    QCOMPARE(QApplication::focusWidget(), p);
    QStringList frasi;
    for (const auto& d : detto) frasi << d[0].toString();
    QCOMPARE(frasi, (QStringList{QStringLiteral("Inizio, collegamento"),
                                 QStringLiteral("Le quattro bande, collegamento"),
                                 QStringLiteral("Come si leggono le quattro bande")}));
  }

  void ilTitoloDiOgniPaginaApertaSiDice_data() {
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("fuoco");
    QTest::newRow("sommario") << "sommario"
                              << "La serie E12"
                              << "Pagina";
    QTest::newRow("indice") << "indice"
                            << "Menu e tastiera"
                            << "Pagina";
    QTest::newRow("indietro") << "indietro"
                              << "Guida di Stripolo"
                              << "Sommario";
    QTest::newRow("inizio") << "inizio"
                            << "Guida di Stripolo"
                            << "Sommario";
  }
  void ilTitoloDiOgniPaginaApertaSiDice() {
    QFETCH(QString, via);
    QFETCH(QString, titolo);
    QFETCH(QString, fuoco);
    guida = ApriDalMenu();
    QTRY_COMPARE(QApplication::activeWindow(), guida);
    guida->Sommario->setFocus();
    if (via == QLatin1String("indietro") || via == QLatin1String("inizio")) {
      guida->Pagina->setSource(TGuida::Indirizzo(QStringLiteral("/e12.html")));
      guida->Sommario->setFocus();
    }
    QSignalSpy detto(AnnunciatoreDi(guida), &TAnnunciatore::Detto);
    if (via == QLatin1String("sommario")) {
      QTreeWidgetItem* e12 = guida->Sommario->topLevelItem(1)->child(2);
      guida->Sommario->setCurrentItem(e12);
      QTest::keyClick(guida->Sommario, Qt::Key_Return);
    } else if (via == QLatin1String("indice")) {
      guida->Schede->setCurrentIndex(1);
      guida->CercaIndice->setFocus();
      QTest::keyClicks(guida->CercaIndice, QStringLiteral("tast"));
      QTest::keyClick(guida->CercaIndice, Qt::Key_Return);
    } else if (via == QLatin1String("indietro")) {
      guida->Indietro->trigger();
    } else {
      guida->Inizio->trigger();
    }
    QTRY_COMPARE(detto.size(), 1);
    QCOMPARE(detto[0][0].toString(), titolo);
    QCOMPARE(QApplication::focusWidget()->objectName(), fuoco);
    QTest::qWait(20);
    QCOMPARE(detto.size(), 1);
  }

  void f6VaDaUnRiquadroAllAltro() {
    guida = ApriDalMenu();
    QTRY_COMPARE(QApplication::focusWidget(), guida->Pagina);
    QStringList giro;
    for (int i = 0; i < 3; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6);
      giro << QApplication::focusWidget()->objectName();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F6, Qt::ShiftModifier);
    giro << QApplication::focusWidget()->objectName();
    QCOMPARE(giro.join(u' '), QStringLiteral("Inizio Sommario Pagina Sommario"));
  }

  void ilVisoreDelDesktopSeCeNe() {
    InstallaVisore(cartella.path());
    Desktop desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "apri");
    form1->Guida1->trigger();
    QVERIFY(!form1->findChild<TGuida*>());
    QCOMPARE(desktop.aperti,
             QList<QUrl>{QUrl::fromLocalFile(cartella.filePath(QStringLiteral("stripo20.chm")))});
    QFile::remove(cartella.filePath(QStringLiteral("xdg_data_dirs/applications/visore.desktop")));
    form1->Guida1->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    QCOMPARE(desktop.aperti.size(), 1);
    QVERIFY(form1->findChild<TGuida*>());
  }
};

QTEST_MAIN(TestGuida)
#include "tst_guida.moc"
