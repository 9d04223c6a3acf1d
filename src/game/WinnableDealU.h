// New game's deal when only winnable deals are wanted: the deck's faces shuffled again and again
// with the game's generator, each deal solved off the main thread, until the solver proves one
// winnable. The main thread stays free meanwhile, so the shower goes on.
#pragma once

#include "HintSearchU.h"
#include "SolverU.h"

#include <array>
#include <chrono>
#include <functional>

// The faces of cards 0..51.
using TDeckFaces = std::array<TSolverCard, 52>;

// The table a deck with these faces is dealt as: eight passes, the first to columns 1..10, each
// following pass starting one column further right.
TSolverPosition DealOf(const TDeckFaces& Faces);
// Shuffles the faces as the deck shuffles its cards, drawing from the game's generator.
void ShuffleFaces(TDeckFaces& Faces);

// How long one deal may be thought about. A deal the solver cannot decide quickly is passed over:
// most winnable deals are proven within milliseconds, and a few passed over in a row still leave
// the player waiting well under two seconds.
constexpr std::chrono::milliseconds WinnableDealBudget{250};

class TWinnableDealSearch {
public:
  // The deal proven winnable, with its winning line.
  using TFound = std::function<void(const TDeckFaces& Faces, const TSolverAnswer& Win)>;

  bool Busy() const { return FSearch.Busy(); }
  // Shuffles Faces and looks at the deal, again until one is won; Found then runs on the main
  // thread, unless the search is cancelled first. Not while Busy.
  void Start(const TDeckFaces& Faces, TFound Found);
  void Cancel() { FSearch.Cancel(); }

private:
  void TryNext();

  THintSearch FSearch;
  TDeckFaces FFaces{};
  TFound FFound;
};
