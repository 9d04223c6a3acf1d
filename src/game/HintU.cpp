#include "HintU.h"

#include "GameTextsU.h"

#include <algorithm>
#include <chrono>
#include <cstdint>

namespace {
// How long the solver may think about a hint.
constexpr std::chrono::milliseconds HintBudget{2000};

TSolverCard SolverCard(const TCard& Card) {
  return {static_cast<std::uint8_t>(Card.Suit), static_cast<std::uint8_t>(Card.Rank)};
}
}  // namespace

bool THint::CanHint() const { return FTable.AtRest() && !FSearch.Busy() && !FShown; }

void THint::Ask() {
  // Asked again while it shows, the hint is told again.
  if (FShown) return TellShown();
  if (!CanHint()) return;
  FSearch.Start(TablePosition(), HintBudget, [this](const TSolverAnswer& Answer) { Answered(Answer); });
}

TSolverPosition THint::TablePosition() const {
  TSolverPosition position;
  for (int c = 1; c <= 10; ++c)
    for (int p = 1; p <= FTable.ColumnCount[c]; ++p) position.Columns[c - 1].push_back(SolverCard(*FTable.CardAt(c, p)));
  return position;
}

void THint::Answered(const TSolverAnswer& Answer) {
  // A run picked up meanwhile: the player is busy with a move of their own.
  if (!FTable.AtRest()) return;
  if (Answer.Verdict == TSolverVerdict::Win && !Answer.Moves.empty()) Show(Answer.Moves[0]);
  else if (Answer.Verdict == TSolverVerdict::NoWin) ShowGameBox(NoWinMessage);
  else if (Answer.Verdict == TSolverVerdict::Unknown) ShowGameBox(NoMoveFoundMessage);
}

void THint::Show(const TSolverMove& Move) {
  FMove = Move;
  FShown = true;
  Invert();
  // Round the target's last card, or its empty mark, just outside it.
  const TColumnNo to = Move.To;
  const int frame = FShapeHint->PenWidth();
  const int top = FLayout.CardTop(to, std::max<int>(FTable.ColumnCount[to], 1));
  FShapeHint->SetBounds(ColumnLeft(to) - frame, top - frame, CardWidth + 2 * frame, CardHeight + 2 * frame);
  FShapeHint->BringToFront();
  FShapeHint->Show();
  FTimerHint->SetEnabled(true);
  TellShown();
}

void THint::TellShown() {
  const TColumnNo from = FMove.From;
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
  FSearch.Keep(TablePosition(), Win.Moves);
}
