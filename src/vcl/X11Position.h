// Where an X window is on the screen, as the X server says now.
#pragma once

#include <QPoint>

#include <optional>

// The screen position, in device pixels, of the window's top left corner, asked of the server on
// the program's own connection. None when the server does not answer.
std::optional<QPoint> X11ScreenPosition(unsigned long Window);
