// Where a top-level window first appears.
#pragma once

class QSize;
class QWidget;

// Places a window that has not been shown yet on the work area of its screen, asking for its
// frame once. Fitted, it is made no larger than fits there, its whole frame included where the
// frame is known, and no smaller than its minimum size, which wins on a screen smaller still.
// Centred, its whole frame is centred there, where the frame is known before the window shows (an
// X window manager that tells it); elsewhere the client area is centred; a frame larger than the
// work area keeps its top left corner on it. Under an X window manager that does not tell its
// frame, the manager places the window, and where the window system places windows itself
// (Wayland), the place is ignored.
void PlaceOnDesktop(QWidget* Window, bool Fit, bool Centre);
// The largest client size at which the window's frame, where it is known, fits in the work area
// of its screen.
QSize LargestOnDesktop(QWidget* Window);
