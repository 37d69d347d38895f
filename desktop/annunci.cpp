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

namespace {

// The classes of characters the captions are read with, ASCII only: the signs and letters
// beyond it (±, Ω, à) are neither spaces, nor digits, nor letters of a word.
bool Spazio(QChar c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r');
}
bool Cifra(QChar c) {
  return c >= u'0' && c <= u'9';
}
bool DiParola(QChar c) {
  return Cifra(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_';
}

// Where the number starting at `i` ends ("1.000", "0,01": digits, each further group after a
// point or a comma), if it ends a word; `milioni` when an "M" follows it and ends the word.
// Failing that, a shorter number does, up to the last point or comma within it; -1 if none.
qsizetype FineDelNumero(QStringView t, qsizetype i, bool& milioni) {
  const qsizetype n = t.size();
  milioni = false;
  if (i >= n || !Cifra(t[i])) return -1;
  qsizetype fine = i;
  do {
    ++fine;
    while (fine < n && Cifra(t[fine])) ++fine;
  } while (fine + 1 < n && (t[fine] == u'.' || t[fine] == u',') && Cifra(t[fine + 1]));
  if (fine < n && t[fine] == u'M' && (fine + 1 == n || !DiParola(t[fine + 1]))) {
    milioni = true;
    return fine;
  }
  if (fine == n || !DiParola(t[fine])) return fine;
  for (qsizetype k = fine - 1; k > i; --k)
    if (t[k] == u'.' || t[k] == u',') return k;
  return -1;
}

// "1.000", "1.000.000": up to three digits, then groups of three after a point each.
bool Migliaia(QStringView numero) {
  const qsizetype punto = numero.indexOf(u'.');
  if (punto < 1 || punto > 3 || (numero.size() - punto) % 4 != 0) return false;
  for (qsizetype k = 0; k < numero.size(); ++k)
    if ((k - punto) % 4 == 0 ? numero[k] != u'.' : !Cifra(numero[k])) return false;
  return true;
}

// "x 1.000" as "per 1000", "x 10M" as "per 10 milioni", where the "x" starts a word.
QString PerDetto(const QString& testo) {
  QString t;
  qsizetype dopo = 0;
  for (qsizetype i = 0; i + 2 < testo.size(); ++i) {
    const bool inizio = i == 0 && testo[0] == u'x';
    if (!inizio && !(Spazio(testo[i]) && testo[i + 1] == u'x')) continue;
    const qsizetype x = inizio ? 0 : i + 1;
    bool milioni = false;
    const qsizetype fine =
        x + 1 < testo.size() && Spazio(testo[x + 1]) ? FineDelNumero(testo, x + 2, milioni) : -1;
    if (fine < 0) continue;
    QString numero = testo.mid(x + 2, fine - x - 2);
    if (Migliaia(numero)) numero.remove(u'.');
    t += testo.mid(dopo, x - dopo) + QStringLiteral("per ") + numero +
         (milioni ? QStringLiteral(" milioni") : QString());
    dopo = fine + (milioni ? 1 : 0);
    i = dopo - 1;
  }
  return t + testo.mid(dopo);
}

// ": 10" as "diviso 10", where the colon starts a word and a number follows.
QString DivisoDetto(const QString& testo) {
  QString t;
  for (qsizetype i = 0; i < testo.size(); ++i) {
    const bool dueSpunti = testo[i] == u':' && (i == 0 || Spazio(testo[i - 1])) &&
                           i + 2 < testo.size() && Spazio(testo[i + 1]) && Cifra(testo[i + 2]);
    if (!dueSpunti) {
      t += testo[i];
      continue;
    }
    t += QStringLiteral("diviso ");
    ++i;  // the space after the colon
  }
  return t;
}

// "5%" as "5 per cento".
QString PercentoDetto(const QString& testo) {
  QString t;
  for (qsizetype i = 0; i < testo.size(); ++i)
    t += testo[i] == u'%' && i > 0 && Cifra(testo[i - 1]) ? QStringLiteral(" per cento")
                                                          : QString(testo[i]);
  return t;
}

}  // namespace

// Plain string code rather than regular expressions: the buttons' names are made at start,
// and a regular expression would bring its engine into every start.
QString Parlato(const QString& testo) {
  // "x 1.000": the dots group thousands, which a voice would read as decimals.
  QString t = DivisoDetto(PerDetto(testo));
  t.replace(QChar(0x00B1), QStringLiteral("più o meno "));
  return PercentoDetto(t);
}

QString OhmParlati(const QString& valore) {
  QString t = valore.trimmed();
  if (t.endsWith(QLatin1Char('K'))) return t.chopped(1) + QStringLiteral(" kiloohm");
  if (t.endsWith(QLatin1Char('M'))) return t.chopped(1) + QStringLiteral(" megaohm");
  return t + QStringLiteral(" ohm");
}

QString IntervalloParlato(const QString& intervallo) {
  // "(da <one word> a <one word>)", the brackets optional.
  const QString semplice = intervallo.simplified();
  QStringView t = semplice;
  if (t.startsWith(u'(')) t = t.mid(1);
  if (t.endsWith(u')')) t.chop(1);
  if (!t.startsWith(u"da ")) return intervallo;
  t = t.mid(3);
  const qsizetype spazio = t.indexOf(u' ');
  if (spazio < 1 || !t.mid(spazio).startsWith(u" a ")) return intervallo;
  const QStringView da = t.left(spazio), a = t.mid(spazio + 3);
  if (a.isEmpty() || a.contains(u' ') || a.contains(u')')) return intervallo;
  return QStringLiteral("da ") + OhmParlati(da.toString()) + QStringLiteral(" a ") +
         OhmParlati(a.toString());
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
