// Plain value types shared by the layer and the program: rectangles, colours, mouse arguments
// and the signatures of event handlers.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>

class TObject;

struct TPoint {
  int X = 0;
  int Y = 0;
  friend bool operator==(const TPoint&, const TPoint&) = default;
};

// Left and Top inclusive, Right and Bottom exclusive.
struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;

  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(int X, int Y) const { return X >= Left && X < Right && Y >= Top && Y < Bottom; }
  friend bool operator==(const TRect&, const TRect&) = default;
};

inline TRect Bounds(int Left, int Top, int Width, int Height) {
  return {Left, Top, Left + Width, Top + Height};
}

inline TRect OffsetRect(const TRect& R, TPoint By) {
  return {R.Left + By.X, R.Top + By.Y, R.Right + By.X, R.Bottom + By.Y};
}

// The part two rectangles share; empty when they do not meet.
inline TRect IntersectRect(const TRect& A, const TRect& B) {
  return {std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
          std::min(A.Bottom, B.Bottom)};
}

// A colour as $00BBGGRR, or a system colour with the top bit set.
using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clTeal = 0x808000;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clBtnFace = TColor(0x8000000F);
constexpr TColor clWindowText = TColor(0x80000008);
constexpr TColor clNone = 0x1FFFFFFF;

constexpr int GetRValue(TColor c) { return c & 0xFF; }
constexpr int GetGValue(TColor c) { return (c >> 8) & 0xFF; }
constexpr int GetBValue(TColor c) { return (c >> 16) & 0xFF; }
constexpr TColor RGB(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
using TShiftState = unsigned;
constexpr TShiftState ssShift = 1, ssAlt = 2, ssCtrl = 4, ssLeft = 8, ssRight = 16,
                      ssMiddle = 32, ssDouble = 64;

using TNotifyEvent = std::function<void(TObject* Sender)>;
using TMouseEvent =
    std::function<void(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
using TMouseMoveEvent = std::function<void(TObject* Sender, TShiftState Shift, int X, int Y)>;
// A key pressed: the handler sets Key to 0 when it has used it, and a key left unused goes on to
// the window.
using TKeyEvent = std::function<void(TObject* Sender, unsigned short& Key, TShiftState Shift)>;

// Virtual key codes of the keys a handler may be given; a letter or digit key's code is its
// capital letter or digit in ASCII.
constexpr unsigned short VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_SPACE = 0x20, VK_END = 0x23,
                         VK_HOME = 0x24, VK_LEFT = 0x25, VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28;

// Binds a method of an object as an event handler, as a method pointer would.
template <class C, class... Args>
std::function<void(Args...)> Method(C* Object, void (C::*Handler)(Args...)) {
  return [Object, Handler](Args... args) { (Object->*Handler)(args...); };
}
