/*
 * Finds a winnable deal by a chain of callbacks: TryNext shuffles and starts a search, whose
 * answer either hands over the faces or calls TryNext again.
 */
#include "WinnableDealU.h"

#include "DealU.h"
#include "TrumpU.h"

#include <utility>

TSolverPosition DealOf(const TDeckFaces& Faces) {
  TSolverPosition position;
  DealPasses([&](int C, int K) { position.Columns[C - 1].push_back(Faces[K]); });
  return position;
}

void ShuffleFaces(TDeckFaces& Faces) {
  ShuffleDeck([&Faces](int I, int J) { std::swap(Faces[I], Faces[J]); });
}

void TWinnableDealSearch::Start(const TDeckFaces& Faces, TFound Found) {
  FFaces = Faces;
  FFound = std::move(Found);
  TryNext();
}

void TWinnableDealSearch::TryNext() {
  // FFaces is left alone until the answer comes, so Found gets the deal solved.
  ShuffleFaces(FFaces);
  FSearch.Start(DealOf(FFaces), WinnableDealBudget, [this](const TSolverAnswer& Answer) {
    if (Answer.Verdict == TSolverVerdict::Win) FFound(FFaces, Answer);
    else TryNext();
  });
}
