#include "desktop/cornice.h"

#include <QEvent>
#include <QMargins>
#include <QScreen>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include "desktop/cornice_bordi.h"

namespace {

// Places the client so that its frame is centred. The position given is the client's:
// given before the first mapping, Qt cannot subtract a frame it does not know yet.
void Centra(QWidget* finestra) {
  const QRect desktop = finestra->screen()->virtualGeometry();
  const QMargins m = BordiDellaFinestra(finestra);
  const QSize esterno = finestra->size().grownBy(m);
  const QPoint cornice(desktop.x() + std::max(0, (desktop.width() - esterno.width()) / 2),
                       desktop.y() + std::max(0, (desktop.height() - esterno.height()) / 2));
  finestra->setGeometry(QRect(cornice + QPoint(m.left(), m.top()), finestra->size()));
}

// Waits for the widget's first showing, then for its native window's, which comes after
// the widget's show handler and just before the window is mapped.
class Centratore : public QObject {
 public:
  explicit Centratore(QWidget* finestra) : QObject(finestra), finestra_(finestra) {
    finestra->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() != QEvent::Show) return false;
    if (oggetto == finestra_) {
      finestra_->removeEventFilter(this);
      if (QWindow* nativa = finestra_->windowHandle()) nativa->installEventFilter(this);
    } else {
      oggetto->removeEventFilter(this);
      Centra(finestra_);
      deleteLater();
    }
    return false;
  }

 private:
  QWidget* finestra_;
};

// Gives each top-level child its centring once it is complete: polished, before showing.
class Proprietario : public QObject {
 public:
  explicit Proprietario(QWidget* proprietario) : QObject(proprietario) {
    proprietario->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* evento) override {
    if (evento->type() != QEvent::ChildPolished) return false;
    QObject* figlio = static_cast<QChildEvent*>(evento)->child();
    if (!figlio->isWidgetType()) return false;
    auto* finestra = static_cast<QWidget*>(figlio);
    if (finestra->isWindow() && !finestra->testAttribute(Qt::WA_Moved))
      CentraAllaPrimaComparsa(finestra);
    return false;
  }
};

}  // namespace

void CentraAllaPrimaComparsa(QWidget* finestra) {
  // Once: a window may both ask for it and be owned by a window that asks for its own.
  static const char* const centrata = "stripolo_centrata";
  if (finestra->property(centrata).toBool()) return;
  finestra->setProperty(centrata, true);
  new Centratore(finestra);
}

void CentraLeFinestreDi(QWidget* proprietario) {
  new Proprietario(proprietario);
}
