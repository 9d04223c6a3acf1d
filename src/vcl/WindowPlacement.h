// Where a top-level window first appears.
#pragma once

#include <QPoint>

class QWidget;

// The position to give a window that has not been shown yet (QWidget::move, which places the
// frame's top left) so that its whole frame, title bar and borders included, is centred on the
// work area of its screen. Where the window system places windows itself (Wayland), the
// position is ignored.
QPoint CentredOnDesktop(const QWidget* Window);
