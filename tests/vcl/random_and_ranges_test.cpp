/*
 * Checks the random draws against values worked out by hand, and the integers and arrays that keep
 * to a range. The generator's state is the global RandSeed, so each random test sets it before
 * drawing. Range errors are raised when a value is stored or used as an index.
 */
#include "Ranges.h"
#include "System.h"

#include <gtest/gtest.h>

// Draws worked out by hand from state 0: state := state * 134775813 + 1 (mod 2^32), result :=
// (state * n) >> 32.
TEST(Random, FirstDrawsFromStateZero) {
  RandSeed = 0;
  const struct {
    int Range;
    std::uint32_t State;
    int Result;
  } draws[] = {{52, 1u, 0},          {872, 134775814u, 27}, {677, 3698175007u, 582},
               {52, 870078620u, 10}, {100, 1172187917u, 27}, {2147483647, 2884733762u, 1442366880}};
  // The draws form one chain: the second takes state 1 to 134775814, and that times 872, shifted
  // down by 32 bits, is 27.
  for (const auto& d : draws) {
    EXPECT_EQ(Random(d.Range), d.Result) << "range " << d.Range;
    EXPECT_EQ(RandSeed, d.State);
  }
}

TEST(Random, ZeroRangeGivesZeroButStillAdvances) {
  RandSeed = 0;
  EXPECT_EQ(Random(0), 0);
  EXPECT_EQ(RandSeed, 1u);
}

TEST(Random, SubstituteTakesOverAndCanBeRemoved) {
  RandSeed = 0;
  const TRandomFunc previous = SetRandomFunc([](int Range) { return Range - 1; });
  EXPECT_EQ(Random(52), 51);
  EXPECT_EQ(RandSeed, 0u) << "the runtime's state must not move while substituted";
  SetRandomFunc(previous);
  // The state moves from 0 to 1, and 872 shifted down by 32 bits is 0.
  EXPECT_EQ(Random(872), 0);
  EXPECT_EQ(RandSeed, 1u);
}

using TSmall = TRange<1, 10>;

TEST(Ranges, ValuesOutsideRaiseTheRangeError) {
  for (int v : {0, 11, -1, 256}) {
    EXPECT_THROW(TSmall{v}, ERangeError) << v;
  }
  for (int v : {1, 10}) EXPECT_EQ(int(TSmall{v}), v);
  try {
    TSmall{11};
  } catch (const ERangeError& e) {
    EXPECT_STREQ(e.what(), "Range check error");
  }
}

TEST(Ranges, ArithmeticIsCheckedOnAssignmentOnly) {
  TRange<0, 4> count = 4;
  EXPECT_EQ(count + 1, 5) << "an expression is a plain integer";
  EXPECT_THROW(count += 1, ERangeError);
  EXPECT_EQ(count, 4) << "a failed assignment leaves the value";
  count = 0;
  EXPECT_THROW(count -= 1, ERangeError);
  // The value is still 0 after the failed subtraction, so the decrement would reach -1 too.
  EXPECT_THROW(--count, ERangeError);
}

TEST(Ranges, ArraysCheckTheirIndex) {
  TArray<TSmall, int> a;
  a[1] = 7;
  a[10] = 9;
  EXPECT_EQ(a[1], 7);
  EXPECT_EQ(a[10], 9);
  EXPECT_THROW(a[0], ERangeError);
  EXPECT_THROW(a[11], ERangeError);
}

TEST(Ranges, StartZeroedLikeAnyNewField) {
  struct {
    TSmall Column;
  } fresh;
  EXPECT_EQ(int(fresh.Column), 0);
  TArray<TSmall, int> a;
  // Zero lies outside 1 to 10 and is tolerated only as a starting value; using it as an index
  // raises the error.
  EXPECT_THROW(a[fresh.Column], ERangeError);
}
