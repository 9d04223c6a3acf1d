// The moves the searches try from a board, as they come or most promising first.
#pragma once

#include "SolverBoard.h"

#include <vector>

namespace Solver {

// The most moves a board can have: each card on the table starts at most one run, and a run has
// at most one destination in each other column.
constexpr int MostSteps = Cards * (Columns - 1);

// Appends every move of the board to Out, except those that only rearrange the columns: of
// several empty columns only the first is a destination, and a whole column is never moved onto
// an empty one (unless it is a full suit, which then leaves the table). In the order of the
// columns, for a search that orders them itself.
void AppendSteps(const TBoard& Board, std::vector<TStep>& Out);
// The same moves, best first.
void AppendOrderedSteps(const TBoard& Board, std::vector<TStep>& Out);

}  // namespace Solver
