#include "SolverDepth.h"

#include "SolverMoves.h"

#include <algorithm>
#include <utility>

namespace Solver {

TDepthFirst::TDepthFirst(const TBoard& Start, std::optional<TWeights> Weights, std::size_t MaxPositions,
                         std::size_t MaxSteps)
    : FStart(Start), FBoard(Start), FMaxSteps(MaxSteps), FSeen(TSeen::BytesFor(MaxPositions)) {
  // Reserved once, so that the line never moves and its memory is only what it touches.
  FSteps.reserve(MaxSteps);
  FLine.reserve(MaxSteps + 1);  // each position on the line but the last holds the move it is on
  Restart(Weights);
}

void TDepthFirst::Restart(std::optional<TWeights> Weights) {
  FBoard = FStart;
  FWeights = Weights;
  FSeen.Clear();
  FLine.clear();
  FSteps.clear();
  FCut = false;
  FState = TSearchState::Searching;
  FSeen.Add(FBoard.Fingerprint());
  Push({});
}

TSearchState TDepthFirst::Run(int Count) {
  for (int k = 0; k < Count && FState == TSearchState::Searching; ++k) {
    if (FLine.empty()) FState = FCut ? TSearchState::Full : TSearchState::Exhausted;
    else Visit();
  }
  return FState;
}

// Tries the next move of the position at the end of the line, or steps back when it has none.
void TDepthFirst::Visit() {
  TFrame& frame = FLine.back();
  if (frame.Next == frame.End) {
    const TUndo entered = frame.Entered;
    FSteps.resize(FLine.size() > 1 ? FLine[FLine.size() - 2].End : 0);
    FLine.pop_back();
    if (!FLine.empty()) FBoard.Undo(entered);
    return;
  }
  const TStep step = FSteps[frame.Next++];
  const TUndo undo = FBoard.Apply(step);
  if (FBoard.Cleared()) {
    FLastStep = step;
    FState = TSearchState::Won;
    return;
  }
  // A position met again, or one whose moves find no room, is not followed; the latter stays
  // unmarked, so that it can still be followed from another line.
  const TFingerprint fingerprint = FBoard.Fingerprint();
  if (FSteps.size() + MostSteps > FMaxSteps) {
    FCut = true;
  } else {
    switch (FSeen.Add(fingerprint)) {
      case TSeen::TResult::Added: return Push(undo);
      case TSeen::TResult::Known: break;
      case TSeen::TResult::Full: FState = TSearchState::Full; return;
    }
  }
  FBoard.Undo(undo);
}

void TDepthFirst::Push(const TUndo& Entered) {
  const std::size_t begin = FSteps.size();
  AppendOrderedSteps(FBoard, FSteps);
  if (FWeights) OrderByPromise(begin);
  FLine.push_back({Entered, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(FSteps.size())});
}

// Most promising first; a move that clears a suit or the table ranks with what it leaves, and
// ties keep the moves' own order.
void TDepthFirst::OrderByPromise(std::size_t Begin) {
  const TPromiseAfter promiseAfter(FBoard, *FWeights);
  FRanked.clear();
  for (std::size_t k = Begin; k < FSteps.size(); ++k) {
    const TStep step = FSteps[k];
    const int promise = promiseAfter(FBoard, step);
    FRanked.push_back({promise, step});
  }
  std::stable_sort(FRanked.begin(), FRanked.end(),
                   [](const TRanked& L, const TRanked& R) { return L.Promise > R.Promise; });
  for (std::size_t k = 0; k < FRanked.size(); ++k) FSteps[Begin + k] = FRanked[k].Step;
}

std::vector<TStep> TDepthFirst::Line() const {
  std::vector<TStep> line;
  if (FState != TSearchState::Won) return line;
  for (std::size_t k = 1; k < FLine.size(); ++k) line.push_back(FLine[k].Entered.Step);
  line.push_back(FLastStep);
  return line;
}

TDepthFirstSeries::TDepthFirstSeries(const TBoard& Start, std::vector<std::optional<TWeights>> Orders,
                                     std::size_t MaxPositions, std::size_t MaxSteps)
    : FOrders(std::move(Orders)), FSearch(Start, FOrders[0], MaxPositions, MaxSteps) {}

TSearchState TDepthFirstSeries::Run(int Count) {
  const TSearchState state = FSearch.Run(Count);
  if (state != TSearchState::Full || FNext == FOrders.size()) return state;
  FSearch.Restart(FOrders[FNext++]);
  return TSearchState::Searching;
}

std::vector<TStep> TDepthFirstSeries::Line() const { return FSearch.Line(); }

}  // namespace Solver
