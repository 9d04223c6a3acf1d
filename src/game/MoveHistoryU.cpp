/*
 * Makes moves through the rules and walks them back and forth by moving FMovesMade along FRecords.
 * Play cuts the records at that mark and adds one; undo lowers the mark and rebuilds the columns
 * from the record, while redo raises it and goes through the rules again. Play, Undo, UndoTo and
 * Redo raise TableChanging before they touch the table and Settled after, whereas UndoMove and
 * RedoMove leave both to their caller.
 */
#include "MoveHistoryU.h"

#include "RunTargetU.h"

#include <array>
#include <optional>
#include <utility>

void TMoveHistory::Clear() {
  FRecords.clear();
  FMovesMade = 0;
}

void TMoveHistory::Assign(std::vector<TMoveRecord> Records, std::size_t MovesMade) {
  FRecords = std::move(Records);
  FMovesMade = MovesMade;
}

void TMoveHistory::Play(TColumnNo D) {
  FTable.Events.TableChanging();
  // Place and count are read before MoveRun changes the columns. A run picked at position 7 of a
  // column of 9 has 9 - 7 + 1 = 3 cards.
  const TCardPlace place = FTable.CardPlace[FTable.PickedCard];
  // With 10 records and 6 made, the last 4 go and the new move gets index 6.
  FRecords.resize(FMovesMade);
  const std::size_t i = FMovesMade++;
  TMoveRecord& record = FRecords.emplace_back();
  static_cast<TMove&>(record) = {place.Column, place.Position, D,
                                 FTable.ColumnCount[place.Column] - place.Position + 1, FTable.PickedCard};
  const int suitsLeft = FTable.SuitsLeft;
  FTable.Events.RunMoved(record);
  FTable.Rules.MoveRun(D);
  // The fallen suit's cards are still listed after the column's last card.
  FRecords[i].Cleared = FTable.SuitsLeft < suitsLeft;
  // If 13 of 15 cards fell, the count is now 2 and the suit is read from slots 3 to 15.
  if (FRecords[i].Cleared)
    for (int n = 1; n <= 13; ++n) FRecords[i].Fallen[n] = FTable.Columns[D][FTable.ColumnCount[D] + n];
  FTable.Events.Settled();
}

void TMoveHistory::SendRun(TCardNo K) {
  if (FTable.Falling || !FTable.Playing) return;
  // Where the second press came as a press of its own first, it picked the run up again.
  if (FTable.Picked && !FTable.KeyPicked) {
    FTable.Rules.SnapBack();
    FTable.Rules.ClearSelection();
  }
  // A run still picked here was picked with keys, and a double click leaves it alone.
  if (FTable.Picked) return;
  FTable.Rules.SelectRun(K);
  // The first press of the double click has said why a card that starts no run stays.
  if (!FTable.Picked) return;
  const int d = DoubleClickTarget(K);
  if (d == 0) FTable.Events.MoveRefused({TRefusalReason::rrNoTarget, K});
  else Play(d);
  // Lets go of the run whether it moved or was refused.
  FTable.Rules.ClearSelection();
}

int TMoveHistory::DoubleClickTarget(TCardNo K) const {
  // Column c is kept at index c - 1, and an empty column stays without a value.
  std::array<std::optional<TSuitRank>, 10> ends;
  for (int c = 1; c <= 10; ++c)
    if (FTable.ColumnCount[c] > 0) ends[c - 1] = TSuitRank{FTable.LastCard(c)->Suit, FTable.LastCard(c)->Rank};
  const TCard* first = FTable.Card(K);
  const TCardPlace place = FTable.CardPlace[K];
  return RunTarget(ends, place.Column, {first->Suit, first->Rank}, place.Position == 1);
}

bool TMoveHistory::CanUndo() const { return FTable.AtRest() && FMovesMade > 0; }

bool TMoveHistory::CanRedo() const { return FTable.AtRest() && FMovesMade < FRecords.size(); }

void TMoveHistory::Undo() {
  if (!CanUndo()) return;
  FTable.Events.TableChanging();
  UndoMove();
  FTable.Events.Settled();
}

void TMoveHistory::UndoTo(std::size_t Count) {
  if (!FTable.AtRest() || Count >= FMovesMade) return;
  FTable.Events.TableChanging();
  while (FMovesMade > Count) UndoMove();
  FTable.Events.Settled();
}

void TMoveHistory::Redo() {
  if (!CanRedo()) return;
  FTable.Events.TableChanging();
  RedoMove();
  FTable.Events.Settled();
}

void TMoveHistory::UndoMove() {
  const TMoveRecord& record = FRecords[--FMovesMade];
  const TMove& move = record;
  // The suit must return first, since the run is found by counting back from the column's end. If
  // 3 cards dropped on 10 cleared all 13, the count goes from 0 to 13, the run starts at 13 - 3 +
  // 1 = 11, and 10 cards remain.
  if (record.Cleared) {
    for (int n = 1; n <= 13; ++n) PutBack(move.To, record.Fallen[n]);
    FTable.SetSuitsLeft(FTable.SuitsLeft + 1);
  }
  const int first = FTable.ColumnCount[move.To] - move.Count + 1;
  for (int q = first; q < first + move.Count; ++q) PutBack(move.From, FTable.Columns[move.To][q]);
  FTable.SetColumnCount(move.To, first - 1);
  FLayout.PlaceColumn(move.To);
  FTable.Events.ColumnsChanged();
  FTable.Events.MoveUndone(move);
}

void TMoveHistory::RedoMove() {
  const TMove move = FRecords[FMovesMade++];
  // Undo left the column as it was before the move, so the recorded position finds the run's first
  // card again. The record's Cleared and Fallen are kept for the next undo.
  FTable.Rules.SelectRun(FTable.Columns[move.From][move.Position]);
  FTable.Events.RunMoved(move);
  FTable.Rules.MoveRun(move.To);
  FTable.Rules.ClearSelection();
  FTable.Events.MoveRedone(move);
}

void TMoveHistory::PutBack(TColumnNo C, TCardNo K) {
  FTable.Rules.AppendCard(C, K);
  FTable.Card(K)->BringToFront();
}
