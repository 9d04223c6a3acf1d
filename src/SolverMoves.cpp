#include "SolverMoves.h"

#include <algorithm>

namespace Solver {

namespace {

// How promising a move looks: clearing a suit, then joining runs of one suit, then emptying a
// column; breaking a run or filling an empty column last.
int Score(const TBoard& B, TStep S) {
  const int length = B.Length(S.From) - S.Start;
  const TCode first = B.Card(S.From, S.Start);
  const bool split = S.Start > 0 && Follows(B.Card(S.From, S.Start - 1), first);
  if (B.Length(S.To) == 0) {
    if (length == SuitLength) return 10000;
    return split ? -200 : 50;
  }
  if (Follows(B.Last(S.To), first)) {
    const int run = B.Length(S.To) - B.RunStart(S.To) + length;
    return run >= SuitLength ? 10000 : 1000 + 10 * run;
  }
  if (S.Start == 0) return 500;
  if (split) return -100;
  // Off a card of the right rank onto another one: only worth it for what it uncovers.
  if (RankOf(B.Card(S.From, S.Start - 1)) == RankOf(first) + 1) return 0;
  return 200;
}

struct TScored {
  TStep Step;
  int Score;
};

}  // namespace

void AppendOrderedSteps(const TBoard& Board, std::vector<TStep>& Out) {
  int empty = -1;
  for (int c = 0; c < Columns && empty < 0; ++c)
    if (Board.Length(c) == 0) empty = c;

  TScored scored[Columns * SuitLength * Columns];
  int count = 0;
  auto add = [&](int From, int Start, int To) {
    const TStep step{static_cast<std::uint8_t>(From), static_cast<std::uint8_t>(Start),
                     static_cast<std::uint8_t>(To)};
    scored[count++] = {step, Score(Board, step)};
  };
  for (int a = 0; a < Columns; ++a) {
    const int length = Board.Length(a);
    for (int i = Board.RunStart(a); i < length; ++i) {
      const int rank = RankOf(Board.Card(a, i));
      for (int b = 0; b < Columns; ++b)
        if (b != a && Board.Length(b) > 0 && RankOf(Board.Last(b)) == rank + 1) add(a, i, b);
      if (empty >= 0 && (i > 0 || length == SuitLength)) add(a, i, empty);
    }
  }
  std::stable_sort(scored, scored + count, [](const TScored& L, const TScored& R) { return L.Score > R.Score; });
  for (int k = 0; k < count; ++k) Out.push_back(scored[k].Step);
}

}  // namespace Solver
