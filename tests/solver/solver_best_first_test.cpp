// The best-first search on its own, against the referee and the tests' exhaustive search: every
// line it finds wins, every "no win" holds, and a search that dropped waiting positions or ran
// out of room for expanded ones never passes for a proof.
#include "SolverSearch.h"
#include "SolverSearchRuns.h"
#include "SolverTables.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace Solver;
using namespace SolverSearchRuns;

// The positions of these tests: their seed, their number.
constexpr unsigned SampleSeed = 2801;
constexpr int SampleCount = 40;

// Weightings that order the heap differently: the depth cost and the King-based columns included.
const TWeights Weightings[] = {{10, 20, 5, 40}, {10, 20, 0, 15, 30, 1}, {10, 30, 5, 40, 60, 2}};

TEST(BestFirst, EveryVerdictHoldsUnderEachWeighting) {
  int wins = 0, noWins = 0;
  const std::vector<TSolverPosition> samples = Samples(SampleSeed, SampleCount);
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const TSolverPosition& p = samples[k];
    for (const TWeights& weights : Weightings) {
      TBestFirst search(TBoard(p), weights, 200'000, 1'000'000);
      const TSolverVerdict verdict = VerdictOf(RunToTheEnd(search));
      EXPECT_EQ(SolverTables::VerdictFault(p, verdict, MovesOf(search.Line())), "") << "position " << k;
      wins += verdict == TSolverVerdict::Win;
      noWins += verdict == TSolverVerdict::NoWin;
    }
  }
  EXPECT_GT(wins, 10);
  EXPECT_GT(noWins, 10);
}

// With a heap of a few entries the search drops positions it has reached but not expanded, and
// with room for a few expanded positions it stops early: either way it may still win, but it must
// never call a winnable position lost. Positions whose whole space is larger than the room are
// the ones that show it.
TEST(BestFirst, DroppedOrLeftOutPositionsProveNothing) {
  int trimmed = 0, stopped = 0;
  const std::vector<TSolverPosition> samples = Samples(SampleSeed, SampleCount);
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const TSolverPosition& p = samples[k];
    TBestFirst whole(TBoard(p), Weightings[0], 200'000, 1'000'000);
    if (RunToTheEnd(whole) != TSearchState::Won) continue;
    for (const TWeights& weights : Weightings) {
      TBestFirst fewWaiting(TBoard(p), weights, 5'000, 8);
      const TSearchState afterTrim = RunToTheEnd(fewWaiting);
      EXPECT_NE(afterTrim, TSearchState::Exhausted) << "position " << k;
      trimmed += afterTrim == TSearchState::Full;
      TBestFirst fewExpanded(TBoard(p), weights, 20, 1'000'000);
      const TSearchState afterStop = RunToTheEnd(fewExpanded);
      EXPECT_NE(afterStop, TSearchState::Exhausted) << "position " << k;
      stopped += afterStop == TSearchState::Full;
    }
  }
  EXPECT_GT(trimmed, 0);
  EXPECT_GT(stopped, 0);
}

}  // namespace
