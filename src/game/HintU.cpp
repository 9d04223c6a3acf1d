/*
 * Turns the solver's answers into what the player sees: a run drawn inverted with a frame at its
 * target, or a message box. A request goes from Ask, through the verdict's known answer or
 * FSearch, to Answered, which chooses between Show, NoWinLeft and a box. NewWinnableGame takes a
 * second path, through FDealSearch to DealFound, which hands the winning line to FSearch for later
 * hints.
 */
#include "HintU.h"

#include "Dialogs.h"
#include "GameTextsU.h"
#include "Languages.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {
// How long the solver may think about a hint.
constexpr std::chrono::milliseconds HintBudget{2000};

TSolverCard SolverCard(const TCard& Card) {
  return {static_cast<std::uint8_t>(Card.Suit), static_cast<std::uint8_t>(Card.Rank)};
}

const char* const BackToWinnableCaption = TRANSLATE_NOOP("Game", "勝てる所まで戻す");
}  // namespace

bool THint::CanHint() const { return FTable.AtRest() && !FSearch.Busy() && !FShown; }

// What the verdict has proven already answers at once.
void THint::Ask() {
  // Asked again while it shows, the hint is told again.
  if (FShown) return TellShown();
  if (!CanHint()) return;
  if (const TSolverAnswer* known = Verdict.Known()) {
    if (known->Verdict == TSolverVerdict::NoWin) return Answered(*known);
    // Start then finds the table at the head of this line and queues the answer without running
    // the solver.
    if (!known->Moves.empty()) FSearch.Keep(TablePosition(), known->Moves);
  }
  FSearch.Start(TablePosition(), HintBudget, [this](const TSolverAnswer& Answer) { Answered(Answer); });
}

void THint::Answered(const TSolverAnswer& Answer) {
  // A run picked up meanwhile: the player is busy with a move of their own.
  if (!FTable.AtRest()) return;
  // A win with no moves left matches no branch, so nothing is shown.
  if (Answer.Verdict == TSolverVerdict::Win && !Answer.Moves.empty()) Show(Answer.Moves[0]);
  else if (Answer.Verdict == TSolverVerdict::NoWin) NoWinLeft();
  else if (Answer.Verdict == TSolverVerdict::Unknown) ShowGameBox(NoMoveFoundMessage);
}

void THint::NoWinLeft() {
  if (!Verdict.LastWinnable()) return ShowGameBox(NoWinMessage);
  if (MessageDlgButtons(GameText(NoWinMessage), {Translate("Game", "OK"), GameText(BackToWinnableCaption)}, 0, 0,
                        TMsgDlgType::mtInformation) == 1)
    BackToWinnable();
}

void THint::BackToWinnable() {
  const std::optional<std::size_t> winnable = Verdict.LastWinnable();
  // The table must still be past that position: with 12 moves made and 9 winnable, three are taken
  // back; with 9 made, nothing happens.
  if (!winnable || !FTable.AtRest() || *winnable >= FHistory.MovesMade()) return;
  FTable.Events.Helped();
  FHistory.UndoTo(*winnable);
}

// Invert toggles the cards, so FMove has to stay unchanged until Hide has inverted the same run
// again.
void THint::Show(const TSolverMove& Move) {
  FMove = Move;
  FShown = true;
  Invert();
  // Round the target's last card, or its empty mark, just outside it.
  const TColumnNo to = Move.To;
  const int frame = FShapeHint->PenWidth();
  // An empty column counts 0 cards, so the frame then goes round position 1.
  const int top = FLayout.CardTop(to, std::max<int>(FTable.ColumnCount[to], 1));
  FShapeHint->SetBounds(ColumnLeft(to) - frame, top - frame, CardWidth + 2 * frame, CardHeight + 2 * frame);
  FShapeHint->BringToFront();
  FShapeHint->Show();
  FTimerHint->SetEnabled(true);
  FTable.Events.Helped();
  TellShown();
}

void THint::TellShown() {
  const TColumnNo from = FMove.From;
  // The run's length counts both ends: 7 cards with the run from position 5 give 3.
  FTable.Events.HintShown({from, FMove.Position, FMove.To, FTable.ColumnCount[from] - FMove.Position + 1,
                           FTable.Columns[from][FMove.Position]});
}

void THint::Hide() {
  if (!FShown) return;
  FShown = false;
  FTimerHint->SetEnabled(false);
  FShapeHint->Hide();
  Invert();
}

void THint::Invert() {
  for (int p = FMove.Position; p <= FTable.ColumnCount[FMove.From]; ++p) FTable.CardAt(FMove.From, p)->Invert();
}

void THint::Stop() {
  FSearch.Cancel();
  Hide();
}

void THint::Input() {
  Hide();
  Demo.Stop();
}

void THint::NewWinnableGame() {
  if (FDealSearch.Busy()) return;
  if (FTable.Playing) {
    FTable.Events.GameLeaving();
    FTable.EndPlay();
    FTable.Events.Settled();
    FTable.Events.ColumnsChanged();
  }
  TDeckFaces faces;
  for (int k = 0; k <= 51; ++k) faces[k] = SolverCard(*FTable.Card(k));
  FDealSearch.Start(faces, [this](const TDeckFaces& Faces, const TSolverAnswer& Win) { DealFound(Faces, Win); });
}

void THint::DealFound(const TDeckFaces& Faces, const TSolverAnswer& Win) {
  for (int k = 0; k <= 51; ++k) FTable.Trump->SetFace(k, Faces[k].Suit, Faces[k].Rank);
  FTable.Rules.StartGame();
  // The table is read after StartGame, because the winning line starts from the new deal.
  FSearch.Keep(TablePosition(), Win.Moves);
  Verdict.Know(Win);
}
