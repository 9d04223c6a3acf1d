#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <cmath>
#include <optional>

#ifdef NELVO_X11
#include "X11FrameRequest.h"
#endif

namespace {
// The frame the window will get, in logical pixels: none where it is not known before the window
// shows; std::nullopt where the window manager places the window.
std::optional<QMarginsF> FrameOf([[maybe_unused]] QWidget* Window) {
#ifdef NELVO_X11
  if (QGuiApplication::platformName() == QLatin1String("xcb")) {
    const std::optional<QMargins> frame = FrameToCome(Window->winId());
    if (!frame) return std::nullopt;
    return QMarginsF(*frame) / Window->devicePixelRatioF();
  }
#endif
  return QMarginsF();
}
}  // namespace

QSize LargestOnDesktop(QWidget* Window) {
  const QSizeF room = QSizeF(Window->screen()->availableGeometry().size()).shrunkBy(FrameOf(Window).value_or(QMarginsF()));
  return {int(room.width()), int(room.height())};
}

void CentreOnDesktop(QWidget* Window) {
  const std::optional<QMarginsF> frame = FrameOf(Window);
  if (!frame) return;
  const QRect area = Window->screen()->availableGeometry();
  const QSizeF outer = QSizeF(Window->size()).grownBy(*frame);
  // Halves are rounded down, so an odd pixel goes to the right and the bottom.
  const QPoint client(int(std::floor(area.x() + (area.width() - outer.width()) / 2 + frame->left())),
                      int(std::floor(area.y() + (area.height() - outer.height()) / 2 + frame->top())));
  // The client area goes where it is put, and a manager's frame around it.
  Window->setGeometry(QRect(client, Window->size()));
}
