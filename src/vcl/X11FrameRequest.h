// Asking the X window manager, before a window is first shown, for the frame it will put around it.
#pragma once

#include <QMargins>

#include <optional>

// The frame the window manager of the X display will give the window (created, never mapped yet),
// in device pixels, as the manager answers _NET_REQUEST_FRAME_EXTENTS. No frame (zero margins)
// when no manager runs. None when the manager does not offer to tell, or does not answer in a
// short time: it places the window itself (a tiling manager, for one).
std::optional<QMargins> FrameToCome(unsigned long Window);
