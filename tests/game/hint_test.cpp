// The hint, H: the solver thinks on a thread of its own; its run shows inverted and its target
// framed until the next input or for five seconds, or a box says there is none.
#include "PlayFixture.h"

#include <QElapsedTimer>

#include <cstdio>
#include <functional>
#include <optional>
#include <set>
#include <utility>

using namespace GameBuilder;
using namespace PlayFixtureParts;

namespace {

const std::string NoWinText = std::string("\r\r\r") + "　　　もう勝てません　　　" + "\r\r\r";
const std::string NoMoveFoundText = std::string("\r\r\r") + "　　　手が見つかりません　　　" + "\r\r\r";

// The last suit: one move wins, the Ace onto the 2.
const TLayout OneMoveFromTheWin = {SuitRun(Hearts, 13, 2), TFaces{{Hearts, 1}}};

// Every column holds one card and none is one rank below another: there is no move at all.
const TLayout NoMoveAtAll = {TFaces{{Spades, 13}}, TFaces{{Hearts, 13}}, TFaces{{Diamonds, 13}},
                             TFaces{{Clubs, 13}},  TFaces{{Spades, 11}}, TFaces{{Hearts, 11}},
                             TFaces{{Diamonds, 11}}, TFaces{{Clubs, 11}}, TFaces{{Spades, 9}},
                             TFaces{{Hearts, 9}}};

class HintTest : public PlayFixture {
protected:
  void Hint() { Key(Qt::Key_H); }

  // Lets the message loop run until a hint shows or a box opens, for at most Ms; whether a hint
  // ever showed meanwhile.
  bool WaitForAnswer(int Ms = 5000) {
    const size_t boxes = Boxes.size();
    QElapsedTimer clock;
    clock.start();
    while (!Form().Hint.Shown() && Boxes.size() == boxes && clock.elapsed() < Ms) QTest::qWait(5);
    return Form().Hint.Shown();
  }

  // Lets the message loop run for Ms, noting whether a hint showed at any moment.
  bool HintShowsWithin(int Ms) {
    bool shown = false;
    const TLoopProbe probe([&] { shown = shown || Form().Hint.Shown(); });
    QTest::qWait(Ms);
    return shown;
  }

  // Expects every card on the table to show its face, inverted exactly when listed, none of
  // them highlighted as a picked run is.
  void ExpectInverted(const std::set<std::pair<int, int>>& Places) {
    for (int c = 1; c <= 10; ++c)
      for (int p = 1; p <= Form().ColumnCount[c]; ++p) {
        const TCard* card = CardAt(Form(), c, p);
        EXPECT_TRUE(ShowsFace(card, FaceOf(Form(), card->Tag()), Places.count({c, p}) > 0))
            << "column " << c << " position " << p;
        EXPECT_FALSE(card->Highlighted) << "column " << c << " position " << p;
      }
  }
};

TEST_F(HintTest, TheRunShowsInvertedAndItsTargetFramedForFiveSecondsThenTheTableIsAsBefore) {
  const struct {
    const char* Name;
    TSolverMove Move;
    std::set<std::pair<int, int>> Inverted;
  } cases[] = {
      {"a run of two onto a card", {1, 2, 6}, {{1, 2}, {1, 3}}},
      {"a King onto an empty column", {3, 1, 4}, {{3, 1}}},
      {"the last card of a run onto a card", {7, 3, 5}, {{7, 3}}},
  };
  bool timed = false;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    LayOut(Form(), Mixed);
    const TTableView before = View();
    const TSnapshot state = Snapshot(Form());
    Form().Hint.Show(c.Move);
    const QImage shown = View().Pixels;
    ExpectInverted(c.Inverted);
    // The frame just outside the target's last card or its mark, which stays plain inside.
    const int to = c.Move.To, top = SlotTop(std::max<int>(Form().ColumnCount[to], 1));
    EXPECT_EQ(QColor(shown.pixel(SlotLeft(to) - 2, top + 48)), QColor(255, 0, 255));
    EXPECT_EQ(QColor(shown.pixel(SlotLeft(to) + 36, top - 2)), QColor(255, 0, 255));
    EXPECT_EQ(QColor(shown.pixel(OnSlot(4, 1) + QPoint(30, 50))), QColor(0, 255, 255)) << "the empty mark";
    EXPECT_TRUE(SameState(state, Snapshot(Form())));
    EXPECT_TRUE(Form().History.Empty());

    // Left alone it goes by itself, timed once; else a key puts it away.
    if (timed) {
      Key(Qt::Key_X);
      EXPECT_FALSE(Form().Hint.Shown());
    } else {
      QElapsedTimer clock;
      clock.start();
      while (Form().Hint.Shown() && clock.elapsed() < 8000) QTest::qWait(10);
      EXPECT_FALSE(Form().Hint.Shown());
      EXPECT_GE(clock.elapsed(), 4900);
      EXPECT_LE(clock.elapsed(), 6500);
      timed = true;
    }
    EXPECT_TRUE(SameView(before));
  }
}

TEST_F(HintTest, HFindsTheWinningMoveAndChangesNothing) {
  LayOut(Form(), OneMoveFromTheWin, 1);
  const TSnapshot state = Snapshot(Form());
  Form().ButtonNew->SetFocus();
  Hint();
  ASSERT_TRUE(WaitForAnswer());
  EXPECT_EQ(Form().Hint.Move().From, 2);
  EXPECT_EQ(Form().Hint.Move().Position, 1);
  EXPECT_EQ(Form().Hint.Move().To, 1);
  ExpectInverted({{2, 1}});
  EXPECT_TRUE(SameState(state, Snapshot(Form())));
  // Another H while it shows starts nothing and keeps it as it is.
  Hint();
  EXPECT_FALSE(Form().Hint.Busy());
  ExpectInverted({{2, 1}});
  EXPECT_TRUE(Form().ShapeHint->Visible());
  EXPECT_TRUE(Boxes.empty());
}

TEST_F(HintTest, APressOnACardDuringTheShowingEndsItThenActsAsUsual) {
  const struct {
    const char* Name;
    QPoint At;
    std::set<std::pair<int, int>> Picked;
  } cases[] = {
      {"another run", OnSlot(7, 1), {{7, 1}, {7, 2}, {7, 3}}},
      {"the hinted run", OnSlot(1, 2), {{1, 2}, {1, 3}}},
      {"a card that starts no run", OnSlot(1, 1), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    LayOut(Form(), Mixed);
    Form().Hint.Show({1, 2, 6});
    Press(c.At);
    EXPECT_FALSE(Form().Hint.Shown());
    EXPECT_FALSE(Form().TimerHint->Enabled());
    for (int col = 1; col <= 10; ++col)
      for (int p = 1; p <= Form().ColumnCount[col]; ++p) {
        const TCard* card = CardAt(Form(), col, p);
        const bool picked = c.Picked.count({col, p}) > 0;
        EXPECT_EQ(card->Highlighted, picked) << "column " << col << " position " << p;
        EXPECT_TRUE(ShowsFace(card, FaceOf(Form(), card->Tag()), picked)) << "column " << col << " position " << p;
      }
    Release(c.At);
  }
}

// A button pressed while a hint shows ends the showing before it deals or shuffles, so that no
// card keeps the hint's inversion on a face it was given meanwhile.
TEST_F(HintTest, AButtonDuringTheShowingLeavesEveryFacePlain) {
  const struct {
    const char* Name;
    std::function<void()> Press;
  } cases[] = {
      {"Start", [this] { Form().ButtonStart->Click(); }},
      {"New game", [this] { Form().ButtonNew->Click(); }},
      {"Give up", [this] { Form().ButtonGiveUp->Click(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    LayOut(Form(), Mixed);
    Form().Hint.Show({1, 2, 6});
    c.Press();
    EXPECT_FALSE(Form().Hint.Shown());
    for (int k = 0; k <= 51; ++k) {
      const TCard* card = Form().Trump->Cards[k];
      EXPECT_TRUE(ShowsFace(card, FaceOf(Form(), k))) << "card " << k;
    }
  }
}

TEST_F(HintTest, BoxesSayWhenNoWinIsLeftAndWhenNoMoveWasFound) {
  LayOut(Form(), NoMoveAtAll);
  const TSnapshot state = Snapshot(Form());
  Hint();
  EXPECT_FALSE(WaitForAnswer());
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtInformation);
  EXPECT_EQ(Boxes[0].Title, Application->Title());
  EXPECT_EQ(Boxes[0].Text, NoWinText);
  EXPECT_TRUE(SameState(state, Snapshot(Form())));

  // The solver's other answers, as they come back from its thread.
  Form().Hint.Answered({TSolverVerdict::Unknown, {}});
  Form().Hint.Answered({TSolverVerdict::Cancelled, {}});
  ASSERT_EQ(Boxes.size(), 2u);
  EXPECT_EQ(Boxes[1].Text, NoMoveFoundText);
  EXPECT_TRUE(SameState(state, Snapshot(Form())));
}

// A search that fails on the solver's thread, here on a position the solver refuses, answers
// that no move was found, and the program goes on.
TEST_F(HintTest, ASearchThatFailsFindsNoMove) {
  TSolverPosition twice;
  twice.Columns[0] = {{3, 5}};
  twice.Columns[1] = {{3, 5}};
  THintSearch search;
  std::optional<TSolverAnswer> answer;
  search.Start(twice, std::chrono::seconds(2), [&](const TSolverAnswer& A) { answer = A; });
  QElapsedTimer clock;
  clock.start();
  while (!answer && clock.elapsed() < 5000) QTest::qWait(5);
  ASSERT_TRUE(answer.has_value());
  EXPECT_EQ(answer->Verdict, TSolverVerdict::Unknown);
  EXPECT_FALSE(search.Busy());
}

TEST_F(HintTest, AnythingThatChangesTheTableMeanwhileCancelsTheAnswer) {
  const struct {
    const char* Name;
    std::function<void()> Act;
  } cases[] = {
      {"a drop", [this] { Drag(OnSlot(7, 3), OnSlot(5, 2)); }},
      {"undo", [this] { Undo(); }},
      {"redo", [this] { Redo(); }},
      {"Start", [this] { Form().ButtonStart->Click(); }},
      {"New game", [this] { Form().ButtonNew->Click(); }},
      {"Give up", [this] { Form().ButtonGiveUp->Click(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    LayOut(Form(), Mixed);
    // A move made and taken back, so that there is one to take back and one to make again.
    Drag(OnSlot(1, 2), OnSlot(6, 2));
    Drag(OnSlot(3, 1), OnSlot(4, 1));
    Undo();
    Boxes.clear();
    Hint();
    ASSERT_TRUE(Form().Hint.Busy());
    c.Act();
    EXPECT_FALSE(HintShowsWithin(500));
    for (const TShownBox& box : Boxes) EXPECT_NE(box.Text, NoMoveFoundText);
    for (const TShownBox& box : Boxes) EXPECT_NE(box.Text, NoWinText);
  }
}

TEST_F(HintTest, AnAnswerFindingARunPickedUpIsDropped) {
  LayOut(Form(), OneMoveFromTheWin, 1);
  Hint();
  Press(OnSlot(1, 12));
  bool shown = false;
  const TLoopProbe probe([&] { shown = shown || Form().Hint.Shown(); });
  QElapsedTimer clock;
  clock.start();
  while (Form().Hint.Busy() && clock.elapsed() < 5000) QTest::qWait(5);
  EXPECT_FALSE(Form().Hint.Busy()) << "no answer came";
  EXPECT_FALSE(shown);
  EXPECT_TRUE(Boxes.empty());
  Release(OnSlot(1, 12));
  Hint();
  EXPECT_TRUE(WaitForAnswer());
}

TEST_F(HintTest, RefusedWhereUndoIs) {
  const auto refused = [this](const char* When) {
    const TSnapshot before = Snapshot(Form());
    Hint();
    EXPECT_FALSE(Form().Hint.Busy()) << When;
    EXPECT_TRUE(SameState(before, Snapshot(Form()))) << When;
  };
  refused("before the first game");

  LayOut(Form(), OneMoveFromTheWin, 2);
  Press(OnSlot(2, 1));
  refused("while a run is picked up");
  bool tried = false;
  const TLoopProbe probe([&] {
    if (tried || !Form().Falling) return;
    tried = true;
    refused("while a suit falls");
  });
  MoveTo(OnSlot(1, 13));
  Release(OnSlot(1, 13));
  EXPECT_TRUE(tried);

  Form().ButtonGiveUp->Click();
  refused("once the game has ended");
  EXPECT_FALSE(HintShowsWithin(100));
}

// Closing the window while the solver thinks on a deal ends the program at once, the thread
// stopped and nothing left to run.
TEST_F(HintTest, ClosingWhileTheSolverThinksEndsCleanly) {
  Form().ButtonNew->Click();
  Hint();
  ASSERT_TRUE(Form().Hint.Busy());
  QElapsedTimer clock;
  clock.start();
  delete FormNelvo;
  FormNelvo = nullptr;
  EXPECT_LT(clock.elapsed(), 500);
  QTest::qWait(50);
  Application->CreateForm(FormNelvo);
}

// The deal Start gives first, played to the won message by following the hints.
TEST_F(HintTest, FollowingTheHintsWinsTheFirstDeal) {
  Form().ButtonStart->Click();
  int moves = 0;
  while (Boxes.empty() && moves < 400) {
    Hint();
    ASSERT_TRUE(WaitForAnswer()) << "no hint after " << moves << " moves"
                                 << (Boxes.empty() ? "" : ": " + Boxes.back().Text);
    const TSolverMove m = Form().Hint.Move();
    ASSERT_TRUE(Form().Hint.Move().To >= 1 && m.To <= 10 && m.From != m.To);
    Drag(OnSlot(m.From, m.Position), QPoint(SlotLeft(m.To) + 10, SlotTop(m.Position) + 10));
    ++moves;
    ASSERT_EQ(Form().ColumnCount[m.From], m.Position - 1) << "move " << moves << " was not made";
  }
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_EQ(Boxes[0].Text, WonMessage);
  EXPECT_EQ(Form().SuitsLeft, 0);
  std::printf("won the first deal in %d moves by the hints\n", moves);
}

}  // namespace
