// Painting of graphic controls: only the rectangles that changed are repainted, and a picture
// is drawn at its own size from the control's top-left corner.
#include "layer_fixture.h"

#include <QPaintEvent>

namespace {

// Measures which parts of the form's window are painted after a change to a picture, and which
// pixels the window then shows. An event filter gathers the painted regions while a change runs
// between two rounds of message processing, and the result is compared as text with the expected
// rectangles. A second test follows one picture from its creation on first use of the canvas
// through later resizes. Sizes and positions carry over from one change to the next within a test.
const char* const Pictures = R"(
object FormLayer: TFormLayer
  ClientWidth = 400
  ClientHeight = 300
  object ImageA: TImage
    Left = 10
    Top = 10
    Width = 60
    Height = 80
  end
  object ImageB: TImage
    Left = 40
    Top = 40
    Width = 60
    Height = 80
  end
  object ImageStretched: TImage
    Left = 200
    Top = 100
    Width = 72
    Height = 96
    Stretch = True
  end
end
)";

// Collects the regions the form's window paints.
class TPaintSpy : public QObject {
public:
  QRegion Painted;

protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    if (Event->type() == QEvent::Paint) Painted += static_cast<QPaintEvent*>(Event)->region();
    // Returning false passes the event on, so the window still paints as usual while it is
    // watched.
    return false;
  }
};

std::string Describe(const QRegion& R) {
  std::string s;
  // A region splits its area into rectangles in its own way, so the text is comparable only when
  // both sides were built as regions.
  for (const QRect& r : R)
    s += "(" + std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) +
         "x" + std::to_string(r.height()) + ")";
  return s.empty() ? "nothing" : s;
}

class LayerPaintTest : public LayerTest {
protected:
  void SetUp() override {
    Open(Pictures);
    ImageA = Find<TImage>("ImageA");
    ImageB = Find<TImage>("ImageB");
    ImageStretched = Find<TImage>("ImageStretched");
    // A picture is made when its canvas is first asked for. Asking here keeps that out of the
    // measured changes.
    for (TImage* image : {ImageA, ImageB, ImageStretched}) image->Canvas();
    ImageStretched->Canvas().FillRect({0, 0, 72, 96});
  }

  // What the window paints for the change, by the time ProcessMessages returns.
  std::string PaintedBy(const std::function<void()>& Change) {
    // Repaints still pending from earlier work are finished before the filter is installed, so
    // they are not counted with the change.
    Application->ProcessMessages();
    TPaintSpy spy;
    Form->Handle()->installEventFilter(&spy);
    Change();
    Application->ProcessMessages();
    Form->Handle()->removeEventFilter(&spy);
    return Describe(spy.Painted);
  }

  TImage* ImageA = nullptr;
  TImage* ImageB = nullptr;
  TImage* ImageStretched = nullptr;
};

TEST_F(LayerPaintTest, RepaintsOnlyTheOldAndNewRectanglesOfAChange) {
  // Joins the expected rectangles into a region first, so that overlapping ones are merged and
  // split just as the painted ones are.
  const auto rects = [](std::initializer_list<QRect> Rects) {
    QRegion r;
    for (const QRect& q : Rects) r += q;
    return Describe(r);
  };
  // Each case starts from the state the last one left. ImageB stands at 40,200 by the time it is
  // filled, so {5, 6, 15, 26} on its canvas appears at 45,206 with 10 x 20 pixels. The fill from
  // 50,70 is cut at the picture's 60 x 80, which leaves 10 x 10.
  const struct {
    const char* Change;
    std::function<void()> Act;
    std::string Expected;
  } cases[] = {
      {"move", [this] { ImageA->SetLeft(150); }, rects({{10, 10, 60, 80}, {150, 10, 60, 80}})},
      {"move back", [this] { ImageA->SetBounds(10, 10, 60, 80); }, rects({{10, 10, 60, 80}, {150, 10, 60, 80}})},
      {"grow", [this] { ImageA->SetWidth(70); }, rects({{10, 10, 70, 80}})},
      {"hide", [this] { ImageB->Hide(); }, rects({{40, 40, 60, 80}})},
      {"move while hidden", [this] { ImageB->SetTop(200); }, "nothing"},
      {"show", [this] { ImageB->Show(); }, rects({{40, 200, 60, 80}})},
      {"bring to front", [this] { ImageA->BringToFront(); }, rects({{10, 10, 70, 80}})},
      {"bring the frontmost to front", [this] { ImageA->BringToFront(); }, "nothing"},
      {"invalidate", [this] { ImageA->Invalidate(); }, rects({{10, 10, 70, 80}})},
      {"fill on the canvas", [this] { ImageB->Canvas().FillRect({5, 6, 15, 26}); }, rects({{45, 206, 10, 20}})},
      {"fill reaching past the picture",
       [this] { ImageB->Canvas().FillRect({50, 70, 100, 100}); }, rects({{90, 270, 10, 10}})},
      {"invert on the canvas",
       [this] {
         TCanvas& c = ImageStretched->Canvas();
         c.Pen.Mode = pmNot;
         c.Rectangle({10, 20, 30, 40});
       },
       rects({{210, 120, 20, 20}})},
      {"copy onto the canvas",
       [this] { ImageStretched->Canvas().CopyRect({-5, -5, 5, 5}, ImageA->Canvas(), {0, 0, 10, 10}); },
       rects({{200, 100, 5, 5}})},
      {"take off the form", [this] { ImageStretched->SetParent(nullptr); }, rects({{200, 100, 72, 96}})},
      {"put back on the form", [this] { ImageStretched->SetParent(Form); }, rects({{200, 100, 72, 96}})},
  };
  for (const auto& c : cases) EXPECT_EQ(PaintedBy(c.Act), c.Expected) << c.Change;
}

TEST_F(LayerPaintTest, PictureIsMadeWhiteAtTheControlSizeAndKeepsItsSize) {
  TImage* image = new TImage(Form);
  image->SetParent(Form);
  image->SetBounds(300, 10, 50, 40);
  EXPECT_EQ(image->Picture(), nullptr);
  // No picture exists yet, so this resize still decides its size: the canvas used next makes it 60
  // x 50, and growing the control to 90 x 80 later leaves it so.
  image->SetBounds(300, 10, 60, 50);
  image->Canvas().Brush.Color = clTeal;
  image->Canvas().FillRect({0, 0, 10, 10});
  ASSERT_NE(image->Picture(), nullptr);
  image->SetBounds(300, 10, 90, 80);
  EXPECT_EQ(image->Picture()->Width(), 60);
  EXPECT_EQ(image->Picture()->Height(), 50);

  QApplication::processEvents();
  const QImage shown = Form->Handle()->grab().toImage();
  const TColor face = ColorToRGB(clBtnFace);
  // The points sit on either side of each edge. Teal ends at 309,19, the white picture ends at
  // 359,59, and from 360 across or 60 down the control shows the form's face colour although it
  // reaches to 389,89.
  const struct {
    int X, Y;
    TColor Expected;
  } pixels[] = {{300, 10, clTeal}, {309, 19, clTeal}, {310, 10, clWhite}, {359, 59, clWhite},
                {360, 10, face},   {300, 60, face},   {389, 89, face}};
  for (const auto& p : pixels) {
    const QRgb c = shown.pixel(p.X, p.Y);
    EXPECT_EQ(RGB(qRed(c), qGreen(c), qBlue(c)), p.Expected) << p.X << "," << p.Y;
  }
}

}  // namespace
