// The idle card shower: the deck made as the window first shows, and one random card stamped per
// tick.
#include "GameBuilder.h"
#include "GameFixture.h"

#include <deque>

using namespace GameBuilder;

namespace {

class ShowerTest : public GameFixture {
protected:
  // From now on the generator records every bound it is asked for and returns the values given,
  // in order.
  void RigGenerator(std::deque<int> Values) {
    FValues = std::move(Values);
    SetRandomFunc([this](int Range) {
      Bounds.push_back(Range);
      EXPECT_FALSE(FValues.empty()) << "more draws than values";
      if (FValues.empty()) return 0;
      const int v = FValues.front();
      FValues.pop_front();
      return v;
    });
  }

  // Whether the table picture shows the sheet's face with its top-left corner at (Left, Top),
  // wherever the two overlap, inverted if asked.
  testing::AssertionResult Stamped(TFace Face, int Left, int Top, bool Inverted = false) {
    TCanvas& table = Form().ImageTable->Picture()->Canvas();
    TCanvas& sheet = FormTrump->ImageTrump->Picture()->Canvas();
    int compared = 0;
    for (int y = 0; y < 96; ++y)
      for (int x = 0; x < 72; ++x) {
        const TColor shown = table.Pixels(Left + x, Top + y);
        if (shown == clNone) continue;
        ++compared;
        const TColor face = sheet.Pixels(72 * (Face.Rank - 1) + x, 96 * Face.Suit + y);
        if (shown != (face ^ (Inverted ? 0xFFFFFF : 0)))
          return testing::AssertionFailure() << "card pixel " << x << "," << y << " not stamped";
      }
    if (compared == 0) return testing::AssertionFailure() << "the stamp lies outside the table";
    return testing::AssertionSuccess() << compared << " pixels";
  }

  void ExpectTablePictureSize(int Width, int Height) {
    const TBitmap* table = Form().ImageTable->Picture();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Width(), Width);
    EXPECT_EQ(table->Height(), Height);
  }

  std::vector<int> Bounds;

private:
  std::deque<int> FValues;
};

TEST_F(ShowerTest, ShowingTheWindowCreatesTheDeckOnceWithTheCardHandlers) {
  ASSERT_NE(Form().Trump, nullptr);
  const TTrump* deck = Form().Trump.get();
  const size_t components = Form().Components().size();
  for (int k = 0; k <= 51; ++k) {
    EXPECT_EQ(Card(k)->Owner(), FormNelvo);
    EXPECT_EQ(FaceOf(Form(), k), (TFace{k / 13, k % 13 + 1}));
  }
  Tick();
  Tick();
  Form().Hide();
  Form().Show();
  EXPECT_EQ(Form().Trump.get(), deck);
  EXPECT_EQ(Form().Components().size(), components);

  // The handlers are the main window's: a press picks the lone card of column 1, a move drags
  // it, the release puts it back.
  Form().StartGame();
  TCard* card = Card(0);
  card->OnMouseDown(card, TMouseButton::mbLeft, 0, 5, 5);
  EXPECT_TRUE(Form().Picked);
  card->OnMouseMove(card, ssLeft, 25, 5);
  EXPECT_EQ(card->Left(), 60);
  card->OnMouseUp(card, TMouseButton::mbLeft, 0, 5, 5);
  EXPECT_FALSE(Form().Picked);
  EXPECT_EQ(card->Left(), 40);
}

TEST_F(ShowerTest, EveryTickHidesEveryCard) {
  Form().ButtonStart->Click();
  for (int k = 0; k <= 51; ++k) ASSERT_TRUE(Card(k)->Visible());
  Tick();
  for (int k = 0; k <= 51; ++k) EXPECT_FALSE(Card(k)->Visible()) << "card " << k;
}

TEST_F(ShowerTest, DrawsCardThenXThenYOverTheWholeClientArea) {
  RigGenerator({0, 100, 100, 51, 400, 300});
  // Before the first tick the table is already its own colour, not white.
  ASSERT_EQ(Form().ImageTable->Canvas().Pixels(2, 300), clTeal);
  Tick();
  Tick();
  EXPECT_EQ(Bounds, (std::vector<int>{52, 872, 677, 52, 872, 677}));
  EXPECT_TRUE(Stamped({Clubs, 1}, 64, 52));
  EXPECT_TRUE(Stamped({Spades, 13}, 364, 252));
  // The picture is the control's size, the stamps on the table's colour.
  ExpectTablePictureSize(872, 636);
  TCanvas& table = Form().ImageTable->Picture()->Canvas();
  for (const auto& [x, y] : {std::pair{0, 0}, {871, 0}, {0, 635}, {871, 635}, {436, 348}})
    EXPECT_EQ(table.Pixels(x, y), clTeal) << x << "," << y;
  EXPECT_EQ(table.Pixels(63, 51), clAqua) << "the first column's mark, beside the stamp";
}

TEST_F(ShowerTest, StampsAtTheEdgesAreClipped) {
  const struct {
    int K, X, Y;
    int Left, Top;  // where the card's corner lands
  } cases[] = {{5, 0, 0, -36, -48},       {18, 871, 0, 835, -48},  {30, 0, 676, -36, 628},
               {44, 871, 676, 835, 628}, {51, 871, 300, 835, 252}, {2, 400, 650, 364, 602}};
  for (const auto& c : cases) {
    RigGenerator({c.K, c.X, c.Y});
    Tick();
    EXPECT_TRUE(Stamped(FaceOf(Form(), c.K), c.Left, c.Top)) << c.X << "," << c.Y;
  }
  ExpectTablePictureSize(872, 636);
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(ShowerTest, HighlightedCardStampsInverted) {
  Tick();
  Card(7)->Highlight();
  RigGenerator({7, 400, 300});
  Tick();
  EXPECT_TRUE(Stamped({Clubs, 8}, 364, 252, true));
}

TEST_F(ShowerTest, TheTableKeepsItsSizeWhenTheWindowGrowsAndItsColourShowsRound) {
  Tick();
  Form().SetBounds(Form().Left(), Form().Top(), 1000, 800);
  Application->ProcessMessages();
  // The table is zoomed, not widened: the shower throws its cards over the design size.
  ASSERT_EQ(Form().ImageTable->Width(), 872);
  ASSERT_EQ(Form().ImageTable->Height(), 636);
  RigGenerator({3, 500, 300, 4, 950, 300});
  Tick();
  Tick();
  EXPECT_EQ(Bounds, (std::vector<int>{52, 872, 677, 52, 872, 677}));
  ExpectTablePictureSize(872, 636);
  EXPECT_TRUE(Stamped({Clubs, 4}, 464, 252));
  EXPECT_TRUE(Boxes.empty());
  // Round the zoomed table the picture's table colour, not the window colour.
  Form().TimerStart->SetEnabled(false);
  const QImage screen = Screen(Form());
  EXPECT_EQ(PixelOf(screen, 2, 300), clTeal);
  EXPECT_EQ(PixelOf(screen, 997, 300), clTeal);
  Form().ButtonStart->Click();
  EXPECT_EQ(PixelOf(Screen(Form()), 2, 300), clTeal);
}

TEST_F(ShowerTest, FirstTickAfterAGameHidesItsCardsOverAllTenMarks) {
  Form().ButtonNew->Click();
  Form().ButtonGiveUp->Click();
  ASSERT_TRUE(Form().TimerStart->Enabled());
  RigGenerator({9, 436, 448});
  Tick();
  for (int k = 0; k <= 51; ++k) EXPECT_FALSE(Card(k)->Visible()) << "card " << k;
  Form().TimerStart->SetEnabled(false);
  const QImage screen = Screen(Form());
  EXPECT_EQ(CountColor(screen, clAqua, {0, 0, 872, 636}), 10 * 72 * 96);
  EXPECT_EQ(CountColor(screen, clTeal, {0, 0, 872, 400}), 872 * 400 - 10 * 72 * 96);
  EXPECT_TRUE(Stamped(FaceOf(Form(), 9), 400, 400));
}

}  // namespace
