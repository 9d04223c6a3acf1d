// The best-first search's waiting positions: the highest promise first and, of one promise, first
// come first out, through queues that empty, come back and let go of what was taken.
#include "SolverWaiting.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace {

using Solver::TWaiting;

// A key of the given promise (as its top 16 bits) with a tag below it.
std::uint64_t Key(std::uint16_t Promise, std::uint64_t Tag) { return std::uint64_t{Promise} << 48 | Tag; }

std::vector<std::uint64_t> PopAll(TWaiting& Waiting) {
  std::vector<std::uint64_t> keys;
  while (!Waiting.Empty()) keys.push_back(Waiting.Pop());
  return keys;
}

struct TOrderCase {
  const char* Name;
  std::vector<std::pair<std::uint16_t, std::uint64_t>> Pushed;  // promise, tag
  std::vector<std::pair<std::uint16_t, std::uint64_t>> Popped;
};

// Of one promise the first to come goes first, even with a larger tag below it: the order a
// search pushed in, not the keys' order as numbers.
TEST(Waiting, TakesTheHighestPromiseFirstAndOfOnePromiseTheFirstToCome) {
  const TOrderCase cases[] = {
      {"one key", {{7, 1}}, {{7, 1}}},
      {"promises in any order", {{3, 1}, {9, 2}, {0, 3}, {65535, 4}}, {{65535, 4}, {9, 2}, {3, 1}, {0, 3}}},
      {"one promise, tags falling", {{5, 9}, {5, 4}, {5, 7}}, {{5, 9}, {5, 4}, {5, 7}}},
      {"interleaved", {{2, 1}, {8, 2}, {2, 3}, {8, 4}, {5, 5}}, {{8, 2}, {8, 4}, {5, 5}, {2, 1}, {2, 3}}},
  };
  for (const TOrderCase& c : cases) {
    TWaiting waiting;
    for (const auto& [promise, tag] : c.Pushed) waiting.Push(Key(promise, tag));
    EXPECT_EQ(waiting.Size(), c.Pushed.size()) << c.Name;
    std::vector<std::uint64_t> expected;
    for (const auto& [promise, tag] : c.Popped) expected.push_back(Key(promise, tag));
    EXPECT_EQ(PopAll(waiting), expected) << c.Name;
  }
}

// Pops and pushes mixed: a queue that empties and is made again for its promise holds only what
// came after, and one that grows while it is taken from keeps its order as it lets go of the
// keys already taken.
TEST(Waiting, KeepsTheOrderAsQueuesEmptyAndComeBack) {
  TWaiting waiting;
  waiting.Push(Key(4, 1));
  waiting.Push(Key(6, 2));
  EXPECT_EQ(waiting.Pop(), Key(6, 2));
  waiting.Push(Key(6, 3));
  waiting.Push(Key(1, 4));
  EXPECT_EQ(PopAll(waiting), (std::vector<std::uint64_t>{Key(6, 3), Key(4, 1), Key(1, 4)}));

  std::uint64_t next = 0, expected = 0;
  for (int k = 0; k < 6000; ++k) waiting.Push(Key(9, next++));
  for (int round = 0; round < 20; ++round) {
    for (int k = 0; k < 700; ++k) ASSERT_EQ(waiting.Pop(), Key(9, expected++)) << "round " << round;
    for (int k = 0; k < 500; ++k) waiting.Push(Key(9, next++));
  }
  EXPECT_EQ(waiting.Size(), next - expected);
  while (!waiting.Empty()) ASSERT_EQ(waiting.Pop(), Key(9, expected++));
  EXPECT_EQ(expected, next);
}

struct THalfCase {
  const char* Name;
  std::vector<std::pair<std::uint16_t, std::uint64_t>> Pushed;
  std::vector<std::pair<std::uint16_t, std::uint64_t>> Kept;  // in the order they come out
};

// The more promising half stays (half of an odd number rounded down); of the promise cut through,
// the first to come stay.
TEST(Waiting, KeepHalfKeepsTheMorePromisingHalf) {
  const THalfCase cases[] = {
      {"one key", {{3, 1}}, {}},
      {"two promises", {{1, 1}, {2, 2}}, {{2, 2}}},
      {"whole promises", {{1, 1}, {1, 2}, {5, 3}, {5, 4}}, {{5, 3}, {5, 4}}},
      {"cut through a promise", {{4, 1}, {4, 2}, {4, 3}, {9, 4}, {1, 5}}, {{9, 4}, {4, 1}}},
      {"one promise", {{7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}}, {{7, 1}, {7, 2}, {7, 3}}},
  };
  for (const THalfCase& c : cases) {
    TWaiting waiting;
    for (const auto& [promise, tag] : c.Pushed) waiting.Push(Key(promise, tag));
    waiting.KeepHalf();
    EXPECT_EQ(waiting.Size(), c.Kept.size()) << c.Name;
    std::vector<std::uint64_t> expected;
    for (const auto& [promise, tag] : c.Kept) expected.push_back(Key(promise, tag));
    EXPECT_EQ(PopAll(waiting), expected) << c.Name;
  }
}

// Cut after some were taken: what was taken does not count among the half.
TEST(Waiting, KeepHalfCountsOnlyWhatWaits) {
  TWaiting waiting;
  for (std::uint64_t tag = 0; tag < 6; ++tag) waiting.Push(Key(3, tag));
  EXPECT_EQ(waiting.Pop(), Key(3, 0));
  EXPECT_EQ(waiting.Pop(), Key(3, 1));
  waiting.KeepHalf();
  EXPECT_EQ(PopAll(waiting), (std::vector<std::uint64_t>{Key(3, 2), Key(3, 3)}));
}

}  // namespace
