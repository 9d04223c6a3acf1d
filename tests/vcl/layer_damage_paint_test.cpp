// A repaint of only the damage must leave on the screen what a repaint of the whole window
// draws, also where the damage is made of many rectangles and controls overlap in it.
#include "layer_fixture.h"

#include <QScreen>

namespace {

const char* const Overlapping = R"(
object FormLayer: TFormLayer
  ClientWidth = 300
  ClientHeight = 240
  object ImageBack: TImage
    Left = 0
    Top = 0
    Width = 300
    Height = 200
  end
  object ImageA: TImage
    Left = 20
    Top = 20
    Width = 72
    Height = 96
  end
  object ImageB: TImage
    Left = 50
    Top = 50
    Width = 72
    Height = 96
  end
  object PanelBar: TPanel
    Left = 0
    Top = 200
    Width = 300
    Height = 40
  end
end
)";

class LayerDamagePaintTest : public LayerTest {
protected:
  // Each picture in stripes of its own colours, so that a part drawn in the wrong place shows.
  static void Stripe(TImage* Image, TColor First, TColor Second) {
    TCanvas& canvas = Image->Canvas();
    for (int y = 0; y < Image->Height(); y += 4) {
      canvas.Brush.Color = (y / 4) % 2 ? Second : First;
      canvas.FillRect({0, y, Image->Width(), y + 4});
    }
  }

  // What the window shows now, as its incremental repaints left it.
  QImage OnScreen() {
    QWidget* window = Form->Handle();
    return window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
  }
  // What a repaint of the whole window draws.
  QImage Repainted() { return Form->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32); }

  // Whether the screen shows what a whole repaint draws; if not, the first pixel that differs.
  testing::AssertionResult ShowsWholeRepaint() {
    const QImage shown = OnScreen(), whole = Repainted();
    if (shown.size() != whole.size()) return testing::AssertionFailure() << "the sizes differ";
    for (int y = 0; y < whole.height(); ++y)
      for (int x = 0; x < whole.width(); ++x)
        if (shown.pixel(x, y) != whole.pixel(x, y))
          return testing::AssertionFailure() << "pixel " << x << "," << y << " is " << std::hex
                                             << shown.pixel(x, y) << ", a whole repaint draws "
                                             << whole.pixel(x, y);
    return testing::AssertionSuccess();
  }
};

TEST_F(LayerDamagePaintTest, RepaintOfTheDamageShowsWhatAWholeRepaintShows) {
  Open(Overlapping);
  TImage* back = Find<TImage>("ImageBack");
  TImage* a = Find<TImage>("ImageA");
  TImage* b = Find<TImage>("ImageB");
  Stripe(back, RGB(0, 128, 128), RGB(0, 100, 100));
  Stripe(a, RGB(200, 0, 0), RGB(255, 255, 255));
  Stripe(b, RGB(0, 0, 200), RGB(255, 255, 0));
  Application->ProcessMessages();
  ASSERT_TRUE(ShowsWholeRepaint()) << "before any change";

  const struct {
    const char* Change;
    std::function<void()> Act;
  } cases[] = {
      // Each step's old and new rectangles overlap, so the damage is a staircase of rectangles.
      {"move the front picture diagonally", [&] { b->SetBounds(55, 53, 72, 96); }},
      {"move the back picture under the front one", [&] { a->SetBounds(40, 30, 72, 96); }},
      {"bring the back picture to the front", [&] { a->BringToFront(); }},
      {"move a picture half under the panel", [&] { b->SetBounds(150, 150, 72, 96); }},
      // Drawn away from its bounds, as a picture on its way; moved while drawn so; drawn home.
      {"draw a picture away from its bounds", [&] { b->SetDrawOffset({-90, -100}); }},
      {"move a picture drawn away", [&] { b->SetBounds(160, 140, 72, 96); }},
      {"draw it at its bounds again", [&] { b->SetDrawOffset({}); }},
      // See-through, a picture shows what it lies over, which changes as it moves: moving its
      // pixels on the screen would carry the old place's along.
      {"make a picture see-through", [&] { b->SetOpacity(0.5); }},
      {"move a see-through picture clear of the others", [&] { b->SetBounds(150, 20, 72, 96); }},
      {"move a see-through picture a step", [&] { b->SetBounds(154, 23, 72, 96); }},
      {"make it solid again", [&] { b->SetOpacity(1); }},
      {"hide a picture over another", [&] { a->Hide(); }},
      {"invert part of a picture", [&] {
         TCanvas& c = b->Canvas();
         c.Pen.Mode = pmNot;
         c.Rectangle({10, 10, 40, 60});
       }},
  };
  for (const auto& c : cases) {
    c.Act();
    Application->ProcessMessages();
    EXPECT_TRUE(ShowsWholeRepaint()) << c.Change;
  }
}

// See-through, a picture's pixels lie between its own and those behind it; solid, only its own
// show, though the one behind is painted no more.
TEST_F(LayerDamagePaintTest, ASeeThroughPictureShowsWhatLiesBehindIt) {
  Open(Overlapping);
  TImage* back = Find<TImage>("ImageBack");
  TImage* b = Find<TImage>("ImageB");
  const auto fill = [](TImage* Image, TColor Colour) {
    Image->Canvas().Brush.Color = Colour;
    Image->Canvas().FillRect({0, 0, Image->Width(), Image->Height()});
  };
  fill(back, RGB(0, 0, 255));
  fill(b, RGB(255, 0, 0));
  const struct {
    double Opacity;
    int Red, Blue;
  } cases[] = {{0.5, 128, 128}, {0.25, 64, 191}, {1, 255, 0}, {0, 0, 255}};
  for (const auto& c : cases) {
    b->SetOpacity(c.Opacity);
    Application->ProcessMessages();
    const QColor shown = OnScreen().pixelColor(80, 90);
    EXPECT_NEAR(shown.red(), c.Red, 2) << c.Opacity;
    EXPECT_NEAR(shown.blue(), c.Blue, 2) << c.Opacity;
    EXPECT_TRUE(ShowsWholeRepaint()) << c.Opacity;
  }
}

// Only the picture moves: the mouse finds a control drawn away where its bounds are.
TEST_F(LayerDamagePaintTest, AControlDrawnAwayIsFoundWhereItLies) {
  Open(Overlapping);
  TImage* b = Find<TImage>("ImageB");
  b->SetDrawOffset({150, 0});
  EXPECT_EQ(Form->ControlAtPos(60, 60), b);
  EXPECT_EQ(Form->ControlAtPos(210, 60), Find<TImage>("ImageBack"));
  EXPECT_EQ(b->DrawnRect(), Bounds(200, 50, 72, 96));
}

}  // namespace
