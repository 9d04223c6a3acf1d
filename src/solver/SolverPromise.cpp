#include "SolverPromise.h"

namespace Solver {

int ColumnValue(const TBoard& Board, int Column, const TWeights& Weights) {
  const int length = Board.Length(Column);
  if (length == 0) return Weights.Empty;
  int links = 0, blockers = 0, naturals = 0;
  // The lowest rank of each suit seen so far from the top of the column down.
  int lowest[4] = {SuitLength + 1, SuitLength + 1, SuitLength + 1, SuitLength + 1};
  for (int i = 0; i < length; ++i) {
    const TCode code = Board.Card(Column, i);
    if (i > 0) {
      const TCode upper = Board.Card(Column, i - 1);
      if (Follows(upper, code)) ++links;
      else if (RankOf(upper) == RankOf(code) + 1) ++naturals;
    }
    const int suit = SuitOf(code), rank = RankOf(code);
    if (lowest[suit] < rank) ++blockers;
    else lowest[suit] = rank;
  }
  const int unrooted = RankOf(Board.Card(Column, 0)) != SuitLength;
  return Weights.Link * links + Weights.Natural * naturals - Weights.Blocker * blockers - Weights.Unrooted * unrooted;
}

int Promise(const TBoard& Board, const TWeights& Weights) {
  int value = Weights.Cleared * Board.Removed();
  for (int c = 0; c < Columns; ++c) value += ColumnValue(Board, c, Weights);
  return value;
}

}  // namespace Solver
