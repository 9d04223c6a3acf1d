// A kept game made again from its deal on a plain model of the table, with no card control
// touched: each move checked as the rules check a player's and made as they make it, its run
// picked up, moved, and a suit it completes cleared; moves taken back as undo takes them back.
// What the model ends with is what the table shows, the history and the cards' order from back
// to front included, so that the kept game goes on the table at once, however long it is.
#pragma once

#include "KeptGameU.h"
#include "MoveHistoryU.h"
#include "TableU.h"

#include <cstddef>
#include <vector>

struct TReplayedGame {
  TColumns Columns;
  TColumnCounts ColumnCount;
  int SuitsLeft = 4;
  std::vector<TMoveRecord> Records;
  std::size_t MovesMade = 0;
  // The cards from the backmost to the frontmost.
  TArray<TCardNo, TCardNo> Order;
};

// False at the first move the rules refuse, a move that would end the game (a game in progress
// has a suit left), or an order that no play leaves: a card of a column behind the one above it.
bool ReplayKeptGame(const TKeptGame& Kept, TReplayedGame& Game);
