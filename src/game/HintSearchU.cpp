#include "HintSearchU.h"

#include <utility>

THintSearch::~THintSearch() {
  Cancel();
  Join();
}

void THintSearch::Join() {
  if (FWorker.joinable()) FWorker.join();
}

bool THintSearch::FindOnLine(const TSolverPosition& Position, std::size_t& Next) const {
  TSolverPosition p = FLineStart;
  for (Next = 0; Next < FLine.size(); ++Next) {
    if (p == Position) return true;
    p = AfterMove(p, FLine[Next]);
  }
  return false;
}

void THintSearch::Start(const TSolverPosition& Position, std::chrono::milliseconds Budget, TAnswered Answered) {
  FBusy = true;
  auto cancel = std::make_shared<std::atomic<bool>>(false);
  FCancel = cancel;
  std::size_t next = 0;
  if (FindOnLine(Position, next)) {
    TSolverAnswer rest{TSolverVerdict::Win, {FLine.begin() + static_cast<std::ptrdiff_t>(next), FLine.end()}};
    FQueue.Queue([this, cancel, Answered = std::move(Answered), Position, rest = std::move(rest)] {
      Deliver(cancel, Answered, Position, rest);
    });
    return;
  }
  // A cancelled search stops within a moment of being told: waiting for it costs next to nothing.
  Join();
  FWorker = std::thread([this, Position, Budget, cancel, Answered = std::move(Answered)] {
    // Nothing may leave the thread, which would end the program: a search that fails (memory
    // runs out, or the solver refuses the position) has found no move.
    TSolverAnswer answer;
    try {
      answer = Solve(Position, Budget, *cancel);
    } catch (...) {
      // The answer stays "no move found".
    }
    FQueue.Queue([this, cancel, Answered, Position, answer = std::move(answer)] {
      Deliver(cancel, Answered, Position, answer);
    });
  });
}

// On the main thread.
void THintSearch::Deliver(const std::shared_ptr<std::atomic<bool>>& Cancelled, const TAnswered& Answered,
                          const TSolverPosition& Position, const TSolverAnswer& Answer) {
  if (*Cancelled) return;
  FBusy = false;
  if (Answer.Verdict == TSolverVerdict::Win) {
    FLineStart = Position;
    FLine = Answer.Moves;
  }
  Answered(Answer);
}

void THintSearch::Keep(const TSolverPosition& Position, const std::vector<TSolverMove>& Line) {
  FLineStart = Position;
  FLine = Line;
}

void THintSearch::Cancel() {
  if (FCancel) *FCancel = true;
  FBusy = false;
}
