#include "HintSearchU.h"

#include <algorithm>
#include <utility>

namespace {
bool SameCard(const TSolverCard& A, const TSolverCard& B) { return A.Suit == B.Suit && A.Rank == B.Rank; }

bool SamePosition(const TSolverPosition& A, const TSolverPosition& B) {
  for (std::size_t c = 0; c < A.Columns.size(); ++c)
    if (!std::equal(A.Columns[c].begin(), A.Columns[c].end(), B.Columns[c].begin(), B.Columns[c].end(), SameCard))
      return false;
  return true;
}

// The position after the move, as the table plays it: the run goes, and a column that then ends
// in King down to Ace of one suit loses those thirteen cards.
TSolverPosition AfterMove(TSolverPosition P, const TSolverMove& M) {
  std::vector<TSolverCard>& from = P.Columns[M.From - 1];
  std::vector<TSolverCard>& to = P.Columns[M.To - 1];
  to.insert(to.end(), from.begin() + (M.Position - 1), from.end());
  from.resize(M.Position - 1);
  if (to.size() < 13) return P;
  const std::size_t first = to.size() - 13;
  for (std::size_t i = first; i + 1 < to.size(); ++i)
    if (to[i + 1].Suit != to[i].Suit || to[i + 1].Rank + 1 != to[i].Rank) return P;
  to.resize(first);
  return P;
}
}  // namespace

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
    if (SamePosition(p, Position)) return true;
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
    TSolverAnswer answer = Solve(Position, Budget, *cancel);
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

void THintSearch::Cancel() {
  if (FCancel) *FCancel = true;
  FBusy = false;
}
