// The search for a hint, off the main thread: one at a time, its answer handed back to the main
// thread, and dropped when the position it was asked about is gone.
#pragma once

#include "SolverU.h"
#include "Threads.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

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
  // Starts a search from the position on a thread of its own; Answered runs on the main thread
  // with its answer, unless the search is cancelled first. Not while Busy.
  void Start(const TSolverPosition& Position, std::chrono::milliseconds Budget, TAnswered Answered);
  // The answer of the search under way, if any, will not come; its thread stops soon after.
  void Cancel();

private:
  void Join();

  bool FBusy = false;
  std::shared_ptr<std::atomic<bool>> FCancel;  // each search has its own
  std::thread FWorker;
  TThreadQueue FQueue;  // last, so that the worker is joined before it goes
};
