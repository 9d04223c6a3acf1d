// Whether the game can still be won: the verdict after every change in the status line and to a
// screen reader, the move that threw the win away told at that move and at no other, the way back
// to where the game could be won, and the demo that plays the proof and stops at any key.
#include "PlayFixture.h"
#include "SolverTables.h"

#include <QElapsedTimer>

#include <string>
#include <vector>

using namespace GameBuilder;
using namespace PlayFixtureParts;

namespace {

const std::string Winnable = "勝てる";
const std::string Lost = "勝てない";
const std::string ThrownAway = "この手で勝てなくなりました（Ctrl+Z で戻せます）";
const std::string Figures0 = "手数 0　時間 0:00　そろった組 ";

// The last suit: one move wins, the Ace onto the 2.
const TLayout OneMoveFromTheWin = {SuitRun(Hearts, 13, 2), TFaces{{Hearts, 1}}};
// Every column holds one card and none is one rank below another: there is no move at all.
const TLayout NoMoveAtAll = {TFaces{{Spades, 13}}, TFaces{{Hearts, 13}}, TFaces{{Diamonds, 13}},
                             TFaces{{Clubs, 13}},  TFaces{{Spades, 11}}, TFaces{{Hearts, 11}},
                             TFaces{{Diamonds, 11}}, TFaces{{Clubs, 11}}, TFaces{{Spades, 9}},
                             TFaces{{Hearts, 9}}};
// The last suit in four pieces: the demo's line joins them in a few moves.
const TLayout FourPieces = {SuitRun(Hearts, 13, 8), SuitRun(Hearts, 7, 4), TFaces{{Hearts, 2}}, TFaces{{Hearts, 3}},
                            TFaces{{Hearts, 1}}};
// Hearts and spades, winnable; after the 3 of spades onto the 4 (4 3 9) still winnable, but the
// Jack of spades onto the Queen of hearts (5 2 8) then loses the game.
const TLayout Narrow = {TFaces{{Spades, 7}},
                        TFaces{{Spades, 12}, {Spades, 1}},
                        TFaces{{Hearts, 1}, {Hearts, 7}},
                        TFaces{{Spades, 8}, {Spades, 9}, {Spades, 3}},
                        TFaces{{Spades, 13}, {Spades, 11}},
                        TFaces{{Hearts, 4}, {Spades, 6}},
                        TFaces{{Hearts, 6}, {Hearts, 5}, {Hearts, 2}, {Hearts, 10}, {Hearts, 11}},
                        TFaces{{Hearts, 8}, {Spades, 5}, {Hearts, 12}},
                        TFaces{{Hearts, 13}, {Spades, 4}},
                        TFaces{{Spades, 10}, {Spades, 2}, {Hearts, 3}, {Hearts, 9}}};
const TSolverMove KeepsTheWin{4, 3, 9};
const TSolverMove ThrowsTheWinAway{5, 2, 8};

std::vector<std::string>* Heard = nullptr;

void Listen(const TAccessibleItem& Item, TAccessibleNotice Notice) {
  if (Heard && Notice == TAccessibleNotice::anShown && Item.Role() == TAccessibleRole::arNotification)
    Heard->push_back(Item.Name());
}

class VerdictTest : public PlayFixture {
protected:
  void SetUp() override {
    PlayFixture::SetUp();
    AwaitWindowSpoken();
    FPreviousWatcher = SetAccessibleWatcher(Listen);
    Heard = &FHeard;
    FPreviousButtons = SetButtonsBoxHook([this](const std::string& Text, const std::vector<std::string>& Captions) {
      ButtonBoxes.push_back({Text, Captions});
      return Answer;
    });
  }
  void TearDown() override {
    SetButtonsBoxHook(FPreviousButtons);
    Heard = nullptr;
    SetAccessibleWatcher(FPreviousWatcher);
    PlayFixture::TearDown();
  }

  TVerdict& Verdict() { return Form().Hint.Verdict; }
  // The status line before the deal's code, which ends it.
  std::string Status() {
    const std::string line = Form().LabelStatus->Caption();
    return line.substr(0, line.rfind("　符号 "));
  }
  TSolverPosition Table() { return PositionOf(Form().Table); }
  // The message loop runs until the verdict is in.
  void AwaitVerdict() {
    QElapsedTimer clock;
    clock.start();
    do QTest::qWait(2);
    while (Verdict().Looking() && clock.elapsed() < 5000);
    ASSERT_FALSE(Verdict().Looking());
  }
  // The position laid out, and looked at as after a change.
  void Judge(const TLayout& Layout, int SuitsLeft) {
    LayOut(Form(), Layout, SuitsLeft);
    Verdict().Look();
    AwaitVerdict();
  }
  // A move as the mouse makes it, and its verdict.
  void Play(const TSolverMove& M) {
    Form().SelectRun(Form().Columns[M.From][M.Position]);
    ASSERT_TRUE(Form().Picked);
    Form().History.Play(M.To);
    Form().ClearSelection();
    AwaitVerdict();
  }
  // What was said since the last call.
  std::vector<std::string> Take() {
    QApplication::processEvents();
    return std::exchange(FHeard, {});
  }
  // The status line ends in the verdict's words, after the figures.
  testing::AssertionResult Shows(const std::string& Words) {
    const std::string status = Status();
    const std::string end = "　" + Words;
    if (status.size() > end.size() && status.compare(status.size() - end.size(), end.size(), end) == 0)
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the status line says '" << status << "'";
  }

  struct TButtonBox {
    std::string Text;
    std::vector<std::string> Captions;
  };
  std::vector<TButtonBox> ButtonBoxes;
  int Answer = 0;

private:
  std::vector<std::string> FHeard;
  TAccessibleWatcher FPreviousWatcher;
  TButtonsBoxHook FPreviousButtons;
};

// A win is backed by a line the rules play to a cleared table, a loss by the exhaustive search;
// what the solver cannot decide within its time shows nothing.
TEST_F(VerdictTest, TheStatusLineShowsWhatIsProvenOfTheTable) {
  const struct {
    const char* Name;
    const TLayout* Layout;  // none: the first deal
    int SuitsLeft;
    int BudgetMs;
    TSolverVerdict Verdict;
    std::string Status;
  } cases[] = {
      // First, while the deck holds every card once: a laid out table gives its cards other faces.
      {"a deal, given no time", nullptr, 4, 0, TSolverVerdict::Unknown, Figures0 + "0/4"},
      {"one move from the win", &OneMoveFromTheWin, 1, 2000, TSolverVerdict::Win, Figures0 + "3/4　" + Winnable},
      {"no move at all", &NoMoveAtAll, 4, 2000, TSolverVerdict::NoWin, Figures0 + "0/4　" + Lost},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Verdict().Budget = std::chrono::milliseconds(c.BudgetMs);
    if (c.Layout) Judge(*c.Layout, c.SuitsLeft);
    else {
      Form().ButtonStart->Click();
      AwaitVerdict();
    }
    EXPECT_EQ(Status(), c.Status);
    const TSolverAnswer* known = Verdict().Known();
    ASSERT_EQ(known ? known->Verdict : TSolverVerdict::Unknown, c.Verdict);
    if (known) {
      EXPECT_EQ(SolverTables::VerdictFault(Table(), known->Verdict, known->Moves), "");
    }
  }
  // Turned off, nothing is shown and no search runs after a move; turned on, the table is looked at.
  Judge(FourPieces, 1);
  Form().MenuVerdictClick(Form().MenuVerdict);
  EXPECT_EQ(Status(), Figures0 + "3/4");
  Play({3, 1, 4});
  EXPECT_FALSE(Verdict().Looking());
  EXPECT_EQ(Status(), "手数 1　時間 0:00　そろった組 3/4");
  Form().MenuVerdictClick(Form().MenuVerdict);
  EXPECT_TRUE(Verdict().Looking());
  AwaitVerdict();
  EXPECT_TRUE(Shows(Winnable));
}

TEST_F(VerdictTest, TheMoveThatThrowsTheWinAwayIsToldAtThatMoveAndAtNoOther) {
  // Each verdict checked from outside: a win by its line played by the referee, the loss by the
  // exhaustive search.
  const auto checked = [this] {
    const TSolverAnswer* known = Verdict().Known();
    return known ? SolverTables::VerdictFault(Table(), known->Verdict, known->Moves) : "none known";
  };
  Judge(Narrow, 2);
  EXPECT_TRUE(Shows(Winnable));
  EXPECT_EQ(checked(), "");
  Take();
  Play(KeepsTheWin);
  EXPECT_TRUE(Shows(Winnable));
  EXPECT_EQ(checked(), "");
  EXPECT_EQ(Take(), (std::vector<std::string>{"スペードの3を9列目へ移しました"})) << "the verdict stays, unsaid";
  Play(ThrowsTheWinAway);
  EXPECT_TRUE(Shows(ThrownAway));
  EXPECT_FALSE(SolverTables::WinnableByExhaustion(Table()));
  EXPECT_EQ(Take(), (std::vector<std::string>{"スペードのジャックを8列目へ移しました", ThrownAway}));
  Play(SolverTables::AllMoves(Table()).at(0));
  EXPECT_TRUE(Shows(Lost)) << "lost since the move before";
  ASSERT_EQ(Take().size(), 1u) << "only the move said";

  // Back and forth: lost, then winnable again, said as it changes; made again, the move is no
  // new move, and nothing is thrown away twice.
  Form().ActionUndoExecute(nullptr);
  AwaitVerdict();
  EXPECT_TRUE(Shows(Lost));
  Form().ActionUndoExecute(nullptr);
  AwaitVerdict();
  EXPECT_TRUE(Shows(Winnable));
  Form().ActionRedoExecute(nullptr);
  AwaitVerdict();
  EXPECT_TRUE(Shows(Lost));
  int thrown = 0, winnable = 0, lost = 0;
  for (const std::string& said : Take()) {
    thrown += said == ThrownAway;
    winnable += said == Winnable;
    lost += said == Lost;
  }
  EXPECT_EQ(thrown, 0);
  EXPECT_EQ(winnable, 1);
  EXPECT_EQ(lost, 1);
}

TEST_F(VerdictTest, TheHintsBoxGoesBackToWhereTheGameCouldStillBeWon) {
  Judge(Narrow, 2);
  Play(KeepsTheWin);
  const TSolverPosition winnable = Table();
  ASSERT_EQ(SolverTables::VerdictFault(winnable, TSolverVerdict::Win, Verdict().Known()->Moves), "");
  Play(ThrowsTheWinAway);
  Play(SolverTables::AllMoves(Table()).at(0));
  ASSERT_TRUE(Shows(Lost));
  Answer = 1;
  Form().ActionHintExecute(nullptr);
  ASSERT_EQ(ButtonBoxes.size(), 1u);
  EXPECT_EQ(ButtonBoxes[0].Text, "\r\r\r　　　もう勝てません　　　\r\r\r");
  EXPECT_EQ(ButtonBoxes[0].Captions, (std::vector<std::string>{"OK", "勝てる所まで戻す"}));
  EXPECT_EQ(Form().History.MovesMade(), 1u) << "back to before the move that threw the win away";
  EXPECT_TRUE(Form().History.CanRedo());
  AwaitVerdict();
  EXPECT_TRUE(Shows(Winnable));
  EXPECT_EQ(Table(), winnable);
}

TEST_F(VerdictTest, TheDemoPlaysTheProvenLineToTheWinOneMoveEveryFewTenthsOfASecond) {
  Judge(FourPieces, 1);
  std::vector<qint64> moved;
  QElapsedTimer clock;
  clock.start();
  std::size_t made = 0;
  const TLoopProbe probe([&] {
    if (Form().History.MovesMade() != made) moved.push_back(clock.elapsed());
    made = Form().History.MovesMade();
  });
  Key(Qt::Key_A);
  EXPECT_TRUE(Form().Hint.Demo.Playing());
  while (Boxes.empty() && clock.elapsed() < 10000) QTest::qWait(10);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, "\r\r\r　　　おめでとう　　　\r\r\r");
  EXPECT_FALSE(Form().Hint.Demo.Playing());
  ASSERT_GE(moved.size(), 3u);
  for (std::size_t i = 1; i < moved.size(); ++i) {
    EXPECT_GE(moved[i] - moved[i - 1], 350) << "move " << i;
    EXPECT_LE(moved[i] - moved[i - 1], 1000) << "move " << i;
  }
}

TEST_F(VerdictTest, AnyKeyStopsTheDemoWithItsMovesKept) {
  for (const Qt::Key key : {Qt::Key_Right, Qt::Key_A, Qt::Key_F11}) {
    SCOPED_TRACE(key);
    Form().ButtonStart->Click();
    AwaitVerdict();
    Key(Qt::Key_A);
    QElapsedTimer clock;
    clock.start();
    while (Form().History.MovesMade() < 2 && clock.elapsed() < 3000) QTest::qWait(10);
    ASSERT_GE(Form().History.MovesMade(), 2u);
    Key(key);
    EXPECT_FALSE(Form().Hint.Demo.Playing());
    const std::size_t made = Form().History.MovesMade();
    QTest::qWait(900);
    EXPECT_EQ(Form().History.MovesMade(), made);
    Form().ActionUndoExecute(nullptr);
    EXPECT_EQ(Form().History.MovesMade(), made - 1) << "its moves are the game's";
    if (Form().FullScreen()) Key(Qt::Key_F11);
  }
  // A press stops it as well, on the table where no card lies.
  Key(Qt::Key_A);
  ASSERT_TRUE(Form().Hint.Demo.Playing() || Form().Hint.Demo.Waiting());
  Press({400, 600});
  EXPECT_FALSE(Form().Hint.Demo.Playing() || Form().Hint.Demo.Waiting());
  Release({400, 600});
}

TEST_F(VerdictTest, TheDemoSaysWhyItDoesNotPlay) {
  const struct {
    const char* Name;
    const TLayout* Layout;  // none: the first deal
    int BudgetMs;
    std::string Why;
  } cases[] = {
      // First, while the deck holds every card once: a laid out table gives its cards other faces.
      {"undecided", nullptr, 0, "勝てるか分からないので自動で解けません"},
      {"lost", &NoMoveAtAll, 2000, "もう勝てないので自動で解けません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Verdict().Budget = std::chrono::milliseconds(c.BudgetMs);
    if (c.Layout) Judge(*c.Layout, 4);
    else {
      Form().ButtonStart->Click();
      AwaitVerdict();
    }
    Take();
    Key(Qt::Key_A);
    AwaitVerdict();
    QApplication::processEvents();
    EXPECT_FALSE(Form().Hint.Demo.Playing());
    EXPECT_EQ(Status(), c.Why);
    EXPECT_EQ(Take(), (std::vector<std::string>{c.Why}));
    EXPECT_TRUE(Form().History.Empty());
  }
}

}  // namespace
