/*
 * Repeats shuffle and solve until a deal is won. TryNext starts a search whose answer either goes
 * to FFound or calls TryNext again, each shuffle starting from the order the last one left.
 */
#include "WinnableDealU.h"

#include "System.h"

#include <utility>

TSolverPosition DealOf(const TDeckFaces& Faces) {
  TSolverPosition position;
  std::size_t k = 0;
  // The passes deal 10, 9 and so on down to 3 cards, 52 in all.
  for (int pass = 0; pass < 8; ++pass)
    for (int c = pass; c < 10; ++c) position.Columns[c].push_back(Faces[k++]);
  return position;
}

// The same draws, in the same order, as TTrump::Shuffle.
void ShuffleFaces(TDeckFaces& Faces) {
  for (int n = 51; n >= 1; --n) std::swap(Faces[n], Faces[Random(n + 1)]);
}

void TWinnableDealSearch::Start(const TDeckFaces& Faces, TFound Found) {
  FFaces = Faces;
  FFound = std::move(Found);
  TryNext();
}

void TWinnableDealSearch::TryNext() {
  ShuffleFaces(FFaces);
  FSearch.Start(DealOf(FFaces), WinnableDealBudget, [this](const TSolverAnswer& Answer) {
    if (Answer.Verdict == TSolverVerdict::Win) FFound(FFaces, Answer);
    else TryNext();
  });
}
