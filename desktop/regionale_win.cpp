// Windows: Qt 6.4 turns no WM_SETTINGCHANGE "intl" into a LocaleChange, so it is done here.
#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QEvent>
#include <QWidget>

#include "desktop/regionale.h"

namespace {

class Regionale : public QAbstractNativeEventFilter {
 public:
  bool nativeEventFilter(const QByteArray& tipo, void* messaggio, qintptr*) override {
    if (tipo != "windows_generic_MSG") return false;
    const auto* m = static_cast<const MSG*>(messaggio);
    if (m->message == WM_SETTINGCHANGE && m->lParam &&
        lstrcmpW(reinterpret_cast<LPCWSTR>(m->lParam), L"intl") == 0) {
      // Every top-level window gets the message: one LocaleChange per change is enough.
      if (!inViaggio_) {
        inViaggio_ = true;
        QMetaObject::invokeMethod(
            qApp,
            [this] {
              inViaggio_ = false;
              for (QWidget* w : QApplication::topLevelWidgets()) {
                QEvent cambio(QEvent::LocaleChange);
                QCoreApplication::sendEvent(w, &cambio);
              }
            },
            Qt::QueuedConnection);
      }
    }
    return false;
  }

 private:
  bool inViaggio_ = false;
};

}  // namespace

void AscoltaImpostazioniRegionali() {
  static Regionale filtro;
  qApp->installNativeEventFilter(&filtro);
}
