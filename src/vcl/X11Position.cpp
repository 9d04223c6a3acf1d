/*
 * Asks the X server to translate the window's own origin into root window coordinates, and waits
 * for the reply. It needs the xcb platform, since the native interface is used without a check.
 */
#include "X11Position.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

std::optional<QPoint> X11ScreenPosition(unsigned long Window) {
  xcb_connection_t* c = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
      xcb_translate_coordinates_reply(c, xcb_translate_coordinates(c, xcb_window_t(Window), root, 0, 0), nullptr),
      &std::free);
  if (!reply) return std::nullopt;
  return QPoint(reply->dst_x, reply->dst_y);
}
