// How close a position looks to a cleared table, for choosing which position to explore next.
#pragma once

#include "SolverBoard.h"

namespace Solver {

// Weights of what counts: cards lying on the next higher card of their suit, empty columns, cards
// lying over a lower card of their own suit (which must be dug out), cards of cleared suits.
struct TWeights {
  int Link;
  int Empty;
  int Blocker;
  int Cleared;
};

// Higher is more promising: the sum of the columns' values and the cleared cards' weight.
int Promise(const TBoard& Board, const TWeights& Weights);
int ColumnValue(const TBoard& Board, int Column, const TWeights& Weights);

}  // namespace Solver
