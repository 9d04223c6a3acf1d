#include "SolverSeen.h"

#include <algorithm>

namespace Solver {

namespace {

constexpr std::size_t FirstSlots = std::size_t{1} << 12;

bool Free(const TFingerprint& F) { return F.A == 0 && F.B == 0; }

// The one fingerprint that marks a free slot stands for its neighbour instead.
TFingerprint Stored(TFingerprint F) {
  if (Free(F)) F.B = 1;
  return F;
}

// The slot of Slots that holds F, or the free one where looking for it ends. Inline: every
// position a search reaches is looked up.
inline std::size_t SlotOf(const std::vector<TFingerprint>& Slots, const TFingerprint& F) {
  const std::size_t mask = Slots.size() - 1;
  std::size_t i = F.A & mask;
  while (!Free(Slots[i]) && !(Slots[i] == F)) i = (i + 1) & mask;
  return i;
}

}  // namespace

TSeen::TSeen(std::size_t MaxBytes) : FSlots(FirstSlots), FMaxBytes(MaxBytes) {}

// A table of 16-byte slots at most nine tenths full, and the one half as large that it grows from.
std::size_t TSeen::BytesFor(std::size_t Positions) {
  std::size_t slots = FirstSlots;
  while (slots * 9 < Positions * 10) slots *= 2;
  return slots * sizeof(TFingerprint) * 3 / 2;
}

TSeen::TResult TSeen::Add(TFingerprint F) {
  F = Stored(F);
  const std::size_t i = SlotOf(FSlots, F);
  if (!Free(FSlots[i])) return TResult::Known;
  // Linear probing stays quick up to three quarters full; at the size bound the table may go on
  // to nine tenths.
  if ((FCount + 1) * 4 > FSlots.size() * 3) {
    if (Grow()) {
      Insert(F);
      ++FCount;
      return TResult::Added;
    }
    if ((FCount + 1) * 10 > FSlots.size() * 9) return TResult::Full;
  }
  FSlots[i] = F;
  ++FCount;
  return TResult::Added;
}

bool TSeen::Contains(TFingerprint F) const { return !Free(FSlots[SlotOf(FSlots, Stored(F))]); }

void TSeen::Clear() {
  std::fill(FSlots.begin(), FSlots.end(), TFingerprint{});
  FCount = 0;
}

void TSeen::Prefetch(TFingerprint F) const {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(&FSlots[F.A & (FSlots.size() - 1)]);
#else
  (void)F;
#endif
}

bool TSeen::Grow() {
  const std::size_t oldBytes = FSlots.size() * sizeof(TFingerprint);
  if (oldBytes * 3 > FMaxBytes) return false;
  std::vector<TFingerprint> old(FSlots.size() * 2);
  old.swap(FSlots);
  for (const TFingerprint& f : old)
    if (!Free(f)) Insert(f);
  return true;
}

void TSeen::Insert(TFingerprint F) {
  const std::size_t mask = FSlots.size() - 1;
  std::size_t i = F.A & mask;
  while (!Free(FSlots[i])) i = (i + 1) & mask;
  FSlots[i] = F;
}

}  // namespace Solver
