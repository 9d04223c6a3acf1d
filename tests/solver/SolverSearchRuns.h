// For the tests of one search on its own: its line as player moves, a run to its end, the
// verdict that end gives, and sample positions whose whole space is small enough for the
// exhaustive search.
#pragma once

#include "SolverSearch.h"
#include "SolverTables.h"

#include <random>
#include <vector>

namespace SolverSearchRuns {

inline std::vector<TSolverMove> MovesOf(const std::vector<Solver::TStep>& Line) {
  std::vector<TSolverMove> moves;
  for (const Solver::TStep s : Line) moves.push_back({s.From + 1, s.Start + 1, s.To + 1});
  return moves;
}

inline Solver::TSearchState RunToTheEnd(Solver::TSearch& Search) {
  Solver::TSearchState state = Solver::TSearchState::Searching;
  for (int turn = 0; turn < 1'000'000 && state == Solver::TSearchState::Searching; ++turn) state = Search.Run(64);
  return state;
}

inline TSolverVerdict VerdictOf(Solver::TSearchState State) {
  return State == Solver::TSearchState::Won         ? TSolverVerdict::Win
         : State == Solver::TSearchState::Exhausted ? TSolverVerdict::NoWin
                                                    : TSolverVerdict::Unknown;
}

// Count positions with small reachable spaces, wins and "no win" among them: a few random moves
// from whole deals and from suits in pieces by turns.
inline std::vector<TSolverPosition> Samples(unsigned Seed, int Count) {
  std::mt19937 random(Seed);
  std::vector<TSolverPosition> samples;
  for (int k = 0; k < Count; ++k)
    samples.push_back(k % 2 ? SolverTables::RandomPlay(SolverTables::RandomDeal(random), 20, random)
                            : SolverTables::RandomPlay(SolverTables::SuitsInPieces(random), 5, random));
  return samples;
}

}  // namespace SolverSearchRuns
