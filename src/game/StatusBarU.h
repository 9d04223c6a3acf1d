// The status line in the button bar, kept up to date from the game's events: the game's moves,
// time and suits cleared while it is on, the result after a win, and for a while why a move was
// refused. What it says is the status line's; this only tells it what happened and shows it.
#pragma once

#include "GameEventsU.h"
#include "GameRecordsU.h"
#include "StdCtrls.h"
#include "StatusLineU.h"
#include "TableU.h"

#include <optional>
#include <string>

class TStatusBar : public TGameListener {
public:
  TStatusBar(const TTable& Table, const TGameRecords& Records, TLabel* const& LabelStatus)
      : FTable(Table), FRecords(Records), FLabelStatus(LabelStatus) {}

  // The line for now, and on the label.
  std::string Text() const;
  void Show();

  // The window first shows: between games, how to begin.
  void DeckMade() override { Show(); }
  void Dealt() override;
  void Restored() override;
  void ColumnsChanged() override { Show(); }
  void MoveRefused(const TRefusal& Why) override;
  void SuitGone(TSuit) override { Show(); }
  void GameEnded(bool Won) override;
  void Settled() override { Show(); }
  void VerdictChanged(TVerdictWord Word) override;

private:
  std::optional<TGameFigures> Figures() const;
  // The deal's number after the figures, as the records know it.
  void ShowName();

  const TTable& FTable;
  const TGameRecords& FRecords;
  TLabel* const& FLabelStatus;
  TStatusLine FLine;
};
