// What a move does as the searches reckon it without playing the move, against the board after
// the move is played: its promise, its two columns' shares of the fingerprint, whether it
// completes a suit and whether it clears the table; for every move of many positions, under
// weightings that give every term its own weight.
#include "SolverMoves.h"
#include "SolverPromise.h"
#include "SolverTables.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using namespace Solver;

// The last suit on the table, cut into two runs on two columns: the move that joins them clears it.
TSolverPosition LastSuitInTwo(std::mt19937& Random) {
  TSolverPosition p;
  const auto suit = static_cast<std::uint8_t>(Random() % 4);
  const int cut = 1 + static_cast<int>(Random() % 12);
  const int upper = static_cast<int>(Random() % 10), lower = (upper + 1 + static_cast<int>(Random() % 9)) % 10;
  for (int rank = 13; rank >= 1; --rank)
    p.Columns[rank > cut ? upper : lower].push_back({suit, static_cast<std::uint8_t>(rank)});
  return p;
}

TEST(Promise, AMoveReckonedUnplayedDoesWhatPlayingItDoes) {
  // Prime weights, so that no two terms can make up for each other.
  const TWeights weightings[] = {{10, 20, 5, 40, 30, 0, 3}, {2, 3, 5, 7, 11, 0, 13}, {-17, 19, -23, 29, -31, 0, -37}};
  std::mt19937 random(2802);
  int moves = 0, completes = 0, clears = 0;
  for (int k = 0; k < 300; ++k) {
    const TSolverPosition p = k % 3 == 0   ? SolverTables::RandomPlay(SolverTables::RandomDeal(random), 30, random)
                              : k % 3 == 1 ? SolverTables::RandomPlay(SolverTables::SuitsInPieces(random), 3, random)
                                           : LastSuitInTwo(random);
    TBoard board(p);
    std::vector<TStep> steps;
    AppendOrderedSteps(board, steps);
    for (const TStep step : steps) {
      std::vector<int> reckoned;
      for (const TWeights& weights : weightings) reckoned.push_back(TPromiseAfter(board, weights)(board, step));
      const auto [from, to] = board.ColumnPrintsAfter(step);
      const bool completing = board.Completes(step), clearing = board.ClearsTable(step);
      const int removed = board.Removed();
      const TUndo undo = board.Apply(step);
      for (std::size_t w = 0; w < reckoned.size(); ++w)
        EXPECT_EQ(reckoned[w], Promise(board, weightings[w])) << "position " << k << ", weighting " << w;
      EXPECT_TRUE(from == board.ColumnPrint(step.From)) << "position " << k;
      EXPECT_TRUE(to == board.ColumnPrint(step.To)) << "position " << k;
      EXPECT_EQ(completing, board.Removed() > removed) << "position " << k;
      EXPECT_EQ(clearing, board.Cleared()) << "position " << k;
      completes += completing;
      clears += clearing;
      board.Undo(undo);
      ++moves;
    }
  }
  EXPECT_GT(moves, 1000);
  EXPECT_GT(completes, 50);
  EXPECT_GT(clears, 50);
}

}  // namespace
