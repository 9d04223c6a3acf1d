// How close a position looks to a cleared table, for choosing which position to explore next.
#pragma once

#include "SolverBoard.h"

#include <array>
#include <cstdint>

namespace Solver {

// Weights of what counts: cards lying on the next higher card of their suit, empty columns, cards
// lying over a lower card of their own suit (which must be dug out), cards of cleared suits;
// columns whose first card is not a King (a King goes only onto an empty column, so a column
// built down from a King is the one that grows into a whole suit without being emptied again);
// in a best-first search, each move from the start, so that it does not wander far down one line
// of small gains; and cards lying on a card one rank higher of another suit (in order already,
// only not of one suit).
struct TWeights {
  int Link;
  int Empty;
  int Blocker;
  int Cleared;
  int Unrooted = 0;
  int Depth = 0;
  int Natural = 0;
};

// Higher is more promising: the sum of the columns' values and the cleared cards' weight.
int Promise(const TBoard& Board, const TWeights& Weights);

// The promise of a board, and of the board after each of its moves without playing them: a move
// leaves the column it comes from cut short, and the column it goes to holds its cards and then a
// run of one suit, or, when that completes a suit, only its first cards. So the value of every
// column cut to every length, and the lowest rank of each suit in it, are all it needs.
class TPromiseAfter {
public:
  TPromiseAfter(const TBoard& Board, const TWeights& Weights);
  // Promise() of the board given to the constructor.
  int Before() const { return FBefore; }
  // Promise() of Board after the move S, for the board given to the constructor.
  int operator()(const TBoard& Board, TStep S) const;

private:
  const TWeights& FWeights;
  int FBefore;
  // By column: its value cut to its first n cards, for n up to its length; the lowest rank of
  // each suit in it.
  std::array<std::array<int, Cards + 1>, Columns> FCut;
  std::array<std::array<std::uint8_t, 4>, Columns> FLowest;
};

}  // namespace Solver
