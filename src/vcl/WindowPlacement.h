// Where a top-level window first appears.
#pragma once

class QSize;
class QWidget;

// Places a window that has not been shown yet so that its whole frame, title bar and borders
// included, is centred on the work area of its screen, where the frame is known before the window
// shows (an X window manager that tells it); elsewhere the client area is centred. Under an X
// window manager that does not tell its frame, the manager places the window, and where the window
// system places windows itself (Wayland), the place is ignored.
void CentreOnDesktop(QWidget* Window);
// The largest client size at which the window's frame, where it is known, fits in the work area
// of its screen.
QSize LargestOnDesktop(QWidget* Window);
