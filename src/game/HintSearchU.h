// The search for a hint, off the main thread: one at a time, its answer handed back to the main
// thread, and dropped when the position it was asked about is gone. A winning line once found is
// kept: while the table stands anywhere on it, the hint is its next move, so that a player who
// follows the hints wins, where a new search from each position could lead round in circles.
#pragma once

#include "SolverU.h"
#include "Threads.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class THintSearch {
public:
  using TAnswered = std::function<void(const TSolverAnswer& Answer)>;

  THintSearch() = default;
  // Cancels the search under way and waits for its thread, which stops within a moment.
  ~THintSearch();
  THintSearch(const THintSearch&) = delete;
  THintSearch& operator=(const THintSearch&) = delete;

  // A search has started and its answer has not come back yet.
  bool Busy() const { return FBusy; }
  // Looks for a win from the position: Answered runs on the main thread with the answer, unless
  // the search is cancelled first. On the winning line kept, the answer is the rest of that line;
  // otherwise the solver searches on a thread of its own. Not while Busy.
  void Start(const TSolverPosition& Position, std::chrono::milliseconds Budget, TAnswered Answered);
  // Keeps a winning line found elsewhere from Position, as if a search had answered it.
  void Keep(const TSolverPosition& Position, const std::vector<TSolverMove>& Line);
  // The answer of the search under way, if any, will not come; its thread stops soon after.
  void Cancel();

private:
  void Join();
  void Deliver(const std::shared_ptr<std::atomic<bool>>& Cancelled, const TAnswered& Answered,
               const TSolverPosition& Position, const TSolverAnswer& Answer);
  // Where the position stands on the winning line kept: the index of its next move, or none.
  bool FindOnLine(const TSolverPosition& Position, std::size_t& Next) const;

  bool FBusy = false;
  std::shared_ptr<std::atomic<bool>> FCancel;  // each search has its own
  std::thread FWorker;
  TSolverPosition FLineStart;  // where the kept line starts
  std::vector<TSolverMove> FLine;
  TThreadQueue FQueue;  // the answers on their way to the main thread, dropped with the search
};
