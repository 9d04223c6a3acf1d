// Where a held run may go, as the player sees it: while a run is held, by the mouse or by the
// keys, a frame round the last card or the empty mark of exactly the columns that would take it,
// a broader one of its own colour round the column a release now would choose, and none once the
// run is dropped or put back; a run held over the card it would land on lets that card show.
#include "PlayFixture.h"

#include "DropMarksU.h"

#include <set>
#include <string>

using namespace GameBuilder;
using namespace PlayFixtureParts;

namespace {

class DropMarksTest : public PlayFixture {
protected:
  void SetUp() override {
    PlayFixture::SetUp();
    LayOut(Form(), Mixed);
  }

  // What the band round column C's last card (or its mark) shows, Out pixels below the card's
  // bottom edge, halfway across, where no other column's frame reaches: "takes", "chosen", or
  // "none".
  std::string MarkOn(const QImage& Shown, int C, int Out = 1) {
    const int count = Form().ColumnCount[C];
    const int top = count == 0 ? SlotTop(1) : Form().Layout.CardTop(C, count);
    const TColor pixel = PixelOf(Shown, SlotLeft(C) + 36, top + 96 + Out);
    if (pixel == TDropMarks::TakesColour) return "takes";
    if (pixel == TDropMarks::ChosenColour) return "chosen";
    return "none";
  }
  // The marks of every column as a line: "4:takes 6:chosen ...", unmarked columns left out.
  std::string Marks() {
    const QImage shown = Screen(Form());
    std::string line;
    for (int c = 1; c <= 10; ++c) {
      const std::string mark = MarkOn(shown, c);
      if (mark != "none") line += (line.empty() ? "" : " ") + std::to_string(c) + ":" + mark;
    }
    return line.empty() ? "none" : line;
  }
  // The share of the card's pixels within Area (in the card's own coordinates) that the screen
  // shows as the card's own picture has them.
  double OwnShare(const TCard* Card, const TRect& Area) {
    const QImage shown = Screen(Form());
    TCanvas& picture = Card->Picture()->Canvas();
    int own = 0, all = 0;
    for (int y = Area.Top; y < Area.Bottom; ++y)
      for (int x = Area.Left; x < Area.Right; ++x, ++all)
        own += PixelOf(shown, Card->Left() + x, Card->Top() + y) == picture.Pixels(x, y);
    return double(own) / all;
  }
};

// Mixed: column 1 ends in the clubs 8 and 7 under a heart 9, column 2 in a diamond 3, column 3 a
// King, column 5 a heart 5, column 6 a diamond 9, column 7 the spades 6 to 4; 4 and 8 to 10 are
// empty.
TEST_F(DropMarksTest, ExactlyTheColumnsThatTakeTheHeldRunAreMarked) {
  const struct {
    int Column, Position;
    const char* Marked;
  } picks[] = {
      {1, 2, "4:takes 6:takes 8:takes 9:takes 10:takes"},   // an 8: a 9, or an empty column
      {7, 3, "4:takes 5:takes 8:takes 9:takes 10:takes"},   // a 4 onto the heart 5
      {7, 1, "1:takes 4:takes 8:takes 9:takes 10:takes"},   // a 6 onto the club 7
      {3, 1, "4:takes 8:takes 9:takes 10:takes"},           // a King: empty columns alone
  };
  for (const auto& pick : picks) {
    EXPECT_EQ(Marks(), "none") << "before the pick of " << pick.Column << "," << pick.Position;
    // By the mouse: held where it lies, its own column is the one a release would choose.
    Press(OnSlot(pick.Column, pick.Position));
    EXPECT_EQ(Marks(), pick.Marked) << "held by the mouse at " << pick.Column << "," << pick.Position;
    Release(OnSlot(pick.Column, pick.Position));
    EXPECT_EQ(Marks(), "none") << "put back from " << pick.Column << "," << pick.Position;
    // By the keys: on its own column, the cursor chooses no column that takes it.
    TabToTable();
    Key(Qt::Key(Qt::Key_0 + pick.Column));
    Key(Qt::Key_Home);
    for (int p = 1; p < pick.Position; ++p) Key(Qt::Key_Down);
    Key(Qt::Key_Return);
    ASSERT_TRUE(Form().Picked);
    EXPECT_EQ(Marks(), pick.Marked) << "picked by keys at " << pick.Column << "," << pick.Position;
    Key(Qt::Key_Escape);
    EXPECT_EQ(Marks(), "none") << "put back by keys from " << pick.Column << "," << pick.Position;
  }
}

// The choice follows the run's first card under the mouse, and the keyboard's cursor; it is
// marked only where the run may go. A drop, a refused release and a refused key drop each leave
// the table as they say.
TEST_F(DropMarksTest, TheColumnAReleaseWouldChooseIsMarkedMoreStrongly) {
  const QPoint grab = OnSlot(1, 2);
  Press(grab);
  // Over column 6's 9, then over column 5's 5, which refuses the 8.
  MoveTo(grab + QPoint(SlotLeft(6) - SlotLeft(1) + 20, 150));
  EXPECT_EQ(Marks(), "4:takes 6:chosen 8:takes 9:takes 10:takes");
  MoveTo(grab + QPoint(SlotLeft(5) - SlotLeft(1) - 20, 150));
  EXPECT_EQ(Marks(), "4:takes 6:takes 8:takes 9:takes 10:takes");
  // Below the mark, where the run hides none of its frame.
  MoveTo(grab + QPoint(SlotLeft(9) - SlotLeft(1), 150));
  EXPECT_EQ(Marks(), "4:takes 6:takes 8:takes 9:chosen 10:takes");
  Release(grab + QPoint(SlotLeft(9) - SlotLeft(1), 150));
  EXPECT_EQ(Form().ColumnCount[9], 2);
  EXPECT_EQ(Marks(), "none") << "after the drop";

  // The keys: the cursor's chosen column is framed outside the cursor's own frame.
  TabToTable();
  Key(Qt::Key_9);
  Key(Qt::Key_Home);
  Key(Qt::Key_Return);
  ASSERT_TRUE(Form().Picked);
  Key(Qt::Key_6);
  EXPECT_EQ(MarkOn(Screen(Form()), 6, FocusFrameWidth + 1), "chosen") << "past the cursor's frame";
  EXPECT_EQ(Marks(), "1:takes 4:takes 8:takes 10:takes") << "the others, beside their cards";
  Key(Qt::Key_5);
  Key(Qt::Key_Return);
  EXPECT_TRUE(Form().Picked) << "the 5 refuses the 8";
  EXPECT_EQ(Marks(), "1:takes 4:takes 6:takes 8:takes 10:takes");
  Key(Qt::Key_4);
  Key(Qt::Key_Return);
  EXPECT_FALSE(Form().Picked);
  EXPECT_EQ(Marks(), "none") << "after the drop by keys";
}

// Held over the 9 it would land on, the run lets it show; held over a column that refuses it, or
// dropped, the run is drawn solid.
TEST_F(DropMarksTest, ARunHeldOverTheCardItWouldLandOnLetsThatCardShow) {
  TCard* eight = CardAt(Form(), 1, 2);
  const QPoint grab = OnSlot(1, 2);
  // Inside the band the 8 shows above the 7, clear of the frames round the card beneath it.
  const TRect inside{6, 6, 66, 28};
  Press(grab);
  MoveTo(grab + QPoint(SlotLeft(6) - SlotLeft(1), SlotTop(1) + 10 - SlotTop(2)));
  EXPECT_LT(OwnShare(eight, inside), 0.5) << "over the 9";
  MoveTo(grab + QPoint(SlotLeft(5) - SlotLeft(1), SlotTop(1) + 10 - SlotTop(2)));
  EXPECT_EQ(OwnShare(eight, inside), 1) << "over the 5, which refuses it";
  MoveTo(grab + QPoint(SlotLeft(6) - SlotLeft(1), SlotTop(1) + 10 - SlotTop(2)));
  Release(grab + QPoint(SlotLeft(6) - SlotLeft(1), SlotTop(1) + 10 - SlotTop(2)));
  ASSERT_EQ(Form().CardPlace[eight->Tag()].Column, 6);
  EXPECT_EQ(OwnShare(eight, inside), 1) << "dropped";
}

}  // namespace
