// Where a double click sends a run: onto a column whose last card it continues in suit, else onto
// one whose last card takes it whatever its suit, else onto an empty column; the leftmost of the
// best. A run that fills its column is not sent to an empty one, where it would lie as before.
#pragma once

#include <array>
#include <optional>

struct TSuitRank {
  int Suit = 0;
  int Rank = 0;  // 1 Ace to 13 King
};

// Ends[i] is the last card of column i + 1, none when it is empty. The run starts with First in
// column From (1 to 10) and is the whole column when Whole. Returns the column (1 to 10), or 0
// when no column takes the run.
int RunTarget(const std::array<std::optional<TSuitRank>, 10>& Ends, int From, TSuitRank First, bool Whole);
