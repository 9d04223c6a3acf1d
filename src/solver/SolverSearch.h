// A search from a position, run in slices so that several searches share the time; and the
// best-first search: it expands the most promising position reached so far and visits each
// position once.
#pragma once

#include "SolverBoard.h"
#include "SolverPromise.h"
#include "SolverSeen.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Solver {

enum class TSearchState {
  Searching,
  Won,        // Line() leads from the start to a cleared table
  Exhausted,  // every position reachable from the start has been visited: there is no win
  Full,       // no room for more positions; the search can prove nothing more
};

class TSearch {
public:
  virtual ~TSearch() = default;
  // Visits up to Count more positions; once not Searching, the state stays.
  virtual TSearchState Run(int Count) = 0;
  virtual std::vector<TStep> Line() const = 0;
};

class TBestFirst : public TSearch {
public:
  // MaxPositions bounds the positions it keeps, and so its memory.
  TBestFirst(const TBoard& Start, const TWeights& Weights, std::size_t MaxPositions);

  TSearchState Run(int Count) override;
  std::vector<TStep> Line() const override;

private:
  // A reached position, as the move that led to it from its parent.
  struct TNode {
    std::uint32_t Parent;
    std::uint32_t Depth;
    TUndo Entered;
  };

  void Expand();
  void TravelTo(std::uint32_t Node);
  void PushOpen(int Promise, std::uint32_t Node);
  std::uint32_t PopOpen();

  TBoard FBoard;
  TWeights FWeights;
  std::size_t FMaxPositions;
  TSeen FSeen;
  std::vector<TNode> FNodes;
  struct TOpen {
    int Promise;
    std::uint32_t Node;
    bool operator<(const TOpen& Other) const;
  };
  std::vector<TOpen> FOpen;  // a heap of the positions still to expand, most promising first
  std::uint32_t FAt = 0;  // the node FBoard shows
  TStep FLastStep{};      // the move that cleared the table from FAt
  TSearchState FState = TSearchState::Searching;
  std::vector<TStep> FSteps;
  // The children of the position being expanded, looked up together.
  struct TChild {
    TUndo Undo;
    TFingerprint Fingerprint;
    int Promise;
  };
  std::vector<TChild> FChildren;
  std::vector<std::uint32_t> FDown;
};

}  // namespace Solver
