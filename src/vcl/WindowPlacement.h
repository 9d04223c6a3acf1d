// Where a top-level window first appears.
#pragma once

class QWidget;

// Places a window on the work area of its screen, asking for its frame once. Fitted, it is made
// no larger than fits there, its whole frame included where the frame is known, and no smaller
// than its minimum size, which wins on a screen smaller still. Centred (a window not shown yet),
// its whole frame is centred there, where the frame is known before the window shows (an X window
// manager that tells it); elsewhere the client area is centred; a frame larger than the work area
// keeps its top left corner on it. Under an X window manager that does not tell its frame, the
// manager places the window, and where the window system places windows itself (Wayland), the
// place is ignored.
void PlaceOnDesktop(QWidget* Window, bool Fit, bool Centre);
