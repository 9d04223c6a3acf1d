/*
 * Computes one scale and offset that fit a design area into a room, and maps points and rectangles
 * both ways with them. Rectangles are rounded outwards so that they cover whatever they touch,
 * while points are rounded to a single pixel.
 */
#include "Zoom.h"

#include <algorithm>
#include <cmath>

namespace {
// Parts of a device pixel per design pixel that a scale is a whole number of.
constexpr int RatioSteps = 24;

// The tiny tolerance absorbs floating-point error: 2.9999999999 floors to 3, and in Ceil
// 3.0000000001 stays 3.
int Floor(double V) { return int(std::floor(V + 1e-9)); }
int Ceil(double V) { return int(std::ceil(V - 1e-9)); }
}  // namespace

TZoom TZoom::Fit(const TRect& Design, const TRect& Room, double DeviceRatio) {
  TZoom z;
  if (Design.IsEmpty() || Room.IsEmpty()) return z;
  const double fit = std::min(double(Room.Width()) / Design.Width(), double(Room.Height()) / Design.Height());
  // At least one step keeps the scale above zero, as ToDesign and PointToDesign divide by it. At
  // ratio 1 a fit of 1.3 gives 31.2, so 31 steps and a scale of 31/24.
  const int steps = std::max(1, Floor(fit * DeviceRatio * RatioSteps));
  // Rounding down to whole steps could shrink a design that fits: at ratio 1.1 a fit of 1 gives 26
  // steps and a scale of about 0.985, which is raised to 1.
  z.FScale = fit >= 1 ? std::max(1.0, steps / (RatioSteps * DeviceRatio)) : steps / (RatioSteps * DeviceRatio);
  const auto offset = [&](int RoomStart, int RoomSize, int DesignStart, int DesignSize) {
    const double start = RoomStart + (RoomSize - DesignSize * z.FScale) / 2;
    // The start is rounded in device pixels and turned back into widget units; taking off the
    // scaled design start then puts the design's corner, not its zero point, there.
    return std::floor(start * DeviceRatio + 0.5) / DeviceRatio - DesignStart * z.FScale;
  };
  z.FOffsetX = offset(Room.Left, Room.Width(), Design.Left, Design.Width());
  z.FOffsetY = offset(Room.Top, Room.Height(), Design.Top, Design.Height());
  return z;
}

TRect TZoom::ToWidget(const TRect& Design) const {
  if (Design.IsEmpty()) return {};
  return {Floor(Design.Left * FScale + FOffsetX), Floor(Design.Top * FScale + FOffsetY),
          Ceil(Design.Right * FScale + FOffsetX), Ceil(Design.Bottom * FScale + FOffsetY)};
}

TRect TZoom::ToDesign(const TRect& Widget) const {
  if (Widget.IsEmpty()) return {};
  return {Floor((Widget.Left - FOffsetX) / FScale), Floor((Widget.Top - FOffsetY) / FScale),
          Ceil((Widget.Right - FOffsetX) / FScale), Ceil((Widget.Bottom - FOffsetY) / FScale)};
}

TPoint TZoom::PointToDesign(TPoint Widget) const {
  return {Floor((Widget.X - FOffsetX) / FScale), Floor((Widget.Y - FOffsetY) / FScale)};
}

TPoint TZoom::PointToWidget(TPoint Design) const {
  return {Floor(Design.X * FScale + FOffsetX + 0.5), Floor(Design.Y * FScale + FOffsetY + 0.5)};
}
