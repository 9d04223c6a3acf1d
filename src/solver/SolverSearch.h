// A search from a position, run in slices so that several searches share the time; and the
// best-first search: it expands the most promising position reached so far and visits each
// position once.
#pragma once

#include "SolverBoard.h"
#include "SolverPromise.h"
#include "SolverSeen.h"
#include "SolverWaiting.h"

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

// Only the positions it has expanded are kept whole (each as the move from its parent) and
// remembered as seen; a position reached but not yet expanded is only an 8-byte entry among the
// waiting, its parent and move. Most positions reached are never expanded, so this holds several
// times as many as keeping each one would. A position reached along several lines may wait more
// than once; it is expanded the first time it comes out and passed over after that.
class TBestFirst : public TSearch {
public:
  // MaxExpanded bounds the positions it expands, MaxWaiting the positions waiting, and so its
  // memory: 16 bytes per expanded position and its fingerprint (TSeen), 8 per waiting one.
  TBestFirst(const TBoard& Start, const TWeights& Weights, std::size_t MaxExpanded, std::size_t MaxWaiting);

  TSearchState Run(int Count) override;
  std::vector<TStep> Line() const override;

private:
  // An expanded position, as the move that led to it from its parent.
  struct TNode {
    std::uint32_t Parent;
    std::uint32_t Depth;
    TUndo Entered;
  };

  // Takes the most promising waiting position not yet expanded to FBoard; false when there is
  // none or no room for it.
  bool Advance();
  void Expand();
  void Trim();
  void TravelTo(std::uint32_t Node);

  TBoard FBoard;
  TWeights FWeights;
  std::size_t FMaxExpanded;
  std::size_t FMaxWaiting;
  TSeen FSeen;  // the expanded positions
  std::vector<TNode> FNodes;
  // The positions waiting to be expanded, most promising first: each the promise, the parent and
  // the move from it, packed in one number.
  TWaiting FWaiting;
  std::uint32_t FAt = 0;  // the node FBoard shows
  TStep FLastStep{};      // the move that cleared the table from FAt
  TSearchState FState = TSearchState::Searching;
  bool FTrimmed = false;  // waiting positions were dropped
  std::vector<TStep> FSteps;
  // The children of the position being expanded, looked up together.
  struct TChild {
    TFingerprint Fingerprint;
    int Promise;
  };
  std::vector<TChild> FChildren;
  std::vector<std::uint32_t> FDown;
};

}  // namespace Solver
