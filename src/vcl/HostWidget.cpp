#include "HostWidget.h"

#include "Accessibility.h"
#include "Controls.h"
#include "Graphics.h"
#include "ScreenReaderKeys.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <optional>

namespace {
// The three buttons the program knows; others, such as back and forward, are not passed on.
std::optional<TMouseButton> ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return TMouseButton::mbLeft;
    case Qt::RightButton: return TMouseButton::mbRight;
    case Qt::MiddleButton: return TMouseButton::mbMiddle;
    default: return std::nullopt;
  }
}

TShiftState ShiftOfModifiers(Qt::KeyboardModifiers m) {
  TShiftState s = 0;
  if (m & Qt::ShiftModifier) s |= ssShift;
  if (m & Qt::AltModifier) s |= ssAlt;
  if (m & Qt::ControlModifier) s |= ssCtrl;
  return s;
}

TShiftState ShiftOf(const QMouseEvent* e) {
  TShiftState s = ShiftOfModifiers(e->modifiers());
  const Qt::MouseButtons b = e->buttons();
  if (b & Qt::LeftButton) s |= ssLeft;
  if (b & Qt::RightButton) s |= ssRight;
  if (b & Qt::MiddleButton) s |= ssMiddle;
  if (e->type() == QEvent::MouseButtonDblClick) s |= ssDouble;
  return s;
}

// The virtual key code of a key the layer passes on, or 0.
unsigned short VirtualKeyOf(int Key) {
  if ((Key >= Qt::Key_0 && Key <= Qt::Key_9) || (Key >= Qt::Key_A && Key <= Qt::Key_Z))
    return static_cast<unsigned short>(Key);  // the same ASCII codes
  switch (Key) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    default: return 0;
  }
}
}  // namespace

int ShortCutOf(const QKeyEvent& Event) {
  const Qt::KeyboardModifiers modifiers =
      Event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
  return QKeyCombination(modifiers, Qt::Key(Event.key())).toCombined();
}

HostWidget::HostWidget(TWinControl& Control, QWidget* Parent) : QWidget(Parent), FControl(Control) {
  InstallHostAccessibility();
  WatchScreenReaderModifiers();
  // Every pixel is painted by PaintWindow, so the platform need not clear the background first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void HostWidget::FollowScreenRatio() {
  if (!isWindow() || !isVisible()) return;
  SetDisplayRatio(devicePixelRatio());
  // The zoom's steps are parts of the new ratio's device pixels.
  if (FControl.ZoomToWindow()) FControl.Realign();
}

bool HostWidget::event(QEvent* Event) {
  // Moved to a screen with another ratio, or the screen's ratio changed.
  if (Event->type() == QEvent::ScreenChangeInternal) FollowScreenRatio();
  if (isWindow() && (Event->type() == QEvent::WindowBlocked || Event->type() == QEvent::WindowUnblocked))
    FControl.WidgetBlocked(Event->type() == QEvent::WindowBlocked);
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
  if (Event->type() == QEvent::DevicePixelRatioChange) FollowScreenRatio();
#endif
  return QWidget::event(Event);
}

void HostWidget::showEvent(QShowEvent*) {
  FollowScreenRatio();
  if (isWindow()) FControl.WidgetStateChanged();
}

void HostWidget::paintEvent(QPaintEvent* Event) {
  QPainter painter(this);
  FControl.PaintWindow(painter, Event->region());
}

void HostWidget::resizeEvent(QResizeEvent*) { FControl.WidgetResized(width(), height()); }

void HostWidget::Mouse(int Kind, QMouseEvent* Event) {
  const std::optional<TMouseButton> button =
      Kind == wmMove ? TMouseButton::mbLeft : ButtonOf(Event->button());
  if (!button) return;
  const QPoint local = Event->position().toPoint();
  const QPoint global = Event->globalPosition().toPoint();
  FControl.WidgetMouse(Kind, *button, ShiftOf(Event), {local.x(), local.y()}, {global.x(), global.y()});
}

void HostWidget::mousePressEvent(QMouseEvent* Event) { Mouse(wmPress, Event); }
// The second press of a double click is a press like any other.
void HostWidget::mouseDoubleClickEvent(QMouseEvent* Event) { Mouse(wmPress, Event); }
void HostWidget::mouseMoveEvent(QMouseEvent* Event) { Mouse(wmMove, Event); }
void HostWidget::mouseReleaseEvent(QMouseEvent* Event) { Mouse(wmRelease, Event); }

void HostWidget::keyPressEvent(QKeyEvent* Event) {
  if (KeptForScreenReader(*Event)) return QWidget::keyPressEvent(Event);
  const unsigned short key = VirtualKeyOf(Event->key());
  const TShiftState shift = ShiftOfModifiers(Event->modifiers());
  // Only keys pressed while this widget has the focus: those a child widget left unused come
  // here too on their way to the window.
  if (key && hasFocus() && FControl.WidgetKey(key, shift)) return;
  if (isWindow() && FControl.WidgetShortCut(ShortCutOf(*Event))) return;
  if (key && isWindow() && FControl.WidgetUnusedKey(key, shift)) return;
  QWidget::keyPressEvent(Event);
}

void HostWidget::focusInEvent(QFocusEvent* Event) {
  QWidget::focusInEvent(Event);
  FControl.WidgetFocusChanged(true);
}

void HostWidget::focusOutEvent(QFocusEvent* Event) {
  QWidget::focusOutEvent(Event);
  FControl.WidgetFocusChanged(false);
}

void HostWidget::changeEvent(QEvent* Event) {
  if (Event->type() == QEvent::ActivationChange && isWindow() && !isActiveWindow())
    CancelMouseCapture();
  if (Event->type() == QEvent::WindowStateChange && isWindow()) FControl.WidgetStateChanged();
  QWidget::changeEvent(Event);
}

void HostWidget::hideEvent(QHideEvent*) {
  CancelMouseCapture();
  if (isWindow()) FControl.WidgetStateChanged();
}

void HostWidget::closeEvent(QCloseEvent*) { FControl.WidgetClosed(); }
