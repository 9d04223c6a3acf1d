/*
 * Walks the columns once, left to right, returning at the first match in suit and otherwise
 * remembering the leftmost column of each lesser kind.
 */
#include "RunTargetU.h"

int RunTarget(const std::array<std::optional<TSuitRank>, 10>& Ends, int From, TSuitRank First, bool Whole) {
  int takes = 0, empty = 0;
  for (int c = 1; c <= 10; ++c) {
    if (c == From) continue;
    const std::optional<TSuitRank>& end = Ends[c - 1];
    if (!end) {
      if (!empty && !Whole) empty = c;
    } else if (end->Rank == First.Rank + 1) {
      if (end->Suit == First.Suit) return c;
      if (!takes) takes = c;
    }
  }
  return takes ? takes : empty;
}
