// Where a held run may go. While a run is picked up, by the mouse or by the keys, every column
// that would take it has a frame round its last card, or round its empty mark, and the column a
// release (or the keyboard's drop) now would choose has a broader frame of another colour.
// Columns that refuse the run carry none. The frames lie in front of the other cards and behind
// the held run, and a run held by the mouse over the card it would land on is drawn see-through,
// so that the card, and its frame, show.
// Nothing here decides a move: the frames show what the rules would do, and go with the pick.
#pragma once

#include "ExtCtrls.h"
#include "GameEventsU.h"
#include "TableU.h"

#include <array>

class TTableLayout;

class TDropMarks : public TGameListener {
public:
  TDropMarks(TTable& Table, const TTableLayout& Layout) : FTable(Table), FLayout(Layout) {}

  // The keyboard's cursor is on column C: a drop now would choose it.
  void CursorOn(TColumnNo C);

  // The frames' colours: each a band with a dark line round it, so that it shows on the table, on
  // a card's white and on the held run alike, and unlike the keyboard's yellow cursor.
  static constexpr TColor TakesColour = clWhite;
  static constexpr TColor ChosenColour = TColor(0x0090FF);  // orange
  static constexpr TColor EdgeColour = TColor(0x202020);
  // How much of the card it would land on a held run lets through.
  static constexpr double HeldOpacity = 0.6;

  void DeckMade() override;
  void RunPicked(TCardNo First, bool ByKeys) override;
  void RunPutBack(TCardNo, bool) override { Hide(); }
  void TableChanging() override { Hide(); }
  void RunMoved(const TMove&) override { Hide(); }
  void ColumnsChanged() override { Follow(); }
  void MoveRefused(const TRefusal&) override { Follow(); }
  void GameLeaving() override { Hide(); }
  void GameEnded(bool) override { Hide(); }
  void Dealt() override { Hide(); }
  void Restored() override { Hide(); }

private:
  struct TFrame {
    TShape* Edge = nullptr;
    TShape* Band = nullptr;
  };

  // A drag step of the mouse's run: the column it would go to follows its first card.
  void Dragged();
  // The marks for the pick as it is now, or none once nothing is picked.
  void Follow();
  // Every column that takes the picked run framed, Chosen (0 for none) broadly.
  void Show(int Chosen);
  void Hide();
  // The column the nearest-slot rule gives for where the run's first card is drawn now.
  int NearestColumn() const;
  // Where a run dropped on column C would lie against: its last card, or its empty mark.
  TRect Target(TColumnNo C) const;
  // The held run drawn see-through while it lies over the card it would land on.
  void SeeThrough();
  void Solid();
  TFrame& FrameOf(TColumnNo C);

  TTable& FTable;
  const TTableLayout& FLayout;
  std::array<TFrame, 10> FFrames{};
  // The pick the marks follow, from its pick-up to its drop or put-back.
  bool FHeld = false;
  int FChosen = 0;
  // The held run is drawn see-through.
  bool FSeeThrough = false;
};
