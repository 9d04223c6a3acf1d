// The hint's solver on small positions with a known answer, each winning line replayed by an
// independent referee, and its verdicts compared with an exhaustive search of its own on many
// small random positions.
#include "SolverTables.h"
#include "SolverU.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;

namespace {

constexpr std::uint8_t C = 0, D = 1, H = 2, S = 3;

using TCards = std::vector<TSolverCard>;

// The cards of one suit from rank High down to rank Low.
TCards Down(std::uint8_t Suit, int High, int Low) {
  TCards cards;
  for (int r = High; r >= Low; --r) cards.push_back({Suit, static_cast<std::uint8_t>(r)});
  return cards;
}

TCards Cat(std::initializer_list<TCards> Parts) {
  TCards cards;
  for (const TCards& part : Parts) cards.insert(cards.end(), part.begin(), part.end());
  return cards;
}

TSolverPosition Table(std::initializer_list<TCards> Columns) {
  TSolverPosition position;
  int c = 0;
  for (const TCards& column : Columns) position.Columns[c++] = column;
  return position;
}

TSolverAnswer SolveWithin(const TSolverPosition& Position, std::chrono::milliseconds Budget = 10s) {
  const std::atomic<bool> cancel{false};
  return Solve(Position, Budget, cancel);
}

struct TKnownCase {
  const char* Name;
  TSolverPosition Position;
  TSolverVerdict Verdict;
};

// Ten columns without a move: every last card is an Ace, 3, 5, 7 or 9 and no 2, 4, 6, 8 or 10 is
// last anywhere.
TSolverPosition Stuck() {
  return Table({{{H, 2}, {S, 1}},
                {{S, 2}, {H, 1}},
                {{H, 4}, {S, 3}},
                {{S, 4}, {H, 3}},
                {{H, 6}, {S, 5}},
                {{S, 6}, {H, 5}},
                {{H, 8}, {S, 7}},
                {{S, 8}, {H, 7}},
                {{S, 13}, {H, 12}, {S, 11}, {H, 10}, {S, 9}},
                {{H, 13}, {S, 12}, {H, 11}, {S, 10}, {H, 9}}});
}

// As Stuck, but column 10 ends in the 10 of spades: the 9 of spades can go to and fro between
// the two 10s, and nothing else moves.
TSolverPosition StuckAfterSearch() {
  TSolverPosition p = Stuck();
  p.Columns[9] = {{H, 13}, {S, 12}, {H, 11}, {H, 9}, {S, 10}};
  return p;
}

const std::vector<TKnownCase>& KnownCases() {
  static const std::vector<TKnownCase> cases = {
      {"EmptyTable", TSolverPosition{}, TSolverVerdict::Win},
      {"OneMoveClearsTheTable", Table({Down(S, 13, 5), Down(S, 4, 1)}), TSolverVerdict::Win},
      // The spades must wait in an empty column while the Ace of hearts completes its suit.
      {"AnEmptyColumnHoldsARun",
       Table({Cat({Down(S, 13, 7), {{H, 1}}}), Cat({Down(H, 13, 2), Down(S, 6, 1)})}), TSolverVerdict::Win},
      {"TwoSuitsInterleaved",
       Table({Cat({Down(H, 13, 8), Down(S, 6, 1)}), Cat({Down(S, 13, 7), Down(H, 7, 4)}), Down(H, 3, 1)}),
       TSolverVerdict::Win},
      {"NoMoveAtAll", Stuck(), TSolverVerdict::NoWin},
      {"EveryMoveLeadsNowhere", StuckAfterSearch(), TSolverVerdict::NoWin},
  };
  return cases;
}

class KnownPositions : public testing::TestWithParam<TKnownCase> {};

TEST_P(KnownPositions, GiveTheKnownVerdictAndAWinningLine) {
  const TKnownCase& c = GetParam();
  const TSolverAnswer answer = SolveWithin(c.Position);
  ASSERT_EQ(answer.Verdict, c.Verdict);
  if (c.Verdict == TSolverVerdict::Win) EXPECT_EQ(SolverTables::RefereeLine(c.Position, answer.Moves), "");
  else EXPECT_TRUE(answer.Moves.empty());
}

INSTANTIATE_TEST_SUITE_P(Solver, KnownPositions, testing::ValuesIn(KnownCases()),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST(Solver, RefusesAPositionThatNoDeckGives) {
  const struct {
    const char* Name;
    TSolverPosition Position;
  } cases[] = {
      {"a card twice", Table({{{S, 5}}, {{H, 6}, {S, 5}}})},
      {"no such rank", Table({{{S, 14}}})},
      {"rank 0", Table({{{S, 0}}})},
      {"no such suit", Table({{{4, 1}}})},
  };
  for (const auto& c : cases) EXPECT_THROW(SolveWithin(c.Position), std::invalid_argument) << c.Name;
}

// The deal that Start gives first, played by taking the first move of each answer and asking
// again, as a player following the hints would.
TEST(Solver, HintsWinTheSheetOrderDeal) {
  TSolverPosition table = SolverTables::Dealt(SolverTables::SheetOrder());
  ASSERT_EQ(table.Columns[9].size(), 8u);
  EXPECT_EQ(table.Columns[9].back().Suit, S);  // card 51, the King of spades
  EXPECT_EQ(table.Columns[9].back().Rank, 13);
  const TSolverAnswer first = SolveWithin(table);
  ASSERT_EQ(first.Verdict, TSolverVerdict::Win);
  EXPECT_EQ(SolverTables::RefereeLine(table, first.Moves), "");
  for (int hint = 1; !SolverTables::TableEmpty(table); ++hint) {
    ASSERT_LE(hint, 1000) << "the hints go round in circles";
    const TSolverAnswer answer = SolveWithin(table);
    ASSERT_EQ(answer.Verdict, TSolverVerdict::Win) << "hint " << hint;
    ASSERT_EQ(SolverTables::RefereeMove(table, answer.Moves.front()), "") << "hint " << hint;
  }
}

// The rule the hint uses to follow a line: every move of a whole winning line, clears included,
// gives the position the referee gives.
TEST(Solver, AfterMovePlaysEachMoveAsTheReferee) {
  const TSolverPosition start = SolverTables::Dealt(SolverTables::SheetOrder());
  const TSolverAnswer answer = SolveWithin(start);
  ASSERT_EQ(answer.Verdict, TSolverVerdict::Win);
  TSolverPosition byRule = start, byReferee = start;
  for (std::size_t n = 0; n < answer.Moves.size(); ++n) {
    byRule = AfterMove(byRule, answer.Moves[n]);
    ASSERT_EQ(SolverTables::RefereeMove(byReferee, answer.Moves[n]), "") << "move " << n + 1;
    ASSERT_TRUE(byRule == byReferee) << "move " << n + 1;
  }
  EXPECT_TRUE(SolverTables::TableEmpty(byRule));
}

// Whole decks dealt round the ten columns in an order drawn from a fixed seed: each line the
// solver finds must win by the referee, and each "no win" must be confirmed by the exhaustive
// search. Deals it cannot decide within a short budget are passed over.
TEST(Solver, NoWinOnlyWhereAnExhaustiveSearchFindsNone) {
  std::mt19937 random(20261215);
  int wins = 0, noWins = 0;
  for (int round = 0; round < 30; ++round) {
    TCards cards = Cat({Down(C, 13, 1), Down(D, 13, 1), Down(H, 13, 1), Down(S, 13, 1)});
    for (std::size_t n = cards.size() - 1; n > 0; --n) std::swap(cards[n], cards[random() % (n + 1)]);
    TSolverPosition p;
    for (std::size_t k = 0; k < cards.size(); ++k) p.Columns[k % 10].push_back(cards[k]);
    const TSolverAnswer answer = SolveWithin(p, 500ms);
    EXPECT_EQ(SolverTables::VerdictFault(p, answer.Verdict, answer.Moves), "") << "round " << round;
    wins += answer.Verdict == TSolverVerdict::Win;
    noWins += answer.Verdict == TSolverVerdict::NoWin;
  }
  EXPECT_GT(wins, 0);
  EXPECT_GT(noWins, 0);
}

// Three suits, the Ace of spades missing, nine columns empty at first: no win exists, and
// proving it means visiting more positions than a short budget allows.
TSolverPosition Endless() {
  return Table({Cat({Down(C, 13, 1), Down(H, 13, 1), Down(S, 13, 2)})});
}

// At the hint's full budget the searches go back and forth above many clears; whatever they
// reach, there is no win to report (the Ace of spades is missing).
TEST(Solver, TheEndlessPositionAtTheHintsBudgetHasNoWin) {
  const TSolverAnswer answer = SolveWithin(Endless(), 2s);
  EXPECT_TRUE(answer.Verdict == TSolverVerdict::NoWin || answer.Verdict == TSolverVerdict::Unknown);
  EXPECT_TRUE(answer.Moves.empty());
}

// Positions part-way through a game, and positions whose suits lie in a few runs each, where
// play clears suits often: every line wins by the referee, every "no win" is confirmed.
TEST(Solver, RandomPositionsGetOnlyVerdictsThatHold) {
  std::mt19937 random(2212);
  int decided = 0;
  for (int round = 0; round < 40; ++round) {
    const TSolverPosition p = round % 2 ? SolverTables::RandomPlay(SolverTables::RandomDeal(random), 20, random)
                                        : SolverTables::RandomPlay(SolverTables::SuitsInPieces(random), 5, random);
    const TSolverAnswer answer = SolveWithin(p, 200ms);
    EXPECT_EQ(SolverTables::VerdictFault(p, answer.Verdict, answer.Moves), "") << "round " << round;
    decided += answer.Verdict == TSolverVerdict::Win || answer.Verdict == TSolverVerdict::NoWin;
  }
  EXPECT_GT(decided, 20);
}

TEST(Solver, StopsAtTheBudgetWithoutAVerdict) {
  const auto start = std::chrono::steady_clock::now();
  const TSolverAnswer answer = SolveWithin(Endless(), 50ms);
  EXPECT_EQ(answer.Verdict, TSolverVerdict::Unknown);
  EXPECT_TRUE(answer.Moves.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
}

TEST(Solver, StopsSoonAfterCancel) {
  std::atomic<bool> cancel{false};
  TSolverAnswer answer;
  std::chrono::steady_clock::time_point returned;
  std::thread worker([&] {
    answer = Solve(Endless(), 60s, cancel);
    returned = std::chrono::steady_clock::now();
  });
  std::this_thread::sleep_for(30ms);
  const auto cancelled = std::chrono::steady_clock::now();
  cancel = true;
  worker.join();
  EXPECT_EQ(answer.Verdict, TSolverVerdict::Cancelled);
  EXPECT_TRUE(answer.Moves.empty());
  EXPECT_LT(returned - cancelled, 500ms);
}

}  // namespace
