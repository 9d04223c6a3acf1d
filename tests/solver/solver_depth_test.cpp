// The depth-first search on its own, against the referee and the tests' exhaustive search: every
// line it finds wins, every "no win" holds, and a line cut short for want of room never passes
// for a proof. Its long lines, shortened, still win.
#include "SolverDepth.h"
#include "SolverMoves.h"
#include "SolverSearchRuns.h"
#include "SolverShorten.h"
#include "SolverTables.h"

#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Solver;
using namespace SolverSearchRuns;

// The positions of these tests: their seed, their number.
constexpr unsigned SampleSeed = 2215;
constexpr int SampleCount = 30;

TEST(DepthFirst, EveryVerdictHoldsInEitherOrder) {
  const std::optional<TWeights> orders[] = {std::nullopt, TWeights{10, 20, 15, 15}};
  int wins = 0, noWins = 0;
  const std::vector<TSolverPosition> samples = Samples(SampleSeed, SampleCount);
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const TSolverPosition& p = samples[k];
    for (const auto& order : orders) {
      TDepthFirst search(TBoard(p), order, 100'000, 100'000);
      const TSolverVerdict verdict = VerdictOf(RunToTheEnd(search));
      EXPECT_EQ(SolverTables::VerdictFault(p, verdict, MovesOf(search.Line())), "") << "position " << k;
      wins += verdict == TSolverVerdict::Win;
      noWins += verdict == TSolverVerdict::NoWin;
    }
  }
  EXPECT_GT(wins, 10);
  EXPECT_GT(noWins, 10);
}

// A search started again in another order forgets what it visited and cut before: it gives the
// verdict a fresh search in that order gives.
TEST(DepthFirst, ASearchStartedAgainGivesTheVerdictOfAFreshOne) {
  const std::optional<TWeights> first = std::nullopt, second = TWeights{10, 20, 15, 15};
  int differ = 0;
  const std::vector<TSolverPosition> samples = Samples(SampleSeed, SampleCount);
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const TSolverPosition& p = samples[k];
    // With a line long enough and with one cut short, so that the first run leaves its marks,
    // its line and its cuts behind.
    for (const std::size_t steps : {std::size_t{100'000}, std::size_t{MostSteps + 30}}) {
      TDepthFirst fresh(TBoard(p), second, 100'000, steps);
      const TSearchState expected = RunToTheEnd(fresh);
      TDepthFirst search(TBoard(p), first, 100'000, steps);
      differ += RunToTheEnd(search) != expected;
      search.Restart(second);
      EXPECT_EQ(RunToTheEnd(search), expected) << "position " << k;
      EXPECT_EQ(search.Line().size(), fresh.Line().size()) << "position " << k;
    }
  }
  EXPECT_GT(differ, 0);
}

// With room for only a few positions on its line, the search leaves positions out: it may still
// find a win, but it must not call a winnable position lost.
TEST(DepthFirst, ALineCutShortProvesNothing) {
  int cut = 0;
  const std::vector<TSolverPosition> samples = Samples(SampleSeed, SampleCount);
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const TSolverPosition& p = samples[k];
    TDepthFirst whole(TBoard(p), std::nullopt, 100'000, 100'000);
    if (RunToTheEnd(whole) != TSearchState::Won || whole.Line().size() < 6) continue;
    TDepthFirst shallow(TBoard(p), std::nullopt, 100'000, MostSteps + 30);
    const TSearchState state = RunToTheEnd(shallow);
    EXPECT_NE(state, TSearchState::Exhausted) << "position " << k;
    cut += state == TSearchState::Full;
  }
  EXPECT_GT(cut, 0);
}

// Whole deals, where its lines run to hundreds of moves.
TEST(DepthFirst, ItsLinesShortenedStillWin) {
  const std::atomic<bool> cancel{false};
  std::mt19937 random(2216);
  int won = 0, halved = 0;
  for (int k = 0; k < 12; ++k) {
    const TSolverPosition p = SolverTables::RandomDeal(random);
    TDepthFirst search(TBoard(p), std::nullopt, 100'000, 100'000);
    if (RunToTheEnd(search) != TSearchState::Won) continue;
    ++won;
    const std::vector<TStep> line = search.Line();
    const std::vector<TStep> shortened = Shortened(TBoard(p), line, cancel);
    EXPECT_EQ(SolverTables::RefereeLine(p, MovesOf(shortened)), "") << "deal " << k;
    EXPECT_LE(shortened.size(), line.size()) << "deal " << k;
    halved += shortened.size() < line.size() / 2;
  }
  EXPECT_GT(won, 3);
  EXPECT_GT(halved, 0);
}

}  // namespace
