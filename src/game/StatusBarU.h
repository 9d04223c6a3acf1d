// The status line in the button bar, kept up to date from the game's events: the game's moves,
// time and suits cleared while it is on, the result after a win, and for a while why a move was
// refused. What it says is the status line's; this only tells it what happened and shows it.
#pragma once

#include "GameEventsU.h"
#include "GameRecordsU.h"
#include "StdCtrls.h"
#include "StatusLineU.h"
#include "TableU.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

class TStatusBar : public TGameListener {
public:
  TStatusBar(const TTable& Table, const TGameRecords& Records, TLabel* const& LabelStatus)
      : FTable(Table), FRecords(Records), FLabelStatus(LabelStatus) {}

  // The line for now, and on the label.
  std::string Text() const;
  void Show();

  // Deal N, with its faces, is about to be dealt: its number is shown while the cards have them.
  void NameDeal(std::uint32_t Number, const std::array<int, 52>& Faces);

  // The number of the deal on the table, as the last deal left it.
  std::optional<std::uint32_t> DealNumber() const { return FNumber; }

  void Dealt() override;
  void Restored() override { Show(); }
  void ColumnsChanged() override { Show(); }
  void MoveRefused(const TRefusal& Why) override;
  void SuitGone(TSuit) override { Show(); }
  void GameEnded(bool Won) override;
  void Settled() override { Show(); }
  void VerdictChanged(TVerdictWord Word) override;

private:
  std::optional<TGameFigures> Figures() const;

  const TTable& FTable;
  const TGameRecords& FRecords;
  TLabel* const& FLabelStatus;
  TStatusLine FLine;
  std::optional<std::uint32_t> FNumber;
  std::array<int, 52> FNumberFaces{};
};
