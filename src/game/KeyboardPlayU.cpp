#include "KeyboardPlayU.h"

#include <algorithm>

// Left and Right, or a digit, move the cursor to a column's last card, Up, Down, Home and End
// within the column; Enter or Space picks up the run at the cursor, or drops the picked run on the
// cursor's column; Escape puts it back. C asks for the cursor's column from the top, L for the
// last card of every column, S for the status line.
void TKeyboardPlay::TableKeyDown(unsigned short& Key, TShiftState Shift) {
  // Keys with Ctrl or Alt belong to the window's shortcuts.
  if (Shift & (ssCtrl | ssAlt)) return;
  const bool digit = Key >= '0' && Key <= '9';
  const bool known = digit || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN ||
                     Key == VK_HOME || Key == VK_END || Key == VK_RETURN || Key == VK_SPACE || Key == 'C' ||
                     Key == 'L' || Key == 'S' || (Key == VK_ESCAPE && FTable.Picked);
  if (!known) return;
  const unsigned short key = Key;
  Key = 0;
  // The status line says how a game ended as well.
  if (key == 'S') return FTable.Events.StatusAsked();
  if (!FTable.Playing) return FTable.Events.MoveRefused({TRefusalReason::rrNoGame});
  if (digit) return ToColumn(key == '0' ? 10 : key - '0');
  switch (key) {
    case VK_LEFT: return ToColumn(CursorColumn - 1);
    case VK_RIGHT: return ToColumn(CursorColumn + 1);
    case VK_UP: return ToPosition(CursorPosition - 1);
    case VK_DOWN: return ToPosition(CursorPosition + 1);
    case VK_HOME: return ToPosition(1);
    case VK_END: return ToPosition(FTable.ColumnCount[CursorColumn]);
    case VK_ESCAPE: return PutBackPick();
    case 'C': return FTable.Events.ColumnAsked(CursorColumn);
    case 'L': return FTable.Events.LastCardsAsked();
    default: return FTable.Picked ? DropAtCursor() : PickAtCursor();
  }
}

// Escape is the picked run's while there is one: a run picked up with keys is put back, one held
// by the mouse stays held.
void TKeyboardPlay::FormKeyDown(unsigned short& Key, TShiftState Shift) {
  if (Key != VK_ESCAPE || Shift != 0 || !FTable.Picked) return;
  Key = 0;
  if (FTable.KeyPicked) PutBackPick();
}

void TKeyboardPlay::Restored() {
  Place();
  FImageTable->SetFocus();
}

void TKeyboardPlay::Dealt() {
  FTable.KeyPicked = false;
  Place();
}

// To the last card of column C, or its mark; past the first or the last column the cursor stays
// and is told again.
void TKeyboardPlay::ToColumn(int C) {
  if (C >= 1 && C <= 10) {
    CursorColumn = C;
    CursorPosition = FTable.ColumnCount[C];
  }
  Moved();
}

void TKeyboardPlay::ToPosition(int P) {
  CursorPosition = std::clamp<int>(P, std::min<int>(FTable.ColumnCount[CursorColumn], 1), FTable.ColumnCount[CursorColumn]);
  Moved();
}

// As a left press on the cursor's card picks it up; refused with the reason told.
void TKeyboardPlay::PickAtCursor() {
  FHint.Hide();
  if (FTable.Falling) return FTable.Events.MoveRefused({TRefusalReason::rrFallingPick});
  if (CursorPosition == 0) return FTable.Events.MoveRefused({TRefusalReason::rrEmptyColumn, 0, CursorColumn});
  const TCardNo k = FTable.Columns[CursorColumn][CursorPosition];
  FTable.Rules.SelectRun(k);
  if (!FTable.Picked) return FTable.Events.MoveRefused({TRefusalReason::rrNotARun, k});
  FTable.KeyPicked = true;
  FTable.Events.RunPicked(k, true);
}

// As a release over the cursor's column drops the run; a drop the rules refuse leaves the run
// picked up and tells why.
void TKeyboardPlay::DropAtCursor() {
  const TColumnNo d = CursorColumn;
  if (FTable.Falling) return FTable.Events.MoveRefused({TRefusalReason::rrFallingDrop});
  if (!FTable.Rules.CanDrop(d)) return FTable.Events.MoveRefused({TRefusalReason::rrCannotDrop, 0, d});
  const TCardNo first = FTable.PickedCard;
  const int suitsLeft = FTable.SuitsLeft;
  FHistory.Play(d);
  FTable.Rules.ClearSelection();
  // On the run's first card in its new place; when its suit fell, the fall has put the cursor
  // where the column now ends.
  if (FTable.SuitsLeft == suitsLeft) ToPosition(FTable.CardPlace[first].Position);
}

void TKeyboardPlay::PutBackPick() {
  const TCardNo first = FTable.PickedCard;
  FTable.Rules.SnapBack();
  FTable.Rules.ClearSelection();
  Place();
  FTable.Events.RunPutBack(first, true);
}

void TKeyboardPlay::Place() {
  const int count = FTable.ColumnCount[CursorColumn];
  CursorPosition = std::clamp<int>(CursorPosition, std::min(count, 1), count);
  const int left = ColumnLeft(CursorColumn);
  if (!FTable.Playing) FImageTable->SetFocusRect({});
  else if (CursorPosition == 0) FImageTable->SetFocusRect(Bounds(left, ColumnTop, CardWidth, CardHeight));
  else
    FImageTable->SetFocusRect(Bounds(left, FLayout.CardTop(CursorColumn, CursorPosition), CardWidth,
                                     CursorPosition == count ? CardHeight : FLayout.Spacing(CursorColumn)));
}

void TKeyboardPlay::Moved() {
  Place();
  FLayout.Marks.CursorOn(CursorColumn);
  FTable.Events.CursorMoved();
}
