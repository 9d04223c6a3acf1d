// Shortens a winning line: a depth-first search can win by a line tens of thousands of moves long,
// wandering through positions that one move from earlier on the line already reaches.
#pragma once

#include "SolverBoard.h"

#include <atomic>
#include <vector>

namespace Solver {

// A line that wins from Start, no longer than Line, which must win from Start: from each position
// it takes the move that reaches the furthest position of Line (or clears the table). Line as it
// is once Cancel is true.
std::vector<TStep> Shortened(const TBoard& Start, const std::vector<TStep>& Line, const std::atomic<bool>& Cancel);

}  // namespace Solver
