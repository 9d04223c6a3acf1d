// What the game keeps between runs: the deck's order and the generator's state, so that the
// next run deals on from where this one stopped, and the game in progress, if there is one, as
// its moves from the deal. A kept game is read as text and checked here for its form only; the
// main window then checks it as it checks a player's moves, by making them.
#pragma once

#include "Ranges.h"
#include "TrumpU.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A move as the player made it: the run from Position of column From, onto column To.
struct TKeptMove {
  TColumnNo From;
  TPosition Position;
  TColumnNo To;
};

// What a kept game may hold: far beyond any game a player or a random player makes, and still
// read back and replayed at the start in moments. The writer keeps within them.
constexpr long long MaxKeptMoves = 1000000;
constexpr long long MaxKeptTimeMs = 100LL * 365 * 24 * 3600 * 1000;

struct TKeptGame {
  std::uint32_t Seed = 0;
  // The game dealt last, numbered from 1 in the order of dealing; 0 when it is not known.
  long long Serial = 0;
  // The face of each card, by its number in the unshuffled deck (suit * 13 + rank - 1).
  TArray<TCardNo, TCardNo> Deck;

  bool InProgress = false;
  long long PlayingTimeMs = 0;
  // Every move of the history, those made first, then those taken back.
  std::vector<TKeptMove> Moves;
  std::size_t MovesMade = 0;
  // The cards from the backmost to the frontmost.
  TArray<TCardNo, TCardNo> Order;
};

// Moves beyond MaxKeptMoves that were taken back are left out, and a time beyond MaxKeptTimeMs
// is kept as that; a game with more moves made cannot be kept (see Keepable).
std::string WriteKeptGame(const TKeptGame& Game);
bool Keepable(const TKeptGame& Game);
// False when the text is not a kept game in a form this program reads: cut short, of a newer
// version, any value out of its range, a face twice, a card twice in the order.
bool ReadKeptGame(const std::string& Text, TKeptGame& Game);
