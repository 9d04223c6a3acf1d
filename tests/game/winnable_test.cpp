// 勝てる配りだけ: with the choice checked, New game passes over the shuffles the solver does not
// prove winnable and deals the first one it does, and the hint follows the line that proved it.
#include "GameFixture.h"

#include "SolverU.h"
#include "WinnableDealU.h"

#include <QElapsedTimer>
#include <QTest>

#include <atomic>
#include <chrono>

namespace {

TDeckFaces SheetOrder() {
  TDeckFaces faces{};
  for (int k = 0; k < 52; ++k) faces[k] = {static_cast<std::uint8_t>(k / 13), static_cast<std::uint8_t>(k % 13 + 1)};
  return faces;
}

TSolverVerdict VerdictOf(const TSolverPosition& Position) {
  const std::atomic<bool> cancel{false};
  return Solve(Position, std::chrono::milliseconds(2000), cancel).Verdict;
}

class WinnableTest : public GameFixture {
protected:
  // A seed whose first shuffle of the new deck deals a game the solver proves lost, and that deal.
  std::uint32_t SeedOfALostDeal(TSolverPosition& Deal) {
    for (std::uint32_t seed = 1;; ++seed) {
      RandSeed = seed;
      TDeckFaces faces = SheetOrder();
      ShuffleFaces(faces);
      Deal = DealOf(faces);
      if (VerdictOf(Deal) == TSolverVerdict::NoWin) return seed;
    }
  }

  bool WaitForGame(int Ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    while (!Form().Playing && clock.elapsed() < Ms) QTest::qWait(5);
    return Form().Playing;
  }
};

TEST_F(WinnableTest, OffByDefaultAndTheMenuItemTurnsItOnAndOff) {
  EXPECT_FALSE(Form().MenuWinnableOnly->Checked());
  Form().MenuWinnableOnly->Click();
  EXPECT_TRUE(Form().MenuWinnableOnly->Checked());
  Form().MenuWinnableOnly->Click();
  EXPECT_FALSE(Form().MenuWinnableOnly->Checked());
}

TEST_F(WinnableTest, OffNewGameDealsTheShuffleAsItComes) {
  TSolverPosition lost;
  RandSeed = SeedOfALostDeal(lost);
  Form().ButtonNew->Click();
  EXPECT_EQ(Form().Hint.TablePosition(), lost);
}

TEST_F(WinnableTest, OnNewGamePassesOverALostDealAndDealsAWinWhoseHintComesAtOnce) {
  TSolverPosition lost;
  const std::uint32_t seed = SeedOfALostDeal(lost);
  Form().MenuWinnableOnly->Click();
  RandSeed = seed;
  Form().ButtonNew->Click();
  ASSERT_TRUE(WaitForGame());
  const TSolverPosition dealt = Form().Hint.TablePosition();
  EXPECT_NE(dealt, lost);
  EXPECT_EQ(VerdictOf(dealt), TSolverVerdict::Win);
  // The line that proved the deal is kept: its first move is the hint at the next message, with
  // no search to wait for.
  Form().ActionHint->Execute();
  Application->ProcessMessages();
  EXPECT_TRUE(Form().Hint.Shown());
}

// Start while New game looks for a deal deals the last deal again, and the deal looked for never
// comes.
TEST_F(WinnableTest, StartDuringTheSearchDealsTheLastDealAgain) {
  Form().MenuWinnableOnly->Click();
  Form().ButtonNew->Click();
  ASSERT_TRUE(WaitForGame());
  const TSolverPosition last = Form().Hint.TablePosition();
  Form().ButtonNew->Click();
  EXPECT_FALSE(Form().Playing);
  Form().ButtonStart->Click();
  EXPECT_EQ(Form().Hint.TablePosition(), last);
  QTest::qWait(500);
  EXPECT_EQ(Form().Hint.TablePosition(), last);
}

}  // namespace
