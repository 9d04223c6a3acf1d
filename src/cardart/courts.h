// The court cards' figures: the Jack, Queen and King, each half a figure and the same turned.
#pragma once

#include "cards.h"
#include "raster.h"

namespace cardgen {

// The figure of rank 11, 12 or 13 in its frame on a blank card.
void drawCourt(Grid& card, Suit suit, int rank, Deck deck);

}  // namespace cardgen
