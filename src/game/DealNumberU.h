// Deals by number: 番号で配る… asks for a number from 1 to 4,294,967,295 and deals deal N, the
// cards in their sheet order shuffled once by the deck's shuffle with the generator's state set to
// N, so that the same number gives the same deal on every machine; and 今日の配り, the day's deal.
#pragma once

#include "DealNamesU.h"
#include "GameRecordsU.h"
#include "HintU.h"
#include "TableU.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// A typed deal number: the number, or the untranslated reason it is refused. Spaces round it are
// ignored, and the full-width digits of a Japanese input method read as digits.
struct TDealNumberReading {
  std::optional<std::uint32_t> Number;
  const char* Refusal = nullptr;
};
TDealNumberReading ReadDealNumber(const std::string& Text);

// How many positions the day's deal may look at: enough to prove most deals, few enough that the
// search stays well under a second on one core.
constexpr std::size_t DayDealPositions = 20'000;
// The day's deal for a date: the first number from Year × 10,000 + Month × 100 + Day upwards
// whose deal the solver proves winnable within DayDealPositions on one thread. The generator's
// state is as it was.
std::uint32_t DayDealNumber(int Year, int Month, int Day);

class TDealByNumber {
public:
  TDealByNumber(TTable& Table, THint& Hint, TGameRecords& Records) : FTable(Table), FHint(Hint), FRecords(Records) {}

  // Opens the box; a number taken deals its deal, after the question on a game with a move.
  // Escape leaves the game as it was.
  void Ask();
  void Deal(std::uint32_t N);
  // 今日の配り: the day's deal for the local date, after the question on a game with a move.
  void DealToday();

private:
  TTable& FTable;
  THint& FHint;
  TGameRecords& FRecords;
};
