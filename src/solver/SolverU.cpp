// Four best-first searches from the position, each weighing the same signs of progress
// differently: positions that one of them finds hopeful and gets lost among are often quick for
// another. They run in two pairs, one on the calling thread and one on a thread of its own, the
// two searches of a pair taking turns. Each search visits every reachable position once before
// it runs dry, so a win is reported by whichever finds one first, with its line, and "no win" as
// soon as one of them has visited every reachable position without finding one. Positions are
// recognised by a 128-bit fingerprint of the multiset of their columns (see SolverBoard.h): two
// different positions would have to share both 64-bit hashes for one to be wrongly taken as
// visited, a chance below one in 10^25 per solve even with every table full.
#include "SolverU.h"

#include "SolverBoard.h"
#include "SolverSearch.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

using namespace Solver;

namespace {

// Weights of links, empty columns, blockers and cleared cards (see SolverPromise.h), chosen
// together on sample deals so that one search is quick where another gets lost; in two pairs.
const std::vector<std::vector<TWeights>> Pairs = {
    {{10, 20, 5, 40}, {10, 20, 15, 15}},
    {{10, 20, 0, 15}, {10, 30, 5, 40}},
};
// Per search; about 45 bytes each, so that all of them together stay well under 100 MB.
constexpr std::size_t MaxPositions = 350'000;
// Expansions per turn: well under a millisecond, so Cancel and the clock are looked at often.
constexpr int ExpansionsPerTurn = 32;

TSolverMove PlayerMove(TStep S) { return {S.From + 1, S.Start + 1, S.To + 1}; }

TStep BoardStep(const TSolverMove& M) {
  return {static_cast<std::uint8_t>(M.From - 1), static_cast<std::uint8_t>(M.Position - 1),
          static_cast<std::uint8_t>(M.To - 1)};
}

// What the searches share: the first verdict, and the word to stop.
class TRace {
public:
  std::atomic<bool> Stop{false};

  // The first verdict wins the race; later ones are dropped.
  void Decide(TSolverVerdict Verdict, const std::vector<TStep>& Line) {
    TSolverAnswer answer{Verdict, {}};
    for (const TStep step : Line) answer.Moves.push_back(PlayerMove(step));
    const std::lock_guard<std::mutex> lock(FMutex);
    if (FDecided) return;
    FDecided = true;
    FAnswer = std::move(answer);
    Stop = true;
  }
  TSolverAnswer Answer() {
    const std::lock_guard<std::mutex> lock(FMutex);
    return FAnswer;
  }

private:
  std::mutex FMutex;
  bool FDecided = false;
  TSolverAnswer FAnswer;
};

// The searches of one pair take turns until one of them decides, a search of the other pair has
// decided, or both are out of room.
void SearchPair(const TBoard& Board, const std::vector<TWeights>& Pair,
                std::chrono::steady_clock::time_point Deadline, const std::atomic<bool>& Cancel, TRace& Race) {
  try {
    std::vector<std::unique_ptr<TBestFirst>> searches;
    for (const TWeights& weights : Pair) searches.push_back(std::make_unique<TBestFirst>(Board, weights, MaxPositions));
    for (bool searching = true; searching && !Race.Stop.load(std::memory_order_relaxed);) {
      searching = false;
      for (const auto& search : searches) {
        if (search->State() != TBestFirst::TState::Searching) continue;
        switch (search->Run(ExpansionsPerTurn)) {
          case TBestFirst::TState::Won: return Race.Decide(TSolverVerdict::Win, search->Line());
          case TBestFirst::TState::Exhausted: return Race.Decide(TSolverVerdict::NoWin, {});
          case TBestFirst::TState::Searching: searching = true; break;
          case TBestFirst::TState::Full: break;
        }
        if (Cancel.load(std::memory_order_relaxed)) return Race.Decide(TSolverVerdict::Cancelled, {});
        if (std::chrono::steady_clock::now() >= Deadline) return Race.Decide(TSolverVerdict::Unknown, {});
      }
    }
  } catch (...) {
    // Out of memory, these searches can prove nothing more; nothing may leave the thread, and the
    // other pair goes on.
  }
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
  const TBoard board(Start);
  if (board.Cleared()) return {TSolverVerdict::Win, {}};
  TRace race;
  std::thread helper([&] { SearchPair(board, Pairs[1], deadline, Cancel, race); });
  SearchPair(board, Pairs[0], deadline, Cancel, race);
  helper.join();
  return race.Answer();
}
