// X11: the frame is the window manager's, asked of it before the window is mapped.
#include <poll.h>
#include <xcb/xcb.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMargins>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "desktop/cornice_bordi.h"

namespace {

struct LiberaXcb {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Risposta = std::unique_ptr<T, LiberaXcb>;

struct ChiudiXcb {
  void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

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

// Asks the window manager for the frame it will give the window (_NET_REQUEST_FRAME_EXTENTS).
void ChiediBordi(xcb_connection_t* c, xcb_window_t radice, xcb_window_t w, xcb_atom_t richiesta) {
  xcb_client_message_event_t messaggio{};
  messaggio.response_type = XCB_CLIENT_MESSAGE;
  messaggio.format = 32;
  messaggio.window = w;
  messaggio.type = richiesta;
  xcb_send_event(c, 0, radice,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&messaggio));
  xcb_flush(c);
}

// The answer: the PropertyNotify of the window's _NET_FRAME_EXTENTS, read as soon as it
// comes (poll wakes at the event, no sleeping in steps), for at most half a second: one round
// trip of the window manager away, and a manager that never answers costs this wait once per
// window.
bool AttendiBordi(xcb_connection_t* c, xcb_window_t w, xcb_atom_t bordi, QMargins& m) {
  QElapsedTimer attesa;
  attesa.start();
  pollfd descrittore{xcb_get_file_descriptor(c), POLLIN, 0};
  for (;;) {
    while (const Risposta<xcb_generic_event_t> evento{xcb_poll_for_event(c)}) {
      if ((evento->response_type & 0x7f) != XCB_PROPERTY_NOTIFY) continue;
      const auto* cambio = reinterpret_cast<const xcb_property_notify_event_t*>(evento.get());
      if (cambio->window == w && cambio->atom == bordi && LeggiBordi(c, w, bordi, m)) return true;
    }
    const qint64 resto = 500 - attesa.elapsed();
    if (xcb_connection_has_error(c) || resto <= 0) return false;
    poll(&descrittore, 1, static_cast<int>(resto));
  }
}

// The frame the window manager will give the unmapped window, in device pixels: asked with
// _NET_REQUEST_FRAME_EXTENTS, answered in the window's _NET_FRAME_EXTENTS. Qt's own
// connection has its events read by Qt's thread, so the answer's PropertyNotify is awaited
// on a connection of our own, to the server DISPLAY names (without it, none is known).
QMargins BordiAttesi(xcb_window_t w) {
  const std::unique_ptr<xcb_connection_t, ChiudiXcb> connessione(xcb_connect(nullptr, nullptr));
  xcb_connection_t* c = connessione.get();
  if (xcb_connection_has_error(c)) return {};
  const Risposta<xcb_query_tree_reply_t> albero(
      xcb_query_tree_reply(c, xcb_query_tree(c, w), nullptr));
  if (!albero) return {};
  const xcb_atom_t richiesta = Atomo(c, "_NET_REQUEST_FRAME_EXTENTS");
  const xcb_atom_t bordi = Atomo(c, "_NET_FRAME_EXTENTS");
  if (!Supportato(c, albero->root, richiesta)) return {};  // no window manager, or a silent one

  // Selected before the first reading: a change after it comes as an event.
  const uint32_t maschera = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(c, w, XCB_CW_EVENT_MASK, &maschera);
  QMargins m;
  if (LeggiBordi(c, w, bordi, m)) return m;
  ChiediBordi(c, albero->root, w, richiesta);
  return AttendiBordi(c, w, bordi, m) ? m : QMargins();
}

}  // namespace

QMargins BordiDellaFinestra(QWidget* finestra) {
  const auto w = static_cast<xcb_window_t>(finestra->winId());
  // Other platforms (the offscreen one too) know their frame before mapping; the xcb one
  // learns it only after, from the window manager.
  if (QGuiApplication::platformName() != QLatin1String("xcb"))
    return finestra->windowHandle()->frameMargins();
  const QMargins m = BordiAttesi(w);
  // The window manager counts device pixels; the window's geometry is in Qt's own.
  const qreal scala = finestra->devicePixelRatioF();
  return QMargins(qRound(m.left() / scala), qRound(m.top() / scala), qRound(m.right() / scala),
                  qRound(m.bottom() / scala));
}
