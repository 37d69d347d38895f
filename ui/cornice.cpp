#include "ui/cornice.h"

#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMargins>
#include <QThread>
#include <QWidget>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

struct LiberaXcb {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Risposta = std::unique_ptr<T, LiberaXcb>;

xcb_atom_t Atomo(xcb_connection_t* c, const char* nome) {
  const Risposta<xcb_intern_atom_reply_t> r(xcb_intern_atom_reply(
      c, xcb_intern_atom(c, 0, static_cast<uint16_t>(std::strlen(nome)), nome), nullptr));
  return r ? r->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

// The four cardinals left, right, top, bottom of _NET_FRAME_EXTENTS, once set.
bool LeggiBordi(xcb_connection_t* c, xcb_window_t w, xcb_atom_t bordi, QMargins& m) {
  const Risposta<xcb_get_property_reply_t> r(xcb_get_property_reply(
      c, xcb_get_property(c, 0, w, bordi, XCB_ATOM_CARDINAL, 0, 4), nullptr));
  if (!r || r->format != 32 || xcb_get_property_value_length(r.get()) != 16) return false;
  const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r.get()));
  m = QMargins(static_cast<int>(v[0]), static_cast<int>(v[2]), static_cast<int>(v[1]),
               static_cast<int>(v[3]));
  return true;
}

bool Supportato(xcb_connection_t* c, xcb_window_t radice, xcb_atom_t atomo) {
  const xcb_atom_t supportati = Atomo(c, "_NET_SUPPORTED");
  const Risposta<xcb_get_property_reply_t> r(xcb_get_property_reply(
      c, xcb_get_property(c, 0, radice, supportati, XCB_ATOM_ATOM, 0, 4096), nullptr));
  if (!r || r->format != 32) return false;
  const auto* a = static_cast<const xcb_atom_t*>(xcb_get_property_value(r.get()));
  const int n = xcb_get_property_value_length(r.get()) / 4;
  for (int i = 0; i < n; ++i)
    if (a[i] == atomo) return true;
  return false;
}

// The frame the window manager will give the unmapped window, in its own pixels: asked
// with _NET_REQUEST_FRAME_EXTENTS, answered in the window's _NET_FRAME_EXTENTS.
QMargins BordiAttesi(xcb_connection_t* c, xcb_window_t w) {
  const Risposta<xcb_query_tree_reply_t> albero(
      xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
  if (!albero) return {};
  const xcb_atom_t richiesta = Atomo(c, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t bordi = Atomo(c, "_NET_FRAME_EXTENTS");
  if (!Supportato(c, albero->root, richiesta)) return {};  // no window manager, or a silent one

  xcb_client_message_event_t messaggio{};
  messaggio.response_type = XCB_CLIENT_MESSAGE;
  messaggio.format = 32;
  messaggio.window = w;
  messaggio.type = richiesta;
  xcb_send_event(c, 0, albero->root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&messaggio));
  xcb_flush(c);
  // The answer is one round trip of the window manager away; a manager that never gives
  // it costs this wait once per window.
  QMargins m;
  QElapsedTimer attesa;
  attesa.start();
  while (!LeggiBordi(c, w, bordi, m)) {
    if (attesa.elapsed() > 500) return {};
    QThread::msleep(2);
  }
  return m;
}

}  // namespace

QSize DimensioneEsterna(QWidget* finestra) {
  const auto w = static_cast<xcb_window_t>(finestra->winId());
  // Other platforms (the offscreen one too) may offer the interface without a connection.
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection())
    return finestra->frameGeometry().size();
  const QMargins m = BordiAttesi(x11->connection(), w);
  // The window manager counts device pixels; the window's size is in Qt's own.
  const qreal scala = finestra->devicePixelRatioF();
  return finestra->size() +
         QSize(qRound((m.left() + m.right()) / scala), qRound((m.top() + m.bottom()) / scala));
}
