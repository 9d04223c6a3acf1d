#include "StatusBarU.h"

#include "GameTextsU.h"

#include <chrono>

std::optional<TGameFigures> TStatusBar::Figures() const {
  if (!FTable.Playing) return std::nullopt;
  return FRecords.Figures();
}

std::string TStatusBar::Text() const { return FLine.Text(Figures(), std::chrono::steady_clock::now()); }

void TStatusBar::Show() {
  const auto now = std::chrono::steady_clock::now();
  const std::optional<TGameFigures> figures = Figures();
  FLabelStatus->SetCaption(FLine.Text(figures, now), FLine.Shorter(figures, now));
}

void TStatusBar::NameDeal(std::uint32_t Number, const std::array<int, 52>& Faces) {
  FNumber = Number;
  FNumberFaces = Faces;
}

void TStatusBar::Dealt() {
  FLine.GameStarted();
  // Start replays the numbered deal; any other deal has other faces and no number.
  bool numbered = FNumber.has_value();
  for (int k = 0; k <= 51 && numbered; ++k)
    numbered = FaceNumber(FTable.Card(k)->Suit, FTable.Card(k)->Rank) == FNumberFaces[k];
  if (!numbered) FNumber.reset();
  FLine.Name(FNumber ? DealNameText(*FNumber) : std::string());
  Show();
}

void TStatusBar::MoveRefused(const TRefusal& Why) {
  FLine.Refuse(RefusalInWords(FTable, Why), std::chrono::steady_clock::now());
  Show();
}

void TStatusBar::GameEnded(bool Won) {
  if (Won) FLine.Won(FRecords.Ended(), FRecords.WasRecord());
}

void TStatusBar::VerdictChanged(TVerdictWord Word) {
  FLine.Judge(VerdictInWords(Word));
  Show();
}
