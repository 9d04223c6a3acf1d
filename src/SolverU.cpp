// A depth-first search over the positions reachable from the start, each position visited once:
// a win is reported with the line that leads to it, and "no win" only when every reachable
// position has been visited. Positions are recognised by a 128-bit fingerprint of the multiset
// of their columns (see SolverBoard.h): two different positions would have to share both 64-bit
// hashes for one to be wrongly taken as visited, a chance far below one in 10^20 per solve even
// at the largest table.
#include "SolverU.h"

#include "SolverBoard.h"
#include "SolverMoves.h"
#include "SolverSeen.h"

#include <cstddef>

using namespace Solver;

namespace {

constexpr std::size_t SeenBytes = std::size_t{48} << 20;
// Moves between two looks at the clock and at Cancel; far less than a millisecond of work.
constexpr int MovesPerCheck = 256;

struct TFrame {
  std::size_t Begin;  // this position's moves in the shared list
  std::size_t Next;
  std::size_t End;
  TUndo Entered;  // the move that led here (unused at the start)
};

TSolverMove PlayerMove(TStep S) { return {S.From + 1, S.Start + 1, S.To + 1}; }

}  // namespace

TSolverAnswer Solve(const TSolverPosition& Start, std::chrono::milliseconds Budget,
                    const std::atomic<bool>& Cancel) {
  const auto deadline = std::chrono::steady_clock::now() + Budget;
  TSolverAnswer answer;
  TBoard board(Start);
  if (board.Cleared()) {
    answer.Verdict = TSolverVerdict::Win;
    return answer;
  }
  TSeen seen(SeenBytes);
  seen.Add(board.Fingerprint());
  std::vector<TStep> steps;
  std::vector<TFrame> frames;
  AppendOrderedSteps(board, steps);
  frames.push_back({0, 0, steps.size(), {}});

  int untilCheck = MovesPerCheck;
  while (!frames.empty()) {
    TFrame& frame = frames.back();
    if (frame.Next == frame.End) {
      if (frames.size() > 1) board.Undo(frame.Entered);
      steps.resize(frame.Begin);
      frames.pop_back();
      continue;
    }
    if (--untilCheck == 0) {
      untilCheck = MovesPerCheck;
      if (Cancel.load(std::memory_order_relaxed)) {
        answer.Verdict = TSolverVerdict::Cancelled;
        return answer;
      }
      if (std::chrono::steady_clock::now() >= deadline) return answer;
    }
    const TUndo undo = board.Apply(steps[frame.Next++]);
    if (board.Cleared()) {
      for (std::size_t k = 1; k < frames.size(); ++k) answer.Moves.push_back(PlayerMove(frames[k].Entered.Step));
      answer.Moves.push_back(PlayerMove(undo.Step));
      answer.Verdict = TSolverVerdict::Win;
      return answer;
    }
    const TSeen::TResult seenBefore = seen.Add(board.Fingerprint());
    if (seenBefore == TSeen::TResult::Known) {
      board.Undo(undo);
      continue;
    }
    // Out of memory for more positions: no proof is possible any more.
    if (seenBefore == TSeen::TResult::Full) return answer;
    const std::size_t begin = steps.size();
    AppendOrderedSteps(board, steps);
    frames.push_back({begin, begin, steps.size(), undo});
  }
  answer.Verdict = TSolverVerdict::NoWin;
  return answer;
}
