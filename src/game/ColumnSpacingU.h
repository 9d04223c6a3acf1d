// How far apart the cards of a column lie down the table: 30 pixels, or closer, the same for the
// whole column, where a long column would otherwise run past the table's bottom edge; never so
// close that a card's corner index is covered.
#pragma once

constexpr int NormalSpacing = 30;
// The rank and the suit in a card's corner show above the next card.
constexpr int LeastSpacing = 24;

// The spacing of a column of Count cards, whose first card's top is at FirstTop, on a table
// TableHeight high with cards CardHeight high.
int ColumnSpacing(int Count, int FirstTop, int TableHeight, int CardHeight);
