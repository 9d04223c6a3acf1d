// Every "no win" of the hint's solver is a proof: over many deals and many positions part-way
// through a game, each "no win" is confirmed by the tests' own exhaustive search, and each
// winning line by the referee. It takes minutes, so `make test` leaves it out;
// `make test-solver-proofs` runs it.
#include "SolverTables.h"
#include "SolverU.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

using namespace std::chrono_literals;

namespace {

// Solves positions from Next until Wanted of them got "no win", each confirmed; gives up after
// Most positions.
void ConfirmEveryNoWin(const std::function<TSolverPosition()>& Next, int Wanted, int Most) {
  const std::atomic<bool> cancel{false};
  int positions = 0, wins = 0, noWins = 0;
  while (noWins < Wanted && positions < Most) {
    const TSolverPosition p = Next();
    ++positions;
    const TSolverAnswer answer = Solve(p, 1s, cancel);
    EXPECT_EQ(SolverTables::VerdictFault(p, answer.Verdict, answer.Moves), "") << "position " << positions;
    wins += answer.Verdict == TSolverVerdict::Win;
    noWins += answer.Verdict == TSolverVerdict::NoWin;
  }
  std::printf("%d positions: %d won, %d without a win, each confirmed\n", positions, wins, noWins);
  EXPECT_GE(noWins, Wanted);
}

TEST(SolverProofs, EveryNoWinOfADealHolds) {
  std::mt19937 random(1);
  ConfirmEveryNoWin([&] { return SolverTables::RandomDeal(random); }, 100, 5000);
}

TEST(SolverProofs, EveryNoWinPartWayThroughAGameHolds) {
  std::mt19937 random(2);
  ConfirmEveryNoWin([&] { return SolverTables::RandomPlay(SolverTables::RandomDeal(random), 20, random); }, 500, 3000);
}

}  // namespace
