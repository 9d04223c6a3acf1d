// Keyboard play on the table: a cursor over the cards, shown as the table's focus frame; the run
// at the cursor picked up, and dropped on the cursor's column, by the same rules and through the
// same moves as a drag. What a screen reader says of the cursor is the speaker's.
#pragma once

#include "ExtCtrls.h"
#include "GameEventsU.h"
#include "HintU.h"
#include "MoveHistoryU.h"
#include "TableLayoutU.h"
#include "TableU.h"

class TKeyboardPlay : public TGameListener {
public:
  TKeyboardPlay(TTable& Table, TTableLayout& Layout, TMoveHistory& History, THint& Hint,
                TImage* const& ImageTable)
      : FTable(Table), FLayout(Layout), FHistory(History), FHint(Hint), FImageTable(ImageTable) {}

  // The cursor's column, and its position there: 0 on an empty column's mark.
  TColumnNo CursorColumn = 1;
  TPosition CursorPosition;

  // A key while the table has the keyboard; a key it uses is set to 0.
  void TableKeyDown(unsigned short& Key, TShiftState Shift);
  // A key that nothing else in the window used.
  void FormKeyDown(unsigned short& Key, TShiftState Shift);

  void Dealt() override;
  // A kept game back on the table: the keyboard goes on where the cursor is.
  void Restored() override;
  void ColumnsChanged() override { Place(); }

private:
  void ToColumn(int C);
  void ToPosition(int P);
  void PickAtCursor();
  void DropAtCursor();
  void PutBackPick();
  // The cursor within its column, its frame around the visible part of its card or on the empty
  // column's mark; while no game is on, none.
  void Place();
  // Placed after a key, and told even where it stayed.
  void Moved();

  TTable& FTable;
  TTableLayout& FLayout;
  TMoveHistory& FHistory;
  THint& FHint;
  TImage* const& FImageTable;
};
