#include "SolverMoves.h"

#include <bit>
#include <cstddef>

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

}  // namespace

void AppendSteps(const TBoard& Board, std::vector<TStep>& Out) {
  // The columns by the rank of their last card, as bits, and the first empty column.
  unsigned byLastRank[SuitLength + 2] = {};
  int empty = -1;
  for (int c = 0; c < Columns; ++c) {
    if (Board.Length(c) > 0) byLastRank[RankOf(Board.Last(c))] |= 1u << c;
    else if (empty < 0) empty = c;
  }
  auto add = [&](int From, int Start, int To) {
    Out.push_back({static_cast<std::uint8_t>(From), static_cast<std::uint8_t>(Start), static_cast<std::uint8_t>(To)});
  };
  for (int a = 0; a < Columns; ++a) {
    const int length = Board.Length(a);
    for (int i = Board.RunStart(a); i < length; ++i) {
      for (unsigned to = byLastRank[RankOf(Board.Card(a, i)) + 1] & ~(1u << a); to != 0; to &= to - 1)
        add(a, i, std::countr_zero(to));
      if (empty >= 0 && (i > 0 || length == SuitLength)) add(a, i, empty);
    }
  }
}

void AppendOrderedSteps(const TBoard& Board, std::vector<TStep>& Out) {
  const std::size_t begin = Out.size();
  AppendSteps(Board, Out);
  // Scores beside the moves, for sorting them together.
  int scores[MostSteps];
  for (std::size_t k = begin; k < Out.size(); ++k) scores[k - begin] = Score(Board, Out[k]);
  // Insertion sort, best first and stable: the lists are short.
  for (std::size_t k = begin + 1; k < Out.size(); ++k) {
    const TStep step = Out[k];
    const int score = scores[k - begin];
    std::size_t j = k;
    while (j > begin && scores[j - 1 - begin] < score) {
      Out[j] = Out[j - 1];
      scores[j - begin] = scores[j - 1 - begin];
      --j;
    }
    Out[j] = step;
    scores[j - begin] = score;
  }
}

}  // namespace Solver
