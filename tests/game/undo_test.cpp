// Taking moves back and making them again from the keyboard: Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y.
#include "PlayFixture.h"

#include <functional>

using namespace GameBuilder;
using namespace PlayFixtureParts;

namespace {

// Column 1 needs only the Ace of hearts of column 2 to end in a full suit; column 3 holds a run.
const TLayout AlmostASuit = {Cat({{{Clubs, 5}}, SuitRun(Hearts, 13, 2)}), TFaces{{Hearts, 1}}, SuitRun(Spades, 9, 8)};

class UndoTest : public PlayFixture {
protected:
  // A run dropped onto another column; the pick ends with the release.
  void DropColumnOnesRunOnTheNine() { Drag(OnSlot(1, 2), OnSlot(6, 2)); }
  // A pick left over (as a release stopped by an error leaves it) moved by a press on the empty
  // column's mark, then ended by a release on the moved run.
  void MoveColumnOnesRunByTheMark() {
    Form().SelectRun(CardNoAt(Form(), 1, 2));
    Click(OnSlot(4, 1) + QPoint(30, 50));
    Click(OnSlot(4, 1));
  }
  void DropTheAce() { Drag(OnSlot(2, 1), OnSlot(1, 14)); }
};

TEST_F(UndoTest, UndoBringsBackTheTableAndRedoTheMove) {
  const struct {
    const char* Name;
    TLayout Layout;
    int SuitsLeft;
    std::function<void()> Move;
    std::function<void()> Afterwards;  // play that changes no column before the undo
    int ExpectedColumn;                         // a column the move changes, and its length after it
    int ExpectedCount;
  } cases[] = {
      {"a drop", Mixed, 4, [this] { DropColumnOnesRunOnTheNine(); }, nullptr, 6, 3},
      // The click brings the card the run left in front of everything: the run must come back
      // in front of it, as it lay.
      {"a drop, then a click on the card it uncovered", Mixed, 4, [this] { DropColumnOnesRunOnTheNine(); },
       [this] { Click(OnSlot(1, 1)); }, 1, 1},
      {"a move by a press on a mark", Mixed, 4, [this] { MoveColumnOnesRunByTheMark(); }, nullptr, 4, 2},
      {"a suit cleared", AlmostASuit, 3, [this] { DropTheAce(); }, [this] { Click(OnSlot(1, 1)); }, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    LayOut(Form(), c.Layout, c.SuitsLeft);
    const TTableView before = View();
    c.Move();
    ASSERT_EQ(Form().ColumnCount[c.ExpectedColumn], c.ExpectedCount);
    ASSERT_FALSE(Form().Picked);
    const TTableView after = View();
    if (c.Afterwards) c.Afterwards();

    // Whichever button has the focus.
    Form().ButtonGiveUp->SetFocus();
    Undo();
    EXPECT_TRUE(SameView(before));
    Undo();
    EXPECT_TRUE(SameView(before)) << "a second undo with no move left";
    Form().ButtonStart->SetFocus();
    Redo();
    EXPECT_TRUE(SameView(after));
    Redo();
    EXPECT_TRUE(SameView(after)) << "a second redo with no move left";
    Undo();
    EXPECT_TRUE(SameView(before));
    RedoByY();
    EXPECT_TRUE(SameView(after));
  }
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(UndoTest, MovesGoBackInTurnAndANewMoveDropsThoseTakenBack) {
  LayOut(Form(), Mixed);
  const TTableView start = View();
  DropColumnOnesRunOnTheNine();
  const TTableView one = View();
  Drag(OnSlot(3, 1), OnSlot(4, 1));  // the King onto the empty column
  const TTableView two = View();
  Undo();
  EXPECT_TRUE(SameView(one));
  Undo();
  EXPECT_TRUE(SameView(start));
  Redo();
  Redo();
  EXPECT_TRUE(SameView(two));

  Undo();
  Drag(OnSlot(2, 2), OnSlot(4, 1));  // another move in place of the King's
  const TTableView other = View();
  RedoByY();
  Redo();
  EXPECT_TRUE(SameView(other)) << "the King's move was made again after a new move";
  Undo();
  EXPECT_TRUE(SameView(one));
  Undo();
  EXPECT_TRUE(SameView(start));
}

TEST_F(UndoTest, RedoOfAClearingMoveLetsTheSuitFallAgain) {
  LayOut(Form(), AlmostASuit, 3);
  DropTheAce();
  Undo();
  ASSERT_EQ(Form().ColumnCount[1], 13);
  int fallSteps = 0;
  const TLoopProbe probe([&] { fallSteps += Form().Falling; });
  Redo();
  EXPECT_GT(fallSteps, 13 * 30) << "the cards did not slide down the table";
  EXPECT_EQ(Form().ColumnCount[1], 1);
  EXPECT_EQ(Form().SuitsLeft, 2);
  for (int p = 2; p <= 14; ++p) EXPECT_FALSE(Card(Form().Columns[1][p])->Visible()) << "position " << p;
}

TEST_F(UndoTest, UndoAndRedoRepaintOnlyTheCardsTheyMove) {
  LayOut(Form(), Mixed);
  const TCard* run[] = {CardAt(Form(), 1, 2), CardAt(Form(), 1, 3)};
  const QRegion home = QRegion(RectOf(run[0])) + RectOf(run[1]);
  DropColumnOnesRunOnTheNine();
  const QRegion moved = QRegion(RectOf(run[0])) + RectOf(run[1]);
  QApplication::processEvents();
  TPaintRecorder recorder(Window());
  Undo();
  QApplication::processEvents();
  EXPECT_TRUE(recorder.Painted == home + moved) << "undo painted " << Describe(recorder.Painted);
  recorder.Painted = QRegion();
  Redo();
  QApplication::processEvents();
  EXPECT_TRUE(recorder.Painted == home + moved) << "redo painted " << Describe(recorder.Painted);
}

// Each refusal leaves everything as it was, with a move to take back and one to make again
// waiting: the state, the cards and their order.
TEST_F(UndoTest, RefusedWhileASuitFallsOrARunIsPickedUpAndOutsideAGame) {
  // Two moves made, the second taken back: the Ace's move clears a suit, the Queen's goes on.
  const auto twoMovesOneBack = [this](int SuitsLeft) {
    LayOut(Form(), AlmostASuit, SuitsLeft);
    DropTheAce();
    Drag(OnSlot(3, 1), OnSlot(2, 1));
    Undo();
  };
  const auto refused = [this](const char* When) {
    const TSnapshot before = Snapshot(Form());
    Undo();
    Redo();
    RedoByY();
    EXPECT_TRUE(SameState(before, Snapshot(Form()))) << When;
  };

  refused("before the first game");
  EXPECT_TRUE(Form().TimerStart->Enabled()) << "a game was on";

  twoMovesOneBack(3);
  Press(OnSlot(1, 1));
  ASSERT_TRUE(Form().Picked);
  refused("while a run is picked up");
  Release(OnSlot(1, 1));

  twoMovesOneBack(3);
  Form().ButtonGiveUp->Click();
  refused("once the game is given up");

  twoMovesOneBack(3);
  Undo();
  bool tried = false;
  const TLoopProbe probe([&] {
    if (tried || !Form().Falling || Form().ColumnCount[1] != 8) return;
    tried = true;
    refused("while a suit falls");
  });
  Redo();
  EXPECT_TRUE(tried);

  LayOut(Form(), AlmostASuit, 1);
  DropTheAce();
  ASSERT_EQ(Boxes.size(), 2u);
  EXPECT_EQ(Boxes[1].Text, WonMessage);
  refused("once the game is won");
}

}  // namespace
