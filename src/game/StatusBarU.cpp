/*
 * Passes the game's events on to the status line and puts what the line then says on the label.
 * The figures come from the records and the clock is read here, so the line itself keeps no time.
 */
#include "StatusBarU.h"

#include "GameTextsU.h"

#include <chrono>

std::optional<TGameFigures> TStatusBar::Figures() const {
  if (!FTable.Playing) return std::nullopt;
  return FRecords.Figures();
}

std::string TStatusBar::Text() const { return FLine.Text(Figures(), std::chrono::steady_clock::now()); }

void TStatusBar::Show() {
  // One reading of clock and figures serves both the full text and its shorter forms, so a refusal
  // cannot run out between them.
  const auto now = std::chrono::steady_clock::now();
  const std::optional<TGameFigures> figures = Figures();
  FLabelStatus->SetCaption(FLine.Text(figures, now), FLine.Shorter(figures, now));
}

void TStatusBar::ShowName() {
  const std::uint32_t number = FRecords.DealNumber();
  FLine.Name(number != 0 ? DealNameText(number) : DealCodeText(FRecords.DealName()));
  Show();
}

void TStatusBar::Dealt() {
  FLine.GameStarted();
  ShowName();
}

void TStatusBar::Restored() { ShowName(); }

void TStatusBar::MoveRefused(const TRefusal& Why) {
  FLine.Refuse(RefusalInWords(FTable, Why), std::chrono::steady_clock::now(), RefusalInAWord(Why));
  Show();
}

void TStatusBar::GameEnded(bool Won) {
  if (Won) FLine.Won(FRecords.Ended(), FRecords.WasRecord());
}

void TStatusBar::VerdictChanged(TVerdictWord Word) {
  FLine.Judge(VerdictInWords(Word));
  Show();
}
