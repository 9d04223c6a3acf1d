// The moves the searches try, against the referee's list of every move the rules allow: every
// rule move is tried, or leads to a position the searches cannot tell from one a tried move
// leads to (the columns in another order), or changes nothing but the columns' order.
#include "SolverBoard.h"
#include "SolverMoves.h"
#include "SolverTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Solver;

TStep StepOf(const TSolverMove& M) {
  return {static_cast<std::uint8_t>(M.From - 1), static_cast<std::uint8_t>(M.Position - 1),
          static_cast<std::uint8_t>(M.To - 1)};
}

bool SameStep(TStep L, TStep R) { return L.From == R.From && L.Start == R.Start && L.To == R.To; }

TFingerprint After(TBoard Board, TStep S) {
  Board.Apply(S);
  return Board.Fingerprint();
}

// What is wrong with the moves listed for P, or an empty string.
std::string MovesFault(const TSolverPosition& P) {
  const TBoard board(P);
  std::vector<TStep> listed;
  AppendOrderedSteps(board, listed);
  const std::vector<TSolverMove> rules = SolverTables::AllMoves(P);
  int kept = 0;
  for (const TSolverMove& move : rules) {
    const TStep step = StepOf(move);
    if (std::any_of(listed.begin(), listed.end(), [&](TStep S) { return SameStep(S, step); })) {
      ++kept;
      continue;
    }
    const TFingerprint after = After(board, step);
    const bool same = after == board.Fingerprint() ||
                      std::any_of(listed.begin(), listed.end(), [&](TStep S) { return After(board, S) == after; });
    if (!same)
      return "the move " + std::to_string(move.From) + "," + std::to_string(move.Position) + "," +
             std::to_string(move.To) + " is left out and reaches a position no listed move reaches";
  }
  if (kept != static_cast<int>(listed.size())) return "a listed move is not a move of the rules";
  return "";
}

// Deals, positions along random play from them with empty columns and suits cleared, and suits
// in pieces, whose many runs give long runs, part-runs and several empty columns.
TEST(SolverMoves, EveryRuleMoveIsTriedOrReachesAPositionATriedMoveReaches) {
  std::mt19937 random(28);
  int positions = 0, withEmptyColumns = 0, withPartRuns = 0;
  for (int start = 0; start < 300; ++start) {
    TSolverPosition p = start % 2 ? SolverTables::RandomDeal(random) : SolverTables::SuitsInPieces(random);
    for (int step = 0; step < 40; ++step) {
      ASSERT_EQ(MovesFault(p), "") << "start " << start << ", step " << step;
      ++positions;
      withEmptyColumns += std::count_if(p.Columns.begin(), p.Columns.end(), [](const auto& C) { return C.empty(); }) > 1;
      const std::vector<TSolverMove> moves = SolverTables::AllMoves(p);
      withPartRuns += std::any_of(moves.begin(), moves.end(), [&](const TSolverMove& M) {
        return M.Position < static_cast<int>(p.Columns[M.From - 1].size()) && M.Position > 1 &&
               TBoard(p).RunStart(M.From - 1) < M.Position - 1;
      });
      if (moves.empty()) break;
      p = AfterMove(p, moves[random() % moves.size()]);
    }
  }
  EXPECT_GT(withEmptyColumns, 100) << "of " << positions;
  EXPECT_GT(withPartRuns, 100) << "of " << positions;
}

}  // namespace
