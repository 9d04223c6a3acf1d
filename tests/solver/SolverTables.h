// Tables for checking the solver from outside: deals laid out as the game deals them, random
// positions, an independent referee that lists and replays moves by the game's rules, and an
// exhaustive search of its own.
#pragma once

#include "SolverU.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <deque>
#include <random>
#include <string>
#include <unordered_set>
#include <vector>

namespace SolverTables {

// The faces of cards 0..51 in the order the deck shows them before any shuffle.
inline std::array<TSolverCard, 52> SheetOrder() {
  std::array<TSolverCard, 52> faces{};
  for (int i = 0; i < 52; ++i)
    faces[i] = {static_cast<std::uint8_t>(i / 13), static_cast<std::uint8_t>(i % 13 + 1)};
  return faces;
}

// Cards 0..51 with the given faces, dealt in eight passes: the first to columns 1..10, each
// following pass starting one column further right.
inline TSolverPosition Dealt(const std::array<TSolverCard, 52>& Faces) {
  TSolverPosition position;
  int k = 0;
  for (int pass = 0; pass < 8; ++pass)
    for (int c = pass; c < 10; ++c) position.Columns[c].push_back(Faces[k++]);
  return position;
}

// A deck shuffled by Random, dealt as the game deals it.
inline TSolverPosition RandomDeal(std::mt19937& Random) {
  std::array<TSolverCard, 52> faces = SheetOrder();
  std::shuffle(faces.begin(), faces.end(), Random);
  return Dealt(faces);
}

// Each suit cut into a few runs and the runs stacked on random columns: random play joins them
// into whole suits, which clear, far more often than from a deal.
inline TSolverPosition SuitsInPieces(std::mt19937& Random) {
  std::vector<std::vector<TSolverCard>> pieces;
  for (std::uint8_t suit = 0; suit < 4; ++suit) {
    std::vector<TSolverCard> piece;
    for (int rank = 13; rank >= 1; --rank) {
      piece.push_back({suit, static_cast<std::uint8_t>(rank)});
      if (rank == 1 || Random() % 4 == 0) {
        pieces.push_back(piece);
        piece.clear();
      }
    }
  }
  std::shuffle(pieces.begin(), pieces.end(), Random);
  TSolverPosition position;
  for (const auto& piece : pieces) {
    auto& column = position.Columns[Random() % 10];
    column.insert(column.end(), piece.begin(), piece.end());
  }
  return position;
}

// Every move of a position by the rules, nothing left out.
inline std::vector<TSolverMove> AllMoves(const TSolverPosition& P) {
  std::vector<TSolverMove> moves;
  for (int a = 0; a < 10; ++a) {
    const std::vector<TSolverCard>& from = P.Columns[a];
    for (int i = static_cast<int>(from.size()) - 1; i >= 0; --i) {
      if (i + 1 < static_cast<int>(from.size()) &&
          (from[i].Suit != from[i + 1].Suit || from[i].Rank != from[i + 1].Rank + 1))
        break;
      for (int b = 0; b < 10; ++b)
        if (b != a && (P.Columns[b].empty() || P.Columns[b].back().Rank == from[i].Rank + 1))
          moves.push_back({a + 1, i + 1, b + 1});
    }
  }
  return moves;
}

// Plays one move on Position by the rules; returns an empty string when it is legal, otherwise
// what is wrong with it (and Position is unchanged).
inline std::string RefereeMove(TSolverPosition& Position, const TSolverMove& M) {
  if (M.From < 1 || M.From > 10 || M.To < 1 || M.To > 10 || M.From == M.To) return "no such columns";
  auto& from = Position.Columns[M.From - 1];
  auto& to = Position.Columns[M.To - 1];
  if (M.Position < 1 || M.Position > static_cast<int>(from.size())) return "no card there";
  const std::size_t first = M.Position - 1;
  for (std::size_t i = first + 1; i < from.size(); ++i)
    if (from[i].Suit != from[i - 1].Suit || from[i].Rank + 1 != from[i - 1].Rank) return "not a run";
  if (!to.empty() && to.back().Rank != from[first].Rank + 1) return "the destination does not take it";
  to.insert(to.end(), from.begin() + first, from.end());
  from.resize(first);
  if (to.size() >= 13) {
    bool fullSuit = true;
    for (std::size_t i = to.size() - 13; i + 1 < to.size(); ++i)
      fullSuit = fullSuit && to[i].Suit == to[i + 1].Suit && to[i].Rank == to[i + 1].Rank + 1;
    if (fullSuit) to.resize(to.size() - 13);
  }
  return "";
}

inline bool TableEmpty(const TSolverPosition& Position) {
  for (const auto& column : Position.Columns)
    if (!column.empty()) return false;
  return true;
}

// Plays Moves from Position by the rules; returns an empty string when every move is legal and
// the table ends empty, otherwise what went wrong.
inline std::string RefereeLine(TSolverPosition Position, const std::vector<TSolverMove>& Moves) {
  for (std::size_t n = 0; n < Moves.size(); ++n) {
    const std::string wrong = RefereeMove(Position, Moves[n]);
    if (!wrong.empty()) return "move " + std::to_string(n + 1) + ": " + wrong;
  }
  return TableEmpty(Position) ? "" : "cards are left on the table";
}

// Position after Count random legal moves, fewer where no move is left.
inline TSolverPosition RandomPlay(TSolverPosition Position, int Count, std::mt19937& Random) {
  for (int n = 0; n < Count; ++n) {
    const std::vector<TSolverMove> moves = AllMoves(Position);
    if (moves.empty()) break;
    RefereeMove(Position, moves[Random() % moves.size()]);
  }
  return Position;
}

// Whether any line wins, by visiting every reachable position: a plain breadth-first search
// that tries every legal move; positions that differ only in the order of their columns count as
// one. Slow, and sure.
inline bool WinnableByExhaustion(const TSolverPosition& Start) {
  auto key = [](const TSolverPosition& P) {
    std::array<std::string, 10> columns;
    for (std::size_t c = 0; c < columns.size(); ++c)
      for (const TSolverCard& card : P.Columns[c]) columns[c] += static_cast<char>('A' + card.Suit * 13 + card.Rank - 1);
    std::sort(columns.begin(), columns.end());
    std::string k;
    for (const std::string& column : columns) k += column + '|';
    return k;
  };
  std::unordered_set<std::string> seen{key(Start)};
  std::deque<TSolverPosition> waiting{Start};
  while (!waiting.empty()) {
    const TSolverPosition p = std::move(waiting.front());
    waiting.pop_front();
    if (TableEmpty(p)) return true;
    for (const TSolverMove& m : AllMoves(p)) {
      TSolverPosition next = p;
      RefereeMove(next, m);
      if (seen.insert(key(next)).second) waiting.push_back(std::move(next));
    }
  }
  return false;
}

// What is wrong with a verdict on Position, checked from outside: a win's Moves must win by the
// referee, and a "no win" must be confirmed by the exhaustive search. Empty when the verdict holds,
// or when it is none.
inline std::string VerdictFault(const TSolverPosition& Position, TSolverVerdict Verdict,
                                const std::vector<TSolverMove>& Moves) {
  if (Verdict == TSolverVerdict::Win) return RefereeLine(Position, Moves);
  if (Verdict == TSolverVerdict::NoWin && WinnableByExhaustion(Position)) return "no win, yet the exhaustive search wins";
  return "";
}

}  // namespace SolverTables
