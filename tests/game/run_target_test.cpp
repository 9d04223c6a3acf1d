// Where a double click sends a run, by the columns' last cards alone.
#include "RunTargetU.h"

#include <gtest/gtest.h>

namespace {

constexpr int C = 0, D = 1, H = 2, S = 3;
using TEnds = std::array<std::optional<TSuitRank>, 10>;

// Ten columns, each with one last card of its own but none that takes a 7 or a King.
TEnds Full() {
  TEnds ends;
  for (int i = 0; i < 10; ++i) ends[i] = TSuitRank{C, 2 + (i % 4)};
  return ends;
}

TEST(RunTarget, PrefersItsSuitThenAnyTakerThenAnEmptyColumnLeftmostFirst) {
  const struct {
    const char* Name;
    TEnds Ends;
    int From;
    TSuitRank First;
    bool Whole;
    int Target;
  } cases[] = {
      {"none takes it", Full(), 1, {H, 7}, false, 0},
      {"the leftmost of two takers", [] { TEnds e = Full(); e[5] = {S, 8}; e[2] = {D, 8}; return e; }(), 1, {H, 7}, false, 3},
      {"its suit over a taker further left", [] { TEnds e = Full(); e[2] = {D, 8}; e[8] = {H, 8}; return e; }(), 1, {H, 7}, false, 9},
      {"a taker over an empty column further left", [] { TEnds e = Full(); e[1].reset(); e[6] = {C, 8}; return e; }(), 1, {H, 7}, false, 7},
      {"the leftmost empty column", [] { TEnds e = Full(); e[7].reset(); e[4].reset(); return e; }(), 1, {S, 13}, false, 5},
      {"not its own column", [] { TEnds e = Full(); e[0] = {H, 8}; e[3] = {C, 8}; return e; }(), 1, {H, 7}, false, 4},
      {"a whole column stays off empty ones", [] { TEnds e = Full(); e[1].reset(); return e; }(), 4, {S, 13}, true, 0},
      {"a whole column still goes onto a taker", [] { TEnds e = Full(); e[1].reset(); e[8] = {D, 8}; return e; }(), 4, {H, 7}, true, 9},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(RunTarget(c.Ends, c.From, c.First, c.Whole), c.Target);
  }
}

}  // namespace
