#include "HintSearchU.h"

#include <utility>

THintSearch::~THintSearch() {
  Cancel();
  Join();
}

void THintSearch::Join() {
  if (FWorker.joinable()) FWorker.join();
}

void THintSearch::Start(const TSolverPosition& Position, std::chrono::milliseconds Budget, TAnswered Answered) {
  // A cancelled search stops within a moment of being told: waiting for it costs next to nothing.
  Join();
  FBusy = true;
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  FCancel = cancel;
  FWorker = std::thread([this, Position, Budget, cancel, Answered = std::move(Answered)] {
    TSolverAnswer answer = Solve(Position, Budget, *cancel);
    FQueue.Queue([this, cancel, Answered, answer = std::move(answer)] {
      if (*cancel) return;
      FBusy = false;
      Answered(answer);
    });
  });
}

void THintSearch::Cancel() {
  if (FCancel) *FCancel = true;
  FBusy = false;
}
