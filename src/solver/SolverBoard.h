// The solver's working copy of a position: card codes by column, kept small so that a move and
// its undo cost a few byte copies, with a fingerprint of the position that does not depend on
// the order of the columns (the columns can be rearranged without changing what can be won).
#pragma once

#include "SolverU.h"

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

namespace Solver {

constexpr int Columns = 10;
constexpr int Cards = 52;
constexpr int SuitLength = 13;

// A card as Suit * 13 + Rank - 1.
using TCode = std::uint8_t;
constexpr int SuitOf(TCode C) { return C / SuitLength; }
constexpr int RankOf(TCode C) { return C % SuitLength + 1; }
// Whether Lower may lie on Upper within a run: same suit, one rank lower.
constexpr bool Follows(TCode Upper, TCode Lower) { return Upper == Lower + 1 && SuitOf(Upper) == SuitOf(Lower); }

// The run from index Start (0-based) to the end of column From goes onto column To (0-based).
struct TStep {
  std::uint8_t From = 0;
  std::uint8_t Start = 0;
  std::uint8_t To = 0;
};

// What a step changed, for taking it back.
struct TUndo {
  TStep Step;
  std::uint8_t Count = 0;  // cards moved
  // The suit the step completed at the end of To, which left the table, or -1. A cleared suit is
  // King down to Ace, so the suit alone tells which cards to put back.
  std::int8_t ClearedSuit = -1;
  std::uint8_t FromRun = 0;
  std::uint8_t ToRun = 0;
  bool Cleared() const { return ClearedSuit >= 0; }
};

// 128 bits, two independent 64-bit hashes of the position.
struct TFingerprint {
  std::uint64_t A = 0;
  std::uint64_t B = 0;
  friend bool operator==(const TFingerprint&, const TFingerprint&) = default;
  // Lane by lane, modulo 2^64: a position's fingerprint is the sum of its columns' (ColumnPrint).
  TFingerprint& operator+=(const TFingerprint& R) {
    A += R.A;
    B += R.B;
    return *this;
  }
  friend TFingerprint operator+(TFingerprint L, const TFingerprint& R) { return L += R; }
  friend TFingerprint operator-(const TFingerprint& L, const TFingerprint& R) { return {L.A - R.A, L.B - R.B}; }
};

class TBoard {
public:
  // Throws std::invalid_argument for a card that does not exist or is there twice.
  explicit TBoard(const TSolverPosition& Position);

  int Length(int C) const { return FLength[C]; }
  TCode Card(int C, int I) const { return FCards[C][I]; }
  TCode Last(int C) const { return FCards[C][FLength[C] - 1]; }
  // Index of the first card of the longest run at the end of column C (0 when it is empty).
  int RunStart(int C) const { return FRun[C]; }
  bool Cleared() const { return FTotal == 0; }
  int Removed() const { return FRemoved; }

  TUndo Apply(TStep S);
  void Undo(const TUndo& U);

  TFingerprint Fingerprint() const;
  // Column C's share of the fingerprint: a move changes only its two columns' shares.
  TFingerprint ColumnPrint(int C) const;

  // What step S would do, without taking it: whether it completes a suit, which then leaves the
  // table; whether that clears the table; the shares of its columns From and To after it.
  bool Completes(TStep S) const;
  bool ClearsTable(TStep S) const { return FTotal == SuitLength && Completes(S); }
  std::pair<TFingerprint, TFingerprint> ColumnPrintsAfter(TStep S) const;
  // The cards on the board, column by column.
  TSolverPosition Position() const;

private:
  void Lift(int C, int From, int Count);
  void Put(int C, const TCode* Codes, int Count);
  int ScanRun(int C) const;

  std::array<std::array<TCode, Cards>, Columns> FCards{};
  std::array<std::uint8_t, Columns> FLength{};
  std::array<std::uint8_t, Columns> FRun{};
  // Per column, the XOR of a random key for every (card, index) in it, in two independent lanes.
  std::array<std::uint64_t, Columns> FHashA{};
  std::array<std::uint64_t, Columns> FHashB{};
  int FTotal = 0;
  int FRemoved = 0;  // cards of completed suits since the start
};

}  // namespace Solver
