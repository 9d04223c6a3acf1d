#include "SolverPromise.h"

#include <algorithm>

namespace Solver {

int ColumnValue(const TBoard& Board, int Column, const TWeights& Weights) {
  const int length = Board.Length(Column);
  if (length == 0) return Weights.Empty;
  int links = 0, blockers = 0, naturals = 0;
  // The lowest rank of each suit seen so far from the top of the column down.
  int lowest[4] = {SuitLength + 1, SuitLength + 1, SuitLength + 1, SuitLength + 1};
  for (int i = 0; i < length; ++i) {
    const TCode code = Board.Card(Column, i);
    if (i > 0) {
      const TCode upper = Board.Card(Column, i - 1);
      if (Follows(upper, code)) ++links;
      else if (RankOf(upper) == RankOf(code) + 1) ++naturals;
    }
    const int suit = SuitOf(code), rank = RankOf(code);
    if (lowest[suit] < rank) ++blockers;
    else lowest[suit] = rank;
  }
  const int unrooted = RankOf(Board.Card(Column, 0)) != SuitLength;
  return Weights.Link * links + Weights.Natural * naturals - Weights.Blocker * blockers - Weights.Unrooted * unrooted;
}

int Promise(const TBoard& Board, const TWeights& Weights) {
  int value = Weights.Cleared * Board.Removed();
  for (int c = 0; c < Columns; ++c) value += ColumnValue(Board, c, Weights);
  return value;
}

TPromiseAfter::TPromiseAfter(const TBoard& Board, const TWeights& Weights) : FWeights(Weights) {
  for (int c = 0; c < Columns; ++c) {
    // As ColumnValue, for each length in turn.
    FCut[c][0] = Weights.Empty;
    FLowest[c].fill(SuitLength + 1);
    const int length = Board.Length(c);
    if (length == 0) {
      FTotal += Weights.Empty;
      continue;
    }
    const int unrooted = RankOf(Board.Card(c, 0)) != SuitLength;
    int links = 0, naturals = 0, blockers = 0;
    for (int i = 0; i < length; ++i) {
      const TCode code = Board.Card(c, i);
      if (i > 0) {
        const TCode upper = Board.Card(c, i - 1);
        if (Follows(upper, code)) ++links;
        else if (RankOf(upper) == RankOf(code) + 1) ++naturals;
      }
      std::uint8_t& lowest = FLowest[c][SuitOf(code)];
      if (lowest < RankOf(code)) ++blockers;
      else lowest = static_cast<std::uint8_t>(RankOf(code));
      FCut[c][i + 1] = Weights.Link * links + Weights.Natural * naturals - Weights.Blocker * blockers -
                       Weights.Unrooted * unrooted;
    }
    FTotal += FCut[c][length];
  }
}

int TPromiseAfter::operator()(const TBoard& Board, TStep S) const {
  const int toLength = Board.Length(S.To);
  const int count = Board.Length(S.From) - S.Start;
  const TCode first = Board.Card(S.From, S.Start);
  const bool joins = toLength > 0 && Follows(Board.Last(S.To), first);
  int removed = Board.Removed(), to;
  if (Board.Completes(S)) {
    // The suit leaves from the end of the column, taking all the moved cards with it.
    removed += SuitLength;
    to = FCut[S.To][toLength + count - SuitLength];
  } else if (toLength == 0) {
    // A run of one suit, in order: links only, no card over a lower one of its suit.
    to = FWeights.Link * (count - 1) - FWeights.Unrooted * (RankOf(first) != SuitLength);
  } else {
    // The last card is one rank higher than the run's first (the rule of every move), so the
    // run lies on it as a link or a step of rank; the run's cards above the lowest of their suit
    // in the column lie over it.
    const int over = std::clamp(RankOf(first) - FLowest[S.To][SuitOf(first)], 0, count);
    to = FCut[S.To][toLength] + FWeights.Link * (count - 1) + (joins ? FWeights.Link : FWeights.Natural) -
         FWeights.Blocker * over;
  }
  return FTotal - FCut[S.From][Board.Length(S.From)] - FCut[S.To][toLength] + FCut[S.From][S.Start] + to +
         FWeights.Cleared * removed;
}

}  // namespace Solver
