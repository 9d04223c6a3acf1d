// The main window's mouse play, and the handlers of what the program adds to the game, each
// handing its event to its unit.
#include "NelvoU.h"

#include "HelpU.h"

#include <algorithm>

namespace {
TCard* CardOf(TObject* Sender) { return static_cast<TCard*>(Sender); }
}  // namespace

// ---- Mouse play ----

void TFormNelvo::CardMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  Hint.Hide();
  if (Button == TMouseButton::mbRight) return Menu.RightPress(CardOf(Sender), Button, X, Y);
  // A run picked up with keys goes back, and the mouse takes over.
  if (Table.KeyPicked && !Falling && Button == TMouseButton::mbLeft) ClearSelection();
  if (Picked || Button != TMouseButton::mbLeft) return;
  if (Falling) return Table.Events.MoveRefused({TRefusalReason::rrFallingPick});
  // The second press of a double click: the double click has made its move.
  if (Shift & ssDouble) return;
  const TCardNo k = CardOf(Sender)->Tag();
  SelectRun(k);
  GrabX = X;
  GrabY = Y;
  if (Picked) Table.Events.RunPicked(k, false);
  else Table.Events.MoveRefused({TRefusalReason::rrNotARun, k});
}

void TFormNelvo::CardMouseMove(TObject* Sender, TShiftState, int X, int Y) {
  // A run picked up with keys stays where it lies while the pointer passes over the cards.
  if (!Picked || Table.KeyPicked) return;
  const TCardPlace place = CardPlace[CardOf(Sender)->Tag()];
  for (int p = place.Position; p <= ColumnCount[place.Column]; ++p) {
    TCard* card = Table.CardAt(place.Column, p);
    // Each card and each axis on its own: a card that would leave the table stays put.
    int left = card->Left() + X - GrabX;
    int top = card->Top() + Y - GrabY;
    if (left < 0 || left + card->Width() > ImageTable->Width()) left = card->Left();
    if (top < 0 || top + card->Height() > ImageTable->Height()) top = card->Top();
    card->SetBounds(left, top, card->Width(), card->Height());
  }
}

void TFormNelvo::CardMouseUp(TObject* Sender, TMouseButton Button, TShiftState, int, int) {
  if (!Picked || Button != TMouseButton::mbLeft) return;
  // The column whose slot is nearest to the card's left edge; past the last column, the last.
  const TColumnNo d = std::min(CardOf(Sender)->Left() / 80 + 1, 10);
  if (CanDrop(d)) History.Play(d);
  else {
    // Let go over its own column, the run was only clicked, or brought back.
    if (d != CardPlace[PickedCard].Column) Table.Events.MoveRefused({TRefusalReason::rrCannotDrop, 0, d});
    SnapBack();
    Table.Events.RunPutBack(PickedCard, false);
  }
  ClearSelection();
}

void TFormNelvo::ImageTableMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button == TMouseButton::mbRight && !Picked) return Menu.RightPress(ImageTable, Button, X, Y);
  if (Falling || !Picked) return;
  const int d = Layout.Look.MarkAt(X, Y);
  // Only where the run may go, so that no column can lose its order.
  if (d == 0 || !CanDrop(d)) return;
  History.Play(d);
}

// ---- What the program adds ----

void TFormNelvo::CardDblClick(TObject* Sender) { History.SendRun(CardOf(Sender)->Tag()); }
// The table's colour round a zoomed table: a right press there is one on the table.
void TFormNelvo::FormMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  Menu.RightPress(this, Button, X, Y);
}
void TFormNelvo::FormInput(TObject*) { Table.Events.PlayerInput(); }
void TFormNelvo::ImageTableKeyDown(TObject*, unsigned short& Key, TShiftState Shift) { Keyboard.TableKeyDown(Key, Shift); }
void TFormNelvo::FormKeyDown(TObject*, unsigned short& Key, TShiftState Shift) { Keyboard.FormKeyDown(Key, Shift); }
void TFormNelvo::ActionUndoExecute(TObject*) { History.Undo(); }
void TFormNelvo::ActionRedoExecute(TObject*) { History.Redo(); }
void TFormNelvo::ActionHintExecute(TObject*) { Hint.Ask(); }
void TFormNelvo::TimerHintTimer(TObject*) { Hint.Hide(); }
void TFormNelvo::ActionMenuExecute(TObject* Sender) { Menu.Asked(Sender, ImageTable); }
void TFormNelvo::PopupMenuTablePopup(TObject*) { Menu.Popping(); }
void TFormNelvo::MenuStatisticsClick(TObject*) { Menu.ShowStatistics(); }
void TFormNelvo::MenuWinnableOnlyClick(TObject*) { Menu.ToggleWinnableOnly(); }
void TFormNelvo::MenuSoundClick(TObject*) { Menu.ToggleSound(); }
void TFormNelvo::MenuDeckClick(TObject* Sender) { Menu.ChooseDeck(Sender); }
void TFormNelvo::MenuLookClick(TObject* Sender) { Menu.ChooseLook(Sender); }
void TFormNelvo::ActionHelpExecute(TObject*) { ShowHelp(*this); }
void TFormNelvo::TimerStatusTimer(TObject*) { Status.Show(); }
void TFormNelvo::FormCreate(TObject*) { Records.ReadKeptFiles(); }
void TFormNelvo::FormClose(TObject*) { Records.Close(); }
void TFormNelvo::ActionFullScreenExecute(TObject*) { Menu.ToggleFullScreen(); }
void TFormNelvo::FormUsableChange(TObject*) { Records.UsableChanged(); }
// Every key of the window stops the demo, but its own, which stops or starts it.
void TFormNelvo::ActionListExecute(TObject* Sender) { if (Sender != ActionSolve) Hint.Demo.Stop(); }
void TFormNelvo::ActionSolveExecute(TObject*) { Hint.Demo.Toggle(); }
void TFormNelvo::MenuSolveClick(TObject*) { Hint.Demo.Start(); }
void TFormNelvo::MenuDealNumberClick(TObject*) { Menu.DealByNumber.Ask(); }
void TFormNelvo::MenuDealClick(TObject* Sender) { Menu.DealByNumber.Choose(Sender); }
void TFormNelvo::MenuVerdictClick(TObject*) { Menu.ToggleVerdict(); }
void TFormNelvo::TimerDemoTimer(TObject*) { Hint.Demo.Step(); }
void TFormNelvo::MenuGlideClick(TObject* Sender) { Menu.ChooseGlideSpeed(Sender); }
