// The solver's working board against the referee: whatever mix of moves and undos a search
// makes, the board must show the position the referee reaches by replaying the line from the
// start, with that position's fingerprint.
#include "SolverBoard.h"
#include "SolverTables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace Solver;

TStep StepOf(const TSolverMove& M) {
  return {static_cast<std::uint8_t>(M.From - 1), static_cast<std::uint8_t>(M.Position - 1),
          static_cast<std::uint8_t>(M.To - 1)};
}

// What is wrong with Board as a picture of Expected, or an empty string.
std::string Differences(const TBoard& Board, const TSolverPosition& Expected) {
  for (int c = 0; c < Columns; ++c) {
    const auto& column = Expected.Columns[c];
    const std::string where = "column " + std::to_string(c + 1) + ": ";
    if (Board.Length(c) != static_cast<int>(column.size()))
      return where + std::to_string(Board.Length(c)) + " cards instead of " + std::to_string(column.size());
    for (int i = 0; i < Board.Length(c); ++i)
      if (Board.Card(c, i) != column[i].Suit * SuitLength + column[i].Rank - 1)
        return where + "another card at index " + std::to_string(i);
    int run = Board.Length(c) - 1;
    while (run > 0 && Follows(Board.Card(c, run - 1), Board.Card(c, run))) --run;
    if (Board.RunStart(c) != std::max(run, 0)) return where + "the run starts elsewhere";
  }
  if (!(Board.Fingerprint() == TBoard(Expected).Fingerprint())) return "another fingerprint";
  return "";
}

// Half the time a move that joins a run to the next card of its suit, so that suits complete.
TSolverMove ChooseMove(const TSolverPosition& P, const std::vector<TSolverMove>& Moves, std::mt19937& Random) {
  std::vector<TSolverMove> joins;
  for (const TSolverMove& m : Moves) {
    const auto& to = P.Columns[m.To - 1];
    const TSolverCard first = P.Columns[m.From - 1][m.Position - 1];
    if (!to.empty() && to.back().Suit == first.Suit) joins.push_back(m);
  }
  const auto& from = joins.empty() || Random() % 2 ? Moves : joins;
  return from[Random() % from.size()];
}

// From many starts, random moves with undos of one or many moves between them; the line is
// replayed move by move by the referee, each position kept, and the board checked after every
// step. Clears, moves onto a column after its suit cleared, and undos back above a clear are
// all counted, so that the test shows it reached them.
TEST(SolverBoard, MovesAndUndosShowThePositionReplayedFromTheStart) {
  std::mt19937 random(22);
  int clears = 0, undoneClears = 0, movesOntoAClearedColumn = 0;
  for (int start = 0; start < 200; ++start) {
    const TSolverPosition root = start % 2 ? SolverTables::RandomDeal(random) : SolverTables::SuitsInPieces(random);
    TBoard board(root);
    std::vector<TSolverPosition> line{root};  // the positions replayed, line[k] after k moves
    std::vector<TUndo> undos;
    std::vector<int> clearedAt;  // per move, the column a suit left at that move, or -1
    for (int step = 0; step < 300; ++step) {
      const std::vector<TSolverMove> moves = SolverTables::AllMoves(line.back());
      if (!undos.empty() && (moves.empty() || random() % 3 == 0)) {
        const std::size_t back = random() % 4 ? 1 : 1 + random() % undos.size();
        for (std::size_t k = 0; k < back; ++k) {
          undoneClears += undos.back().Cleared();
          board.Undo(undos.back());
          undos.pop_back();
          line.pop_back();
          clearedAt.pop_back();
        }
      } else if (!moves.empty()) {
        const TSolverMove move = ChooseMove(line.back(), moves, random);
        movesOntoAClearedColumn += std::count(clearedAt.begin(), clearedAt.end(), move.To - 1) > 0;
        TSolverPosition next = line.back();
        ASSERT_EQ(SolverTables::RefereeMove(next, move), "");
        undos.push_back(board.Apply(StepOf(move)));
        clears += undos.back().Cleared();
        clearedAt.push_back(undos.back().Cleared() ? move.To - 1 : -1);
        line.push_back(next);
      }
      ASSERT_EQ(Differences(board, line.back()), "") << "start " << start << ", step " << step;
    }
  }
  EXPECT_GT(clears, 100);
  EXPECT_GT(undoneClears, 100);
  EXPECT_GT(movesOntoAClearedColumn, 100);
}

// The smallest case: spades clear onto the 9 of diamonds, a card goes onto the 9 and back, and
// the clear is taken back.
TEST(SolverBoard, UndoingAClearAfterAMoveOntoItsColumnRestoresTheSuit) {
  std::vector<TSolverCard> column1{{1, 9}};
  for (std::uint8_t rank = 13; rank >= 2; --rank) column1.push_back({3, rank});
  TSolverPosition start;
  start.Columns[0] = column1;
  start.Columns[1] = {{3, 1}};
  start.Columns[2] = {{0, 8}};
  TBoard board(start);
  const TUndo clear = board.Apply({1, 0, 0});
  ASSERT_TRUE(clear.Cleared());
  board.Undo(board.Apply({2, 0, 0}));
  board.Undo(clear);
  EXPECT_EQ(Differences(board, start), "");
}

}  // namespace
