// The deal into ten columns, the table drawing and the two buttons that start a game.
#include "ColumnSpacingU.h"
#include "GameBuilder.h"
#include "GameFixture.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QWidget>

#include <algorithm>
#include <set>

using namespace GameBuilder;

namespace {

class TableTest : public GameFixture {
protected:
  // Every card's number, face and slot, column by column.
  struct TSlot {
    // Column and position count from 1, the card number from 0.
    int C, P, K;
    TFace Face;
    // Lets whole deals be compared at once: card number, face and place all have to agree.
    friend bool operator==(const TSlot&, const TSlot&) = default;
  };
  // Walks the columns from left to right and each from the top down. ExpectFreshTable relies on
  // this order when it checks which card lies in front.
  std::vector<TSlot> Slots() {
    std::vector<TSlot> result;
    for (int c = 1; c <= 10; ++c)
      for (int p = 1; p <= Form().ColumnCount[c]; ++p)
        result.push_back({c, p, CardNoAt(Form(), c, p), FaceOf(Form(), CardNoAt(Form(), c, p))});
    return result;
  }

  // The table as a deal leaves it: all 52 cards in the columns, consistent with CardPlace, each
  // plain, visible and in its slot, and in front of one another column by column.
  void ExpectFreshTable() {
    // Two cards with the same place would fall together in the set and leave fewer than 52.
    std::set<std::pair<int, int>> places;
    for (int k = 0; k <= 51; ++k) places.insert({Form().CardPlace[k].Column, Form().CardPlace[k].Position});
    EXPECT_EQ(places.size(), 52u);
    // The columns have to hold 52 cards as well; with the comparison of CardPlace below, both
    // records of the table must agree.
    EXPECT_EQ(Slots().size(), 52u);
    const auto& controls = Form().Controls();
    // Later controls are drawn in front. The search starts at the table picture, so the first card
    // must already lie before it.
    auto previous = std::find(controls.begin(), controls.end(), Form().ImageTable);
    for (const TSlot& s : Slots()) {
      const TCard* card = Card(s.K);
      EXPECT_EQ(Form().CardPlace[s.K].Column, s.C);
      EXPECT_EQ(Form().CardPlace[s.K].Position, s.P);
      EXPECT_TRUE(card->Visible()) << "card " << s.K;
      EXPECT_FALSE(card->Highlighted) << "card " << s.K;
      EXPECT_TRUE(ShowsFace(card, s.Face)) << "card " << s.K;
      // Column 1 starts at 40 and column 10 at 760; slots are 30 apart, so the eighth card's top
      // is at 240.
      EXPECT_EQ(card->Left(), 80 * s.C - 40) << "card " << s.K;
      EXPECT_EQ(card->Top(), 30 * s.P) << "card " << s.K;
      const auto at = std::find(controls.begin(), controls.end(), card);
      EXPECT_GT(at, previous) << "card " << s.K << " is not in front of the one before it";
      // Carried on from one column to the next, so the order holds over the whole table and not
      // only within a column.
      previous = at;
    }
    EXPECT_FALSE(Form().Picked);
    EXPECT_EQ(Form().SuitsLeft, 4);
    EXPECT_FALSE(Form().TimerStart->Enabled());
  }
};

TEST_F(TableTest, StartFirstDealsTheUnshuffledDeck) {
  Form().ButtonStart->Click();
  ASSERT_NE(Form().Trump, nullptr);
  // Columns 1 to 8 get as many cards as their number, 36 in all, and columns 9 and 10 get 8 each,
  // which makes 52.
  for (int c = 1; c <= 10; ++c) EXPECT_EQ(Form().ColumnCount[c], std::min(c, 8)) << "column " << c;
  const auto cardsOf = [&](int C) {
    std::vector<int> cards;
    for (int p = 1; p <= Form().ColumnCount[C]; ++p) cards.push_back(CardNoAt(Form(), C, p));
    return cards;
  };
  EXPECT_EQ(cardsOf(1), (std::vector<int>{0}));
  // The deal goes row by row, each row starting one column further right: cards 0 to 9 fill the
  // first row, and card 10 opens the second at column 2.
  EXPECT_EQ(cardsOf(2), (std::vector<int>{1, 10}));
  // Column 10 takes the last card of each row. The rows shrink from 10 cards to 3, so the steps
  // are 9, 8, 7 and so on.
  EXPECT_EQ(cardsOf(10), (std::vector<int>{9, 18, 26, 33, 39, 44, 48, 51}));
  EXPECT_EQ(ColumnFaces(Form(), 1), (TFaces{{Clubs, 1}}));
  // Card k has suit k / 13 and rank k % 13 + 1: card 18 is suit 1, rank 6, the six of diamonds.
  EXPECT_EQ(ColumnFaces(Form(), 10), (TFaces{{Clubs, 10},
                                             {Diamonds, 6},
                                             {Hearts, 1},
                                             {Hearts, 8},
                                             {Spades, 1},
                                             {Spades, 6},
                                             {Spades, 10},
                                             {Spades, 13}}));
  ExpectFreshTable();
}

TEST_F(TableTest, StartReplaysTheLastDealAndNewShufflesAgain) {
  Form().ButtonNew->Click();
  const std::vector<TSlot> dealt = Slots();
  ExpectFreshTable();

  // Play a little and let the shower hide everything, then replay.
  Form().SelectRun(CardNoAt(Form(), 4, 4));
  ASSERT_TRUE(Form().Picked);
  // Together with the picked run, a changed suit count and a running timer are leftovers that the
  // replay has to clear; ExpectFreshTable looks at each of them.
  Form().SuitsLeft = 2;
  Form().TimerStart->SetEnabled(true);
  Tick();
  Form().ButtonStart->Click();
  EXPECT_EQ(Slots(), dealt);
  ExpectFreshTable();
  // A second replay shows that the first did not use up or alter the kept deal.
  Form().ButtonStart->Click();
  EXPECT_EQ(Slots(), dealt);

  Form().ButtonNew->Click();
  EXPECT_NE(Slots(), dealt);
  ExpectFreshTable();
}

// Start or New pressed before the shower's first tick deals with the deck the window made as it
// showed, and no other is made.
class EarlyPressTest : public TableTest, public testing::WithParamInterface<std::string> {};

TEST_P(EarlyPressTest, MakesTheOnlyDeck) {
  const size_t components = Form().Components().size();
  const TTrump* deck = Form().Trump.get();
  (GetParam() == "Start" ? Form().ButtonStart : Form().ButtonNew)->Click();
  ASSERT_NE(deck, nullptr);
  EXPECT_EQ(Form().Trump.get(), deck);
  EXPECT_EQ(Form().Components().size(), components);
  // Let the message loop run as long as the shower would need for many ticks.
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < 100) Application->ProcessMessages();
  EXPECT_EQ(Form().Components().size(), components);
  ExpectFreshTable();
  EXPECT_TRUE(Boxes.empty());
}

// The parameter also becomes the end of the test's name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(StartOrNew, EarlyPressTest,
                         testing::Values("Start", "New"), [](const auto& Info) { return Info.param; });

TEST_F(TableTest, TableIsTealWithAquaMarksAtTheFirstSlots) {
  // Puts a stamp on the picture first, so that Start has something to paint over.
  Tick();
  Form().ButtonStart->Click();
  TCanvas& table = Form().ImageTable->Canvas();
  EXPECT_EQ(Form().ImageTable->Picture()->Width(), 872);
  EXPECT_EQ(Form().ImageTable->Picture()->Height(), 636);
  // Every pixel of the picture, the shower's stamp covered.
  for (int y = 0; y < 636; ++y)
    for (int x = 0; x < 872; ++x) {
      bool inMark = false;
      // The ten marks lie exactly under the first slots, 72 by 96 pixels each.
      for (int c = 1; c <= 10; ++c) inMark = inMark || Bounds(80 * c - 40, 30, 72, 96).Contains(x, y);
      const TColor pixel = table.Pixels(x, y);
      // TColor keeps blue in the high byte and red in the low one: 0xFFFF00 is aqua and 0x808000
      // teal.
      if (pixel != (inMark ? 0xFFFF00 : 0x808000)) {
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << std::hex << pixel;
        // Stops at the first wrong pixel; a wrong background could otherwise report over half a
        // million.
        return;
      }
    }
}

TEST_F(TableTest, EachTableOutlinesItsMarksInItsOwnTonesAndTheOriginalComesBackAsItWas) {
  Form().ButtonStart->Click();
  LayOut(Form(), {});
  const auto pixels = [this] {
    std::vector<TColor> all;
    for (int y = 0; y < 636; ++y)
      for (int x = 0; x < 872; ++x) all.push_back(Form().ImageTable->Canvas().Pixels(x, y));
    return all;
  };
  const std::vector<TColor> original = pixels();
  for (const TTableColours colours : {TTableColours::Green, TTableColours::Navy, TTableColours::Grey}) {
    SCOPED_TRACE(testing::Message() << "table " << int(colours));
    Form().Layout.ShowTable(colours);
    const TTableLook look = LookOf(colours);
    const QImage screen = Screen(Form());
    const TRect mark = Bounds(80 * 3 - 40, 30, 72, 96);
    // Outside the marks, in a mark's middle, on its outer and inner frame, and its cut corner.
    EXPECT_EQ(PixelOf(screen, 300, 400), look.Table);
    EXPECT_EQ(PixelOf(screen, mark.Left + 36, mark.Top + 48), look.Table);
    EXPECT_EQ(PixelOf(screen, mark.Left + 36, mark.Top), look.Mark);
    EXPECT_EQ(PixelOf(screen, mark.Left + 36, mark.Top + 1), look.Inner);
    EXPECT_EQ(PixelOf(screen, mark.Left, mark.Top), look.Table);
    EXPECT_NE(look.Mark, look.Table);
    EXPECT_NE(look.Inner, look.Table);
  }
  Form().Layout.ShowTable(TTableColours::Teal);
  EXPECT_TRUE(pixels() == original);
}

TEST_F(TableTest, MarksShowOnlyForEmptyColumns) {
  Form().ButtonStart->Click();
  // A deal leaves no column empty, so the first cards cover all the marks.
  EXPECT_EQ(CountColor(Screen(Form()), clAqua, {0, 0, 872, 636}), 0);

  TLayout layout;
  // The layout counts from 0: entries 0 and 6 are columns 1 and 7.
  layout[0] = SuitRun(Hearts, 13, 10);
  layout[6] = SuitRun(Spades, 5, 1);
  LayOut(Form(), layout);
  const QImage screen = Screen(Form());
  for (int c = 1; c <= 10; ++c) {
    const TRect mark = Bounds(80 * c - 40, 30, 72, 96);
    const bool empty = c != 1 && c != 7;
    EXPECT_EQ(CountColor(screen, clAqua, mark), empty ? 72 * 96 : 0) << "column " << c;
  }
  // The total equals the eight open marks, so no aqua shows anywhere else.
  EXPECT_EQ(CountColor(screen, clAqua, {0, 0, 872, 636}), 8 * 72 * 96);
}

TEST(ColumnSpacingTest, ALongColumnClosesUpToFitTheTableButNeverPastTheCornerIndex) {
  const struct {
    int Count, Spacing;
  } cases[] = {{0, 30}, {1, 30}, {8, 30}, {18, 30}, {19, 28}, {20, 26}, {21, 25}, {22, 24}, {23, 24}, {52, 24}};
  for (const auto& t : cases) {
    const int spacing = ColumnSpacing(t.Count, 30, 636, 96);
    EXPECT_EQ(spacing, t.Spacing) << t.Count << " cards";
    // Whole on the table wherever the least spacing allows it.
    if (t.Count >= 1 && t.Count <= 22) {
      EXPECT_LE(30 + (t.Count - 1) * spacing + 96, 636) << t.Count << " cards";
    }
  }
}

// The smallest window the window system is allowed to make shows the table at half its size and
// all five buttons whole.
TEST_F(TableTest, TheSmallestWindowShowsTheTableAtHalfAndEveryButtonWhole) {
  QWidget* window = Form().Handle();
  EXPECT_EQ(window->minimumSize(), QSize(495, 359));
  window->resize(300, 200);
  QApplication::processEvents();
  EXPECT_EQ(window->size(), QSize(495, 359));
  EXPECT_EQ(Form().Zoom().Scale(), 0.5);
  const QRect bar = Form().PanelMain->Handle()->geometry();
  EXPECT_EQ(bar, QRect(0, 359 - 41, 495, 41));
  const TButton* buttons[] = {Form().ButtonStart, Form().ButtonNew, Form().ButtonGiveUp,
                              static_cast<TButton*>(Form().FindComponent("ButtonMenu")), Form().ButtonClose};
  for (const TButton* b : buttons) {
    const QRect r = b->Handle()->geometry();
    EXPECT_TRUE(QRect(0, 0, bar.width(), bar.height()).contains(r)) << b->Name();
    for (const TButton* other : buttons)
      if (other != b) {
        EXPECT_FALSE(r.intersects(other->Handle()->geometry())) << b->Name() << " " << other->Name();
      }
  }
}

// A column of 20 cards, the longest the rules allow, lies whole on the table; it opens out again
// as it shortens.
TEST_F(TableTest, ALongColumnLiesWholeOnTheTable) {
  TLayout layout;
  layout[0] = Cat({SuitRun(Clubs, 13, 1), SuitRun(Diamonds, 13, 7)});
  LayOut(Form(), layout);
  ASSERT_EQ(Form().ColumnCount[1], 20);
  for (int p = 1; p <= 20; ++p) EXPECT_EQ(CardAt(Form(), 1, p)->Top(), 30 + 26 * (p - 1)) << "position " << p;
  TCard* last = CardAt(Form(), 1, 20);
  ASSERT_EQ(last->Top() + last->Height(), 620);
  // Inverted, so that it differs from the table wherever it shows.
  last->Highlight();
  const QImage screen = Screen(Form());
  const TCanvas& picture = last->Picture()->Canvas();
  for (int y = last->Top(); y < 620; ++y)
    EXPECT_EQ(PixelOf(screen, 100, y), picture.Pixels(100 - 40, y - last->Top())) << "y " << y;
  last->Unhighlight();
  // A card off the end: 19 cards at 28, then 18 at the normal 30.
  Form().SelectRun(CardNoAt(Form(), 1, 20));
  Form().History.Play(2);
  Form().ClearSelection();
  for (int p = 1; p <= 19; ++p) EXPECT_EQ(CardAt(Form(), 1, p)->Top(), 30 + 28 * (p - 1)) << "position " << p;
  Form().SelectRun(CardNoAt(Form(), 1, 19));
  Form().History.Play(3);
  Form().ClearSelection();
  for (int p = 1; p <= 18; ++p) EXPECT_EQ(CardAt(Form(), 1, p)->Top(), 30 * p) << "position " << p;
  // Taken back, the column closes up again.
  Form().ActionUndoExecute(nullptr);
  Form().ActionUndoExecute(nullptr);
  for (int p = 1; p <= 20; ++p) EXPECT_EQ(CardAt(Form(), 1, p)->Top(), 30 + 26 * (p - 1)) << "position " << p;
}

}  // namespace
