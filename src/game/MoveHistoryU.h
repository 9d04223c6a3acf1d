// The record of a game's moves, which undo and redo walk: each move made by the player is made
// here, through the rules, and written down with what it cleared, so that it can be taken back
// and made again. It tells what it does as events; it shows and says nothing itself.
#pragma once

#include "GameEventsU.h"
#include "TableLayoutU.h"
#include "TableU.h"

#include <cstddef>
#include <vector>

// A move as it was made, enough to take it back and make it again.
struct TMoveRecord : TMove {
  bool Cleared = false;  // the move completed a suit, which fell off
  TArray<TRange<1, 13>, TCardNo> Fallen;  // that suit's cards, from the first that lay in To
};

class TMoveHistory : public TGameListener {
public:
  TMoveHistory(TTable& Table, TTableLayout& Layout) : FTable(Table), FLayout(Layout) {}

  // Every move of the game so far: the first MovesMade are on the table, the rest were taken
  // back and can be made again. A game may run to any number of moves.
  const std::vector<TMoveRecord>& Records() const { return FRecords; }
  std::size_t MovesMade() const { return FMovesMade; }
  bool Empty() const { return FRecords.empty(); }
  void Clear();
  // The moves of a game made elsewhere, taken as this one's; the table shows the first MovesMade.
  void Assign(std::vector<TMoveRecord> Records, std::size_t MovesMade);

  // The player's move of the picked run onto column D, written down in place of the moves taken
  // back. The rules allow it.
  void Play(TColumnNo D);
  // A double click on card K: the run that starts there goes where RunTarget sends it, as one
  // move; when no column takes it, the refusal is told.
  void SendRun(TCardNo K);

  bool CanUndo() const;
  bool CanRedo() const;
  // Undo and redo as the player asks for them: only when they can be.
  void Undo();
  void Redo();
  // Takes back moves until Count are left on the table, as one change, each move told as undo
  // tells it. Only at rest, and only back.
  void UndoTo(std::size_t Count);
  // Takes back the last move made: the suit it cleared comes back to its column, then the run goes
  // back where it came from. Also for a kept game replayed.
  void UndoMove();

  void Dealt() override { Clear(); }

private:
  // Makes the next move taken back again, as the player made it: picked up, moved, let go.
  void RedoMove();
  // Card K at the end of column C, as it lay before a move: in its slot, plain, in front of the
  // cards before it.
  void PutBack(TColumnNo C, TCardNo K);
  // The column a double click sends the run of card K to, or 0.
  int DoubleClickTarget(TCardNo K) const;

  TTable& FTable;
  TTableLayout& FLayout;
  std::vector<TMoveRecord> FRecords;
  std::size_t FMovesMade = 0;
};
