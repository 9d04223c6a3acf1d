#include "NelvoU.h"

#include "ColumnSpacingU.h"
#include "Dialogs.h"
#include "Languages.h"
#include "HelpU.h"
#include "RunTargetU.h"
#include "System.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

TFormNelvo* FormNelvo = nullptr;

const char* const TFormNelvo::WonText = TRANSLATE_NOOP("TFormNelvo", "\r\r\r　　　おめでとう　　　\r\r\r");
const char* const TFormNelvo::GivenUpText = TRANSLATE_NOOP("TFormNelvo", "\r\r\r　　　残念でした　　　\r\r\r");
const char* const TFormNelvo::NoWinText = TRANSLATE_NOOP("TFormNelvo", "\r\r\r　　　もう勝てません　　　\r\r\r");
const char* const TFormNelvo::NoMoveFoundText =
    TRANSLATE_NOOP("TFormNelvo", "\r\r\r　　　手が見つかりません　　　\r\r\r");
const char* const TFormNelvo::LeaveQuestionText = TRANSLATE_NOOP("TFormNelvo", "\r　このゲームをやめますか？　\r");
// The letter in brackets answers the question from the keyboard.
const char* const TFormNelvo::YesCaption = TRANSLATE_NOOP("TFormNelvo", "はい(&Y)");
const char* const TFormNelvo::NoCaption = TRANSLATE_NOOP("TFormNelvo", "いいえ(&N)");

namespace {
// How long the solver may think about a hint.
constexpr std::chrono::milliseconds HintBudget{2000};

TCard* CardOf(TObject* Sender) { return static_cast<TCard*>(Sender); }
}  // namespace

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
  P.Handler("ImageTableKeyDown", this, &TFormNelvo::ImageTableKeyDown);
  P.Handler("FormKeyDown", this, &TFormNelvo::FormKeyDown);
  P.Handler("ActionHelpExecute", this, &TFormNelvo::ActionHelpExecute);
  P.Handler("TimerStatusTimer", this, &TFormNelvo::TimerStatusTimer);
  P.Handler("FormInput", this, &TFormNelvo::FormInput);
  P.Handler("FormCreate", this, &TFormNelvo::FormCreate);
  P.Handler("ActionFullScreenExecute", this, &TFormNelvo::ActionFullScreenExecute);
}

// ---- Start-up and the idle card shower ----

void TFormNelvo::ButtonCloseClick(TObject*) { Close(); }

void TFormNelvo::CreateDeck() {
  Trump = std::make_unique<TTrump>();
  Trump->CreateCards(this);
  Trump->SetMouseEvents(Method(this, &TFormNelvo::CardMouseDown), Method(this, &TFormNelvo::CardMouseUp),
                        Method(this, &TFormNelvo::CardMouseMove));
  for (int k = 0; k <= 51; ++k) Trump->Cards[k]->OnDblClick = Method(this, &TFormNelvo::CardDblClick);
}

// The first tick creates the deck and puts a kept game in progress back on the table; else the
// shower goes on.
void TFormNelvo::TimerStartTimer(TObject*) {
  if (!Trump) {
    CreateDeck();
    if (ReadKeptFiles()) return Say(FormatText(Translate("TFormNelvo", "前のゲームの続きです。%1"), {CursorInWords()}));
  }
  Trump->HideAll();
  TableChanged();
  const TCardNo k = Random(52);
  const int x = Random(ClientWidth()) - 36;
  const int y = Random(ClientHeight()) - 48;
  TCanvas& card = Trump->Cards[k]->Canvas();
  ImageTable->Canvas().CopyRect(Bounds(x, y, CardWidth, CardHeight), card, card.ClipRect());
}

// ---- Table and deal ----

int TFormNelvo::Spacing(TColumnNo C) {
  return ColumnSpacing(ColumnCount[C], ColumnTop, ImageTable->Height(), CardHeight);
}

int TFormNelvo::CardTop(TColumnNo C, int P) { return ColumnTop + (P - 1) * Spacing(C); }

void TFormNelvo::PlaceColumn(TColumnNo C) {
  for (int p = 1; p <= ColumnCount[C]; ++p) CardAt(C, p)->SetTop(CardTop(C, p));
}

void TFormNelvo::AppendCard(TColumnNo C, TCardNo K) {
  const int spacing = Spacing(C);
  ColumnCount[C] += 1;
  const TPosition p = ColumnCount[C];
  Columns[C][p] = K;
  CardPlace[K] = {C, p};
  TCard* card = Trump->Cards[K];
  // Top and left at once, so that only the card's old and new places repaint.
  card->SetBounds(ColumnLeft(C), CardTop(C, p), card->Width(), card->Height());
  card->SetVisible(true);
  // A long column closes up.
  if (Spacing(C) != spacing) PlaceColumn(C);
}

void TFormNelvo::Deal() {
  ColumnCount.Fill(0);
  // Eight passes, each starting one column further right and running to column 10.
  int k = 0;
  for (int pass = 1; pass <= 8; ++pass)
    for (int c = pass; c <= 10; ++c) AppendCard(c, k++);
}

void TFormNelvo::DrawTable() {
  TCanvas& canvas = ImageTable->Canvas();
  canvas.Brush.Color = clTeal;
  canvas.FillRect(canvas.ClipRect());
  canvas.Brush.Color = clAqua;
  for (int c = 1; c <= 10; ++c) canvas.FillRect(Bounds(ColumnLeft(c), ColumnTop, CardWidth, CardHeight));
  for (int c = 1; c <= 10; ++c) {
    for (int p = 1; p <= ColumnCount[c]; ++p) {
      TCard* card = CardAt(c, p);
      card->SetVisible(true);
      card->Unhighlight();
      card->SetTop(CardTop(c, p));
      card->SetLeft(ColumnLeft(c));
      card->BringToFront();
    }
  }
}

void TFormNelvo::StartGame() {
  // A game left for another after a move is lost.
  if (GameCounts()) RecordGame(false, PlayingTimeMs());
  StatusLine.GameStarted();
  ClearHistory();
  Deal();
  DrawTable();
  Picked = false;
  KeyPicked = false;
  SuitsLeft = 4;
  TimerStart->SetEnabled(false);
  PlayedBeforeMs = 0;
  PlayStart = std::chrono::steady_clock::now();
  NewSerial();
  KeepGame();
  TableChanged();
  Say(FormatText(Translate("TFormNelvo", "配りました。%1"), {CursorInWords()}));
}

void TFormNelvo::ButtonStartClick(TObject*) {
  if (Falling) return;
  StopHint();
  DealSearch.Cancel();
  if (!MayLeaveGame()) return;
  // A press before the first tick creates the deck, as that tick would have.
  if (!Trump) CreateDeck();
  StartGame();
}

void TFormNelvo::ButtonNewClick(TObject*) {
  if (Falling) return;
  // Before the shuffle repaints the faces, so that the hint's cards are inverted back first.
  StopHint();
  if (!MayLeaveGame()) return;
  if (!Trump) CreateDeck();
  if (MenuWinnableOnly->Checked()) return NewWinnableGame();
  Trump->Shuffle();
  StartGame();
}

// ---- Runs, moves, cleared suits and the end of a game ----

void TFormNelvo::SelectRun(TCardNo K) {
  const TCardPlace place = CardPlace[K];
  const TColumnNo c = place.Column;
  int i = place.Position;
  while (i < ColumnCount[c] && CardAt(c, i + 1)->Suit == CardAt(c, i)->Suit &&
         CardAt(c, i + 1)->Rank == CardAt(c, i)->Rank - 1)
    ++i;
  Picked = i == ColumnCount[c];
  if (!Picked) return;
  PickedCard = K;
  for (int p = place.Position; p <= ColumnCount[c]; ++p) {
    CardAt(c, p)->Highlight();
    CardAt(c, p)->BringToFront();
  }
}

void TFormNelvo::ClearSelection() {
  const TCardPlace place = CardPlace[PickedCard];
  for (int p = place.Position; p <= ColumnCount[place.Column]; ++p) CardAt(place.Column, p)->Unhighlight();
  Picked = false;
  KeyPicked = false;
}

bool TFormNelvo::CanDrop(TColumnNo D) {
  if (ColumnCount[D] == 0) return true;
  return CardAt(D, ColumnCount[D])->Rank == Trump->Cards[PickedCard]->Rank + 1;
}

void TFormNelvo::MoveRun(TColumnNo D) {
  const TCardPlace place = CardPlace[PickedCard];
  const TColumnNo s = place.Column;
  const int n = ColumnCount[s] - place.Position + 1;
  for (int i = 0, q = place.Position; i < n; ++i, ++q) {
    AppendCard(D, Columns[s][q]);
    ColumnCount[s] -= 1;
  }
  PlaceColumn(s);
  TableChanged();
  CheckComplete(D);
}

void TFormNelvo::SnapBack() {
  const TCardPlace place = CardPlace[PickedCard];
  for (int q = place.Position; q <= ColumnCount[place.Column]; ++q) {
    CardAt(place.Column, q)->SetTop(CardTop(place.Column, q));
    CardAt(place.Column, q)->SetLeft(ColumnLeft(place.Column));
  }
}

void TFormNelvo::CheckComplete(TColumnNo C) {
  if (ColumnCount[C] < 13) return;
  SelectRun(Columns[C][ColumnCount[C] - 12]);
  if (Picked) RemoveSuit(C);
}

void TFormNelvo::RemoveSuit(TColumnNo C) {
  ClearSelection();
  const TSuit suit = CardAt(C, ColumnCount[C])->Suit;
  {
    const TFlagScope falling(Falling);
    // A fall replayed is not shown, and so not cut short by the program's end.
    for (int i = 0; i < 13 && (Restoring || !Application->Terminated()); ++i) {
      TCard* card = CardAt(C, ColumnCount[C]);
      if (!Restoring) FallOff(card);
      card->Hide();
      ColumnCount[C] -= 1;
      PlaceColumn(C);
      TableChanged();
    }
  }
  PlaceCursor();
  // Closing the window during the fall ends the game with the program.
  if (!Restoring && Application->Terminated()) return;
  SuitsLeft -= 1;
  Say(FormatText(Translate("TFormNelvo", "%1がそろいました"), {SuitName(suit)}));
  if (SuitsLeft == 0 && !Restoring) EndGame(true);
}

void TFormNelvo::FallOff(TCard* Card) {
  do {
    Card->SetTop(Card->Top() + 1);
    Application->ProcessMessages();
  } while (Card->Top() + Card->Height() < ImageTable->Height() && !Application->Terminated());
}

void TFormNelvo::EndGame(bool Won) {
  StopHint();
  const TGameFigures figures{static_cast<long long>(MovesMade), PlayingTimeMs(), 4 - SuitsLeft};
  const bool record = GameCounts() && RecordGame(Won, figures.TimeMs);
  if (Won) StatusLine.Won(figures, record);
  TimerStart->SetEnabled(true);
  KeepGame();
  ShowStatus();
  ShowBox(Won ? WonText : GivenUpText);
}

void TFormNelvo::ButtonGiveUpClick(TObject*) {
  if (Falling) return;
  DealSearch.Cancel();
  StopHint();
  if (!MayLeaveGame()) return;
  EndGame(false);
}

// ---- Mouse play ----

void TFormNelvo::CardMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y) {
  HideHint();
  if (Button == TMouseButton::mbRight && !Picked) return PopupTableMenu(CardOf(Sender), X, Y);
  // A run picked up with keys goes back, and the mouse takes over.
  if (KeyPicked && !Falling && Button == TMouseButton::mbLeft) ClearSelection();
  if (Picked || Button != TMouseButton::mbLeft) return;
  if (Falling) return Refuse(Translate("TFormNelvo", FallingPickText));
  // The second press of a double click: the double click has made its move.
  if (Shift & ssDouble) return;
  const TCardNo k = CardOf(Sender)->Tag();
  SelectRun(k);
  GrabX = X;
  GrabY = Y;
  if (Picked) Say(FormatText(Translate("TFormNelvo", "%1を取りました"), {RunName(PickedCard)}));
  else Refuse(NotARunText(k));
}

void TFormNelvo::CardMouseMove(TObject* Sender, TShiftState, int X, int Y) {
  // A run picked up with keys stays where it lies while the pointer passes over the cards.
  if (!Picked || KeyPicked) return;
  const TCardPlace place = CardPlace[CardOf(Sender)->Tag()];
  for (int p = place.Position; p <= ColumnCount[place.Column]; ++p) {
    TCard* card = CardAt(place.Column, p);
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
  if (CanDrop(d)) PlayMove(d);
  else {
    // Let go over its own column, the run was only clicked, or brought back.
    if (d != CardPlace[PickedCard].Column) Refuse(WhyNotDrop(d));
    SnapBack();
  }
  ClearSelection();
}

// The run that starts at the card goes where RunTarget sends it, as one move; when no column
// takes it, why is said.
void TFormNelvo::CardDblClick(TObject* Sender) {
  if (Falling || !GameInProgress()) return;
  // Where the second press came as a press of its own first, it picked the run up again.
  if (Picked && !KeyPicked) {
    SnapBack();
    ClearSelection();
  }
  if (Picked) return;
  const TCardNo k = CardOf(Sender)->Tag();
  SelectRun(k);
  // The first press of the double click has said why a card that starts no run stays.
  if (!Picked) return;
  const int d = DoubleClickTarget(k);
  if (d == 0) Refuse(NoTargetText(k));
  else PlayMove(d);
  ClearSelection();
}

int TFormNelvo::DoubleClickTarget(TCardNo K) {
  std::array<std::optional<TSuitRank>, 10> ends;
  for (int c = 1; c <= 10; ++c)
    if (ColumnCount[c] > 0) ends[c - 1] = TSuitRank{CardAt(c, ColumnCount[c])->Suit, CardAt(c, ColumnCount[c])->Rank};
  const TCard* first = Trump->Cards[K];
  return RunTarget(ends, CardPlace[K].Column, {first->Suit, first->Rank}, CardPlace[K].Position == 1);
}

void TFormNelvo::ImageTableMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button == TMouseButton::mbRight && !Picked) return PopupTableMenu(ImageTable, X, Y);
  if (Falling || !Picked) return;
  if (ImageTable->Canvas().Pixels(X, Y) != clAqua) return;
  const TColumnNo d = (X + 42) / 80;
  // Only where the run may go, so that no column can lose its order.
  if (!CanDrop(d)) return;
  PlayMove(d);
}

// The table's colour round a zoomed table: a right press there is one on the table.
void TFormNelvo::FormMouseDown(TObject*, TMouseButton Button, TShiftState, int X, int Y) {
  if (Button == TMouseButton::mbRight && !Picked) PopupTableMenu(this, X, Y);
}

// ---- Taking moves back and making them again ----

// A game is on and at rest: no suit falling, no run picked up.
bool TFormNelvo::AtRest() { return GameInProgress() && !Falling && !Picked; }

// The player's move of the picked run onto column D: made, and written into the history in place
// of the moves taken back.
void TFormNelvo::PlayMove(TColumnNo D) {
  StopHint();
  const TCardPlace place = CardPlace[PickedCard];
  History.resize(MovesMade);
  TMoveRecord& move = History.emplace_back();
  move.From = place.Column;
  move.Position = place.Position;
  move.To = D;
  move.Count = ColumnCount[place.Column] - place.Position + 1;
  ++MovesMade;
  Say(FormatText(Translate("TFormNelvo", "%1移しました"), {MoveInWords(PickedCard, D)}));
  const int suitsLeft = SuitsLeft;
  MoveRun(D);
  // The fallen suit's cards are still listed after the column's last card.
  move.Cleared = SuitsLeft < suitsLeft;
  if (move.Cleared)
    for (int i = 1; i <= 13; ++i) move.Fallen[i] = Columns[D][ColumnCount[D] + i];
  KeepGame();
}

// Takes back the last move made: the suit it cleared comes back to its column, then the run goes
// back where it came from.
void TFormNelvo::UndoMove() {
  const TMoveRecord& move = History[MovesMade - 1];
  --MovesMade;
  if (move.Cleared) {
    for (int i = 1; i <= 13; ++i) PutBack(move.To, move.Fallen[i]);
    SuitsLeft += 1;
  }
  const int first = ColumnCount[move.To] - move.Count + 1;
  const TCardNo k = Columns[move.To][first];
  for (int q = first; q < first + move.Count; ++q) PutBack(move.From, Columns[move.To][q]);
  ColumnCount[move.To] = first - 1;
  PlaceColumn(move.To);
  TableChanged();
  Say(FormatText(Translate("TFormNelvo", "%1戻しました"), {MoveInWords(k, move.From)}));
}

// Makes the next move taken back again, as the player made it: picked up, moved, let go.
void TFormNelvo::RedoMove() {
  const TMoveRecord& move = History[MovesMade];
  ++MovesMade;
  SelectRun(Columns[move.From][move.Position]);
  Say(FormatText(Translate("TFormNelvo", "%1移しました"), {MoveInWords(PickedCard, move.To)}));
  MoveRun(move.To);
  ClearSelection();
}

// Card K at the end of column C, as it lay before a move: in its slot, plain, in front of the
// cards before it.
void TFormNelvo::PutBack(TColumnNo C, TCardNo K) {
  AppendCard(C, K);
  Trump->Cards[K]->BringToFront();
}

void TFormNelvo::ClearHistory() {
  History.clear();
  MovesMade = 0;
}

bool TFormNelvo::CanUndo() { return AtRest() && MovesMade > 0; }

bool TFormNelvo::CanRedo() { return AtRest() && MovesMade < History.size(); }

void TFormNelvo::ActionUndoExecute(TObject*) {
  if (!CanUndo()) return;
  StopHint();
  UndoMove();
  KeepGame();
}

void TFormNelvo::ActionRedoExecute(TObject*) {
  if (!CanRedo()) return;
  StopHint();
  RedoMove();
  KeepGame();
}

// ---- The hint ----

// One search at a time, and none while a hint shows.
bool TFormNelvo::CanHint() { return AtRest() && !HintSearch.Busy() && !HintShown; }

void TFormNelvo::ActionHintExecute(TObject*) {
  if (!CanHint()) return;
  HintSearch.Start(TablePosition(), HintBudget, [this](const TSolverAnswer& Answer) { HintAnswered(Answer); });
}

// The columns' faces, as the solver reads them.
TSolverPosition TFormNelvo::TablePosition() {
  TSolverPosition position;
  for (int c = 1; c <= 10; ++c)
    for (int p = 1; p <= ColumnCount[c]; ++p)
      position.Columns[c - 1].push_back(
          {static_cast<std::uint8_t>(CardAt(c, p)->Suit), static_cast<std::uint8_t>(CardAt(c, p)->Rank)});
  return position;
}

// The solver's answer, back on the main thread for the position it was given: the first move of
// a win shown, or a box saying why there is none.
void TFormNelvo::HintAnswered(const TSolverAnswer& Answer) {
  // A run picked up meanwhile: the player is busy with a move of their own.
  if (!AtRest()) return;
  if (Answer.Verdict == TSolverVerdict::Win && !Answer.Moves.empty()) ShowHint(Answer.Moves[0]);
  else if (Answer.Verdict == TSolverVerdict::NoWin) ShowBox(NoWinText);
  else if (Answer.Verdict == TSolverVerdict::Unknown) ShowBox(NoMoveFoundText);
}

void TFormNelvo::ShowHint(const TSolverMove& Move) {
  HintMove = Move;
  HintShown = true;
  InvertHint();
  // Round the target's last card, or its empty mark, just outside it.
  const TColumnNo to = Move.To;
  const int frame = ShapeHint->PenWidth();
  const int top = CardTop(to, std::max<int>(ColumnCount[to], 1));
  ShapeHint->SetBounds(ColumnLeft(to) - frame, top - frame, CardWidth + 2 * frame, CardHeight + 2 * frame);
  ShapeHint->BringToFront();
  ShapeHint->Show();
  TimerHint->SetEnabled(true);
  Say(MoveInWords(Columns[Move.From][Move.Position], Move.To));
}

void TFormNelvo::TimerHintTimer(TObject*) { HideHint(); }

void TFormNelvo::HideHint() {
  if (!HintShown) return;
  HintShown = false;
  TimerHint->SetEnabled(false);
  ShapeHint->Hide();
  InvertHint();
}

// The hinted run drawn inverted, as a picked run is; drawn again, it is as before.
void TFormNelvo::InvertHint() {
  for (int p = HintMove.Position; p <= ColumnCount[HintMove.From]; ++p) CardAt(HintMove.From, p)->Invert();
}

// The answer still to come is not wanted, and the hint shown goes.
void TFormNelvo::StopHint() {
  HintSearch.Cancel();
  HideHint();
}

// ---- The menu of what has no button ----

// At the point of the control, as a right press there opens it.
void TFormNelvo::PopupTableMenu(const TControl* Control, int X, int Y, bool FromKeyboard) {
  const TPoint p = Control->ClientToScreen({X, Y});
  PopupMenuTable->Popup(p.X, p.Y, FromKeyboard);
}

// From the keyboard, at the first column's slot.
void TFormNelvo::ActionMenuExecute(TObject*) {
  if (Picked) return;
  PopupTableMenu(ImageTable, ColumnLeft(1), ColumnTop, true);
}

// What would be refused now is greyed.
void TFormNelvo::PopupMenuTablePopup(TObject*) {
  MenuUndo->SetEnabled(CanUndo());
  MenuRedo->SetEnabled(CanRedo());
  MenuHint->SetEnabled(CanHint());
  for (TMenuItem* item : {MenuStart, MenuNew, MenuGiveUp}) item->SetEnabled(!Falling);
  MenuFullScreen->SetChecked(FullScreen());
}

void TFormNelvo::MenuStatisticsClick(TObject*) { ShowStatistics(); }

bool TFormNelvo::MayLeaveGame() {
  if (!GameCounts()) return true;
  return MessageDlgButtons(Translate("TFormNelvo", LeaveQuestionText),
                           {Translate("TFormNelvo", YesCaption), Translate("TFormNelvo", NoCaption)}, 1, 1) == 0;
}

void TFormNelvo::ActionHelpExecute(TObject*) {
  if (!HelpWindow) {
    HelpWindow = new THelpWindow(this, this);
    HelpWindow->SetCaption(Translate("Help", HelpCaption));
    HelpWindow->SetText(Translate("Help", HelpText));
  }
  HelpWindow->Show();
}

// Any key or press puts the hint away: the player has seen it.
void TFormNelvo::FormInput(TObject*) { HideHint(); }

// ---- The status line ----

std::optional<TGameFigures> TFormNelvo::Figures() {
  if (!GameInProgress()) return std::nullopt;
  return TGameFigures{static_cast<long long>(MovesMade), PlayingTimeMs(), 4 - SuitsLeft};
}

void TFormNelvo::ShowStatus() { LabelStatus->SetCaption(StatusLine.Text(Figures(), std::chrono::steady_clock::now())); }

void TFormNelvo::TimerStatusTimer(TObject*) { ShowStatus(); }

void TFormNelvo::Refuse(const std::string& Why) {
  Say(Why);
  if (Restoring) return;
  StatusLine.Refuse(Why, std::chrono::steady_clock::now());
  ShowStatus();
}
