#include "SolverPromise.h"

namespace Solver {

int Promise(const TBoard& Board, const TWeights& Weights) {
  int links = 0, empty = 0, blockers = 0;
  for (int c = 0; c < Columns; ++c) {
    const int length = Board.Length(c);
    if (length == 0) {
      ++empty;
      continue;
    }
    // The lowest rank of each suit seen so far from the top of the column down.
    int lowest[4] = {SuitLength + 1, SuitLength + 1, SuitLength + 1, SuitLength + 1};
    for (int i = 0; i < length; ++i) {
      const TCode code = Board.Card(c, i);
      if (i > 0 && Follows(Board.Card(c, i - 1), code)) ++links;
      const int suit = SuitOf(code), rank = RankOf(code);
      if (lowest[suit] < rank) ++blockers;
      else lowest[suit] = rank;
    }
  }
  return Weights.Link * links + Weights.Empty * empty - Weights.Blocker * blockers + Weights.Cleared * Board.Removed();
}

}  // namespace Solver
