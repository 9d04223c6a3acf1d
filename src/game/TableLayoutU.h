// Where things lie on the table and in what colours it is painted: a card's size, the columns'
// places and spacing, the marks of empty columns, and the look the table is drawn in. It places
// card controls where the table's fields say they lie; it decides nothing of the game.
#pragma once

#include "DropMarksU.h"
#include "ExtCtrls.h"
#include "GlideU.h"
#include "Graphics.h"
#include "TableColoursU.h"
#include "TableU.h"

#include <array>

constexpr int CardWidth = 72;
constexpr int CardHeight = 96;
constexpr int ColumnLeft(int C) { return 80 * C - 40; }
constexpr int ColumnTop = 30;

// The table's colours and the marks of its ten columns, where the first card of each lies.
struct TTableLook {
  TColor Table = clTeal;
  TColor Mark = clAqua;
  // Outlined, a mark is a frame of two tones of the table (Mark outside, Inner within it) round
  // the table's own colour, rather than the original's solid block of Mark.
  bool Outlined = false;
  TColor Inner = clAqua;
  std::array<TRect, 10> Marks = [] {
    std::array<TRect, 10> marks;
    for (int c = 1; c <= 10; ++c) marks[c - 1] = Bounds(ColumnLeft(c), ColumnTop, CardWidth, CardHeight);
    return marks;
  }();

  const TRect& MarkOf(TColumnNo C) const { return Marks[C - 1]; }
  // The column whose mark holds the point, or 0.
  int MarkAt(int X, int Y) const;
};

class TTableLayout {
public:
  // The marks hear the rules' events from the first, before any unit the window adds.
  TTableLayout(TTable& Table, TImage* const& ImageTable)
      : Glide(Table, ImageTable), Marks(Table, *this), FTable(Table), FImageTable(ImageTable) {
    Table.Events.Listen(Marks);
  }

  TTableLook Look;
  // Cards placed anew are drawn on their way from where they were drawn.
  TGlide Glide;
  // Where a held run may go.
  TDropMarks Marks;

  // The table and the marks of empty columns painted in the look; the cards lie above them.
  void Paint() const;
  // The look of the chosen table from now on, painted at once.
  void ShowTable(TTableColours Colours);
  TTableColours ShownTable() const { return FShown; }

  // How far apart the cards of column C lie now, and the top of its card at position P.
  int Spacing(TColumnNo C) const;
  int CardTop(TColumnNo C, int P) const;
  // Card K in its column's slot at its position, shown.
  void Place(TCardNo K);
  // Every card of column C at its place for the column's spacing now.
  void PlaceColumn(TColumnNo C);

private:
  const TTable& FTable;
  TImage* const& FImageTable;
  TTableColours FShown = TTableColours::Teal;
};

TTableLook LookOf(TTableColours Colours);
