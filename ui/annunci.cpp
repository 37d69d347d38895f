#include "ui/annunci.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

#include "ui/unit1.h"

namespace {

constexpr char kNomeAnnunciatore[] = "Annunciatore";
// Marks a label the screen reader skips: "sempre", or "vuota" while it shows nothing.
constexpr char kSilenzio[] = "stripoloSilenzio";

class AccessibileAnnunciatore : public QAccessibleWidget {
 public:
  explicit AccessibileAnnunciatore(TAnnunciatore* a)
      : QAccessibleWidget(a, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? static_cast<TAnnunciatore*>(widget())->Frase() : QString();
  }
};

// Qt on Linux names a drop-down list after its current item, so "Prima cifra" became
// "9" once picked. The list keeps its own name, followed by the item it shows.
class AccessibileLista : public QAccessibleWidget {
 public:
  explicit AccessibileLista(QComboBox* lista) : QAccessibleWidget(lista, QAccessible::ComboBox) {}
  QString text(QAccessible::Text t) const override {
    const auto* lista = static_cast<const QComboBox*>(widget());
    switch (t) {
      case QAccessible::Name:
        return lista->currentIndex() < 0
                   ? lista->accessibleName()
                   : lista->accessibleName() + QStringLiteral(", ") + Parlato(lista->currentText());
      case QAccessible::Value:
        return Parlato(lista->currentText());
      default:
        return QAccessibleWidget::text(t);
    }
  }
};

// A label the screen reader skips: the ohm sign, which the number's own name already
// says, and a label while it is empty, which Orca would read as its group's title.
class AccessibileEtichetta : public QAccessibleWidget {
 public:
  explicit AccessibileEtichetta(QLabel* etichetta)
      : QAccessibleWidget(etichetta, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    const auto* etichetta = static_cast<const QLabel*>(widget());
    if (t == QAccessible::Name && etichetta->accessibleName().isEmpty()) return etichetta->text();
    return QAccessibleWidget::text(t);
  }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    const auto* etichetta = static_cast<const QLabel*>(widget());
    if (etichetta->property(kSilenzio).toString() == QLatin1String("sempre") ||
        etichetta->text().isEmpty())
      s.invisible = true;
    return s;
  }
};

QAccessibleInterface* Fabbrica(const QString&, QObject* oggetto) {
  if (auto* a = qobject_cast<TAnnunciatore*>(oggetto)) return new AccessibileAnnunciatore(a);
  if (auto* lista = qobject_cast<QComboBox*>(oggetto); lista && lista->window()->inherits("TForm1"))
    return new AccessibileLista(lista);
  if (auto* etichetta = qobject_cast<QLabel*>(oggetto);
      etichetta && etichetta->property(kSilenzio).isValid())
    return new AccessibileEtichetta(etichetta);
  return nullptr;
}

// Qt keeps the interface it made for an object the first time anyone asked, possibly
// while the object was being built and before it was marked: drop it, so that the next
// query goes through the factory.
void Rinnova(QObject* oggetto) {
  if (QAccessibleInterface* i = QAccessible::queryAccessibleInterface(oggetto))
    QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(i));
}

// When a view is shown in place of the other, Orca's flat review kept the states it
// had read of the new view's controls while they were hidden, and skipped them. Telling
// it that each of them is now shown brings them back.
class TVistaMostrata : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* oggetto, QEvent* event) override {
    if (event->type() == QEvent::Show)
      for (QWidget* w : oggetto->findChildren<QWidget*>())
        if (w->isVisible()) {
          QAccessibleEvent mostrato(w, QAccessible::ObjectShow);
          QAccessible::updateAccessibility(&mostrato);
        }
    return false;
  }
};

QString SenzaParentesi(QString testo) {
  if (testo.startsWith(QLatin1Char('(')) && testo.endsWith(QLatin1Char(')')))
    testo = testo.mid(1, testo.size() - 2);
  return testo;
}

}  // namespace

TAnnunciatore::TAnnunciatore() {
  setObjectName(QString::fromLatin1(kNomeAnnunciatore));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  resize(0, 0);
}

void TAnnunciatore::Annuncia(const QString& frase) {
  inAttesa_ = frase;
  if (programmato_) return;
  programmato_ = true;
  QTimer::singleShot(0, this, [this] {
    programmato_ = false;
    frase_ = inAttesa_;
    QAccessibleEvent mostrato(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&mostrato);
    emit Detto(frase_);
  });
}

TAnnunciatore* AnnunciatoreDi(QWidget* finestra) {
  return finestra->window()->findChild<TAnnunciatore*>(QString::fromLatin1(kNomeAnnunciatore));
}

void Annuncia(QWidget* finestra, const QString& frase) {
  TAnnunciatore* a = AnnunciatoreDi(finestra);
  if (a && finestra->window()->isVisible()) a->Annuncia(frase);
}

QString Parlato(const QString& testo) {
  static const QRegularExpression diviso(QStringLiteral("(^|\\s):\\s(?=\\d)"));
  static const QRegularExpression percento(QStringLiteral("(\\d)%"));
  QString t = testo;
  t.replace(diviso, QStringLiteral("\\1diviso "));
  t.replace(QChar(0x00B1), QStringLiteral("più o meno "));
  t.replace(percento, QStringLiteral("\\1 per cento"));
  return t;
}

QString FraseComponente(const TForm1& f) {
  return f.Label1->accessibleName() + QStringLiteral(", ") +
         SenzaParentesi(f.Label2->text()).simplified() + QStringLiteral(", ") +
         f.Label3->text().toLower();
}

QString FraseNessunValore() {
  return QStringLiteral("Nessun valore trovato");
}

QString FraseLista(const TForm1& f, const QComboBox* lista) {
  return lista->accessibleName() + QStringLiteral(", ") + Parlato(lista->currentText()) +
         QStringLiteral(", valore nominale ") + f.Label10->accessibleName();
}

QString FraseVerdetto(bool giusta) {
  return giusta ? QStringLiteral("Risposta: esatto") : QStringLiteral("Risposta: sbagliato");
}

QString FraseSoluzione(const TForm1& f) {
  QStringList parti;
  for (const QComboBox* lista : f.ComboBox)
    parti << lista->accessibleName() + QLatin1Char(' ') + Parlato(lista->currentText());
  parti << f.Label10->accessibleName();
  parti << (f.RadioButton65->isChecked() ? QStringLiteral("valore commerciale: sì")
                                         : QStringLiteral("valore commerciale: no"));
  return QStringLiteral("Soluzione: ") + parti.join(QStringLiteral(", "));
}

QString FraseNuovoTest(const TForm1& f) {
  QStringList colori;
  for (const TShape* banda : f.BandeTest) colori << banda->accessibleName();
  return QStringLiteral("Nuovo test, bande ") + colori.join(QStringLiteral(", "));
}

void PreparaAccessibilita(TForm1& f) {
  static const bool installata = [] {
    QAccessible::installFactory(&Fabbrica);
    return true;
  }();
  (void)installata;

  // Built without a parent, so that no interface is asked for before it is complete.
  auto* a = new TAnnunciatore;
  a->setParent(f.centralWidget());
  a->show();

  f.Label5->setProperty(kSilenzio, QStringLiteral("sempre"));
  f.Label12->setProperty(kSilenzio, QStringLiteral("sempre"));
  f.Label10->setProperty(kSilenzio, QStringLiteral("vuota"));
  f.Label14->setProperty(kSilenzio, QStringLiteral("vuota"));
  for (QObject* o : std::initializer_list<QObject*>{a, f.Label5, f.Label12, f.Label10, f.Label14})
    Rinnova(o);
  for (QComboBox* lista : f.ComboBox) {
    lista->view()->setAccessibleName(lista->accessibleName());  // the open list's items
    Rinnova(lista);
  }
  auto* viste = new TVistaMostrata(&f);
  f.VistaComponente->installEventFilter(viste);
  f.Panel1->installEventFilter(viste);
}
