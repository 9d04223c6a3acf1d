#include "WindowPlacement.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <QWindow>

namespace {
// How long a window manager may take to frame a new window, and how often to look.
constexpr int FrameWaitMs = 500;
constexpr int FramePollMs = 2;

// The frame the window manager puts around a new window like the given one, or none.
//
// An X window manager tells the size of its frame (_NET_FRAME_EXTENTS, which Qt reads) only for
// a window it manages, that is once the window is mapped; too late to place the window without
// a visible jump. So a stand-in of one pixel, with the same flags, is mapped iconic first: the
// manager frames it without showing it. With no manager the X server shows that pixel at once,
// unframed, for the moment it takes to see it.
QMargins FrameOfNewWindows(const QWidget* Like) {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return {};
  QWidget probe(nullptr, Like->windowFlags());
  probe.setGeometry(0, 0, 1, 1);
  probe.winId();  // the iconic state reaches only an X window that exists
  probe.setWindowState(Qt::WindowMinimized);
  probe.show();
  const QWindow* handle = probe.windowHandle();
  QElapsedTimer waited;
  waited.start();
  QMargins frame;
  while ((frame = handle->frameMargins()).isNull() && !handle->isExposed() &&
         waited.elapsed() < FrameWaitMs) {
    // The program's timers wait until its window shows.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
    QThread::msleep(FramePollMs);
  }
  return frame;
}
}  // namespace

QPoint CentredOnDesktop(const QWidget* Window) {
  const QRect area = Window->screen()->availableGeometry();
  const QSize outer = Window->size().grownBy(FrameOfNewWindows(Window));
  // Halves are rounded down, so an odd pixel goes to the right and the bottom.
  return area.topLeft() + QPoint((area.width() - outer.width()) / 2, (area.height() - outer.height()) / 2);
}
