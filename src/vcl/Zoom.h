// The zoom of a window's drawn part: its graphic controls keep their design coordinates, and one
// scale and offset map them onto the widget, fitted into the room the windowed controls leave.
#pragma once

#include "Types.h"

class TZoom {
public:
  // The identity: design coordinates are the widget's.
  TZoom() = default;
  // The design area at the largest scale that fits in Room (widget coordinates), centred.
  // Pictures are made at the display ratio times the scale, so the scale is chosen to make that
  // product a whole number of 24ths: the card-sized pictures (multiples of 24 wide and high) then
  // cover a whole number of device pixels wherever they lie. Room at least the design size keeps
  // the scale 1, and the corner of the design area lies on a device pixel.
  static TZoom Fit(const TRect& Design, const TRect& Room, double DeviceRatio);

  double Scale() const { return FScale; }
  double OffsetX() const { return FOffsetX; }
  double OffsetY() const { return FOffsetY; }
  bool IsIdentity() const { return FScale == 1 && FOffsetX == 0 && FOffsetY == 0; }

  // The widget pixels that a design rectangle touches, and the other way round.
  TRect ToWidget(const TRect& Design) const;
  TRect ToDesign(const TRect& Widget) const;
  // The design pixel under a widget pixel.
  TPoint PointToDesign(TPoint Widget) const;
  // Where a design point lies in the widget, rounded.
  TPoint PointToWidget(TPoint Design) const;

  friend bool operator==(const TZoom&, const TZoom&) = default;

private:
  double FScale = 1;
  double FOffsetX = 0;
  double FOffsetY = 0;
};
