// Deals by number: 番号で配る… asks for a number from 1 to 4,294,967,295 and deals deal N, the
// cards in their sheet order shuffled once by the deck's shuffle with the generator's state set to
// N, so that the same number gives the same deal on every machine.
#pragma once

#include "GameRecordsU.h"
#include "HintU.h"
#include "TableU.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// The face (as FaceNumber counts them) of each card 0..51 in deal N. The generator's state is
// left where the shuffle leaves it, as a shuffle of 新しいゲーム leaves it.
std::array<int, 52> NumberedDealFaces(std::uint32_t N);

// A typed deal number: the number, or the untranslated reason it is refused. Spaces round it are
// ignored, and the full-width digits of a Japanese input method read as digits.
struct TDealNumberReading {
  std::optional<std::uint32_t> Number;
  const char* Refusal = nullptr;
};
TDealNumberReading ReadDealNumber(const std::string& Text);

class TDealByNumber {
public:
  TDealByNumber(TTable& Table, THint& Hint, TGameRecords& Records) : FTable(Table), FHint(Hint), FRecords(Records) {}

  // Opens the box; a number taken deals its deal, after the question on a game with a move.
  // Escape leaves the game as it was.
  void Ask();
  void Deal(std::uint32_t N);

private:
  TTable& FTable;
  THint& FHint;
  TGameRecords& FRecords;
};
