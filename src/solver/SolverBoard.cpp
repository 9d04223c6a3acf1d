/*
 * Holds a position as card codes by column and steps it forwards and back in place, so a search
 * can try moves without copying the board. Apply and Undo change the cards through Put and Lift,
 * which keep lengths, run starts and both hash lanes in step. Completes and ColumnPrintsAfter work
 * out a step's effect beforehand. Steps must be undone last first, since Undo takes cards from the
 * column ends.
 */
#include "SolverBoard.h"

#include <stdexcept>

namespace Solver {

namespace {

constexpr std::uint64_t SplitMix(std::uint64_t& State) {
  std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A bijective mix: the sum over the columns of mixed column hashes is a hash of the multiset of
// columns, so the order of the columns drops out without sorting them.
constexpr std::uint64_t Mix(std::uint64_t Z) {
  Z = (Z ^ (Z >> 30)) * 0xBF58476D1CE4E5B9ull;
  Z = (Z ^ (Z >> 27)) * 0x94D049BB133111EBull;
  return Z ^ (Z >> 31);
}

using TKeys = std::array<std::array<std::uint64_t, Cards>, Cards>;  // by card code, then index

// Seed is a copy that SplitMix advances at each call, so the 52 * 52 keys come from successive
// states.
constexpr TKeys MakeKeys(std::uint64_t Seed) {
  TKeys keys{};
  for (auto& byIndex : keys)
    for (auto& key : byIndex) key = SplitMix(Seed);
  return keys;
}

constexpr TKeys KeysA = MakeKeys(0x6A09E667F3BCC908ull);
constexpr TKeys KeysB = MakeKeys(0xBB67AE8584CAA73Bull);

}  // namespace

TBoard::TBoard(const TSolverPosition& Position) {
  std::array<bool, Cards> present{};
  for (int c = 0; c < Columns; ++c) {
    for (const TSolverCard& card : Position.Columns[c]) {
      if (card.Suit > 3 || card.Rank < 1 || card.Rank > SuitLength)
        throw std::invalid_argument("a card has no such suit or rank");
      // Suit 2 and rank 5 give 2 * 13 + 5 - 1 = 30. With repeats refused, a column gets at most 52
      // cards, which is what the arrays hold.
      const TCode code = static_cast<TCode>(card.Suit * SuitLength + card.Rank - 1);
      if (present[code]) throw std::invalid_argument("a card is there twice");
      present[code] = true;
      Put(c, &code, 1);
      ++FTotal;
    }
    FRun[c] = static_cast<std::uint8_t>(ScanRun(c));
  }
}

// Codes must itself be a run, since only its first card is tested against the column's last. If it
// joins, the run start stays; otherwise the run begins at the first new card.
void TBoard::Put(int C, const TCode* Codes, int Count) {
  const int base = FLength[C];
  const bool joins = base > 0 && Follows(FCards[C][base - 1], Codes[0]);
  for (int k = 0; k < Count; ++k) {
    const TCode code = Codes[k];
    FCards[C][base + k] = code;
    FHashA[C] ^= KeysA[code][base + k];
    FHashB[C] ^= KeysB[code][base + k];
  }
  FLength[C] = static_cast<std::uint8_t>(base + Count);
  if (!joins) FRun[C] = static_cast<std::uint8_t>(base);
}

// Takes the cards from index From on off column C.
void TBoard::Lift(int C, int From, int Count) {
  for (int k = 0; k < Count; ++k) {
    const TCode code = FCards[C][From + k];
    FHashA[C] ^= KeysA[code][From + k];
    FHashB[C] ^= KeysB[code][From + k];
  }
  FLength[C] = static_cast<std::uint8_t>(From);
  // A run that began before the cut keeps its start: from 3 with a cut at 5, cards 3 and 4 remain.
  // Otherwise the new end is scanned.
  if (FRun[C] >= From) FRun[C] = static_cast<std::uint8_t>(ScanRun(C));
}

int TBoard::ScanRun(int C) const {
  int i = FLength[C] - 1;
  if (i < 0) return 0;
  while (i > 0 && Follows(FCards[C][i - 1], FCards[C][i])) --i;
  return i;
}

TUndo TBoard::Apply(TStep S) {
  TUndo undo;
  undo.Step = S;
  undo.FromRun = FRun[S.From];
  undo.ToRun = FRun[S.To];
  const int count = FLength[S.From] - S.Start;
  undo.Count = static_cast<std::uint8_t>(count);
  // From and To must differ; the cards are copied before Lift shortens their column.
  Put(S.To, &FCards[S.From][S.Start], count);
  Lift(S.From, S.Start, count);
  // The longest possible run is King to Ace, which leaves the table.
  if (FLength[S.To] - FRun[S.To] >= SuitLength) {
    Lift(S.To, FLength[S.To] - SuitLength, SuitLength);
    FTotal -= SuitLength;
    FRemoved += SuitLength;
    // Lift leaves the codes in the array, so the King can still be read just past the new end.
    undo.ClearedSuit = static_cast<std::int8_t>(SuitOf(FCards[S.To][FLength[S.To]]));
  }
  return undo;
}

void TBoard::Undo(const TUndo& U) {
  const TStep s = U.Step;
  if (U.Cleared()) {
    TCode suit[SuitLength];
    for (int k = 0; k < SuitLength; ++k) suit[k] = static_cast<TCode>(U.ClearedSuit * SuitLength + SuitLength - 1 - k);
    // The suit returns first, so that the moved cards are again the last Count of To.
    Put(s.To, suit, SuitLength);
    FTotal += SuitLength;
    FRemoved -= SuitLength;
  }
  const int at = FLength[s.To] - U.Count;
  Put(s.From, &FCards[s.To][at], U.Count);
  Lift(s.To, at, U.Count);
  FRun[s.From] = U.FromRun;
  FRun[s.To] = U.ToRun;
}

TFingerprint TBoard::ColumnPrint(int C) const { return {Mix(FHashA[C]), Mix(FHashB[C])}; }

TFingerprint TBoard::Fingerprint() const {
  TFingerprint f;
  for (int c = 0; c < Columns; ++c) f += ColumnPrint(c);
  return f;
}

bool TBoard::Completes(TStep S) const {
  const bool joins = FLength[S.To] > 0 && Follows(Last(S.To), FCards[S.From][S.Start]);
  // A run of 9 joined by 4 cards makes 13; without a join the moved cards count alone.
  return (joins ? FLength[S.To] - FRun[S.To] : 0) + FLength[S.From] - S.Start >= SuitLength;
}

std::pair<TFingerprint, TFingerprint> TBoard::ColumnPrintsAfter(TStep S) const {
  const int count = FLength[S.From] - S.Start, base = FLength[S.To];
  std::uint64_t fromA = FHashA[S.From], fromB = FHashB[S.From], toA = FHashA[S.To], toB = FHashB[S.To];
  for (int k = 0; k < count; ++k) {
    const TCode code = FCards[S.From][S.Start + k];
    fromA ^= KeysA[code][S.Start + k];
    fromB ^= KeysB[code][S.Start + k];
    toA ^= KeysA[code][base + k];
    toB ^= KeysB[code][base + k];
  }
  if (Completes(S))
    for (int i = base + count - SuitLength; i < base + count; ++i) {
      // With base 9 and count 4, indexes 0 to 8 are read from To and 9 to 12 from From; a second
      // XOR takes each key out again.
      const TCode code = i < base ? FCards[S.To][i] : FCards[S.From][S.Start + i - base];
      toA ^= KeysA[code][i];
      toB ^= KeysB[code][i];
    }
  return {{Mix(fromA), Mix(fromB)}, {Mix(toA), Mix(toB)}};
}

TSolverPosition TBoard::Position() const {
  TSolverPosition position;
  for (int c = 0; c < Columns; ++c)
    for (int i = 0; i < FLength[c]; ++i)
      position.Columns[c].push_back({static_cast<std::uint8_t>(SuitOf(FCards[c][i])),
                                     static_cast<std::uint8_t>(RankOf(FCards[c][i]))});
  return position;
}

}  // namespace Solver
