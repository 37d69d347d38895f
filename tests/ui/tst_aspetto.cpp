// How the windows look: every text fits its control in every state it can show, group
// boxes draw their caption in the frame's top line with every child inside the frame,
// every picture has its double-size drawing, and Qt's own texts are Italian. Run at the
// normal scale and at twice it.
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStyleOption>
#include <QTimer>

#include "tests/ui/aiuti.h"
#include "ui/controlli.h"
#include "ui/unit2.h"

namespace {

QString SenzaAcceleratore(QString testo) {
  return testo.remove(QLatin1Char('&'));
}

int Larghezza(const QWidget* w, const QString& testo) {
  return w->fontMetrics().horizontalAdvance(SenzaAcceleratore(testo));
}

QString Dove(const QWidget* w, const QString& testo) {
  return w->objectName() + QStringLiteral(" \"") + testo + QLatin1Char('"');
}

QStyleOptionGroupBox OpzioniGruppo(const QGroupBox* g) {
  QStyleOptionGroupBox o;
  o.initFrom(g);
  o.text = g->title();
  o.lineWidth = 1;
  o.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
  o.textAlignment = g->alignment();
  return o;
}

QRect Parte(const QGroupBox* g, QStyle::SubControl parte) {
  const QStyleOptionGroupBox o = OpzioniGruppo(g);
  return g->style()->subControlRect(QStyle::CC_GroupBox, &o, parte, g);
}

// The room a button's style gives its caption.
QRect SpazioDelTesto(const QAbstractButton* b, QStyle::SubElement parte) {
  QStyleOptionButton o;
  o.initFrom(b);
  o.text = b->text();
  return b->style()->subElementRect(parte, &o, b);
}

// Each kind of control against the room its style gives its text: what is cut.
void TitoliTagliati(QWidget* finestra, QStringList& tagliati) {
  for (auto* g : finestra->findChildren<QGroupBox*>()) {
    const QRect titolo = Parte(g, QStyle::SC_GroupBoxLabel);
    if (Larghezza(g, g->title()) > titolo.width() || titolo.right() >= g->width() - 2)
      tagliati << Dove(g, g->title());
  }
}
void BottoniRadioTagliati(QWidget* finestra, QStringList& tagliati) {
  for (auto* r : finestra->findChildren<QRadioButton*>()) {
    const QRect testo = SpazioDelTesto(r, QStyle::SE_RadioButtonContents);
    if (Larghezza(r, r->text()) > testo.width()) tagliati << Dove(r, r->text());
  }
}
void ListeTagliate(QWidget* finestra, QStringList& tagliati) {
  for (auto* c : finestra->findChildren<QComboBox*>())
    for (int i = 0; i < c->count(); ++i) {
      QStyleOptionComboBox o;
      o.initFrom(c);
      o.currentText = c->itemText(i);
      o.editable = false;
      const QRect campo =
          c->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
      // The style draws the chosen entry one pixel inside the field on either side.
      if (Larghezza(c, o.currentText) > campo.width() - 2) tagliati << Dove(c, o.currentText);
    }
}
void PulsantiTagliati(QWidget* finestra, QStringList& tagliati) {
  for (auto* b : finestra->findChildren<QPushButton*>()) {
    const QRect dentro = SpazioDelTesto(b, QStyle::SE_PushButtonContents);
    const int glifo = b->icon().isNull() ? 0 : b->iconSize().width() + 4;
    if (glifo + Larghezza(b, b->text()) > dentro.width()) tagliati << Dove(b, b->text());
  }
}
void EtichetteTagliate(QWidget* finestra, QStringList& tagliati) {
  for (auto* l : finestra->findChildren<QLabel*>()) {
    if (!l->isVisibleTo(finestra) || l->text().isEmpty() || !l->pixmap().isNull()) continue;
    const QSize serve =
        l->wordWrap() ? QSize(l->width(), l->heightForWidth(l->width())) : l->sizeHint();
    // Inside the frame of its group box, or inside its window.
    QRect spazio = l->parentWidget()->rect();
    if (auto* g = qobject_cast<QGroupBox*>(l->parentWidget()))
      spazio = Parte(g, QStyle::SC_GroupBoxFrame).adjusted(2, 2, -2, -2);
    if (serve.width() > l->width() || serve.height() > l->height() ||
        !spazio.contains(l->geometry()))
      tagliati << Dove(l, l->text());
  }
}

// Checks the text of every control against the room its style gives it; returns what is cut.
QStringList Tagliati(QWidget* finestra) {
  QStringList tagliati;
  for (auto* controlli :
       {TitoliTagliati, BottoniRadioTagliati, ListeTagliate, PulsantiTagliati, EtichetteTagliate})
    controlli(finestra, tagliati);
  return tagliati;
}

}  // namespace

class TestAspetto : public QObject, FinestraDiProva {
  Q_OBJECT

  // Every value, range and status the component view can show: what is cut.
  QStringList TagliatiNelComponente() {
    QStringList tagliati;
    for (int d1 = 1; d1 <= 9; ++d1)
      for (int d2 = 0; d2 <= 9; ++d2)
        for (int m = 1; m <= 8; ++m)
          for (int t = 0; t < 2; ++t) {
            form->PrimaCifra[d1]->setChecked(true);
            form->SecondaCifra[d2]->setChecked(true);
            form->Moltiplicatore[m]->setChecked(true);
            form->Tolleranza[t]->setChecked(true);
            tagliati << Tagliati(Trova(form.get(), QStringLiteral("GroupBox5")))
                     << Tagliati(Trova(form.get(), QStringLiteral("GroupBox6")));
          }
    return tagliati;
  }

  // Every nominal value of the test view, and each answer: what is cut.
  QStringList TagliatiNellaVistaTest() {
    QStringList tagliati;
    form->Test1->trigger();
    for (int d1 = 0; d1 < form->ComboBox[0]->count(); ++d1)
      for (int d2 = 0; d2 < form->ComboBox[1]->count(); ++d2)
        for (int m = 0; m < form->ComboBox[2]->count(); ++m) {
          const std::array<int, 3> posizioni{d1, d2, m};
          for (std::size_t i = 0; i < posizioni.size(); ++i) {
            form->ComboBox[i]->setCurrentIndex(posizioni[i]);
            emit form->ComboBox[i]->activated(posizioni[i]);
          }
          tagliati << Tagliati(Trova(form.get(), QStringLiteral("GroupBox13")));
        }
    for (const char* risposta : {"ESATTO", "SBAGLIATO", "SOLUZIONE"}) {
      ScriviEtichetta(form->Label14, QString::fromLatin1(risposta));
      tagliati << Tagliati(Trova(form.get(), QStringLiteral("GroupBox16")));
    }
    return tagliati;
  }

 private slots:
  void initTestCase() { PreparaApplicazione(); }
  void init() { ApriFinestra(); }
  void cleanup() { ChiudiFinestra(); }

  void ogniTestoEntraNelSuoControllo_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::newRow("italiano") << QLocale(QLocale::Italian, QLocale::Italy);
    QTest::newRow("C") << QLocale::c();
  }
  void ogniTestoEntraNelSuoControllo() {
    QFETCH(QLocale, locale);
    form->PreparaVistaTest();
    form->setLocale(locale);
    QStringList tagliati = Tagliati(form.get());
    tagliati << TagliatiNelComponente() << TagliatiNellaVistaTest();
    TForm2 informazioni;
    informazioni.Timer1->stop();
    tagliati << Tagliati(&informazioni);

    tagliati.removeDuplicates();
    QVERIFY2(tagliati.isEmpty(), qPrintable(tagliati.join(QStringLiteral(", "))));
  }

  // The caption sits in the frame's top line, near the box's top, and every control lies
  // inside the frame, below the caption.
  void ogniGruppoRacchiudeISuoiControlli() {
    form->Test1->trigger();  // the ohm sign of the test view comes into sight with a value
    emit form->ComboBox[0]->activated(0);
    QStringList fuori;
    for (auto* g : form->findChildren<QGroupBox*>()) {
      const QRect cornice = Parte(g, QStyle::SC_GroupBoxFrame);
      const QRect titolo = Parte(g, QStyle::SC_GroupBoxLabel);
      if (cornice.top() <= titolo.top() || cornice.top() >= titolo.bottom() || cornice.top() > 8)
        fuori << g->objectName() + QStringLiteral(" (caption)");
      const QRect dentro = cornice.adjusted(2, 2, -2, -2);
      for (auto* w : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(g) &&
            (!dentro.contains(w->geometry()) || w->geometry().intersects(titolo)))
          fuori << w->objectName();
    }
    QVERIFY2(fuori.isEmpty(), qPrintable(fuori.join(QStringLiteral(", "))));
  }

  // Every picture has a drawing for twice the density: the glyphs and the icon are
  // never a blurred enlargement on a projector or a dense screen.
  void immaginiNitideADoppiaDensita() {
    TForm2 informazioni;
    informazioni.Timer1->stop();
    form->PreparaVistaTest();
    QList<QPushButton*> bottoni = form->findChildren<QPushButton*>();
    bottoni << informazioni.BitBtn1;
    const QList<QSize> misure{QSize(16, 16), QSize(32, 32)};
    for (auto* b : bottoni) QCOMPARE(b->icon().availableSizes(), misure);
    QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(64, 64)));
    for (auto* icona : {form->Image2, form->Image3}) {
      QCOMPARE(icona->pixmap().devicePixelRatio(), form->devicePixelRatio());
      QCOMPARE(icona->pixmap().deviceIndependentSize(), QSizeF(32, 32));
    }
  }

  void testiDiQtInItaliano() {
    std::unique_ptr<QMenu> menu(form->Edit1->createStandardContextMenu());
    QStringList voci;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) voci << SenzaAcceleratore(a->text().section(QLatin1Char('\t'), 0, 0));
    QCOMPARE(voci, (QStringList{"Annulla", "Rifai", "Taglia", "Copia", "Incolla", "Elimina",
                                "Seleziona tutto"}));
  }
};

QTEST_MAIN(TestAspetto)
#include "tst_aspetto.moc"
