// 勝てる配りだけ: New game deals only a deal the solver has proven winnable, and the hint follows
// the winning line that proved it.
#include "NelvoU.h"

void TFormNelvo::MenuWinnableOnlyClick(TObject*) {
  MenuWinnableOnly->SetChecked(!MenuWinnableOnly->Checked());
  KeepSettings();
}

// The game on the table ends as New game ends it, and the shower goes on until the deal is found.
void TFormNelvo::NewWinnableGame() {
  if (DealSearch.Busy()) return;
  if (GameInProgress()) {
    if (GameCounts()) RecordGame(false, PlayingTimeMs());
    ClearHistory();
    TimerStart->SetEnabled(true);
    KeepGame();
    TableChanged();
  }
  TDeckFaces faces;
  for (int k = 0; k <= 51; ++k)
    faces[k] = {static_cast<std::uint8_t>(Trump->Cards[k]->Suit), static_cast<std::uint8_t>(Trump->Cards[k]->Rank)};
  DealSearch.Start(faces, [this](const TDeckFaces& Faces, const TSolverAnswer& Win) { DealFound(Faces, Win); });
}

void TFormNelvo::DealFound(const TDeckFaces& Faces, const TSolverAnswer& Win) {
  for (int k = 0; k <= 51; ++k) Trump->SetFace(k, Faces[k].Suit, Faces[k].Rank);
  StartGame();
  HintSearch.Keep(TablePosition(), Win.Moves);
}
