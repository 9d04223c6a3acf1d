// Deals by name: 番号で配る… asks for a number from 1 to 4,294,967,295 and deals deal N, the
// cards in their sheet order shuffled once by the deck's shuffle with the generator's state set to
// N, so that the same number gives the same deal on every machine, or for a deal's code and deals
// the faces it holds; 今日の配り, the day's deal; and この配りの番号をコピー, the deal's number or
// code put on the clipboard.
#pragma once

#include "Classes.h"
#include "DealNamesU.h"
#include "GameRecordsU.h"
#include "HintU.h"
#include "TableU.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// A typed deal number or code: the number, the faces of the code, or the untranslated reason it
// is refused. Spaces round it are ignored, and the full-width digits of a Japanese input method
// read as digits. A text of letters and digits with a letter in it is taken for a code.
struct TDealNumberReading {
  std::optional<std::uint32_t> Number;
  std::optional<TDealFaces> Code;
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

  // Opens the box; a number or a code taken deals its deal, after the question on a game with a
  // move. Escape leaves the game as it was.
  void Ask();
  // Deal N; the day's deal of DayDeal (YYYYMMDD) when that is not 0.
  void Deal(std::uint32_t N, int DayDeal = 0);
  // The deal of that number or code, after the question on a game with a move.
  void DealNamed(const std::string& Name);
  // The menu's other items: 今日の配り, the day's deal for the local date, after the question on a
  // game with a move; この配りの番号をコピー, the number or the code of the deal on the table, or of
  // the last one dealt.
  void Choose(const TObject* Item);

private:
  void DealToday();
  // The faces dealt as the deal on the table, numbered so; 0 for none.
  void DealFaces(const TDealFaces& Faces, std::uint32_t Number, int DayDeal = 0);

  TTable& FTable;
  THint& FHint;
  TGameRecords& FRecords;
};
