// 自動で解く: the rest of a game that can be won, played along the solver's proven line, one move
// every 0.4 s, each made as the player's moves are made, so that it shows and counts as theirs; any
// input stops it where it is, its moves kept. A table that cannot be won, or that the solver
// cannot decide, is refused with the reason.
#pragma once

#include "ExtCtrls.h"
#include "GameEventsU.h"
#include "MoveHistoryU.h"
#include "SolverU.h"
#include "TableU.h"
#include "VerdictU.h"

#include <cstddef>
#include <vector>

class TDemo : public TGameListener {
public:
  TDemo(TTable& Table, TMoveHistory& History, TVerdict& Verdict, TTimer* const& TimerDemo)
      : FTable(Table), FHistory(History), FVerdict(Verdict), FTimerDemo(TimerDemo) {}

  // Playing, or waiting for the verdict to play.
  bool Playing() const { return FPlaying; }
  bool Waiting() const { return FWaiting; }
  // Plays once the table is proven winnable, or tells why it cannot.
  void Start();
  // Its key: starts it, or stops it while it plays.
  void Toggle();
  // The player's input: it stops where it is.
  void Stop();
  // The timer: the line's next move.
  void Step();

  // A change that is not its own move stops it.
  void TableChanging() override;
  void GameLeaving() override { Stop(); }
  void GameEnded(bool Won) override;

private:
  void Judged(const TSolverAnswer& Answer);
  void Finish(bool Finished);

  TTable& FTable;
  TMoveHistory& FHistory;
  TVerdict& FVerdict;
  TTimer* const& FTimerDemo;
  std::vector<TSolverMove> FLine;
  std::size_t FNext = 0;
  bool FWaiting = false;
  bool FPlaying = false;
  bool FOwnMove = false;
};
