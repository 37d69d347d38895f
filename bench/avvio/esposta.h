// What both start-up programs share: they end as soon as their window is on the screen.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// Watches the application's events for the first exposure of the window. The exposure
// paints the window synchronously; the zero-timer then ends the event loop right after.
class EsciQuandoEsposta : public QObject {
 public:
  explicit EsciQuandoEsposta(QWidget* finestra) : finestra_(finestra) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* oggetto, QEvent* evento) override {
    if (evento->type() == QEvent::Expose && oggetto == finestra_->windowHandle() &&
        finestra_->windowHandle()->isExposed()) {
      QCoreApplication::instance()->removeEventFilter(this);
      QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
    }
    return false;
  }

 private:
  QWidget* finestra_;
};
