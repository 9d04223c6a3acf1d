#pragma once

#include "raster.h"

#include <cstdint>

namespace cardgen {

enum class Suit { Clubs, Diamonds, Hearts, Spades };

inline bool isRed(Suit suit) { return suit == Suit::Diamonds || suit == Suit::Hearts; }

// The outline of a suit symbol filling a box of width w and height h with its
// top-left corner at the origin.  With an odd width the axis of symmetry runs
// through the middle of a pixel column.  The foot of a club or spade is the
// last path of its shape.
Shape pipShape(Suit suit, double w, double h);

// A suit symbol rasterised into a w x h grid at a scale, exactly left-right symmetric.
Grid pip(Suit suit, int w, int h, std::uint8_t colour, double scale = 1);

// Height of the rank glyphs in the card corners, and of the large ones.
inline constexpr int kGlyphHeight = 10;
inline constexpr int kLargeGlyphHeight = 20;

// The corner rank glyph (1 = A, 2..10, 11 = J, 12 = Q, 13 = K), drawn from
// strokes a fifth of its height wide.
Grid rankGlyph(int rank, std::uint8_t colour, double scale = 1, int height = kGlyphHeight);

}  // namespace cardgen
