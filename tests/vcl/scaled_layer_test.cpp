// The layer at the display's device pixel ratio: these tests run at 100 % with the others and
// again at 200 % and 150 % (QT_SCALE_FACTOR). Pictures hold the ratio's device pixels and take
// logical coordinates; they reach the screen pixel for pixel, and a repaint of the damage alone
// leaves what a whole repaint draws.
#include "layer_fixture.h"
#include "scaled_fixture.h"

#include <QBackingStore>

#include <algorithm>
#include <QPaintEvent>

namespace {

// A bitmap whose every logical pixel has its own colour, so that a misplaced pixel shows.
void FillPattern(TBitmap& B, int W, int H) {
  B.SetSize(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      B.Canvas().Brush.Color = RGB(20 * x + 1, 20 * y + 2, 3 + x * y);
      B.Canvas().FillRect(Bounds(x, y, 1, 1));
    }
}

TEST(ScaledLayerCanvas, FillRectColoursTheDevicePixelsOfTheLogicalRectangle) {
  TBitmap b;
  b.SetSize(10, 8);
  EXPECT_EQ(b.Ratio(), DisplayRatio());
  ASSERT_EQ(b.Image().width(), Dev(10));
  ASSERT_EQ(b.Image().height(), Dev(8));
  std::vector<TRect> changes;
  b.OnChange = [&](const TRect& R) { changes.push_back(R); };
  b.Canvas().Brush.Color = clAqua;
  const TRect rect{3, 1, 7, 5};
  b.Canvas().FillRect({3, 1, 7, 5});
  b.Canvas().FillRect({8, -3, 12, 2});
  EXPECT_EQ(changes, (std::vector<TRect>{rect, {8, 0, 10, 2}}));
  const TRect fills[] = {DevRect(rect), DevRect({8, 0, 10, 2})};
  for (int y = 0; y < b.Image().height(); ++y)
    for (int x = 0; x < b.Image().width(); ++x)
      ASSERT_EQ(DeviceColor(b.Image(), x, y), fills[0].Contains(x, y) || fills[1].Contains(x, y) ? clAqua : clWhite)
          << "device pixel " << x << "," << y;
  // Pixels reads the logical pixel, whatever the ratio.
  for (int y = -1; y <= 8; ++y)
    for (int x = -1; x <= 10; ++x) {
      const bool inside = x >= 0 && y >= 0 && x < 10 && y < 8;
      const TColor expected =
          !inside ? clNone : rect.Contains(x, y) || TRect{8, 0, 10, 2}.Contains(x, y) ? clAqua : clWhite;
      EXPECT_EQ(b.Canvas().Pixels(x, y), expected) << x << "," << y;
    }
}

TEST(ScaledLayerCanvas, InversionFlipsExactlyTheDevicePixelsOfTheRectangle) {
  TBitmap b;
  FillPattern(b, 9, 7);
  const QImage before = b.Image().copy();
  const TRect rects[] = {{2, 1, 7, 5}, {0, 0, 9, 7}, {-3, 4, 1, 20}};
  for (const TRect& rect : rects) {
    b.Canvas().Pen.Mode = pmNot;
    b.Canvas().Rectangle(rect);
    const TRect flipped = DevRect(IntersectRect(rect, {0, 0, 9, 7}));
    for (int y = 0; y < before.height(); ++y)
      for (int x = 0; x < before.width(); ++x)
        ASSERT_EQ(DeviceColor(b.Image(), x, y), DeviceColor(before, x, y) ^ (flipped.Contains(x, y) ? 0xFFFFFF : 0))
            << "device pixel " << x << "," << y << " inverting " << rect.Left << "," << rect.Top;
    b.Canvas().Rectangle(rect);
    EXPECT_TRUE(b.Image() == before) << "inverting twice does not restore the picture";
  }
}

TEST(ScaledLayerCanvas, CopyRectCopiesDevicePixelsAndIsClippedAtEveryEdge) {
  TBitmap source;
  FillPattern(source, 4, 4);
  const TRect dests[] = {Bounds(-2, -1, 4, 4), Bounds(4, 3, 4, 4), Bounds(1, 1, 4, 4), Bounds(-4, 0, 4, 4),
                         Bounds(3, 5, 4, 4)};
  for (const TRect& d : dests) {
    TBitmap dest;
    dest.SetSize(6, 6);
    dest.Canvas().CopyRect(d, source.Canvas(), {0, 0, 4, 4});
    const TRect device = DevRect(d);
    // The tests' ratios make four logical pixels a whole number of device pixels.
    ASSERT_EQ(device.Width(), source.Image().width());
    for (int y = 0; y < dest.Image().height(); ++y)
      for (int x = 0; x < dest.Image().width(); ++x) {
        const TColor expected =
            device.Contains(x, y) ? DeviceColor(source.Image(), x - device.Left, y - device.Top) : clWhite;
        ASSERT_EQ(DeviceColor(dest.Image(), x, y), expected)
            << "device pixel " << x << "," << y << " copied to " << d.Left << "," << d.Top;
      }
  }
}

// Rounded at different places, rectangles of one logical size can differ by a device pixel (at
// 150 %, three logical pixels from 0 are five device pixels, from 1 only four). They are copied
// pixel for pixel from their corners: a surplus row or column of the source left out, a missing
// one made up by repeating the source's last, never resampled.
TEST(ScaledLayerCanvas, EqualLogicalSizesCopyPixelForPixelFromTheCorners) {
  TBitmap source;
  FillPattern(source, 6, 6);
  const struct {
    TRect Dest, From;
  } cases[] = {{Bounds(0, 0, 3, 3), Bounds(1, 1, 3, 3)},
               {Bounds(1, 1, 3, 3), Bounds(0, 0, 3, 3)},
               {Bounds(1, 0, 3, 2), Bounds(2, 3, 3, 2)},
               {Bounds(0, 3, 5, 1), Bounds(1, 0, 5, 1)}};
  for (const auto& c : cases) {
    TBitmap dest;
    dest.SetSize(6, 6);
    dest.Canvas().CopyRect(c.Dest, source.Canvas(), c.From);
    const TRect d = DevRect(c.Dest), f = DevRect(c.From);
    for (int y = 0; y < dest.Image().height(); ++y)
      for (int x = 0; x < dest.Image().width(); ++x) {
        const TColor expected =
            d.Contains(x, y) ? DeviceColor(source.Image(), f.Left + std::min(x - d.Left, f.Width() - 1),
                                           f.Top + std::min(y - d.Top, f.Height() - 1))
                             : clWhite;
        ASSERT_EQ(DeviceColor(dest.Image(), x, y), expected)
            << "device pixel " << x << "," << y << " copied to " << c.Dest.Left << "," << c.Dest.Top;
      }
  }
}

// A picture keeps its colours however many are drawn on it: past 256 it holds 32 bits a pixel
// where it held a byte, whether the fill, the inversion or the copy brings the colours.
TEST(ScaledLayerCanvas, ColoursPastTheTwoHundredAndFiftySixthAreKept) {
  // A row of Count logical pixels, each a colour of its own, none the inverse of another.
  const auto row = [](TBitmap& B, int Count, int Shade) {
    B.SetSize(Count, 1);
    for (int x = 0; x < Count; ++x) {
      B.Canvas().Brush.Color = RGB(x % 256, x / 256, Shade);
      B.Canvas().FillRect(Bounds(x, 0, 1, 1));
    }
  };
  const auto colourOf = [](int X, int Shade) { return TColor(RGB(X % 256, X / 256, Shade)); };
  const struct {
    const char* Name;
    int Count;
    int Depth;  // before the inversion
  } cases[] = {{"few", 40, 8}, {"the most a table holds", 255, 8}, {"more", 300, 32}};
  for (const auto& c : cases) {
    TBitmap b;
    row(b, c.Count, 9);
    EXPECT_EQ(b.Image().depth(), c.Depth) << c.Name;
    for (int x = 0; x < c.Count; ++x) ASSERT_EQ(b.Canvas().Pixels(x, 0), colourOf(x, 9)) << c.Name << " " << x;
    // The inverse of every colour: twice as many.
    b.Canvas().Pen.Mode = pmNot;
    const int half = c.Count / 2;
    b.Canvas().Rectangle(Bounds(0, 0, half, 1));
    for (int x = 0; x < c.Count; ++x)
      ASSERT_EQ(b.Canvas().Pixels(x, 0), colourOf(x, 9) ^ (x < half ? 0xFFFFFF : 0)) << c.Name << " " << x;
    // Copied onto a picture of other colours, which then holds both; to an even place, where
    // the logical pixels start on whole device pixels at the tests' ratios.
    TBitmap other;
    row(other, c.Count, 200);
    const int to = half / 2 * 2;
    other.Canvas().CopyRect(Bounds(to, 0, half, 1), b.Canvas(), Bounds(0, 0, half, 1));
    for (int x = 0; x < c.Count; ++x)
      ASSERT_EQ(other.Canvas().Pixels(x, 0),
                x >= to && x < to + half ? colourOf(x - to, 9) ^ 0xFFFFFF : colourOf(x, 200))
          << c.Name << " " << x;
  }
}

const char* const Pictures = R"(
object FormLayer: TFormLayer
  ClientWidth = 300
  ClientHeight = 260
  object ImageBack: TImage
    Left = 0
    Top = 0
    Width = 300
    Height = 220
  end
  object ImageA: TImage
    Left = 21
    Top = 13
    Width = 72
    Height = 96
  end
  object ImageB: TImage
    Left = 93
    Top = 13
    Width = 72
    Height = 96
  end
  object ImageC: TImage
    Left = 21
    Top = 109
    Width = 72
    Height = 96
  end
  object PanelBar: TPanel
    Left = 0
    Top = 220
    Width = 300
    Height = 40
  end
end
)";

class ScaledLayerScreen : public LayerTest {
protected:
  void SetUp() override {
    Open(Pictures);
    Back = Find<TImage>("ImageBack");
    for (const char* name : {"ImageA", "ImageB", "ImageC"}) Cards.push_back(Find<TImage>(name));
    Back->Canvas().Brush.Color = clTeal;
    Back->Canvas().FillRect(Back->Canvas().ClipRect());
    int n = 0;
    for (TImage* image : Cards) {
      // Stripes one logical pixel wide, each picture in its own colours, crossed by lines so
      // that a picture shown a row too high or too low shows too.
      TCanvas& c = image->Canvas();
      for (int x = 0; x < image->Width(); ++x) {
        c.Brush.Color = RGB(40 * n + 20, x % 2 ? 200 : 60, (7 * x) % 256);
        c.FillRect({x, 0, x + 1, image->Height()});
      }
      for (int y = 0; y < image->Height(); y += 5) {
        c.Brush.Color = RGB(255, 255 - 2 * y, 40 * n);
        c.FillRect({0, y, image->Width(), y + 1});
      }
      ++n;
    }
    Application->ProcessMessages();
  }

  // What the window shows now, as its incremental repaints left it, in device pixels: its
  // backing store, which the platform copies to the screen.
  QImage OnScreen() {
    const QPaintDevice* store = Form->Handle()->backingStore()->paintDevice();
    EXPECT_EQ(store->devType(), QInternal::Image);
    return static_cast<const QImage*>(store)->copy().convertToFormat(QImage::Format_RGB32);
  }
  // What a repaint of the whole window draws, in device pixels.
  QImage Repainted() { return Form->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // Whether the screen shows each visible picture's device pixels in the device rectangle of
  // its control, where no control in front of it covers it.
  testing::AssertionResult ShowsPicturesPixelForPixel(const QImage& Shown) {
    if (Shown.width() != Dev(Form->Width())) return testing::AssertionFailure() << "the screen is not in device pixels";
    const std::vector<TControl*>& order = Form->Controls();
    for (TImage* image : Cards) {
      if (!image->Visible()) continue;
      const TRect device = DevRect(image->BoundsRect());
      const TRect shown = IntersectRect(device, {0, 0, Shown.width(), Shown.height()});
      const auto covered = [&](int X, int Y) {
        for (auto it = std::find(order.begin(), order.end(), image) + 1; it != order.end(); ++it)
          if ((*it)->Visible() && DevRect((*it)->BoundsRect()).Contains(X, Y)) return true;
        return false;
      };
      for (int y = shown.Top; y < shown.Bottom; ++y)
        for (int x = shown.Left; x < shown.Right; ++x)
          if (!covered(x, y) && DeviceColor(Shown, x, y) != DeviceColor(image->Picture()->Image(), x - device.Left, y - device.Top))
            return testing::AssertionFailure() << image->Name() << ": screen pixel " << x << "," << y
                                               << " is not its picture's pixel";
    }
    return testing::AssertionSuccess();
  }

  TImage* Back = nullptr;
  std::vector<TImage*> Cards;
};

TEST_F(ScaledLayerScreen, PicturesReachTheScreenPixelForPixelAndNeighboursMeetWithoutSeams) {
  // A and B meet side by side, A and C one above the other, at odd logical places: at 150 %
  // their edges fall between device pixels and are rounded.
  const QImage shown = Repainted();
  EXPECT_TRUE(ShowsPicturesPixelForPixel(shown));
  const int seamX = Dev(93), seamY = Dev(109);
  for (int y = Dev(13); y < Dev(109); ++y) EXPECT_NE(DeviceColor(shown, seamX - 1, y), clTeal) << "seam at y " << y;
  for (int x = Dev(21); x < Dev(93); ++x) EXPECT_NE(DeviceColor(shown, x, seamY - 1), clTeal) << "seam at x " << x;
}

// A picture in front of everything where it was and where it goes, moved by whole device pixels,
// is moved on the screen: only what it uncovers is painted.
TEST_F(ScaledLayerScreen, RepaintOfTheDamageOnlyShowsWhatAWholeRepaintShows) {
  TPaintCollector painted(Form->Handle());
  // At 150 % a logical pixel is not a whole number of device pixels.
  const bool whole = DisplayRatio() == std::floor(DisplayRatio());
  const struct {
    const char* Change;
    std::function<void()> Act;
    std::vector<QRect> Damage;
    // What is painted instead where the move is one of whole device pixels; none if the same.
    std::vector<QRect> Uncovered;
    // A change inside a picture: where logical pixels are not whole device pixels, the picture's
    // own lie up to a device pixel off them, and one logical pixel more round it is painted.
    bool Inside = false;
  } cases[] = {
      {"move the front picture one logical pixel right", [&] { Cards[1]->SetLeft(94); }, {{93, 13, 73, 96}},
       {{93, 13, 1, 96}}},
      {"move the front picture diagonally over another", [&] { Cards[2]->SetBounds(40, 70, 72, 96); },
       {{21, 109, 72, 96}, {40, 70, 72, 96}}, {{21, 70, 19, 135}, {40, 166, 72, 39}}},
      {"move the front picture up by one", [&] { Cards[2]->SetTop(69); }, {{40, 69, 72, 97}}, {{40, 165, 72, 1}}},
      {"move down by one under a picture in front", [&] { Cards[0]->SetTop(14); }, {{21, 13, 72, 97}}, {}},
      {"bring to front", [&] { Cards[0]->BringToFront(); }, {{21, 14, 72, 96}}, {}},
      {"move half under the panel", [&] { Cards[1]->SetBounds(151, 171, 72, 96); },
       {{94, 13, 72, 96}, {151, 171, 72, 96}}, {}},
      {"invert part of a picture",
       [&] {
         TCanvas& c = Cards[2]->Canvas();
         c.Pen.Mode = pmNot;
         c.Rectangle({11, 13, 41, 63});
       },
       {{51, 82, 30, 50}}, {}, true},
      {"hide", [&] { Cards[0]->Hide(); }, {{21, 14, 72, 96}}, {}},
  };
  for (const auto& c : cases) {
    painted.Region = QRegion();
    c.Act();
    Application->ProcessMessages();
    QRegion expected;
    for (const QRect& r : whole && !c.Uncovered.empty() ? c.Uncovered : c.Damage)
      expected += c.Inside && !whole ? r.adjusted(-1, -1, 1, 1) : r;
    // The panel is a window of its own: the form never paints under it, nor outside itself.
    expected -= QRect(0, 220, 300, 40);
    expected &= QRect(0, 0, 300, 260);
    EXPECT_TRUE(painted.Region == expected) << c.Change << ": the damage, in logical pixels, is not just the change";
    const QImage shown = OnScreen(), whole = Repainted();
    EXPECT_TRUE(shown == whole) << c.Change << ": the screen differs from a whole repaint";
    EXPECT_TRUE(ShowsPicturesPixelForPixel(shown)) << c.Change;
  }
}

}  // namespace
