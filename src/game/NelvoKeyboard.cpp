// Keyboard play on the table: a cursor over the cards, the run at the cursor picked up and
// dropped on the cursor's column by the same rules, and through the same moves, as a drag.
#include "NelvoU.h"

#include "Languages.h"

#include <algorithm>

// While the table has the keyboard: Left and Right, or a digit, move the cursor to a column's
// last card, Up, Down, Home and End within the column; Enter or Space picks up the run at the
// cursor, or drops the picked run on the cursor's column; Escape puts it back. C says the
// cursor's column from the top, L the last card of every column.
void TFormNelvo::ImageTableKeyDown(TObject*, unsigned short& Key, TShiftState Shift) {
  // Keys with Ctrl or Alt belong to the window's shortcuts.
  if (Shift & (ssCtrl | ssAlt)) return;
  const bool digit = Key >= '0' && Key <= '9';
  const bool known = digit || Key == VK_LEFT || Key == VK_RIGHT || Key == VK_UP || Key == VK_DOWN ||
                     Key == VK_HOME || Key == VK_END || Key == VK_RETURN || Key == VK_SPACE || Key == 'C' ||
                     Key == 'L' || (Key == VK_ESCAPE && Picked);
  if (!known) return;
  const unsigned short key = Key;
  Key = 0;
  if (!GameInProgress()) return Refuse(Translate("TFormNelvo", NoGameText));
  if (digit) return CursorToColumn(key == '0' ? 10 : key - '0');
  switch (key) {
    case VK_LEFT: return CursorToColumn(CursorColumn - 1);
    case VK_RIGHT: return CursorToColumn(CursorColumn + 1);
    case VK_UP: return CursorToPosition(CursorPosition - 1);
    case VK_DOWN: return CursorToPosition(CursorPosition + 1);
    case VK_HOME: return CursorToPosition(1);
    case VK_END: return CursorToPosition(ColumnCount[CursorColumn]);
    case VK_ESCAPE: return PutBackPick();
    case 'C': return Say(ColumnInWords(CursorColumn));
    case 'L': return Say(LastCardsInWords());
    default: return Picked ? DropAtCursor() : PickAtCursor();
  }
}

// Escape that nothing else in the window used is the picked run's while there is one: a run
// picked up with keys is put back, one held by the mouse stays held.
void TFormNelvo::FormKeyDown(TObject*, unsigned short& Key, TShiftState Shift) {
  if (Key != VK_ESCAPE || Shift != 0 || !Picked) return;
  Key = 0;
  if (KeyPicked) PutBackPick();
}

// To the last card of column C, or its mark; past the first or the last column the cursor stays
// and is read again.
void TFormNelvo::CursorToColumn(int C) {
  if (C >= 1 && C <= 10) {
    CursorColumn = C;
    CursorPosition = ColumnCount[C];
  }
  ShowCursor();
}

void TFormNelvo::CursorToPosition(int P) {
  CursorPosition = std::clamp<int>(P, std::min<int>(ColumnCount[CursorColumn], 1), ColumnCount[CursorColumn]);
  ShowCursor();
}

// As a left press on the cursor's card picks it up; refused with the reason said.
void TFormNelvo::PickAtCursor() {
  HideHint();
  if (Falling) return Refuse(Translate("TFormNelvo", FallingPickText));
  if (CursorPosition == 0) return Refuse(FormatText(Translate("TFormNelvo", "%1列目は空いています"), {std::to_string(CursorColumn)}));
  const TCardNo k = Columns[CursorColumn][CursorPosition];
  SelectRun(k);
  if (!Picked) return Refuse(NotARunText(k));
  KeyPicked = true;
  Say(FormatText(Translate("TFormNelvo", "%1を取りました"), {RunName(k)}));
}

// As a release over the cursor's column drops the run; a drop the rules refuse leaves the run
// picked up and says why.
void TFormNelvo::DropAtCursor() {
  const TColumnNo d = CursorColumn;
  if (Falling) return Refuse(Translate("TFormNelvo", FallingDropText));
  if (!CanDrop(d)) return Refuse(WhyNotDrop(d));
  const TCardNo first = PickedCard;
  const int suitsLeft = SuitsLeft;
  PlayMove(d);
  ClearSelection();
  // On the run's first card in its new place; when its suit fell, the fall has put the cursor
  // where the column now ends.
  if (SuitsLeft == suitsLeft) CursorToPosition(CardPlace[first].Position);
}

void TFormNelvo::PutBackPick() {
  const TCardNo first = PickedCard;
  SnapBack();
  ClearSelection();
  PlaceCursor();
  Say(FormatText(Translate("TFormNelvo", "%1を戻しました。カーソルは%2"), {RunName(first), CursorInWords()}));
}
