// What the start-up programs share: the moment a window's first frame has been painted,
// written to standard output as "<event> <CLOCK_MONOTONIC nanoseconds>" for the stopwatch
// that started the program, and, under callgrind, a dump of the instructions counted so far.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <functional>
#include <utility>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_DUMP_STATS_AT(nome) static_cast<void>(nome)
#endif

inline void SegnaEvento(const char* evento) {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  std::printf("%s %lld\n", evento, static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec);
  std::fflush(stdout);
  CALLGRIND_DUMP_STATS_AT(evento);
}

// Watches the application's events for the first exposure of `finestra`'s window. Qt paints
// and flushes a window synchronously while it handles the exposure, so the watcher lets Qt
// handle it first, then marks the event and runs `dopo`. Once only.
class PrimoFotogramma : public QObject {
 public:
  PrimoFotogramma(QWidget* finestra, const char* evento, std::function<void()> dopo)
      : finestra_(finestra), evento_(evento), dopo_(std::move(dopo)) {
    QCoreApplication::instance()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* oggetto, QEvent* e) override {
    if (e->type() != QEvent::Expose || oggetto != finestra_->windowHandle() ||
        !finestra_->windowHandle()->isExposed()) {
      return false;
    }
    QCoreApplication::instance()->removeEventFilter(this);
    QCoreApplication::sendEvent(oggetto, e);  // the paint and the flush
    SegnaEvento(evento_);
    if (dopo_) dopo_();
    return true;  // handled above
  }

 private:
  QWidget* finestra_;
  const char* evento_;
  std::function<void()> dopo_;
};
