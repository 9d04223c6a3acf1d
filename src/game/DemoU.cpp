/*
 * Plays a winning line on the table, one move a step. Start asks for a verdict, and Judged either
 * reports why there is nothing to play or stores the line, starts the timer and makes the first
 * move. The demo ends when the game does, when the line no longer fits, or when something else
 * changes the table.
 */
#include "DemoU.h"

void TDemo::Start() {
  if (FPlaying || FWaiting) return;
  if (!FTable.Playing) return FTable.Events.MoveRefused({TRefusalReason::rrNoGame});
  if (!FTable.AtRest()) return;
  // Set before asking, because Judged ignores an answer that nobody waits for, even one delivered
  // at once.
  FWaiting = true;
  FVerdict.WhenJudged([this](const TSolverAnswer& Answer) { Judged(Answer); });
}

void TDemo::Toggle() {
  if (FPlaying || FWaiting) Stop();
  else Start();
}

void TDemo::Judged(const TSolverAnswer& Answer) {
  if (!FWaiting) return;
  FWaiting = false;
  if (Answer.Verdict == TSolverVerdict::NoWin) return FTable.Events.MoveRefused({TRefusalReason::rrNoWinLeft});
  if (Answer.Verdict != TSolverVerdict::Win) return FTable.Events.MoveRefused({TRefusalReason::rrUndecided});
  FLine = Answer.Moves;
  FNext = 0;
  FPlaying = true;
  FTimerDemo->SetEnabled(true);
  FTable.Events.Helped();
  FTable.Events.DemoStarted();
  Step();
}

void TDemo::Stop() {
  FWaiting = false;
  if (FPlaying) Finish(false);
}

void TDemo::Finish(bool Finished) {
  // Cleared before the event, so a Stop called by its receiver does nothing.
  FPlaying = false;
  FTimerDemo->SetEnabled(false);
  FTable.Events.DemoStopped(Finished);
}

// While a suit falls the next move waits for the next tick.
void TDemo::Step() {
  if (!FPlaying || !FTable.AtRest()) return;
  // A line that no longer fits the table was left by a change the demo did not hear of.
  if (FNext >= FLine.size()) return Stop();
  const TSolverMove move = FLine[FNext++];
  if (move.Position > FTable.ColumnCount[move.From]) return Stop();
  FTable.Rules.SelectRun(FTable.Columns[move.From][move.Position]);
  if (!FTable.Picked) return Stop();
  if (!FTable.Rules.CanDrop(move.To)) {
    FTable.Rules.ClearSelection();
    return Stop();
  }
  {
    // While this flag is set, TableChanging does not take the demo's own move for an outside
    // change and stop it.
    const TFlagScope own(FOwnMove);
    FHistory.Play(move.To);
  }
  FTable.Rules.ClearSelection();
}

void TDemo::TableChanging() {
  if (!FOwnMove) Stop();
}

void TDemo::GameEnded(bool Won) {
  FWaiting = false;
  if (FPlaying) Finish(Won);
}
