// The game at the display's device pixel ratio: these tests run at 100 % with the others and
// again at 200 % and 150 %. The game works in logical pixels; the cards, the highlight, the
// stamps and the table reach the screen in device pixels drawn for the ratio.
#include "CardDeckU.h"
#include "GameBuilder.h"
#include "GameFixture.h"
#include "cards.h"
#include "palette.h"
#include "scaled_fixture.h"

#include <QApplication>
#include <QBackingStore>
#include <QTest>

#include <deque>

using namespace GameBuilder;

namespace {

int SlotLeft(int C) { return 80 * C - 40; }
int SlotTop(int P) { return 30 * P; }
QPoint OnSlot(int C, int P) { return {SlotLeft(C) + 10, SlotTop(P) + 10}; }

const TRect TableRect{0, 0, 872, 636};

class ScaledGame : public GameFixture {
protected:
  void SetUp() override {
    FRatio = DisplayRatio();
    GameFixture::SetUp();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  }
  // A test that moves to another ratio or deck leaves the screen's own and the original behind it.
  void TearDown() override {
    ShowDeck({});
    SetPictureZoom(1);
    SetDisplayRatio(FRatio);
    GameFixture::TearDown();
  }

  QWidget* Window() { return Form().Handle(); }
  const TBitmap& Sheet() { return *FormTrump->ImageTrump->Picture(); }

  // The device pixels of a face's cell of the sheet.
  TRect Cell(TFace Face) { return Sheet().DeviceRect(Bounds(72 * (Face.Rank - 1), 96 * Face.Suit, 72, 96)); }

  // Whether the picture's device pixels are those of the face's sheet cell, inverted if asked.
  testing::AssertionResult PictureShows(const TCard* Card, bool Inverted) {
    const QImage& picture = Card->Picture()->Image();
    const TRect cell = Cell({Card->Suit, Card->Rank});
    if (picture.width() != cell.Width() || picture.height() != cell.Height())
      return testing::AssertionFailure() << "the picture is " << picture.width() << "x" << picture.height();
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x)
        if (DeviceColor(picture, x, y) != (DeviceColor(Sheet().Image(), cell.Left + x, cell.Top + y) ^ (Inverted ? 0xFFFFFF : 0)))
          return testing::AssertionFailure() << "device pixel " << x << "," << y;
    return testing::AssertionSuccess();
  }

  // What the window shows now, as its repaints left it, in device pixels.
  QImage OnScreen() {
    Application->ProcessMessages();
    const QPaintDevice* store = Window()->backingStore()->paintDevice();
    return static_cast<const QImage*>(store)->copy().convertToFormat(QImage::Format_RGB32);
  }

  // Whether the screen shows the card's picture in the device pixels of its logical rows
  // [Top, Bottom), pixel for pixel.
  testing::AssertionResult ScreenShows(const QImage& Shown, const TCard* Card, int Top, int Bottom) {
    const TRect device = DevRect(Card->BoundsRect());
    const QImage& picture = Card->Picture()->Image();
    for (int y = Dev(Card->Top() + Top); y < Dev(Card->Top() + Bottom); ++y)
      for (int x = device.Left; x < device.Right; ++x)
        if (DeviceColor(Shown, x, y) != DeviceColor(picture, x - device.Left, y - device.Top))
          return testing::AssertionFailure() << "screen pixel " << x << "," << y << " of card " << Card->Tag();
    return testing::AssertionSuccess();
  }

  // Whether every device pixel of the logical rectangle of the table picture has the colour.
  testing::AssertionResult TableIs(const TRect& Rect, TColor Color) {
    const QImage& table = Form().ImageTable->Picture()->Image();
    const TRect device = DevRect(IntersectRect(Rect, TableRect));
    for (int y = device.Top; y < device.Bottom; ++y)
      for (int x = device.Left; x < device.Right; ++x)
        if (DeviceColor(table, x, y) != Color) return testing::AssertionFailure() << "device pixel " << x << "," << y;
    return testing::AssertionSuccess();
  }

private:
  double FRatio = 1;
};

TEST_F(ScaledGame, CardsShowTheSheetDrawnForTheRatio) {
  LayOut(Form(), Mixed);
  ASSERT_EQ(Sheet().Ratio(), DisplayRatio());
  ASSERT_EQ(Sheet().Width(), 936);
  ASSERT_EQ(Sheet().Height(), 480);
  ASSERT_EQ(Sheet().Image().width(), Dev(936));
  ASSERT_EQ(Sheet().Image().height(), Dev(480));
  if (DisplayRatio() != 1) {
    // The generator's own drawing at the ratio, not the 100 % sheet enlarged.
    const cardgen::Sheet drawn = cardgen::cardSheet(DisplayRatio());
    for (int y = 0; y < drawn.deviceHeight(); y += 3)
      for (int x = 0; x < drawn.deviceWidth(); ++x) {
        const cardgen::Rgb c = cardgen::kPalette[drawn.at(x, y)];
        ASSERT_EQ(DeviceColor(Sheet().Image(), x, y), RGB(c.r, c.g, c.b)) << "sheet pixel " << x << "," << y;
      }
  }
  for (int k = 0; k <= 51; ++k) {
    if (!Form().Trump->Cards[k]->Visible()) continue;
    EXPECT_TRUE(PictureShows(Form().Trump->Cards[k], false)) << "card " << k;
  }
}

TEST_F(ScaledGame, PickedRunShowsInvertedOnTheScreenAndPlainAfterTheRelease) {
  LayOut(Form(), Mixed);
  QTest::mousePress(Window(), Qt::LeftButton, {}, OnSlot(7, 1));
  ASSERT_TRUE(Form().Picked);
  QImage shown = OnScreen();
  for (int p = 1; p <= 3; ++p) {
    const TCard* card = CardAt(Form(), 7, p);
    EXPECT_TRUE(PictureShows(card, true)) << "position " << p;
    // Each card shows its top 30 logical pixels above the next; the last shows whole.
    EXPECT_TRUE(ScreenShows(shown, card, 0, p < 3 ? 30 : 96)) << "position " << p;
  }
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, OnSlot(7, 1));
  shown = OnScreen();
  for (int p = 1; p <= 3; ++p) {
    EXPECT_TRUE(PictureShows(CardAt(Form(), 7, p), false)) << "position " << p;
    EXPECT_TRUE(ScreenShows(shown, CardAt(Form(), 7, p), 0, p < 3 ? 30 : 96)) << "position " << p;
  }
}

// The art has few colours, so the table, the sheet and the cards hold a byte a device pixel,
// with a run held inverted and the shower's stamps on the table: a quarter of 32 bits.
TEST_F(ScaledGame, PicturesHoldAByteADevicePixel) {
  Tick();
  Form().TimerStart->SetEnabled(false);
  for (int k = 0; k <= 51; ++k) {
    TCanvas& card = Form().Trump->Cards[k]->Canvas();
    Form().ImageTable->Canvas().CopyRect(Bounds(16 * k, 11 * k, 72, 96), card, card.ClipRect());
  }
  EXPECT_EQ(Form().ImageTable->Picture()->Image().depth(), 8);
  LayOut(Form(), Mixed);
  QTest::mousePress(Window(), Qt::LeftButton, {}, OnSlot(7, 1));
  ASSERT_TRUE(Form().Picked);
  EXPECT_EQ(Sheet().Image().depth(), 8);
  EXPECT_EQ(Form().ImageTable->Picture()->Image().depth(), 8);
  for (int k = 0; k <= 51; ++k) EXPECT_EQ(Form().Trump->Cards[k]->Picture()->Image().depth(), 8) << "card " << k;
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, OnSlot(7, 1));
}

TEST_F(ScaledGame, PressOnTheAquaMarkReadsTheLogicalPixel) {
  LayOut(Form(), Mixed);
  // The mark of empty column 4 is aqua to its last logical pixel, the table teal next to it.
  const TCanvas& table = Form().ImageTable->Canvas();
  const TRect mark = Bounds(SlotLeft(4), 30, 72, 96);
  EXPECT_TRUE(TableIs(mark, clAqua));
  for (const auto& [x, y, colour] : {std::tuple{mark.Left, mark.Top, clAqua}, {mark.Right - 1, mark.Bottom - 1, clAqua},
                                     {mark.Left - 1, mark.Top, clTeal}, {mark.Right, mark.Bottom - 1, clTeal},
                                     {mark.Left, mark.Bottom, clTeal}})
    EXPECT_EQ(table.Pixels(x, y), colour) << x << "," << y;
  // A pick left over, as a release that stopped on an error leaves it, goes to the pressed mark.
  Form().SelectRun(CardNoAt(Form(), 1, 2));
  for (const QPoint at : {QPoint(mark.Left - 1, 60), QPoint(mark.Right, 60)}) {
    QTest::mousePress(Window(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(Window(), Qt::LeftButton, {}, at);
    EXPECT_EQ(Form().ColumnCount[4], 0) << "a press next to the mark at " << at.x();
  }
  const QPoint corner(mark.Right - 1, mark.Bottom - 1);
  QTest::mousePress(Window(), Qt::RightButton, {}, corner);
  QTest::mouseRelease(Window(), Qt::RightButton, {}, corner);
  EXPECT_EQ(ColumnFaces(Form(), 4), (TFaces{{Clubs, 8}, {Clubs, 7}}));
  EXPECT_EQ(ColumnFaces(Form(), 1), (TFaces{{Hearts, 9}}));
}

TEST_F(ScaledGame, ShowerStampsTheCardsDevicePixelsClippedAtTheEdges) {
  Tick();  // makes the deck
  for (const auto& [k, x, y] : {std::tuple{5, 400, 300}, {20, 0, 7}, {51, 871, 676}}) {
    // A stamp centred on (x, y), cut off by the table's left, top, right and bottom edges.
    std::deque<int> values{k, x, y};
    SetRandomFunc([&values](int) {
      const int v = values.front();
      values.pop_front();
      return v;
    });
    Tick();
    const TCard* card = Form().Trump->Cards[k];
    const QImage& table = Form().ImageTable->Picture()->Image();
    const QImage& face = card->Picture()->Image();
    const TRect device = DevRect(Bounds(x - 36, y - 48, 72, 96));
    const TRect shown = IntersectRect(device, {0, 0, table.width(), table.height()});
    ASSERT_FALSE(shown.IsEmpty());
    for (int v = shown.Top; v < shown.Bottom; ++v)
      for (int u = shown.Left; u < shown.Right; ++u)
        ASSERT_EQ(DeviceColor(table, u, v), DeviceColor(face, u - device.Left, v - device.Top))
            << "card " << k << " at " << x << "," << y << ": table pixel " << u << "," << v;
  }
}

TEST_F(ScaledGame, AFallLeavesTheTableAsAWholeRepaintDrawsIt) {
  LayOut(Form(), {SuitRun(Hearts, 13, 2), TFaces{{Hearts, 1}}, TFaces{{Clubs, 5}}}, 2);
  QTest::mousePress(Window(), Qt::LeftButton, {}, OnSlot(2, 1));
  QTest::mouseMove(Window(), OnSlot(1, 13));
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, OnSlot(1, 13));
  ASSERT_EQ(Form().ColumnCount[1], 0);
  ASSERT_EQ(Form().SuitsLeft, 1);
  const QImage shown = OnScreen();
  const QImage whole = Window()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(shown.size(), whole.size());
  EXPECT_TRUE(shown == whole) << "the falling cards left a trace";
  // Columns 1 and 2 are empty: their marks show, teal around them to the bottom of the table.
  EXPECT_TRUE(TableIs(Bounds(SlotLeft(1), 30, 72, 96), clAqua));
  EXPECT_TRUE(TableIs(Bounds(SlotLeft(1), 126, 152, 510), clTeal));
  for (int y = Dev(126); y < Dev(636); ++y)
    ASSERT_EQ(DeviceColor(shown, Dev(SlotLeft(1) + 36), y), clTeal) << "screen row " << y;
}

// A new deck: the sheet is drawn again in it at once, and every card with it, a picked run still
// inverted, on the screen too. The original deck again gives back the sheet as it was.
TEST_F(ScaledGame, ANewDeckRedrawsTheSheetAndEveryCardAtOnce) {
  LayOut(Form(), Mixed);
  Form().SelectRun(CardNoAt(Form(), 7, 1));
  const QImage original = Sheet().Image().copy();
  for (const TCardDeck deck : {TCardDeck{true, false}, TCardDeck{false, true}, TCardDeck{true, true}}) {
    ShowDeck(deck);
    const cardgen::Sheet drawn = cardgen::cardSheet(DisplayRatio(), {deck.FourColours, deck.LargeIndex});
    ASSERT_EQ(Sheet().Image().size(), QSize(drawn.deviceWidth(), drawn.deviceHeight()));
    for (int y = 0; y < drawn.deviceHeight(); y += 3)
      for (int x = 0; x < drawn.deviceWidth(); ++x) {
        const cardgen::Rgb c = cardgen::kPalette[drawn.at(x, y)];
        ASSERT_EQ(DeviceColor(Sheet().Image(), x, y), RGB(c.r, c.g, c.b)) << "sheet pixel " << x << "," << y;
      }
    const QImage shown = OnScreen();
    for (int k = 0; k <= 51; ++k) {
      const TCard* card = Form().Trump->Cards[k];
      if (!card->Visible()) continue;
      EXPECT_TRUE(PictureShows(card, card->Highlighted)) << "card " << k;
    }
    ASSERT_TRUE(CardAt(Form(), 7, 1)->Highlighted);
    for (int p = 1; p <= 3; ++p) EXPECT_TRUE(ScreenShows(shown, CardAt(Form(), 7, p), 0, p < 3 ? 30 : 96)) << p;
  }
  ShowDeck({});
  EXPECT_TRUE(Sheet().Image() == original);
}

// Moving the window to a screen with another ratio: every picture is drawn again at it, the
// game none the wiser. Back at the first ratio the pictures are what they were.
TEST_F(ScaledGame, ANewRatioRemakesEveryPictureAndTheOldRatioRestoresThem) {
  LayOut(Form(), Mixed);
  Form().SelectRun(CardNoAt(Form(), 7, 1));
  const double first = DisplayRatio(), other = first == 2 ? 1.5 : 2;
  std::vector<QImage> before;
  for (int k = 0; k <= 51; ++k) before.push_back(Form().Trump->Cards[k]->Picture()->Image().copy());
  const QImage table = Form().ImageTable->Picture()->Image().copy();
  const auto expectPictures = [&](double Ratio) {
    EXPECT_EQ(Sheet().Ratio(), Ratio);
    EXPECT_EQ(Sheet().Image().width(), Dev(936));
    for (int k = 0; k <= 51; ++k) {
      const TCard* card = Form().Trump->Cards[k];
      EXPECT_TRUE(PictureShows(card, card->Highlighted)) << "card " << k << " at ratio " << Ratio;
    }
    EXPECT_TRUE(TableIs(Bounds(SlotLeft(4), 30, 72, 96), clAqua)) << Ratio;
    EXPECT_TRUE(TableIs(Bounds(0, 0, 872, 30), clTeal)) << Ratio;
    EXPECT_TRUE(TableIs(Bounds(SlotLeft(4) - 8, 30, 8, 606), clTeal)) << Ratio;
    EXPECT_EQ(Form().ImageTable->Canvas().Pixels(SlotLeft(4) + 71, 125), clAqua) << Ratio;
  };
  ASSERT_TRUE(CardAt(Form(), 7, 1)->Highlighted);
  SetDisplayRatio(other);
  expectPictures(other);
  SetDisplayRatio(first);
  expectPictures(first);
  for (int k = 0; k <= 51; ++k) EXPECT_TRUE(Form().Trump->Cards[k]->Picture()->Image() == before[size_t(k)]) << "card " << k;
  EXPECT_TRUE(Form().ImageTable->Picture()->Image() == table);
}

// The shower's stamps are drawn again from the art at a new ratio or zoom, however many there
// were: the table is what the same stamps make on a table made there.
TEST_F(ScaledGame, ANewRatioOrZoomDrawsTheStampsAgainFromTheArt) {
  Tick();
  Form().TimerStart->SetEnabled(false);
  unsigned seed = 7;
  const auto next = [&seed](int N) {
    seed = seed * 1103515245u + 12345u;
    return int((seed >> 8) % unsigned(N));
  };
  std::vector<std::pair<int, TPoint>> stamps;
  for (int i = 0; i < 3000; ++i) stamps.push_back({next(52), {next(872) - 36, next(677) - 48}});
  const auto stamp = [&](TCanvas& On) {
    for (const auto& [k, at] : stamps) {
      TCanvas& card = Form().Trump->Cards[k]->Canvas();
      On.CopyRect(Bounds(at.X, at.Y, 72, 96), card, card.ClipRect());
    }
  };
  stamp(Form().ImageTable->Canvas());
  const double first = DisplayRatio();
  const std::pair<double, double> changes[] = {{first == 2 ? 1.5 : 2, 1}, {first, 1.25}, {first, 1}};
  for (const auto& [ratio, zoom] : changes) {
    SetDisplayRatio(ratio);
    SetPictureZoom(zoom);
    TBitmap fresh;
    fresh.SetSize(872, 636);
    stamp(fresh.Canvas());
    EXPECT_EQ(Form().ImageTable->Picture()->Ratio(), ratio * zoom);
    EXPECT_TRUE(Form().ImageTable->Picture()->Image() == fresh.Image()) << "ratio " << ratio << ", zoom " << zoom;
  }
}

// A table of more visible drawing steps than a picture keeps is drawn again from its logical
// pixels: each reads as it did.
TEST_F(ScaledGame, ANewRatioKeepsEveryLogicalPixelOfATableOfManySteps) {
  Tick();
  Form().TimerStart->SetEnabled(false);
  TCanvas& table = Form().ImageTable->Canvas();
  for (int i = 0; i < 2000; ++i) {
    table.Brush.Color = RGB(i % 256, i / 256, 77);
    table.FillRect(Bounds(i % 80 * 10, i / 80 * 10, 3, 3));
  }
  std::vector<TColor> before;
  for (int y = 0; y < 636; ++y)
    for (int x = 0; x < 872; ++x) before.push_back(table.Pixels(x, y));
  const double first = DisplayRatio();
  SetDisplayRatio(first == 2 ? 1.5 : 2);
  EXPECT_EQ(Form().ImageTable->Picture()->Image().width(), Dev(872));
  for (int y = 0; y < 636; ++y)
    for (int x = 0; x < 872; ++x) ASSERT_EQ(table.Pixels(x, y), before[size_t(y * 872 + x)]) << x << "," << y;
}

}  // namespace
