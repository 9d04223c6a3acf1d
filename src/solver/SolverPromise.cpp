#include "SolverPromise.h"

#include <algorithm>

namespace Solver {

int Promise(const TBoard& Board, const TWeights& Weights) { return TPromiseAfter(Board, Weights).Before(); }

TPromiseAfter::TPromiseAfter(const TBoard& Board, const TWeights& Weights)
    : FWeights(Weights), FBefore(Weights.Cleared * Board.Removed()) {
  for (int c = 0; c < Columns; ++c) {
    FCut[c][0] = Weights.Empty;
    FLowest[c].fill(SuitLength + 1);
    const int length = Board.Length(c);
    // The value of the column cut after each card, summed as the cards come: every expansion
    // of a search builds this, so no card costs more than a few additions.
    int value = length > 0 && RankOf(Board.Card(c, 0)) != SuitLength ? -Weights.Unrooted : 0;
    for (int i = 0; i < length; ++i) {
      const TCode code = Board.Card(c, i);
      if (i > 0) {
        const TCode upper = Board.Card(c, i - 1);
        if (Follows(upper, code)) value += Weights.Link;
        else if (RankOf(upper) == RankOf(code) + 1) value += Weights.Natural;
      }
      std::uint8_t& lowest = FLowest[c][SuitOf(code)];
      if (lowest < RankOf(code)) value -= Weights.Blocker;
      else lowest = static_cast<std::uint8_t>(RankOf(code));
      FCut[c][i + 1] = value;
    }
    FBefore += FCut[c][length];
  }
}

int TPromiseAfter::operator()(const TBoard& Board, TStep S) const {
  const int toLength = Board.Length(S.To);
  const int count = Board.Length(S.From) - S.Start;
  const TCode first = Board.Card(S.From, S.Start);
  const bool joins = toLength > 0 && Follows(Board.Last(S.To), first);
  int cleared = 0, to;
  if (Board.Completes(S)) {
    // The suit leaves from the end of the column, taking all the moved cards with it.
    cleared = SuitLength;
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
  return FBefore - FCut[S.From][Board.Length(S.From)] - FCut[S.To][toLength] + FCut[S.From][S.Start] + to +
         FWeights.Cleared * cleared;
}

}  // namespace Solver
