// The help window on the real help file, and "Guida" from the main window: the desktop's
// viewer when the stand-in desktop has one, the help window otherwise, and the keyboard
// focus back in its place when the help window closes.
#include <sys/stat.h>
#include <unistd.h>

#include <QAccessible>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPointer>
#include <QProcess>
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

#include "desktop/annunci.h"
#include "guida/guida.h"
#include "tests/guida/desktop.h"
#include "tests/guida/grande.h"
#include "tests/ui/aiuti.h"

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

class TestGuida : public QObject, CartellaDiProva {
  Q_OBJECT

  std::unique_ptr<TForm1> form1;
  TGuida* guida = nullptr;

  TGuida* ApriDalMenu() {
    form1->Guida1->trigger();
    return form1->findChild<TGuida*>();
  }

  // Makes the folder `nome` (a name in bytes, not necessarily UTF-8) and enters it.
  static bool NuovaCartellaCorrente(const QByteArray& nome) {
    return ::mkdir(nome.constData(), 0700) == 0 && ::chdir(nome.constData()) == 0;
  }

  // Copies the help file into the current folder and opens it from the menu.
  void GuidaCopiataQui() {
    QVERIFY(QFile::copy(QStringLiteral(GUIDA_CHM), QStringLiteral("stripo20.chm")));
    guida = ApriDalMenu();
    QVERIFY(guida && guida->isVisible());
    QCOMPARE(guida->windowTitle(), QStringLiteral("Guida di Stripolo"));
  }

 private slots:
  void initTestCase() {
    PreparaApplicazione();
    DesktopVuoto(cartella.path());
    QVERIFY(Entra(QStringLiteral(GUIDA_CHM)));
  }
  void cleanupTestCase() { Esci(); }

  void init() {
    form1 = std::make_unique<TForm1>();
    form1->setAttribute(Qt::WA_DontShowOnScreen, false);
    form1->show();
    // On the bare X server of tst_guida_x (no window manager) no window becomes active.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
      QVERIFY(QTest::qWaitForWindowExposed(form1.get()));
    else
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
    const std::array<std::array<const char*, 3>, 4> righe{{
        {"sommario", "La serie E12", "Pagina"},
        {"indice", "Menu e tastiera", "Pagina"},
        {"indietro", "Guida di Stripolo", "Sommario"},
        {"inizio", "Guida di Stripolo", "Sommario"},
    }};
    for (const auto& [via, titolo, fuoco] : righe)
      QTest::newRow(via) << QString::fromLatin1(via) << QString::fromLatin1(titolo)
                         << QString::fromLatin1(fuoco);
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
    InstallaApertura(cartella.path(), 0);
    form1->Guida1->trigger();
    QTRY_VERIFY(!qApp->findChild<QProcess*>(QStringLiteral("Apertura")));
    QVERIFY(!form1->findChild<TGuida*>());
    const QByteArray qui = QFile::encodeName(cartella.path());
    QCOMPARE(Aperti(cartella.path()), QByteArrayList{qui + ' ' + qui + "/stripo20.chm"});
    QFile::remove(cartella.filePath(QStringLiteral("xdg_data_dirs/applications/visore.desktop")));
    form1->Guida1->trigger();
    QCOMPARE(Aperti(cartella.path()).size(), 1);
    QVERIFY(form1->findChild<TGuida*>());
    QFile::remove(cartella.filePath(QStringLiteral("bin/xdg-open")));
    QFile::remove(cartella.filePath(QStringLiteral("aperti")));
  }

  void laConsegnaFallita_data() {
    QTest::addColumn<QByteArray>("cache");  // the viewers listed for CHM files
    QTest::addColumn<int>("esito");         // the opener's exit status; -1: no opener
    QTest::addColumn<int>("aperti");        // times the opener was asked
    const QByteArray visore = "[MIME Cache]\napplication/vnd.ms-htmlhelp=visore.desktop;\n";
    // xdg-open takes the first entry listed, installed or not, and then fails.
    const QByteArray primoMancante =
        "[MIME Cache]\napplication/vnd.ms-htmlhelp=a.desktop;visore.desktop;\n";
    QTest::newRow("l'apertura fallisce") << visore << 3 << 1;
    QTest::newRow("il visore non parte") << visore << 127 << 1;
    QTest::newRow("nessuna apertura") << visore << -1 << 0;
    QTest::newRow("il visore elencato manca") << primoMancante << 0 << 0;
  }

  void laConsegnaFallita() {
    // Whenever the desktop's viewer does not get the file, the help window shows it.
    QFETCH(QByteArray, cache);
    QFETCH(int, esito);
    QFETCH(int, aperti);
    InstallaVisore(cartella.path());
    Scrivi(cartella.filePath(QStringLiteral("xdg_data_dirs/applications/mimeinfo.cache")), cache);
    if (esito >= 0) InstallaApertura(cartella.path(), esito);
    form1->Guida1->trigger();
    QTRY_VERIFY(form1->findChild<TGuida*>());
    guida = form1->findChild<TGuida*>();
    QTRY_VERIFY(guida->isVisible());
    QCOMPARE(guida->windowTitle(), QStringLiteral("Guida di Stripolo"));
    QCOMPARE(Aperti(cartella.path()).size(), aperti);
    QFile::remove(cartella.filePath(QStringLiteral("bin/xdg-open")));
    QFile::remove(cartella.filePath(QStringLiteral("aperti")));
    QFile::remove(cartella.filePath(QStringLiteral("xdg_data_dirs/applications/visore.desktop")));
  }

  void ilVisoreSenzaFinestra_data() {
    QTest::addColumn<QByteArray>("visore");  // what the stand-in opener runs
    QTest::addColumn<bool>("finestra");      // whether the help window is to come
    QTest::newRow("nessuna finestra") << QByteArray("exec /bin/sleep 60") << true;
    QTest::newRow("una finestra") << QByteArray("exec xmessage -timeout 60 Visore") << false;
    // Closed after use with a failure: the help window does not come up then.
    QTest::newRow("una finestra, poi un errore")
        << QByteArray("xmessage -timeout 7 Visore\nexit 1") << false;
  }

  void ilVisoreSenzaFinestra() {
    // On a real display: a viewer that keeps running without showing a window within a
    // few seconds is given up, and the help window shows the file.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
      QSKIP("needs an X display (tst_guida_x)");
    QFETCH(QByteArray, visore);
    QFETCH(bool, finestra);
    InstallaVisore(cartella.path());
    InstallaApertura(cartella.path(), "PATH=/usr/bin:/bin\n" + visore);
    form1->Guida1->trigger();
    QPointer<QProcess> apertura = qApp->findChild<QProcess*>(QStringLiteral("Apertura"));
    QVERIFY(apertura);
    if (finestra) {
      QTRY_VERIFY_WITH_TIMEOUT(form1->findChild<TGuida*>(), 15'000);
      QTRY_VERIFY(form1->findChild<TGuida*>()->isVisible());
    } else {
      QTest::qWait(8000);  // longer than a viewer is given to show its window
      QTRY_VERIFY(!form1->findChild<TGuida*>());
    }
    if (apertura) apertura->kill();  // the viewer was left alone
    QTRY_VERIFY(!apertura);
    QVERIFY(finestra == (form1->findChild<TGuida*>() != nullptr));
    QFile::remove(cartella.filePath(QStringLiteral("bin/xdg-open")));
    QFile::remove(cartella.filePath(QStringLiteral("aperti")));
    QFile::remove(cartella.filePath(QStringLiteral("xdg_data_dirs/applications/visore.desktop")));
  }

  void cartellaNonUtf8() {
    // A folder named in Latin-1 ("guida" with an "è" of one byte, 0xE8): the help is found
    // and read; the opener, started in that folder, gets the file's name.
    const QByteArray nome = QFile::encodeName(cartella.path()) +
                            "/gui\xe8"
                            "da";
    QVERIFY(NuovaCartellaCorrente(nome));
    GuidaCopiataQui();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(guida->Sommario->topLevelItemCount(), 3);
    guida->close();

    InstallaVisore(cartella.path());
    InstallaApertura(cartella.path(), 0);
    form1->Guida1->trigger();
    QTRY_VERIFY(!qApp->findChild<QProcess*>(QStringLiteral("Apertura")));
    QCOMPARE(Aperti(cartella.path()), QByteArrayList{nome + " stripo20.chm"});
    QFile::remove(cartella.filePath(QStringLiteral("bin/xdg-open")));
    QFile::remove(cartella.filePath(QStringLiteral("aperti")));
    QFile::remove(cartella.filePath(QStringLiteral("xdg_data_dirs/applications/visore.desktop")));
    QVERIFY(QFile::remove(QStringLiteral("stripo20.chm")));
    QVERIFY(QDir::setCurrent(cartella.path()));
    QCOMPARE(::rmdir(nome.constData()), 0);
  }

  void sommarioEIndiceGrandi_data() {
    QTest::addColumn<int>("sezioni");
    QTest::addColumn<int>("voci");  // per section, itself included
    QTest::addColumn<bool>("indice");
    QTest::newRow("sommario di 200.000 voci") << 200 << 1000 << false;
    QTest::newRow("indice di 20.000 voci") << 20000 << 1 << true;
  }

  void sommarioEIndiceGrandi() {
    // Filled in one batch: bench_guida measures the time; the bound here only catches a
    // stall (item by item, 200,000 entries took 8 s).
    QFETCH(int, sezioni);
    QFETCH(int, voci);
    QFETCH(bool, indice);
    QTemporaryDir grande;
    const QString file = GuidaGrande(grande.path(), QStringLiteral(CHMCMD), sezioni, voci, indice);
    QVERIFY(!file.isEmpty());
    guida = TGuida::Finestra(form1.get());
    QElapsedTimer tempo;
    tempo.start();
    guida->Apri(QFile::encodeName(file));
    qInfo("%lld ms", tempo.elapsed());
    QVERIFY(tempo.elapsed() < 60'000);
    QCOMPARE(guida->windowTitle(), QStringLiteral("Grande"));
    if (indice) {
      QCOMPARE(guida->Sommario->topLevelItemCount(), 0);
      QCOMPARE(guida->Indice->count(), 20000);
      QCOMPARE(guida->Indice->item(19999)->text(), QStringLiteral("Sezione 19999"));
      QCOMPARE(guida->Indice->item(19999)->data(Qt::UserRole).toString(), QStringLiteral("p.html"));
      return;
    }
    QCOMPARE(guida->Indice->count(), 0);
    QCOMPARE(guida->Sommario->topLevelItemCount(), 200);
    QTreeWidgetItem* ultima = guida->Sommario->topLevelItem(199);
    QCOMPARE(ultima->text(0), QStringLiteral("Sezione 199"));
    QCOMPARE(ultima->childCount(), 999);
    QCOMPARE(ultima->child(998)->text(0), QStringLiteral("Voce 199.999"));
    QCOMPARE(ultima->child(998)->data(0, Qt::UserRole).toString(), QStringLiteral("p.html"));
    QVERIFY(ultima->isExpanded());
  }

  void cartellaLunga() {
    // A current folder deeper than the longest path the system takes (4,096 bytes): the
    // file is still read, by its name.
    const QByteArray parte(200, 'c');
    int livelli = 0;
    for (; livelli < 25; ++livelli) {
      QVERIFY(NuovaCartellaCorrente(parte));
    }
    GuidaCopiataQui();
    if (QTest::currentTestFailed()) return;
    QCOMPARE(guida->Pagina->source(), QUrl(QStringLiteral("guida:/index.html")));
    QVERIFY(QFile::remove(QStringLiteral("stripo20.chm")));
    for (; livelli > 0; --livelli) {
      QCOMPARE(::chdir(".."), 0);
      QCOMPARE(::rmdir(parte.constData()), 0);
    }
    QCOMPARE(QDir::currentPath(), cartella.path());
  }
};

QTEST_MAIN(TestGuida)
#include "tst_guida.moc"
