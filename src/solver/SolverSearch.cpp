/*
 * Searches best-first with one board that walks a tree of nodes, each holding only its parent and
 * the move from it. An expansion pops the heap, walks the board there, tries its moves, then adds
 * unseen children to tree and heap. FBoard must show node FAt whenever a walk begins.
 */
#include "SolverSearch.h"

#include "SolverMoves.h"

#include <algorithm>

namespace Solver {

TBestFirst::TBestFirst(const TBoard& Start, const TWeights& Weights, std::size_t MaxPositions)
    : FBoard(Start), FWeights(Weights), FMaxPositions(MaxPositions), FSeen(TSeen::BytesFor(MaxPositions)) {
  FSeen.Add(FBoard.Fingerprint());
  FNodes.reserve(MaxPositions);
  FOpen.reserve(MaxPositions);
  // Node 0 is the root and its own parent; walks and Line stop there, so its empty move is never
  // used.
  FNodes.push_back({0, 0, {}});
  PushOpen(Promise(FBoard, FWeights), 0);
}

TSearchState TBestFirst::Run(int Count) {
  for (int k = 0; k < Count && FState == TSearchState::Searching; ++k) {
    if (FOpen.empty()) FState = TSearchState::Exhausted;
    else Expand();
  }
  return FState;
}

void TBestFirst::Expand() {
  TravelTo(PopOpen());
  FSteps.clear();
  AppendOrderedSteps(FBoard, FSteps);
  int values[Columns];
  int total = 0;
  for (int c = 0; c < Columns; ++c) total += values[c] = ColumnValue(FBoard, c, FWeights);
  FChildren.clear();
  for (const TStep step : FSteps) {
    const TUndo undo = FBoard.Apply(step);
    if (FBoard.Cleared()) {
      // The winning child gets no node: FLastStep holds its move, and Line adds it to the path to
      // FAt.
      FBoard.Undo(undo);
      FLastStep = step;
      FState = TSearchState::Won;
      return;
    }
    // Only the two columns of the move change.
    const int promise = total - values[step.From] - values[step.To] + ColumnValue(FBoard, step.From, FWeights) +
                        ColumnValue(FBoard, step.To, FWeights) + FWeights.Cleared * FBoard.Removed() -
                        FWeights.Depth * static_cast<int>(FNodes[FAt].Depth + 1);
    FChildren.push_back({undo, FBoard.Fingerprint(), promise});
    FSeen.Prefetch(FChildren.back().Fingerprint);
    FBoard.Undo(undo);
  }
  // A second pass, so that the slots prefetched above have time to load before Add reads them.
  for (const TChild& child : FChildren) {
    if (FNodes.size() == FMaxPositions) {
      FState = TSearchState::Full;
      return;
    }
    const TSeen::TResult seen = FSeen.Add(child.Fingerprint);
    if (seen == TSeen::TResult::Full) {
      FState = TSearchState::Full;
      return;
    }
    if (seen == TSeen::TResult::Added) {
      FNodes.push_back({FAt, FNodes[FAt].Depth + 1, child.Undo});
      PushOpen(child.Promise, static_cast<std::uint32_t>(FNodes.size() - 1));
    }
  }
}

// Walks the board from the node it shows to Node, through their nearest common ancestor.
void TBestFirst::TravelTo(std::uint32_t Node) {
  std::uint32_t from = FAt, to = Node;
  FDown.clear();
  // Going from depth 5 to depth 3, two moves are undone before both sides climb in step.
  while (FNodes[from].Depth > FNodes[to].Depth) {
    FBoard.Undo(FNodes[from].Entered);
    from = FNodes[from].Parent;
  }
  while (FNodes[to].Depth > FNodes[from].Depth) {
    FDown.push_back(to);
    to = FNodes[to].Parent;
  }
  while (from != to) {
    FBoard.Undo(FNodes[from].Entered);
    from = FNodes[from].Parent;
    FDown.push_back(to);
    to = FNodes[to].Parent;
  }
  // FDown runs from Node up to just below the common ancestor, so it is replayed backwards.
  for (auto k = FDown.size(); k-- > 0;) FBoard.Apply(FNodes[FDown[k]].Entered.Step);
  FAt = Node;
}

// Among equally promising positions the one reached first goes first, so that the children of a
// position are taken in the order of their moves, best first.
bool TBestFirst::TOpen::operator<(const TOpen& Other) const {
  // The heap keeps its greatest on top: at equal promise node 3 outranks node 7.
  return Promise < Other.Promise || (Promise == Other.Promise && Node > Other.Node);
}

void TBestFirst::PushOpen(int Promise, std::uint32_t Node) {
  FOpen.push_back({Promise, Node});
  std::push_heap(FOpen.begin(), FOpen.end());
}

std::uint32_t TBestFirst::PopOpen() {
  std::pop_heap(FOpen.begin(), FOpen.end());
  const std::uint32_t node = FOpen.back().Node;
  FOpen.pop_back();
  return node;
}

std::vector<TStep> TBestFirst::Line() const {
  std::vector<TStep> line;
  if (FState != TSearchState::Won) return line;
  line.push_back(FLastStep);
  for (std::uint32_t n = FAt; n != 0; n = FNodes[n].Parent) line.push_back(FNodes[n].Entered.Step);
  std::reverse(line.begin(), line.end());
  return line;
}

}  // namespace Solver
