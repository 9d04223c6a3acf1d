// The positions a search has reached, by their 128-bit fingerprints: an open-addressing table
// that doubles as it fills, never beyond a bound on the bytes it holds at once (growing
// included).
#pragma once

#include "SolverBoard.h"

#include <cstddef>
#include <vector>

namespace Solver {

class TSeen {
public:
  explicit TSeen(std::size_t MaxBytes);
  // The bound on bytes that lets the table hold Positions fingerprints.
  static std::size_t BytesFor(std::size_t Positions);

  enum class TResult { Added, Known, Full };
  TResult Add(TFingerprint F);
  bool Contains(TFingerprint F) const;
  // Forgets every fingerprint, keeping the memory.
  void Clear();
  // Starts loading the memory that Add(F) will look at, so that several lookups overlap.
  void Prefetch(TFingerprint F) const;

private:
  bool Grow();
  void Insert(TFingerprint F);

  std::vector<TFingerprint> FSlots;  // all-zero marks a free slot
  std::size_t FCount = 0;
  std::size_t FMaxBytes;
};

}  // namespace Solver
