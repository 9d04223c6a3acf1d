// Several best-first searches from the position, each weighing the same signs of progress
// differently, share the time in turns: positions that one of them finds hopeful and gets lost
// among are often quick for another. Each search visits every reachable position once before it
// runs dry, so a win is reported by whichever finds one first, with its line, and "no win" as
// soon as one of them has visited every reachable position without finding one. Positions are
// recognised by a 128-bit fingerprint of the multiset of their columns (see SolverBoard.h): two
// different positions would have to share both 64-bit hashes for one to be wrongly taken as
// visited, a chance below one in 10^25 per solve even with every table full.
#include "SolverU.h"

#include "SolverBoard.h"
#include "SolverSearch.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

using namespace Solver;

namespace {

// Weights of links, empty columns, blockers and cleared cards (see SolverPromise.h), chosen
// together on sample deals so that one search is quick where another gets lost.
constexpr std::array<TWeights, 4> Portfolio = {{
    {10, 20, 5, 40},
    {10, 20, 0, 15},
    {10, 20, 15, 15},
    {10, 30, 5, 40},
}};
// Per search; about 45 bytes each, so that all of them together stay well under 100 MB.
constexpr std::size_t MaxPositions = 350'000;
// Expansions per turn: well under a millisecond, so Cancel and the clock are looked at often.
constexpr int ExpansionsPerTurn = 32;

TSolverMove PlayerMove(TStep S) { return {S.From + 1, S.Start + 1, S.To + 1}; }

TStep BoardStep(const TSolverMove& M) {
  return {static_cast<std::uint8_t>(M.From - 1), static_cast<std::uint8_t>(M.Position - 1),
          static_cast<std::uint8_t>(M.To - 1)};
}

}  // namespace

TSolverPosition AfterMove(const TSolverPosition& Position, const TSolverMove& Move) {
  TBoard board(Position);
  board.Apply(BoardStep(Move));
  return board.Position();
}

TSolverAnswer Solve(const TSolverPosition& Start, std::chrono::milliseconds Budget,
                    const std::atomic<bool>& Cancel) {
  const auto deadline = std::chrono::steady_clock::now() + Budget;
  TSolverAnswer answer;
  const TBoard board(Start);
  if (board.Cleared()) {
    answer.Verdict = TSolverVerdict::Win;
    return answer;
  }
  std::vector<std::unique_ptr<TBestFirst>> searches;
  for (const TWeights& weights : Portfolio)
    searches.push_back(std::make_unique<TBestFirst>(board, weights, MaxPositions));
  for (;;) {
    bool searching = false;
    for (const auto& search : searches) {
      if (search->State() != TBestFirst::TState::Searching) continue;
      switch (search->Run(ExpansionsPerTurn)) {
        case TBestFirst::TState::Won:
          for (const TStep step : search->Line()) answer.Moves.push_back(PlayerMove(step));
          answer.Verdict = TSolverVerdict::Win;
          return answer;
        case TBestFirst::TState::Exhausted:
          answer.Verdict = TSolverVerdict::NoWin;
          return answer;
        case TBestFirst::TState::Searching:
          searching = true;
          break;
        case TBestFirst::TState::Full:
          break;
      }
      if (Cancel.load(std::memory_order_relaxed)) {
        answer.Verdict = TSolverVerdict::Cancelled;
        return answer;
      }
      if (std::chrono::steady_clock::now() >= deadline) return answer;
    }
    // Every search is out of room: nothing more can be proven.
    if (!searching) return answer;
  }
}
