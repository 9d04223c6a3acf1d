// A depth-first search from a position that keeps only the fingerprints of the positions it has
// visited and the line it is on: in the memory of a best-first search it reaches several times as
// many positions, and it follows one line far where a best-first search spreads out.
#pragma once

#include "SolverBoard.h"
#include "SolverPromise.h"
#include "SolverSearch.h"
#include "SolverSeen.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace Solver {

class TDepthFirst : public TSearch {
public:
  // With Weights, the moves of a position are tried in the order of the promise of the positions
  // they lead to; without, in the order of how promising the moves themselves look. MaxPositions
  // bounds the positions it remembers, MaxSteps the moves it keeps on the line it is on.
  TDepthFirst(const TBoard& Start, std::optional<TWeights> Weights, std::size_t MaxPositions, std::size_t MaxSteps);

  TSearchState Run(int Count) override;
  std::vector<TStep> Line() const override;
  // Starts again from the start in another order, in the memory it holds.
  void Restart(std::optional<TWeights> Weights);

private:
  // A position on the line: the move that entered it, and its moves still to try, which are
  // FSteps[Next, End).
  struct TFrame {
    TUndo Entered;
    std::uint32_t Next;
    std::uint32_t End;
  };

  void Visit();
  // Pushes the position FBoard shows, with its moves in the order to try them.
  void Push(const TUndo& Entered);
  void OrderByPromise(std::size_t Begin);

  TBoard FStart;
  TBoard FBoard;
  std::optional<TWeights> FWeights;
  std::size_t FMaxSteps;
  TSeen FSeen;
  std::vector<TFrame> FLine;
  std::vector<TStep> FSteps;
  TStep FLastStep{};  // the move that cleared the table
  // A position left out for want of room on the line: its positions may not all be visited.
  bool FCut = false;
  TSearchState FState = TSearchState::Searching;
  struct TRanked {
    int Promise;
    TStep Step;
  };
  std::vector<TRanked> FRanked;
};

// Depth-first searches in several orders (at least one), one after another: the next starts, in
// the memory of the one before, when that one is out of room. Full when the last one is.
class TDepthFirstSeries : public TSearch {
public:
  TDepthFirstSeries(const TBoard& Start, std::vector<std::optional<TWeights>> Orders, std::size_t MaxPositions,
                    std::size_t MaxSteps);

  TSearchState Run(int Count) override;
  std::vector<TStep> Line() const override;

private:
  std::vector<std::optional<TWeights>> FOrders;
  std::size_t FNext = 1;  // the order the next search takes
  TDepthFirst FSearch;
};

}  // namespace Solver
