// Zoom to the window: the graphic controls keep their design coordinates and are shown at one
// zoom and offset that fit the design area into what the windowed controls leave, centred; the
// mapping takes drawing, damage and the mouse through it. These run at 100 %, 150 % and 200 %.
#include "layer_fixture.h"
#include "QtTypes.h"
#include "scaled_fixture.h"

#include <QBackingStore>

#include <cmath>

namespace {

const char* const Zoomed = R"(
object FormLayer: TFormLayer
  ClientWidth = 300
  ClientHeight = 200
  ZoomToWindow = True
  object ImageTable: TImage
    Left = 0
    Top = 0
    Width = 300
    Height = 159
    Align = alClient
  end
  object Spot: TImage
    Left = 100
    Top = 50
    Width = 24
    Height = 24
    OnMouseDown = LogDown
    OnMouseUp = LogUp
  end
  object PanelBar: TPanel
    Left = 0
    Top = 159
    Width = 300
    Height = 41
    Align = alBottom
    object ButtonRight: TButton
      Left = 214
      Top = 11
      Width = 75
      Height = 25
      Anchors = [akTop, akRight]
    end
  end
end
)";

const TRect DesignArea{0, 0, 300, 159};

bool WholeSteps(double Scale) {
  const double steps = Scale * DisplayRatio() * 24;
  return std::abs(steps - std::round(steps)) < 1e-6;
}

TEST(ScaledZoomFit, TheLargestWholeStepThatFitsCentredOnADevicePixel) {
  const double ratio = DisplayRatio();
  for (const TRect room : {TRect{0, 0, 300, 159}, TRect{0, 0, 600, 318}, TRect{0, 0, 900, 318}, TRect{0, 0, 450, 359},
                           TRect{0, 0, 200, 109}, TRect{0, 0, 400, 159}, TRect{0, 0, 301, 160},
                           TRect{0, 0, 1920, 1039}, TRect{0, 0, 150, 80}, TRect{0, 30, 333, 250}}) {
    SCOPED_TRACE(testing::Message() << "room " << room.Left << "," << room.Top << " " << room.Width() << "x"
                                    << room.Height());
    const TZoom z = TZoom::Fit(DesignArea, room, ratio);
    const double fit = std::min(room.Width() / 300.0, room.Height() / 159.0);
    EXPECT_LE(z.Scale(), std::max(fit, 1.0) + 1e-9);
    if (fit >= 1) {
      EXPECT_GE(z.Scale(), 1);
    }
    // The next step would not fit, or the room allows no more than the design size.
    if (z.Scale() > 1 || fit < 1) {
      EXPECT_TRUE(WholeSteps(z.Scale()));
      EXPECT_GT(z.Scale() + 1 / (24 * ratio), fit);
    }
    // Centred, its corner on a device pixel.
    const TRect shown = z.ToWidget(DesignArea);
    EXPECT_NEAR(z.OffsetX() - room.Left, room.Right - (z.OffsetX() + 300 * z.Scale()), 2 / ratio);
    EXPECT_NEAR(z.OffsetY() - room.Top, room.Bottom - (z.OffsetY() + 159 * z.Scale()), 2 / ratio);
    EXPECT_NEAR(z.OffsetX() * ratio, std::round(z.OffsetX() * ratio), 1e-6);
    EXPECT_NEAR(z.OffsetY() * ratio, std::round(z.OffsetY() * ratio), 1e-6);
    EXPECT_GE(shown.Left, room.Left);
    EXPECT_GE(shown.Top, room.Top);
    EXPECT_LE(shown.Right, room.Right);
    EXPECT_LE(shown.Bottom, room.Bottom);
  }
}

TEST(ScaledZoomFit, SizesAtOneHundredPercent) {
  if (DisplayRatio() != 1) GTEST_SKIP() << "the figures are those of 100 %";
  const struct {
    TRect Room;
    double Scale, X, Y;
  } cases[] = {
      {{0, 0, 300, 159}, 1, 0, 0},     {{0, 0, 600, 318}, 2, 0, 0},      {{0, 0, 900, 318}, 2, 150, 0},
      {{0, 0, 450, 359}, 1.5, 0, 60},  {{0, 0, 200, 109}, 16 / 24.0, 0, 2}, {{0, 0, 400, 159}, 1, 50, 0},
      {{0, 0, 301, 160}, 1, 1, 1},     {{0, 0, 1920, 1039}, 153 / 24.0, 4, 13}, {{0, 30, 333, 250}, 26 / 24.0, 4, 54},
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(testing::Message() << "room " << t.Room.Width() << "x" << t.Room.Height());
    const TZoom z = TZoom::Fit(DesignArea, t.Room, 1);
    EXPECT_DOUBLE_EQ(z.Scale(), t.Scale);
    EXPECT_DOUBLE_EQ(z.OffsetX(), t.X);
    EXPECT_DOUBLE_EQ(z.OffsetY(), t.Y);
  }
}

TEST(ScaledZoomFit, MappingsBothWays) {
  const TZoom z = TZoom::Fit(DesignArea, {0, 0, 450, 359}, 1);  // 1.5 at 0,60 (at 100 %)
  if (DisplayRatio() != 1) GTEST_SKIP() << "the figures are those of 100 %";
  EXPECT_EQ(z.ToWidget({10, 10, 20, 21}), (TRect{15, 75, 30, 92}));
  EXPECT_EQ(z.ToDesign({15, 75, 30, 92}), (TRect{10, 10, 20, 22}));
  EXPECT_EQ(z.PointToDesign({15, 75}), (TPoint{10, 10}));
  EXPECT_EQ(z.PointToDesign({16, 76}), (TPoint{10, 10}));
  EXPECT_EQ(z.PointToDesign({17, 77}), (TPoint{11, 11}));
  EXPECT_EQ(z.PointToDesign({0, 59}), (TPoint{0, -1}));
  EXPECT_EQ(z.PointToWidget({11, 11}), (TPoint{17, 77}));
  // Any design rectangle lies within the design rectangle of the widget pixels it touches.
  for (const TRect r : {TRect{0, 0, 1, 1}, TRect{3, 7, 5, 8}, TRect{299, 158, 300, 159}}) {
    const TRect back = z.ToDesign(z.ToWidget(r));
    EXPECT_EQ(IntersectRect(back, r), r);
  }
}

class ScaledZoomForm : public LayerTest {
protected:
  void SetUp() override {
    Log.Publish(Published);
    Open(Zoomed);
    Find<TImage>("ImageTable")->Canvas().Brush.Color = clTeal;
    Find<TImage>("ImageTable")->Canvas().FillRect({0, 0, 300, 159});
    Find<TImage>("Spot")->Canvas().Brush.Color = RGB(200, 0, 0);
    Find<TImage>("Spot")->Canvas().FillRect({0, 0, 24, 24});
  }
  void Resize(int W, int H) {
    Form->Handle()->resize(W, H);
    QApplication::processEvents();
  }
  // The screen as a whole repaint of the window draws it, in device pixels.
  QImage Shot() { return Form->Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
  // What the window shows now, as its repaints and moves left it, in device pixels.
  QImage OnScreen() {
    const QPaintDevice* store = Form->Handle()->backingStore()->paintDevice();
    return static_cast<const QImage*>(store)->copy().convertToFormat(QImage::Format_RGB32);
  }
  TMouseLog Log;
};

TEST_F(ScaledZoomForm, TheBarKeepsItsHeightAndAnchorsTheGraphicControlsTheirDesignPlaces) {
  for (const QSize size : {QSize(300, 200), QSize(900, 359), QSize(450, 400), QSize(200, 150), QSize(1000, 300)}) {
    SCOPED_TRACE(testing::Message() << "window " << size.width() << "x" << size.height());
    Resize(size.width(), size.height());
    const QWidget* bar = Find<TPanel>("PanelBar")->Handle();
    EXPECT_EQ(bar->geometry(), QRect(0, size.height() - 41, size.width(), 41));
    EXPECT_EQ(Find<TButton>("ButtonRight")->Handle()->geometry(), QRect(size.width() - 86, 11, 75, 25));
    EXPECT_EQ(Find<TImage>("ImageTable")->BoundsRect(), DesignArea);
    EXPECT_EQ(Find<TImage>("Spot")->BoundsRect(), Bounds(100, 50, 24, 24));
    // The form's client coordinates are those of the design size.
    EXPECT_EQ(Form->ClientWidth(), 300);
    EXPECT_EQ(Form->ClientHeight(), 200);
    EXPECT_EQ(Form->Zoom(), TZoom::Fit(DesignArea, {0, 0, size.width(), size.height() - 41}, DisplayRatio()));
  }
}

TEST_F(ScaledZoomForm, APressReachesTheControlDrawnUnderItInDesignCoordinates) {
  Resize(900, 359);  // zoom 2, 150 pixels of margin each side
  ASSERT_EQ(Form->Zoom().Scale(), 2);
  Press({150 + 2 * 100 + 7, 2 * 50 + 9});
  Release({150 + 2 * 100 + 7, 2 * 50 + 9});
  Press({150 + 2 * 100 - 1, 2 * 50 + 9});  // just left of it: the table
  Release({150 + 2 * 100 - 1, 2 * 50 + 9});
  EXPECT_EQ(Log.Take(), (std::vector<std::string>{"Spot down left 3,4 [Spot]", "Spot up left 3,4 [-]"}));
  const TPoint screen = Find<TImage>("Spot")->ClientToScreen({0, 0});
  EXPECT_EQ(Form->Handle()->mapFromGlobal(QPoint(screen.X, screen.Y)), QPoint(350, 100));
  EXPECT_EQ(Find<TImage>("Spot")->ScreenToClient(screen), (TPoint{0, 0}));
}

TEST_F(ScaledZoomForm, DrawnThroughTheZoomWithTheTablesColourRoundAndPicturesRemadeOnceSettled) {
  Resize(900, 359);
  const double ratio = DisplayRatio();
  // Until the size settles the pictures keep their ratio and are drawn scaled.
  EXPECT_EQ(Find<TImage>("Spot")->Picture()->Ratio(), ratio);
  QTest::qWait(ZoomSettleMs + 80);
  EXPECT_EQ(Find<TImage>("Spot")->Picture()->Ratio(), 2 * ratio);
  EXPECT_EQ(Find<TImage>("Spot")->Picture()->Image().width(), int(std::lround(48 * ratio)));
  const QImage shot = Shot();
  const auto at = [&](double X, double Y) { return DeviceColor(shot, int(X * ratio), int(Y * ratio)); };
  EXPECT_EQ(at(5, 100), clTeal) << "the margin";
  EXPECT_EQ(at(895, 300), clTeal) << "the margin";
  EXPECT_EQ(at(151, 2), clTeal);
  EXPECT_EQ(at(350.5, 100.5), RGB(200, 0, 0));
  EXPECT_EQ(at(397.5, 147.5), RGB(200, 0, 0));
  EXPECT_EQ(at(349.5, 120), clTeal);
  EXPECT_EQ(at(398.5, 120), clTeal);
  // The margin takes the colour the table is next filled with.
  Find<TImage>("ImageTable")->Canvas().Brush.Color = clWhite;
  Find<TImage>("ImageTable")->Canvas().FillRect({0, 0, 300, 159});
  QApplication::processEvents();
  EXPECT_EQ(DeviceColor(Shot(), int(5 * ratio), int(100 * ratio)), clWhite);
  // Back at the design size, the pictures are as they were.
  Resize(300, 200);
  QTest::qWait(ZoomSettleMs + 80);
  EXPECT_EQ(Find<TImage>("Spot")->Picture()->Ratio(), ratio);
}

// Rounded to device pixels where it lies on the screen, a picture's place can be a pixel wider or
// taller than the picture: its last column and row fill it, so nothing drawn before shows there.
TEST_F(ScaledZoomForm, EveryDevicePixelOfAZoomedPictureIsItsOwn) {
  const double ratio = DisplayRatio();
  for (const QSize size : {QSize(769, 383), QSize(437, 360), QSize(613, 287), QSize(700, 500)}) {
    SCOPED_TRACE(testing::Message() << "window " << size.width() << "x" << size.height());
    Resize(size.width(), size.height());
    QTest::qWait(ZoomSettleMs + 80);
    for (const TColor colour : {clWhite, clTeal}) {
      Find<TImage>("ImageTable")->Canvas().Brush.Color = colour;
      Find<TImage>("ImageTable")->Canvas().FillRect({0, 0, 300, 159});
      QApplication::processEvents();
    }
    const QImage shot = Shot();
    // The device pixels of the picture's place, rounded as the paint rounds them.
    const TZoom& z = Form->Zoom();
    const int left = qRound(z.OffsetX() * ratio), right = qRound((z.OffsetX() + 300 * z.Scale()) * ratio);
    const int top = qRound(z.OffsetY() * ratio), bottom = qRound((z.OffsetY() + 159 * z.Scale()) * ratio);
    for (int y = top; y < bottom; ++y)
      for (const int x : {left, (left + right) / 2, right - 1})
        ASSERT_EQ(DeviceColor(shot, x, y), clTeal) << "device pixel " << x << "," << y;
    for (int x = left; x < right; ++x) ASSERT_EQ(DeviceColor(shot, x, bottom - 1), clTeal) << "device pixel " << x;
  }
}

TEST_F(ScaledZoomForm, AMoveRepaintsTheWidgetPixelsOfItsOldAndNewPlaces) {
  Resize(450, 400);  // zoom 1.5 at 100 %
  QTest::qWait(ZoomSettleMs + 80);
  const TZoom& z = Form->Zoom();
  TPaintCollector paints(Form->Handle());
  Find<TImage>("Spot")->SetBounds(140, 90, 24, 24);
  QApplication::processEvents();
  const QRegion expected = QRegion(ToQRect(z.ToWidget(Bounds(100, 50, 24, 24)))) + ToQRect(z.ToWidget(Bounds(140, 90, 24, 24)));
  EXPECT_EQ(paints.Region, expected);
}

// A picture in front moved a pixel at a time, as a suit falls, is moved on the screen by the
// device pixels its place moves: the screen shows what a whole repaint draws at every zoom.
TEST_F(ScaledZoomForm, APictureMovedAPixelAtATimeShowsAsAWholeRepaintDrawsIt) {
  TImage* spot = Find<TImage>("Spot");
  // Rows and columns of their own colours, so that a picture shown a pixel off shows.
  for (int i = 0; i < 24; ++i) {
    spot->Canvas().Brush.Color = RGB(200, 10 * i, 0);
    spot->Canvas().FillRect({0, i, 24, i + 1});
    spot->Canvas().Brush.Color = RGB(0, 10 * i, 200);
    spot->Canvas().FillRect({i, i % 3 * 8, i + 1, i % 3 * 8 + 2});
  }
  for (const QSize size : {QSize(300, 200), QSize(750, 438), QSize(437, 360), QSize(613, 287)}) {
    SCOPED_TRACE(testing::Message() << "window " << size.width() << "x" << size.height());
    Resize(size.width(), size.height());
    QTest::qWait(ZoomSettleMs + 80);
    const QPoint steps[] = {{0, 1}, {0, 1}, {0, 1}, {1, 0}, {-1, 0}, {1, 1}, {0, -1}, {-1, -1}};
    for (int n = 0; n < 24; ++n) {
      const QPoint d = steps[n % std::size(steps)];
      spot->SetBounds(spot->Left() + d.x(), spot->Top() + d.y(), 24, 24);
      QApplication::processEvents();
      const QImage shown = OnScreen();
      const QImage whole = Shot();
      ASSERT_TRUE(shown == whole) << "after step " << n << " to " << spot->Left() << "," << spot->Top();
    }
  }
}

// Drawn on its way a step at a time, as a glide draws it, and moved down a pixel at every other
// step while drawn away, as a card falls while it still glides into its column, and then at its
// place, at zooms that put its edges between device pixels: the screen shows what a whole repaint
// draws, and every device pixel of the picture's place, rounded as the paint rounds it, is the
// picture's, with the table's just past its right edge.
TEST_F(ScaledZoomForm, APictureDrawnAwayAStepAtATimeShowsWholeWithTheTableRoundIt) {
  TImage* spot = Find<TImage>("Spot");
  const double ratio = DisplayRatio();
  for (const QSize size : {QSize(437, 360), QSize(613, 287), QSize(769, 383), QSize(523, 311), QSize(713, 419),
                           QSize(1000, 571)}) {
    SCOPED_TRACE(testing::Message() << "window " << size.width() << "x" << size.height());
    Resize(size.width(), size.height());
    QTest::qWait(ZoomSettleMs + 80);
    const TZoom& z = Form->Zoom();
    const auto device = [&](int Design, double Offset) { return qRound((Offset + Design * z.Scale()) * ratio); };
    spot->SetBounds(100, 50, 24, 24);
    for (int n = 0; n <= 24; ++n) {
      // Steps of a few pixels each way, most of them overlapping the last; the last at its place.
      spot->SetDrawOffset(n == 24 ? TPoint{} : TPoint{(n * 7) % 23 - 11, (n * 5) % 17 - 8});
      QApplication::processEvents();
      if (n % 2 == 1) {
        spot->SetTop(spot->Top() + 1);
        QApplication::processEvents();
      }
      const QImage shown = OnScreen();
      { const QImage w = Shot(); int c = 0; for (int y = 0; y < w.height(); ++y) for (int x = 0; x < w.width(); ++x) if (w.pixel(x,y) != shown.pixel(x,y) && c++ < 6) fprintf(stderr, "diff %d,%d shown %08x whole %08x\n", x, y, shown.pixel(x,y), w.pixel(x,y)); }
      fprintf(stderr, "step %d drawn %d,%d zoom %f %f %f\n", n, spot->DrawnRect().Left, spot->DrawnRect().Top, Form->Zoom().Scale(), Form->Zoom().OffsetX(), Form->Zoom().OffsetY());
      ASSERT_TRUE(shown == Shot()) << "after step " << n;
      const TRect drawn = spot->DrawnRect();
      const int left = device(drawn.Left, z.OffsetX()), right = device(drawn.Right, z.OffsetX());
      const int top = device(drawn.Top, z.OffsetY()), bottom = device(drawn.Bottom, z.OffsetY());
      for (int y = top; y < bottom; ++y) {
        ASSERT_EQ(DeviceColor(shown, left, y), RGB(200, 0, 0)) << "step " << n << ", device row " << y;
        ASSERT_EQ(DeviceColor(shown, right - 1, y), RGB(200, 0, 0)) << "step " << n << ", device row " << y;
        ASSERT_EQ(DeviceColor(shown, right, y), clTeal) << "step " << n << ", device row " << y;
      }
      for (int x = left; x < right; ++x)
        ASSERT_EQ(DeviceColor(shown, x, bottom - 1), RGB(200, 0, 0)) << "step " << n << ", device column " << x;
    }
  }
}

}  // namespace
