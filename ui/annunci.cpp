#include "ui/annunci.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

constexpr char kNomeAnnunciatore[] = "Annunciatore";
// Marks a label the screen reader skips: "sempre", or "vuota" while it shows nothing.
constexpr char kSilenzio[] = "stripoloSilenzio";
// Marks a drop-down list that keeps its own name.
constexpr char kConNome[] = "stripoloConNome";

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
  if (auto* lista = qobject_cast<QComboBox*>(oggetto); lista && lista->property(kConNome).isValid())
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
#ifdef Q_OS_WIN
    // Qt's UI Automation bridge raises a string value change as a notification, which
    // Narrator and NVDA speak whatever has the focus.
    QAccessibleValueChangeEvent detto(this, frase_);
    QAccessible::updateAccessibility(&detto);
#else
    QAccessibleEvent mostrato(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&mostrato);
#endif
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

void CreaAnnunciatore(QWidget* dove) {
  static const bool installata = [] {
    QAccessible::installFactory(&Fabbrica);
    return true;
  }();
  (void)installata;
  // Built without a parent, so that no interface is asked for before it is complete.
  auto* a = new TAnnunciatore;
  a->setParent(dove);
  a->show();
  Rinnova(a);
}

void Silenzia(QLabel* etichetta, bool soloVuota) {
  etichetta->setProperty(kSilenzio, soloVuota ? QStringLiteral("vuota") : QStringLiteral("sempre"));
  Rinnova(etichetta);
}

void TieniIlNome(QComboBox* lista) {
  lista->setProperty(kConNome, true);
  lista->view()->setAccessibleName(lista->accessibleName());  // the open list's items
  Rinnova(lista);
}

void RileggiQuandoMostrata(QWidget* vista) {
  vista->installEventFilter(new TVistaMostrata(vista));
}
