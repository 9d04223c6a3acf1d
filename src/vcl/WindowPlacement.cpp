#include "WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>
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
    // In whole logical pixels, rounded up, as the window is placed and sized in them.
    const qreal ratio = Window->devicePixelRatioF();
    return QMarginsF(std::ceil(frame->left() / ratio), std::ceil(frame->top() / ratio),
                     std::ceil(frame->right() / ratio), std::ceil(frame->bottom() / ratio));
  }
#endif
  return QMarginsF();
}

// The largest client size at which a frame fits in the work area.
QSize LargestWithin(QWidget* Window, const QMarginsF& Frame) {
  const QSizeF room = QSizeF(Window->screen()->availableGeometry().size()).shrunkBy(Frame);
  return {int(room.width()), int(room.height())};
}

void CentreWithin(QWidget* Window, const QMarginsF& Frame) {
  const QRect area = Window->screen()->availableGeometry();
  const QSizeF outer = QSizeF(Window->size()).grownBy(Frame);
  // Halves are rounded down, so an odd pixel goes to the right and the bottom. A frame larger
  // than the work area keeps its top left corner, and so its title bar, on it.
  const QPoint client(int(std::floor(area.x() + std::max(0.0, (area.width() - outer.width()) / 2) + Frame.left())),
                      int(std::floor(area.y() + std::max(0.0, (area.height() - outer.height()) / 2) + Frame.top())));
  // The client area goes where it is put, and a manager's frame around it.
  Window->setGeometry(QRect(client, Window->size()));
}
}  // namespace

void PlaceOnDesktop(QWidget* Window, bool Fit, bool Centre) {
  if (!Fit && !Centre) return;
  // Under X the window manager is asked, which takes a round trip.
  const std::optional<QMarginsF> frame = FrameOf(Window);
  if (Fit)
    Window->resize(Window->size().boundedTo(LargestWithin(Window, frame.value_or(QMarginsF()))).expandedTo(Window->minimumSize()));
  if (Centre && frame) CentreWithin(Window, *frame);
}
