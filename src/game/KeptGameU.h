// What the game keeps between runs: the deck's order and the generator's state, so that the
// next run deals on from where this one stopped, and the game in progress, if there is one, as
// its moves from the deal. A kept game is read as text and checked here for its form only; its
// moves are then checked as the rules check a player's, by making them (KeptReplayU).
//
// The text is written whole now and then, and each step of play after it is appended to it as a
// line of its own, so that keeping a move costs the same however long the game is. An append
// cut short leaves a last line without its newline, which is no step: the game is as it stood
// before it.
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

// A step of play appended after a kept game's whole text: a move made, in place of the moves
// taken back; the last move made taken back; the next move taken back made again.
enum class TKeptStepKind : std::uint8_t { ksMove, ksUndo, ksRedo };
struct TKeptStep {
  TKeptStepKind Kind;
  TKeptMove Move{};  // of ksMove
};

struct TKeptGame {
  std::uint32_t Seed = 0;
  // The game dealt last, numbered from 1 in the order of dealing; 0 when it is not known.
  long long Serial = 0;
  // The face of each card, by its number in the unshuffled deck (suit * 13 + rank - 1).
  TArray<TCardNo, TCardNo> Deck;
  // The number of the deal when it was dealt by its number (番号で配る, 今日の配り); 0 for none.
  std::uint32_t DealNumber = 0;
  // The date (YYYYMMDD) whose 今日の配り the numbered deal is; 0 for none.
  int DayDeal = 0;

  bool InProgress = false;
  long long PlayingTimeMs = 0;
  // Every move of the history, those made first, then those taken back.
  std::vector<TKeptMove> Moves;
  std::size_t MovesMade = 0;
  // The solver's help was taken in the game (a hint, the demo, back to where it could be won).
  bool Helped = false;
  // The cards from the backmost to the frontmost, as the moves and steps above left them.
  TArray<TCardNo, TCardNo> Order;
  // The steps appended after the whole text, in order: Moves, MovesMade and Order are the table
  // before them.
  std::vector<TKeptStep> Steps;
  // Whether the text read was of an earlier version than this program writes.
  bool OlderVersion = false;

  // The history after the step, as the step makes it; false when there is no move to take back
  // or to make again, or when a move made would be one too many.
  bool Apply(const TKeptStep& Step);
};

// The whole text, with the steps already applied (none). Moves beyond MaxKeptMoves that were
// taken back are left out, and a time beyond MaxKeptTimeMs is kept as that; a game with more
// moves made cannot be kept (see Keepable).
std::string WriteKeptGame(const TKeptGame& Game);
bool Keepable(const TKeptGame& Game);
// The lines appended to the whole text for a step, and for the game's time since.
std::string WriteKeptStep(const TKeptStep& Step);
std::string WriteKeptTime(long long PlayingTimeMs);
// The line appended once the game has been helped.
std::string WriteKeptHelped();
// False when the text is not a kept game in a form this program reads: cut short before the end
// of its whole text, of a newer version, any value out of its range, a face twice, a card twice
// in the order, a step that cannot be made, a deal's number whose deal is not the deck. Steps are read only after the text of a game in
// progress of this version; a last line without its newline is left out.
bool ReadKeptGame(const std::string& Text, TKeptGame& Game);
