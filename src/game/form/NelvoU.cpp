#include "NelvoU.h"

#include "GameTextsU.h"
#include "DealU.h"
#include "System.h"

#include <algorithm>

TFormNelvo* FormNelvo = nullptr;

// The units hear each event in this order: the glides end and the hint goes before anything
// moves; the record of moves is cleared for a new deal before the records keep it; the records
// count a game before the status line shows its result; the keyboard's cursor is placed before the
// speaker says where; the verdict judges a change once all of them have heard it, and the demo
// goes on after it; the sound cues, which change nothing, come last.
TFormNelvo::TFormNelvo(TComponent* AOwner)
    : TForm(AOwner),
      Table(*this, *this,
            {Trump, Columns, ColumnCount, CardPlace, Picked, PickedCard, SuitsLeft, Falling, Playing, TimerStart}) {
  for (TGameListener* unit :
       std::initializer_list<TGameListener*>{&Layout.Glide, &Hint, &History, &Records, &Status, &Keyboard, &Speaker,
                                             &Hint.Verdict, &Hint.Demo, &Menu.Sound})
    Table.Events.Listen(*unit);
}

void TFormNelvo::Publish(TPublished& P) {
  P.ClassName = "TFormNelvo";
  P.Resource = ":/forms/NelvoU.form";
  P.Field("PanelMain", PanelMain);
  P.Field("ButtonClose", ButtonClose);
  P.Field("ImageTable", ImageTable);
  P.Field("TimerStart", TimerStart);
  P.Field("ButtonStart", ButtonStart);
  P.Field("ButtonNew", ButtonNew);
  P.Field("ButtonGiveUp", ButtonGiveUp);
  P.Field("ActionList", ActionList);
  P.Field("ActionUndo", ActionUndo);
  P.Field("ActionRedo", ActionRedo);
  P.Field("ActionHint", ActionHint);
  P.Field("TimerHint", TimerHint);
  P.Field("ActionMenu", ActionMenu);
  P.Field("PopupMenuTable", PopupMenuTable);
  P.Field("MenuUndo", MenuUndo);
  P.Field("MenuRedo", MenuRedo);
  P.Field("MenuHint", MenuHint);
  P.Field("MenuWinnableOnly", MenuWinnableOnly);
  P.Field("MenuStatistics", MenuStatistics);
  P.Field("LabelStatus", LabelStatus);
  P.Field("ActionNew", ActionNew);
  P.Field("ActionClose", ActionClose);
  P.Field("ActionHelp", ActionHelp);
  P.Field("MenuStart", MenuStart);
  P.Field("MenuNew", MenuNew);
  P.Field("MenuGiveUp", MenuGiveUp);
  P.Field("MenuHelp", MenuHelp);
  P.Field("MenuClose", MenuClose);
  P.Field("ShapeHint", ShapeHint);
  P.Field("TimerStatus", TimerStatus);
  P.Field("ActionFullScreen", ActionFullScreen);
  P.Field("MenuFullScreen", MenuFullScreen);
  P.Field("MenuSound", MenuSound);
  P.Field("ActionSolve", ActionSolve);
  P.Field("MenuSolve", MenuSolve);
  P.Field("MenuVerdict", MenuVerdict);
  P.Field("MenuDealNumber", MenuDealNumber);
  P.Field("MenuDealToday", MenuDealToday);
  P.Field("TimerDemo", TimerDemo);
  P.Handler("ButtonCloseClick", this, &TFormNelvo::ButtonCloseClick);
  P.Handler("TimerStartTimer", this, &TFormNelvo::TimerStartTimer);
  P.Handler("CardMouseDown", this, &TFormNelvo::CardMouseDown);
  P.Handler("CardMouseUp", this, &TFormNelvo::CardMouseUp);
  P.Handler("CardMouseMove", this, &TFormNelvo::CardMouseMove);
  P.Handler("ButtonStartClick", this, &TFormNelvo::ButtonStartClick);
  P.Handler("ButtonNewClick", this, &TFormNelvo::ButtonNewClick);
  P.Handler("ImageTableMouseDown", this, &TFormNelvo::ImageTableMouseDown);
  P.Handler("FormMouseDown", this, &TFormNelvo::FormMouseDown);
  P.Handler("ButtonGiveUpClick", this, &TFormNelvo::ButtonGiveUpClick);
  P.Handler("ActionUndoExecute", this, &TFormNelvo::ActionUndoExecute);
  P.Handler("ActionRedoExecute", this, &TFormNelvo::ActionRedoExecute);
  P.Handler("ActionHintExecute", this, &TFormNelvo::ActionHintExecute);
  P.Handler("TimerHintTimer", this, &TFormNelvo::TimerHintTimer);
  P.Handler("FormClose", this, &TFormNelvo::FormClose);
  P.Handler("ActionMenuExecute", this, &TFormNelvo::ActionMenuExecute);
  P.Handler("PopupMenuTablePopup", this, &TFormNelvo::PopupMenuTablePopup);
  P.Handler("MenuStatisticsClick", this, &TFormNelvo::MenuStatisticsClick);
  P.Handler("MenuWinnableOnlyClick", this, &TFormNelvo::MenuWinnableOnlyClick);
  P.Handler("MenuDeckClick", this, &TFormNelvo::MenuDeckClick);
  P.Handler("MenuLookClick", this, &TFormNelvo::MenuLookClick);
  P.Handler("ImageTableKeyDown", this, &TFormNelvo::ImageTableKeyDown);
  P.Handler("FormKeyDown", this, &TFormNelvo::FormKeyDown);
  P.Handler("ActionHelpExecute", this, &TFormNelvo::ActionHelpExecute);
  P.Handler("TimerStatusTimer", this, &TFormNelvo::TimerStatusTimer);
  P.Handler("FormInput", this, &TFormNelvo::FormInput);
  P.Handler("FormCreate", this, &TFormNelvo::FormCreate);
  P.Handler("FormShow", this, &TFormNelvo::FormShow);
  P.Handler("ActionFullScreenExecute", this, &TFormNelvo::ActionFullScreenExecute);
  P.Handler("FormUsableChange", this, &TFormNelvo::FormUsableChange);
  P.Handler("MenuSoundClick", this, &TFormNelvo::MenuSoundClick);
  P.Handler("ActionListExecute", this, &TFormNelvo::ActionListExecute);
  P.Handler("ActionSolveExecute", this, &TFormNelvo::ActionSolveExecute);
  P.Handler("MenuSolveClick", this, &TFormNelvo::MenuSolveClick);
  P.Handler("MenuDealNumberClick", this, &TFormNelvo::MenuDealNumberClick);
  P.Handler("MenuDealClick", this, &TFormNelvo::MenuDealClick);
  P.Handler("MenuVerdictClick", this, &TFormNelvo::MenuVerdictClick);
  P.Handler("TimerDemoTimer", this, &TFormNelvo::TimerDemoTimer);
  P.Handler("MenuGlideClick", this, &TFormNelvo::MenuGlideClick);
}

// ---- Start-up and the idle card shower ----

void TFormNelvo::ButtonCloseClick(TObject*) { Close(); }

// As the window first shows, before any input can reach it, so that a kept game in progress is on
// the table before a press could deal another.
void TFormNelvo::CreateDeck() {
  Trump = std::make_unique<TTrump>();
  Trump->CreateCards(this);
  Trump->SetMouseEvents(Method(this, &TFormNelvo::CardMouseDown), Method(this, &TFormNelvo::CardMouseUp),
                        Method(this, &TFormNelvo::CardMouseMove));
  for (int k = 0; k <= 51; ++k) Trump->Cards[k]->OnDblClick = Method(this, &TFormNelvo::CardDblClick);
  Table.Events.DeckMade();
}

void TFormNelvo::FormShow(TObject*) {
  if (!Trump) CreateDeck();
}

void TFormNelvo::TimerStartTimer(TObject*) {
  // Only a tick that hides cards changes what the units show of the table; the others, a
  // hundred a second, leave it as it was.
  bool shown = false;
  for (int k = 0; k <= 51; ++k) shown = shown || Trump->Cards[k]->Visible();
  Trump->HideAll();
  if (shown) Table.Events.ColumnsChanged();
  const TCardNo k = Random(52);
  const int x = Random(ClientWidth()) - 36;
  const int y = Random(ClientHeight()) - 48;
  TCanvas& card = Trump->Cards[k]->Canvas();
  ImageTable->Canvas().CopyRect(Bounds(x, y, CardWidth, CardHeight), card, card.ClipRect());
}

// ---- Table and deal ----

void TFormNelvo::AppendCard(TColumnNo C, TCardNo K) {
  const int spacing = Layout.Spacing(C);
  ColumnCount[C] += 1;
  const TPosition p = ColumnCount[C];
  Columns[C][p] = K;
  CardPlace[K] = {C, p};
  Layout.Place(K);
  // A long column closes up.
  if (Layout.Spacing(C) != spacing) Layout.PlaceColumn(C);
}

void TFormNelvo::Deal() {
  ColumnCount.Fill(0);
  DealPasses([this](int C, int K) { AppendCard(C, K); });
}

void TFormNelvo::DrawTable() {
  Layout.Paint();
  for (int c = 1; c <= 10; ++c) {
    for (int p = 1; p <= ColumnCount[c]; ++p) {
      Layout.Place(Columns[c][p]);
      Table.CardAt(c, p)->Unhighlight();
      Table.CardAt(c, p)->BringToFront();
    }
  }
}

void TFormNelvo::StartGame() {
  Table.Events.GameLeaving();
  Deal();
  DrawTable();
  Picked = false;
  SuitsLeft = 4;
  TimerStart->SetEnabled(false);
  Playing = true;
  Table.Events.Dealt();
}

void TFormNelvo::ButtonStartClick(TObject*) {
  if (Falling) return;
  Hint.Stop();
  Hint.CancelDealSearch();
  if (!Records.MayLeaveGame()) return;
  StartGame();
}

void TFormNelvo::ButtonNewClick(TObject*) {
  if (Falling) return;
  // Before the shuffle repaints the faces, so that the hint's cards are inverted back first.
  Hint.Stop();
  if (!Records.MayLeaveGame()) return;
  if (Hint.WinnableOnly()) return Hint.NewWinnableGame();
  Trump->Shuffle();
  StartGame();
}

// ---- Runs, moves, cleared suits and the end of a game ----

void TFormNelvo::SelectRun(TCardNo K) {
  const TCardPlace place = CardPlace[K];
  const TColumnNo c = place.Column;
  int i = place.Position;
  while (i < ColumnCount[c] && Table.CardAt(c, i + 1)->Suit == Table.CardAt(c, i)->Suit &&
         Table.CardAt(c, i + 1)->Rank == Table.CardAt(c, i)->Rank - 1)
    ++i;
  Picked = i == ColumnCount[c];
  if (!Picked) return;
  PickedCard = K;
  for (int p = place.Position; p <= ColumnCount[c]; ++p) {
    Table.CardAt(c, p)->Highlight();
    Table.CardAt(c, p)->BringToFront();
  }
}

void TFormNelvo::ClearSelection() {
  const TCardPlace place = CardPlace[PickedCard];
  for (int p = place.Position; p <= ColumnCount[place.Column]; ++p) Table.CardAt(place.Column, p)->Unhighlight();
  Picked = false;
  Table.KeyPicked = false;
}

bool TFormNelvo::CanDrop(TColumnNo D) {
  if (ColumnCount[D] == 0) return true;
  return Table.LastCard(D)->Rank == Trump->Cards[PickedCard]->Rank + 1;
}

void TFormNelvo::MoveRun(TColumnNo D) {
  const TCardPlace place = CardPlace[PickedCard];
  const TColumnNo s = place.Column;
  const int n = ColumnCount[s] - place.Position + 1;
  for (int i = 0, q = place.Position; i < n; ++i, ++q) {
    AppendCard(D, Columns[s][q]);
    ColumnCount[s] -= 1;
  }
  Layout.PlaceColumn(s);
  Table.Events.ColumnsChanged();
  CheckComplete(D);
}

void TFormNelvo::SnapBack() {
  const TCardPlace place = CardPlace[PickedCard];
  for (int q = place.Position; q <= ColumnCount[place.Column]; ++q) Layout.Place(Columns[place.Column][q]);
}

void TFormNelvo::CheckComplete(TColumnNo C) {
  if (ColumnCount[C] < 13) return;
  SelectRun(Columns[C][ColumnCount[C] - 12]);
  if (Picked) RemoveSuit(C);
}

// A fall replayed from a kept game is not shown, and so not cut short by the program's end; a
// fall cut short by the window's close ends the game with the program.
void TFormNelvo::RemoveSuit(TColumnNo C) {
  ClearSelection();
  const TSuit suit = Table.LastCard(C)->Suit;
  Table.Events.SuitFalling(C);
  {
    const TFlagScope falling(Falling);
    for (int i = 0; i < 13 && (Table.Replaying() || !Application->Terminated()); ++i) {
      TCard* card = Table.LastCard(C);
      if (!Table.Replaying()) {
        do {
          card->SetTop(card->Top() + 1);
          Application->ProcessMessages();
        } while (card->Top() + card->Height() < ImageTable->Height() && !Application->Terminated());
      }
      card->Hide();
      ColumnCount[C] -= 1;
      Layout.PlaceColumn(C);
      Table.Events.ColumnsChanged();
    }
  }
  Table.Events.ColumnsChanged();
  if (!Table.Replaying() && Application->Terminated()) return;
  SuitsLeft -= 1;
  Table.Events.SuitGone(suit);
  if (SuitsLeft == 0 && !Table.Replaying()) EndGame(true);
}

void TFormNelvo::EndGame(bool Won) {
  Table.Events.GameEnded(Won);
  Table.EndPlay();
  Table.Events.Settled();
  ShowGameBox(Won ? WonMessage : GivenUpMessage, Speaker.EndInWords(Won));
}

void TFormNelvo::ButtonGiveUpClick(TObject*) {
  if (Falling) return;
  Hint.CancelDealSearch();
  Hint.Stop();
  if (!Records.MayLeaveGame()) return;
  EndGame(false);
}
