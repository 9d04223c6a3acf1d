// What every part of a card is laid out by: the drawing's box, its outline and the suit's ink.
#pragma once

#include "cards.h"
#include "palette.h"
#include "raster.h"
#include "shapes.h"

#include <cstdint>

namespace cardgen {

inline constexpr int kCardRight = kCellWidth - 2;    // last column of the drawing
inline constexpr int kCardBottom = kCellHeight - 2;  // last row of the drawing
inline constexpr int kMidX = kCardRight / 2;         // the column and row the pips
inline constexpr int kMidY = kCardBottom / 2;        // are laid out around

// Symmetric layouts on a card are symmetric within the drawing.
void setDrawingBox(Grid& card);

// A white card with its outline, at a scale; symmetric layouts on it are symmetric within the
// drawing.
Grid blankCard(double scale);

// The colour of a suit's indices and pips in a deck.
std::uint8_t inkFor(Suit suit, Deck deck);

// Places a grid so that its top-left corner lands at (x, y); the rotated copy
// goes to the point symmetric about the card's centre.
void drawBothWays(Grid& card, const Grid& part, int x, int y);

}  // namespace cardgen
