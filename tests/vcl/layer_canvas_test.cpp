// Drawing on a bitmap's canvas: clipping to the bitmap, inversion, copying and reading pixels.
#include "Graphics.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A bitmap whose every pixel has its own colour, so that a misplaced pixel shows.
void FillPattern(TBitmap& B, int W, int H) {
  B.SetSize(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // Red depends only on x and green only on y, so no two pixels match. The values fit a byte
      // while x and y are at most 12: red is then 241, but 13 would give 261.
      B.Canvas().Brush.Color = RGB(20 * x + 1, 20 * y + 2, 3 + x * y);
      B.Canvas().FillRect(Bounds(x, y, 1, 1));
    }
}

// Row by row from the top, so pixel (x, y) is at index y * Width + x.
std::vector<TColor> PixelsOf(TBitmap& B) {
  std::vector<TColor> pixels;
  for (int y = 0; y < B.Height(); ++y)
    for (int x = 0; x < B.Width(); ++x) pixels.push_back(B.Canvas().Pixels(x, y));
  return pixels;
}

TEST(LayerCanvas, FillRectIsClippedToTheBitmapAndReportsTheClippedChange) {
  const struct {
    // Right and Bottom are exclusive. On the 10x8 bitmap {7, 5, 20, 20} is cut to {7, 5, 10, 8},
    // while {10, 0, 15, 8} starts just past the last column and {-3, -3, 0, 8} ends before the
    // first, so both change nothing.
    TRect Fill;
    TRect Changed;  // also the rectangle that turns teal; empty when nothing changes
  } cases[] = {{{-5, -5, 3, 2}, {0, 0, 3, 2}},
               {{7, 5, 20, 20}, {7, 5, 10, 8}},
               {{2, 3, 4, 5}, {2, 3, 4, 5}},
               {{10, 0, 15, 8}, {}},
               {{-3, -3, 0, 8}, {}}};
  for (const auto& c : cases) {
    TBitmap b;
    b.SetSize(10, 8);
    std::vector<TRect> changes;
    // Set after SetSize, so that only changes made by the fill are collected.
    b.OnChange = [&](const TRect& R) { changes.push_back(R); };
    b.Canvas().Brush.Color = clTeal;
    b.Canvas().FillRect(c.Fill);
    // A fill wholly outside must report nothing at all, not an empty rectangle.
    EXPECT_EQ(changes, c.Changed.IsEmpty() ? std::vector<TRect>{} : std::vector<TRect>{c.Changed})
        << c.Fill.Left << "," << c.Fill.Top;
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 10; ++x)
        ASSERT_EQ(b.Canvas().Pixels(x, y), c.Changed.Contains(x, y) ? clTeal : clWhite)
            << x << "," << y << " after filling " << c.Fill.Left << "," << c.Fill.Top;
  }
}

TEST(LayerCanvas, NotModeRectangleInvertsEveryPixelOfTheRectAndTwiceRestores) {
  TBitmap b;
  FillPattern(b, 9, 7);
  const std::vector<TColor> before = PixelsOf(b);
  const TRect rect{2, 1, 7, 5};
  b.Canvas().Pen.Mode = pmNot;
  b.Canvas().Rectangle(rect);
  const std::vector<TColor> inverted = PixelsOf(b);
  for (int y = 0; y < 7; ++y)
    for (int x = 0; x < 9; ++x) {
      const TColor was = before[y * 9 + x];
      // The exclusive-or flips all 24 colour bits: pixel (2, 1) goes from RGB(41, 22, 5) to
      // RGB(214, 233, 250). Column 7 and row 5 are already outside the rectangle and keep their
      // colour.
      ASSERT_EQ(inverted[y * 9 + x], rect.Contains(x, y) ? (was ^ 0xFFFFFF) : was) << x << "," << y;
    }
  b.Canvas().Rectangle(rect);
  EXPECT_EQ(PixelsOf(b), before);
}

TEST(LayerCanvas, CopyRectIsClippedAtEveryEdge) {
  TBitmap source;
  FillPattern(source, 4, 4);
  const struct {
    // Bounds takes left, top, width and height. With (-2, -1, 4, 4) the destination's pixel (0, 0)
    // must show the source's (2, 1), and (-4, 0, 4, 4) ends at column 0, so it copies nothing.
    TRect Dest;
  } cases[] = {{Bounds(-2, -1, 4, 4)}, {Bounds(4, 3, 4, 4)}, {Bounds(1, 1, 4, 4)}, {Bounds(-4, 0, 4, 4)}};
  for (const auto& c : cases) {
    TBitmap dest;
    dest.SetSize(6, 6);
    dest.Canvas().CopyRect(c.Dest, source.Canvas(), {0, 0, 4, 4});
    for (int y = 0; y < 6; ++y)
      for (int x = 0; x < 6; ++x) {
        const TColor expected =
            c.Dest.Contains(x, y) ? source.Canvas().Pixels(x - c.Dest.Left, y - c.Dest.Top) : clWhite;
        ASSERT_EQ(dest.Canvas().Pixels(x, y), expected) << x << "," << y << " copied to " << c.Dest.Left;
      }
  }
}

TEST(LayerCanvas, PixelsReadsTheColourInsideAndClNoneOutside) {
  TBitmap b;
  b.SetSize(5, 4);
  b.Canvas().Brush.Color = clAqua;
  // Fills just the last pixel of the 5x4 bitmap, so the reads at column 5 and row 4 below test the
  // first positions outside.
  b.Canvas().FillRect({4, 3, 5, 4});
  const struct {
    int X, Y;
    TColor Expected;
  } cases[] = {{4, 3, clAqua}, {0, 0, clWhite}, {-1, 0, clNone}, {0, -1, clNone}, {5, 0, clNone}, {0, 4, clNone}};
  for (const auto& c : cases) EXPECT_EQ(b.Canvas().Pixels(c.X, c.Y), c.Expected) << c.X << "," << c.Y;
}

}  // namespace
