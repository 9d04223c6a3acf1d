#pragma once

#include "raster.h"
#include "shapes.h"

namespace cardgen {

// Every card occupies a 72 x 96 cell of the sheet; the drawing covers the
// first 71 x 95 pixels and the last column and row stay white.
inline constexpr int kCellWidth = 72;
inline constexpr int kCellHeight = 96;
inline constexpr int kSheetColumns = 13;
inline constexpr int kSheetRows = 5;

// How the faces look. The two choices combine; with neither, the faces are the original design.
struct Deck {
    bool fourColours = false;  // clubs green and diamonds blue in the indices and pips
    bool largeIndex = false;   // rank and suit large across the strip an overlapped card shows
};

// Each is drawn at a scale: the same design with `scale` times as many
// pixels each way.
Grid cardFace(Suit suit, int rank, double scale = 1, Deck deck = {});  // rank 1 = Ace .. 13 = King
Grid cardBack(double scale = 1);
Grid tableCell(double scale = 1);  // a plain patch of table green

// All cards: a row per suit (clubs, diamonds, hearts, spades) from Ace to
// King, then a row holding the back and the green cell.
Sheet cardSheet(double scale = 1, Deck deck = {});

}  // namespace cardgen
