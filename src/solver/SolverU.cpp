// Two threads, the calling one and one of its own, each searching the position by its own plan:
// best-first searches taking turns, each weighing the signs of progress differently (positions
// that one of them finds hopeful and gets lost among are often quick for another), and
// depth-first searches beside the later ones. Each search visits every reachable position once
// before it runs dry, so a win is reported by whichever finds one first, with its line, and "no
// win" as soon as one of them has visited every reachable position without finding one (a search
// that had to leave any position out proves nothing). Positions are recognised by a 128-bit
// fingerprint of the multiset of their columns (see SolverBoard.h): two different positions would
// have to share both 64-bit hashes for one to be wrongly taken as visited, a chance below one in
// 10^25 per solve even with every table full.
#include "SolverU.h"

#include "SolverBoard.h"
#include "SolverDepth.h"
#include "SolverSearch.h"
#include "SolverShorten.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

using namespace Solver;

namespace {

// What each thread searches, in stages, each starting once the searches of the one before are all
// out of room and freed. First two best-first searches taking turns, weighted as sample deals
// showed most deals are decided quickest: nearly every deal is decided there within milliseconds.
// Then three more best-first searches, weighted otherwise (some also count the columns not built
// down from a King, the cards on a card one rank higher of another suit, or how far each position
// lies from the start): which weighting finds a win first differs by far from deal to deal, so each
// thread runs its own three. On each thread one of them gives a weighting of its first stage the
// room it lacked there; the second thread's counts an empty column slightly against a position: a
// deal whose win lies in keeping columns filled is lost among the positions that the other
// weightings prefer for their empty columns, and so many of the deals slowest to decide are won by
// it that it is already one of that thread's first pair. Beside them, in turns of about the same
// time, depth-first searches in several orders, one after another as each runs out of room: they
// visit many times as many positions and find the wins that lie down one long line. All weights and
// sizes were chosen on the first 1,000 deals of New game.
struct TStage {
  std::vector<TWeights> BestFirst;
  std::size_t Expanded;  // per search; up to about 60 bytes each, with its table and its waiting positions
};
struct TPlan {
  std::vector<TStage> Stages;  // the depth-first searches take turns with the last one
  std::vector<std::optional<TWeights>> DepthFirst;
};
const TPlan Plans[] = {
    {{{{{10, 10, 5, 40}, {10, 20, 15, 15}}, 10'000}, {{{10, 20, 5, 40, 0, 0, 3}, {10, 30, 5, 40}, {10, 20, 15, 15}}, 200'000}},
     {TWeights{10, 20, 15, 15}, TWeights{20, 20, 15, 15}, TWeights{20, 30, 10, 20}, TWeights{10, 20, 30, 15}}},
    {{{{{10, 20, 0, 15}, {10, -5, 0, 15, 5, 0}}, 10'000}, {{{10, 20, 5, 40, 20, 1}, {10, 20, 0, 15, 30, 0}, {10, -5, 0, 15, 5, 0}}, 200'000}},
     {std::nullopt, TWeights{10, 40, 5, 40}, TWeights{10, 30, 5, 40}, TWeights{10, 20, 5, 40}}},
};
// Per depth-first search: a table of 8 MB (12 MB while it grows), and at most 19 bytes per step of
// its line.
constexpr std::size_t DepthFirstPositions = 450'000;
constexpr std::size_t DepthFirstSteps = 600'000;
// A turn: well under a millisecond, so Cancel and the clock are looked at often. A depth-first
// step costs about a fifteenth of a best-first expansion.
constexpr int ExpansionsPerTurn = 32;
constexpr int DepthFirstStepsPerTurn = 512;

struct TTurns {
  std::unique_ptr<TSearch> Search;
  int Count;  // per turn
};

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
  void Decide(TSolverVerdict Verdict, std::vector<TStep> Line) {
    const std::lock_guard<std::mutex> lock(FMutex);
    if (FDecided) return;
    FDecided = true;
    FVerdict = Verdict;
    FLine = std::move(Line);
    Stop = true;
  }
  // Once the threads are done.
  TSolverVerdict Verdict() const { return FVerdict; }
  const std::vector<TStep>& Line() const { return FLine; }

private:
  std::mutex FMutex;
  bool FDecided = false;
  TSolverVerdict FVerdict = TSolverVerdict::Unknown;
  std::vector<TStep> FLine;
};

// The searches take turns until one of them decides, which ends the solve (true), or all of them
// are out of room (false). Cancel, the deadline and another thread's verdict end it too.
bool TakeTurns(const std::vector<TTurns>& Searches, std::chrono::steady_clock::time_point Deadline,
               const std::atomic<bool>& Cancel, TRace& Race) {
  std::vector<TSearchState> states(Searches.size(), TSearchState::Searching);
  for (bool searching = true; searching;) {
    searching = false;
    for (std::size_t k = 0; k < Searches.size(); ++k) {
      if (Race.Stop.load(std::memory_order_relaxed)) return true;
      if (states[k] != TSearchState::Searching) continue;
      switch (states[k] = Searches[k].Search->Run(Searches[k].Count)) {
        case TSearchState::Won: Race.Decide(TSolverVerdict::Win, Searches[k].Search->Line()); return true;
        case TSearchState::Exhausted: Race.Decide(TSolverVerdict::NoWin, {}); return true;
        case TSearchState::Searching: searching = true; break;
        case TSearchState::Full: break;
      }
      if (Cancel.load(std::memory_order_relaxed)) {
        Race.Decide(TSolverVerdict::Cancelled, {});
        return true;
      }
      if (std::chrono::steady_clock::now() >= Deadline) {
        Race.Decide(TSolverVerdict::Unknown, {});
        return true;
      }
    }
  }
  return false;
}

void SearchByPlan(const TBoard& Board, const TPlan& Plan, std::chrono::steady_clock::time_point Deadline,
                  const std::atomic<bool>& Cancel, TRace& Race) {
  try {
    std::vector<TTurns> searches;
    for (std::size_t n = 0; n < Plan.Stages.size(); ++n) {
      const TStage& stage = Plan.Stages[n];
      searches.clear();
      for (const TWeights& weights : stage.BestFirst)
        searches.push_back(
            {std::make_unique<TBestFirst>(Board, weights, stage.Expanded, stage.Expanded), ExpansionsPerTurn});
      if (n + 1 == Plan.Stages.size())
        searches.push_back({std::make_unique<TDepthFirstSeries>(Board, Plan.DepthFirst, DepthFirstPositions, DepthFirstSteps),
                            DepthFirstStepsPerTurn});
      if (TakeTurns(searches, Deadline, Cancel, Race)) return;
    }
  } catch (...) {
    // Out of memory, these searches can prove nothing more; nothing may leave the thread, and the
    // other thread goes on.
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
  std::thread helper([&] { SearchByPlan(board, Plans[1], deadline, Cancel, race); });
  SearchByPlan(board, Plans[0], deadline, Cancel, race);
  helper.join();
  TSolverAnswer answer{race.Verdict(), {}};
  if (answer.Verdict != TSolverVerdict::Win) return answer;
  std::vector<TStep> line;
  try {
    line = Shortened(board, race.Line(), Cancel);
  } catch (const std::bad_alloc&) {
    line = race.Line();  // out of memory, the line as found is still a win
  }
  for (const TStep step : line) answer.Moves.push_back(PlayerMove(step));
  return answer;
}

TSolverAnswer SolveWithinPositions(const TSolverPosition& Start, std::size_t Positions) {
  const TBoard board(Start);
  if (board.Cleared()) return {TSolverVerdict::Win, {}};
  // The first weighting of the first thread's plan, which decides nearly every deal soonest; a
  // room for eight waiting positions per expansion is room for what that many expansions reach.
  TBestFirst search(board, Plans[0].Stages[0].BestFirst[0], Positions, Positions * 8);
  const TSearchState state = search.Run(static_cast<int>(Positions));
  if (state == TSearchState::Exhausted) return {TSolverVerdict::NoWin, {}};
  if (state != TSearchState::Won) return {TSolverVerdict::Unknown, {}};
  TSolverAnswer answer{TSolverVerdict::Win, {}};
  for (const TStep step : search.Line()) answer.Moves.push_back(PlayerMove(step));
  return answer;
}
