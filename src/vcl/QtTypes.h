// Conversions between the layer's value types and Qt's, for the layer's own sources.
#pragma once

#include "Graphics.h"
#include "Types.h"

#include <QColor>
#include <QRect>

inline QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

// A colour as the screen shows it, system colours resolved.
inline QColor ToQColor(TColor C) {
  C = ColorToRGB(C);
  return QColor(GetRValue(C), GetGValue(C), GetBValue(C));
}
