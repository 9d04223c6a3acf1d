#include "SolverShorten.h"

#include "SolverMoves.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <utility>

namespace Solver {

namespace {

struct TMarked {
  TFingerprint Fingerprint;
  std::size_t Index;
};

bool Before(const TFingerprint& L, const TFingerprint& R) { return L.A < R.A || (L.A == R.A && L.B < R.B); }

// Where each column of Line's board lies on Board, which shows the same columns in another order;
// false when a column has no match.
bool MatchColumns(const TBoard& Line, const TBoard& Board, std::array<int, Columns>& Where) {
  std::array<bool, Columns> taken{};
  for (int c = 0; c < Columns; ++c) {
    Where[c] = -1;
    for (int d = 0; d < Columns && Where[c] < 0; ++d) {
      if (taken[d] || Board.Length(d) != Line.Length(c)) continue;
      bool same = true;
      for (int i = 0; i < Line.Length(c) && same; ++i) same = Board.Card(d, i) == Line.Card(c, i);
      if (same) {
        taken[d] = true;
        Where[c] = d;
      }
    }
    if (Where[c] < 0) return false;
  }
  return true;
}

}  // namespace

std::vector<TStep> Shortened(const TBoard& Start, const std::vector<TStep>& Line, const std::atomic<bool>& Cancel) {
  // The positions of the line by fingerprint, the table's last one (cleared) left out.
  std::vector<TMarked> marked;
  TBoard along = Start;
  for (std::size_t k = 0; k < Line.size(); ++k) {
    if (k % 1024 == 0 && Cancel.load(std::memory_order_relaxed)) return Line;
    marked.push_back({along.Fingerprint(), k});
    along.Apply(Line[k]);
  }
  std::sort(marked.begin(), marked.end(),
            [](const TMarked& L, const TMarked& R) { return Before(L.Fingerprint, R.Fingerprint); });
  auto indexOf = [&](const TFingerprint& F) -> std::ptrdiff_t {
    const auto at = std::lower_bound(marked.begin(), marked.end(), F,
                                     [](const TMarked& M, const TFingerprint& G) { return Before(M.Fingerprint, G); });
    return at != marked.end() && at->Fingerprint == F ? static_cast<std::ptrdiff_t>(at->Index) : -1;
  };

  // Board is where the shorter line stands; it shows position At of Line with column c of the
  // line's board as its column Where[c].
  TBoard board = Start, line = Start;
  std::array<int, Columns> where;
  for (int c = 0; c < Columns; ++c) where[c] = c;
  std::vector<TStep> shorter, steps;
  for (std::size_t at = 0; at < Line.size();) {
    if (Cancel.load(std::memory_order_relaxed)) return Line;
    const TStep own = Line[at];
    TStep best{static_cast<std::uint8_t>(where[own.From]), own.Start, static_cast<std::uint8_t>(where[own.To])};
    std::size_t reached = at + 1;
    steps.clear();
    AppendOrderedSteps(board, steps);
    for (const TStep step : steps) {
      const TUndo undo = board.Apply(step);
      const std::ptrdiff_t index = board.Cleared() ? static_cast<std::ptrdiff_t>(Line.size()) : indexOf(board.Fingerprint());
      board.Undo(undo);
      if (index > static_cast<std::ptrdiff_t>(reached)) {
        reached = static_cast<std::size_t>(index);
        best = step;
      }
    }
    board.Apply(best);
    shorter.push_back(best);
    for (; at < reached; ++at) line.Apply(Line[at]);
    if (at < Line.size() && !MatchColumns(line, board, where)) return Line;
  }
  return shorter;
}

}  // namespace Solver
