#include "SolverSearch.h"

#include "SolverMoves.h"

#include <algorithm>

namespace Solver {

namespace {

// A waiting position packed into 64 bits: promise (16 bits, as TWaiting takes it), the parent (28
// bits), the move (14). Promises beyond 16 bits only lose their order among themselves. Of one
// promise the positions come out as they went in: by parent, earlier first, then in the order of
// their parent's moves.
constexpr int ParentBits = 28;
constexpr std::uint64_t ParentMask = (std::uint64_t{1} << ParentBits) - 1;
constexpr std::uint32_t MostNodes = ParentMask;

std::uint64_t Pack(int Promise, std::uint32_t Parent, TStep S) {
  const std::uint64_t promise = static_cast<std::uint64_t>(std::clamp(Promise, -32768, 32767) + 32768);
  const std::uint64_t step = std::uint64_t{S.From} << 10 | std::uint64_t{S.To} << 6 | S.Start;
  return promise << 48 | std::uint64_t{Parent} << 20 | step;
}

std::uint32_t ParentOf(std::uint64_t Key) { return static_cast<std::uint32_t>(Key >> 20 & ParentMask); }

TStep StepOf(std::uint64_t Key) {
  return {static_cast<std::uint8_t>(Key >> 10 & 15), static_cast<std::uint8_t>(Key & 63),
          static_cast<std::uint8_t>(Key >> 6 & 15)};
}

}  // namespace

TBestFirst::TBestFirst(const TBoard& Start, const TWeights& Weights, std::size_t MaxExpanded, std::size_t MaxWaiting)
    : FBoard(Start),
      FWeights(Weights),
      FMaxExpanded(std::min<std::size_t>(MaxExpanded, MostNodes)),
      FMaxWaiting(MaxWaiting),
      FSeen(TSeen::BytesFor(FMaxExpanded)) {
  FNodes.reserve(FMaxExpanded);
  FSeen.Add(FBoard.Fingerprint());
  FNodes.push_back({0, 0, {}});
  Expand();
}

TSearchState TBestFirst::Run(int Count) {
  for (int k = 0; k < Count && FState == TSearchState::Searching; ++k)
    if (Advance()) Expand();
  return FState;
}

bool TBestFirst::Advance() {
  for (;;) {
    if (FWaiting.Empty()) {
      FState = FTrimmed ? TSearchState::Full : TSearchState::Exhausted;
      return false;
    }
    const std::uint64_t key = FWaiting.Pop();
    const std::uint32_t parent = ParentOf(key);
    TravelTo(parent);
    const TUndo undo = FBoard.Apply(StepOf(key));
    switch (FSeen.Add(FBoard.Fingerprint())) {
      case TSeen::TResult::Known: FBoard.Undo(undo); continue;
      case TSeen::TResult::Full: FBoard.Undo(undo); FState = TSearchState::Full; return false;
      case TSeen::TResult::Added: break;
    }
    if (FNodes.size() == FMaxExpanded) {
      // Left out, so nothing can be proven any more.
      FBoard.Undo(undo);
      FState = TSearchState::Full;
      return false;
    }
    FNodes.push_back({parent, FNodes[parent].Depth + 1, undo});
    FAt = static_cast<std::uint32_t>(FNodes.size() - 1);
    return true;
  }
}

// Puts the moves of the position FBoard shows (node FAt) among the waiting, all but those to positions
// already expanded.
void TBestFirst::Expand() {
  FSteps.clear();
  AppendSteps(FBoard, FSteps);  // unsorted: the waiting are taken by promise
  const TPromiseAfter promiseAfter(FBoard, FWeights);
  TFingerprint prints[Columns];
  TFingerprint print;
  for (int c = 0; c < Columns; ++c) print += prints[c] = FBoard.ColumnPrint(c);
  const int depthCost = FWeights.Depth * static_cast<int>(FNodes[FAt].Depth + 1);
  FChildren.clear();
  for (const TStep step : FSteps) {
    if (FBoard.ClearsTable(step)) {
      FLastStep = step;
      FState = TSearchState::Won;
      return;
    }
    const auto [from, to] = FBoard.ColumnPrintsAfter(step);
    FChildren.push_back({print - prints[step.From] - prints[step.To] + from + to, promiseAfter(FBoard, step) - depthCost});
    FSeen.Prefetch(FChildren.back().Fingerprint);
  }
  for (std::size_t k = 0; k < FChildren.size(); ++k) {
    if (FSeen.Contains(FChildren[k].Fingerprint)) continue;
    if (FWaiting.Size() == FMaxWaiting) Trim();
    FWaiting.Push(Pack(FChildren[k].Promise, FAt, FSteps[k]));
  }
}

// Keeps the more promising half of the waiting positions. The positions dropped may be reached again and
// wait once more; until then they are unvisited, so the search can no longer prove "no win".
void TBestFirst::Trim() {
  FWaiting.KeepHalf();
  FTrimmed = true;
}

// Walks the board from the node it shows to Node, through their nearest common ancestor.
void TBestFirst::TravelTo(std::uint32_t Node) {
  std::uint32_t from = FAt, to = Node;
  while (FNodes[from].Depth > FNodes[to].Depth) {
    FBoard.Undo(FNodes[from].Entered);
    from = FNodes[from].Parent;
  }
  FDown.clear();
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
  for (auto k = FDown.size(); k-- > 0;) FBoard.Apply(FNodes[FDown[k]].Entered.Step);
  FAt = Node;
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
