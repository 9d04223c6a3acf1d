// Tables for checking the solver from outside: a deal laid out as the game deals it, and an
// independent referee that lists and replays moves by the game's rules.
#pragma once

#include "SolverU.h"

#include <array>
#include <cstddef>
#include <string>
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

}  // namespace SolverTables
