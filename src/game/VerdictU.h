// Whether the game on the table can still be won. After the deal and after every move, undo and
// redo the solver looks at the table on threads of its own (the next change cancels a search
// still under way), and what it proves is told as an event: winnable, backed by a winning line,
// or lost, backed by a search that visited every reachable position; nothing while it looks or
// when it cannot decide in time. A move that takes a position proven winnable to one proven lost
// is told as such. What was proven of each position the game has stood in is remembered, so that
// going back and forth needs no new search, a position reached from one proven lost is lost at
// once, and the last position proven winnable can be gone back to. It shows and says nothing.
#pragma once

#include "GameEventsU.h"
#include "HintSearchU.h"
#include "Menus.h"
#include "MoveHistoryU.h"
#include "SolverU.h"
#include "TableU.h"

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

// How long the solver may think about the table before the verdict is left undecided.
constexpr std::chrono::milliseconds VerdictBudget{2000};

// The columns' faces, as the solver reads them.
TSolverPosition PositionOf(const TTable& Table);

class TVerdict : public TGameListener {
public:
  using TJudged = std::function<void(const TSolverAnswer& Answer)>;

  TVerdict(TTable& Table, const TMoveHistory& History, TMenuItem* const& MenuVerdict)
      : FTable(Table), FHistory(History), FMenuVerdict(MenuVerdict) {}

  // How long the solver may think about a position.
  std::chrono::milliseconds Budget = VerdictBudget;

  // 勝てるか表示 is checked: the verdict is told after every change, and searched for.
  bool Shown() const { return FMenuVerdict->Checked(); }
  // The choice changed: the table is judged now, or its verdict no longer told.
  void ShownChanged();
  // Looks at the table as it stands, found in what is known or searched for.
  void Look();
  // What is proven of the table as it stands: a win (with its line, or none when the proof was
  // made earlier in the game) or no win; null while nothing is.
  const TSolverAnswer* Known() const;
  // A search of the table is under way.
  bool Looking() const { return FSearch.Busy(); }
  // Then runs on the main thread with the verdict on the table as it stands, a win always with its
  // line, or Unknown when the solver cannot decide in time; at once when that is known, and not at
  // all when the table changes first. Looks at the table if no search is under way.
  void WhenJudged(TJudged Then);
  // Of the positions this game stood in up to the table, the moves made at the last proven winnable.
  std::optional<std::size_t> LastWinnable() const;
  // A proof found elsewhere for the table as it stands.
  void Know(const TSolverAnswer& Answer);

  void Dealt() override { Restart(); }
  void Restored() override { Restart(); }
  void TableChanging() override;
  void MoveRedone(const TMove&) override { FRedone = true; }
  void Settled() override;
  void GameLeaving() override { Stop(); }
  void GameEnded(bool) override { Stop(); }

private:
  // A position by its columns' lengths and cards, compared exactly.
  using TKey = std::array<std::uint8_t, 62>;
  struct TEntry {
    TKey Key;
    TSolverVerdict Verdict;
  };

  void Restart();
  void Stop();
  void Search();
  void Answered(const TSolverAnswer& Answer);
  void Decided();
  void Tell(TVerdictWord Word);
  // What is known of the position at MovesMade, if it was proven; of the table as it stands, only
  // when it is still the position proven.
  std::optional<TSolverVerdict> Proven(std::size_t MovesMade) const;
  void Remember(std::size_t MovesMade, TSolverVerdict Verdict);
  static TKey KeyOf(const TSolverPosition& Position);

  TTable& FTable;
  const TMoveHistory& FHistory;
  TMenuItem* const& FMenuVerdict;
  THintSearch FSearch;
  // By the moves made: what was proven of the position after them in the game's record of moves.
  std::vector<std::optional<TEntry>> FKnown;
  std::optional<TSolverAnswer> FAnswer;
  TSolverPosition FPosition;  // the table as last looked at, which FAnswer is of
  std::vector<TJudged> FWaiting;
  std::size_t FBefore = 0;  // the moves made as the change began
  bool FRedone = false;
  // The change was a new move from a position proven winnable: proven lost, it threw the win away.
  bool FFromWinnable = false;
  TVerdictWord FTold = TVerdictWord::vwNone;
};
