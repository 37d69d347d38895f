#include "desktop/annunci.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

constexpr char kNomeAnnunciatore[] = "Annunciatore";
// Marks a label the screen reader skips: "sempre", or "vuota" while it shows nothing.
constexpr char kSilenzio[] = "stripoloSilenzio";
// Marks a drop-down list that keeps its own name.
constexpr char kConNome[] = "stripoloConNome";
// Marks a radio group's box that the screen reader does not name.
constexpr char kSenzaNome[] = "stripoloSenzaNome";
// Set on a drop-down list while the pick that closed its open list is being handled.
constexpr char kDaElenco[] = "stripoloDaElenco";
// The name a menu of the menu bar is read with.
constexpr char kNomeParlato[] = "stripoloNomeParlato";

class AccessibileAnnunciatore : public QAccessibleWidget {
 public:
  explicit AccessibileAnnunciatore(TAnnunciatore* a)
      : QAccessibleWidget(a, QAccessible::Notification) {}
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? static_cast<TAnnunciatore*>(widget())->Frase() : QString();
  }
};

// Qt on Linux names a drop-down list after its current item, so "Prima cifra" became
// "9" once picked. The list keeps its own name, followed by the item it shows. The rest is
// what Qt's own drop-down interface does (which cannot be derived from: it is not exported):
// the open list is the one child, so that a screen reader finds the list and its items in
// the tree when it opens, and the list can be opened and closed through the interface.
class AccessibileLista : public QAccessibleWidget {
 public:
  explicit AccessibileLista(QComboBox* lista) : QAccessibleWidget(lista, QAccessible::ComboBox) {}
  int childCount() const override { return 1; }
  QAccessibleInterface* child(int indice) const override {
    return indice == 0 ? QAccessible::queryAccessibleInterface(Lista()->view()) : nullptr;
  }
  int indexOfChild(const QAccessibleInterface* figlio) const override {
    return figlio && figlio->object() == Lista()->view() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    s.expandable = true;
    s.expanded = Lista()->view()->isVisible();
    return s;
  }
  QStringList actionNames() const override { return {showMenuAction(), pressAction()}; }
  void doAction(const QString& azione) override {
    if (azione != showMenuAction() && azione != pressAction()) return;
    QComboBox* lista = Lista();
    if (lista->view()->isVisible())
      lista->hidePopup();
    else
      lista->showPopup();
  }
  QString text(QAccessible::Text t) const override {
    const auto* lista = Lista();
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

 private:
  QComboBox* Lista() const { return static_cast<QComboBox*>(widget()); }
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

// A radio group's box without a name: Orca names a box on entering it and again as the
// buttons' group, and each button's own name starts with the group's title already. A box
// without a name or a description is passed over (Orca 48 reads a description instead).
class AccessibileGruppo : public QAccessibleWidget {
 public:
  explicit AccessibileGruppo(QGroupBox* gruppo)
      : QAccessibleWidget(gruppo, QAccessible::Grouping) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name || t == QAccessible::Description) return QString();
    return QAccessibleWidget::text(t);
  }
};

// Notes on a drop-down list that its open list has just closed with a pick, for the
// handler of the pick that follows at once.
class TElencoChiuso : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() == QEvent::Hide) {
      parent()->setProperty(kDaElenco, true);
      QTimer::singleShot(0, parent(), [lista = parent()] { lista->setProperty(kDaElenco, {}); });
    }
    return false;
  }
};

// A menu of the menu bar named by what it holds where its caption is a sign ("?"). Otherwise
// what Qt's own menu item is (not exported either): the menu is its one child.
class AccessibileVoceMenu : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  explicit AccessibileVoceMenu(QAction* voce) : voce_(voce) {}
  bool isValid() const override { return voce_ && Barra(); }
  QObject* object() const override { return voce_; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(Barra());
  }
  QAccessibleInterface* child(int indice) const override {
    return indice == 0 && voce_->menu() ? QAccessible::queryAccessibleInterface(voce_->menu())
                                        : nullptr;
  }
  int childCount() const override { return voce_->menu() ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* figlio) const override {
    return figlio && figlio->object() == voce_->menu() ? 0 : -1;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return voce_->property(kNomeParlato).toString();
    if (t == QAccessible::Accelerator) {
      const qsizetype e = voce_->text().indexOf(QLatin1Char('&'));
      if (e >= 0 && e + 1 < voce_->text().size())
        return QStringLiteral("Alt+") + voce_->text().at(e + 1).toUpper();
    }
    return QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    const QMenuBar* barra = Barra();
    if (!barra) return {};
    return barra->actionGeometry(voce_).translated(barra->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    const QMenuBar* barra = Barra();
    if (!barra) return s;
    s.invisible = !barra->isVisible() || !voce_->isVisible();
    s.focused = barra->activeAction() == voce_;
    s.disabled = !voce_->isEnabled();
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType tipo) override {
    return tipo == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                : nullptr;
  }
  QStringList actionNames() const override { return {showMenuAction()}; }
  void doAction(const QString& azione) override {
    if (azione != showMenuAction() || !voce_->isEnabled()) return;
    if (voce_->menu()->isVisible())
      voce_->menu()->hide();
    else
      Barra()->setActiveAction(voce_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  QMenuBar* Barra() const {
    if (!voce_) return nullptr;
    for (QObject* o : voce_->associatedObjects())
      if (auto* barra = qobject_cast<QMenuBar*>(o)) return barra;
    return nullptr;
  }
  QPointer<QAction> voce_;
};

QAccessibleInterface* Fabbrica(const QString&, QObject* oggetto) {
  if (auto* voce = qobject_cast<QAction*>(oggetto); voce && voce->property(kNomeParlato).isValid())
    return new AccessibileVoceMenu(voce);
  if (auto* a = qobject_cast<TAnnunciatore*>(oggetto)) return new AccessibileAnnunciatore(a);
  if (auto* lista = qobject_cast<QComboBox*>(oggetto); lista && lista->property(kConNome).isValid())
    return new AccessibileLista(lista);
  if (auto* gruppo = qobject_cast<QGroupBox*>(oggetto);
      gruppo && gruppo->property(kSenzaNome).isValid())
    return new AccessibileGruppo(gruppo);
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
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::Show)
      for (QWidget* w : oggetto->findChildren<QWidget*>())
        if (w->isVisible()) {
          QAccessibleEvent mostrato(w, QAccessible::ObjectShow);
          QAccessible::updateAccessibility(&mostrato);
        }
    return false;
  }
};

// Waits for the window's activation, says its sentence and goes.
class TComparsa : public QObject {
 public:
  TComparsa(QWidget* finestra, std::function<QString()> frase)
      : QObject(finestra), frase_(std::move(frase)) {}

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::WindowActivate) {
      Annuncia(static_cast<QWidget*>(oggetto), frase_());
      deleteLater();
      oggetto->removeEventFilter(this);
    }
    return false;
  }

 private:
  std::function<QString()> frase_;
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
#elif QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt 6.8 has the announcement itself.
    QAccessibleAnnouncementEvent annuncio(this, frase_);
    QAccessible::updateAccessibility(&annuncio);
#else
    // Orca 48 keeps reading the first name it saw unless told that it changed.
    QAccessibleEvent nome(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nome);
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
  // "x 1.000": the dots group thousands, which a voice would read as decimals.
  static const QRegularExpression per(
      QStringLiteral("(^|\\s)x\\s(\\d+(?:[.,]\\d+)*)(M?)(?=\\W|$)"));
  static const QRegularExpression migliaia(QStringLiteral("^\\d{1,3}(\\.\\d{3})+$"));
  static const QRegularExpression percento(QStringLiteral("(\\d)%"));
  QString t;
  qsizetype dopo = 0;
  for (auto it = per.globalMatch(testo); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    QString numero = m.captured(2);
    if (migliaia.match(numero).hasMatch()) numero.remove(QLatin1Char('.'));
    t += testo.mid(dopo, m.capturedStart() - dopo) + m.captured(1) + QStringLiteral("per ") +
         numero + (m.captured(3).isEmpty() ? QString() : QStringLiteral(" milioni"));
    dopo = m.capturedEnd();
  }
  t += testo.mid(dopo);
  t.replace(diviso, QStringLiteral("\\1diviso "));
  t.replace(QChar(0x00B1), QStringLiteral("più o meno "));
  t.replace(percento, QStringLiteral("\\1 per cento"));
  return t;
}

QString OhmParlati(const QString& valore) {
  QString t = valore.trimmed();
  if (t.endsWith(QLatin1Char('K'))) return t.chopped(1) + QStringLiteral(" kiloohm");
  if (t.endsWith(QLatin1Char('M'))) return t.chopped(1) + QStringLiteral(" megaohm");
  return t + QStringLiteral(" ohm");
}

QString IntervalloParlato(const QString& intervallo) {
  static const QRegularExpression estremi(QStringLiteral("^\\(?da (\\S+) a ([^\\s)]+)\\)?$"));
  const QRegularExpressionMatch m = estremi.match(intervallo.simplified());
  if (!m.hasMatch()) return intervallo;
  return QStringLiteral("da ") + OhmParlati(m.captured(1)) + QStringLiteral(" a ") +
         OhmParlati(m.captured(2));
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
#if QT_VERSION < QT_VERSION_CHECK(6, 8, 0)
  a->show();
#else
  // The announcement needs no object on screen, and a notification shown with its window
  // is read by Orca 48 as one more: "notification" and the last sentence again.
  a->hide();
#endif
  Rinnova(a);
}

void Silenzia(QLabel* etichetta, bool soloVuota) {
  etichetta->setProperty(kSilenzio, soloVuota ? QStringLiteral("vuota") : QStringLiteral("sempre"));
  Rinnova(etichetta);
}

void TieniIlNome(QComboBox* lista) {
  lista->setProperty(kConNome, true);
  lista->view()->setAccessibleName(lista->accessibleName());  // the open list's items
  for (int i = 0; i < lista->count(); ++i)
    lista->setItemData(i, Parlato(lista->itemText(i)), Qt::AccessibleTextRole);
  lista->view()->installEventFilter(new TElencoChiuso(lista));
  Rinnova(lista);
}

bool SceltoDalElenco(const QComboBox* lista) {
  return lista->property(kDaElenco).isValid();
}

void SenzaNome(QGroupBox* gruppo) {
  gruppo->setProperty(kSenzaNome, true);
  Rinnova(gruppo);
}

void NomeParlato(QMenu* menu, const QString& nome) {
  menu->menuAction()->setProperty(kNomeParlato, nome);
  menu->setAccessibleName(nome);  // the open menu's own name
  Rinnova(menu->menuAction());
}

void AnnunciaAllaComparsa(QWidget* finestra, std::function<QString()> frase) {
  QWidget* w = finestra->window();
  if (w->isActiveWindow()) {
    Annuncia(w, frase());
    return;
  }
  w->installEventFilter(new TComparsa(w, std::move(frase)));
}

void RileggiQuandoMostrata(QWidget* vista) {
  vista->installEventFilter(new TVistaMostrata(vista));
}
