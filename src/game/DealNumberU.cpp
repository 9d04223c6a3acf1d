#include "DealNumberU.h"

#include "Dialogs.h"
#include "GameTextsU.h"
#include "Languages.h"
#include "System.h"
#include "TrumpU.h"
#include "WinnableDealU.h"

#include <utility>

namespace {
const char* const PromptText = TRANSLATE_NOOP("Game", "配りの番号 (1～4294967295):");
const char* const NotNumberText = TRANSLATE_NOOP("Game", "数字だけで入力してください。");
const char* const OutOfRangeText = TRANSLATE_NOOP("Game", "番号は 1 から 4294967295 までです。");

constexpr std::uint64_t LargestNumber = 4294967295u;

// The digit a character at Text[I] stands for, with its length in bytes, or -1.
std::pair<int, std::size_t> DigitAt(const std::string& Text, std::size_t I) {
  const auto c = static_cast<unsigned char>(Text[I]);
  if (c >= '0' && c <= '9') return {c - '0', 1};
  // ０..９ are U+FF10..U+FF19: EF BC 90..99.
  if (c == 0xEF && I + 2 < Text.size() && static_cast<unsigned char>(Text[I + 1]) == 0xBC) {
    const auto last = static_cast<unsigned char>(Text[I + 2]);
    if (last >= 0x90 && last <= 0x99) return {last - 0x90, 3};
  }
  return {-1, 0};
}
}  // namespace

TDealNumberReading ReadDealNumber(const std::string& Text) {
  std::size_t begin = Text.find_first_not_of(" \t");
  const std::size_t end = Text.find_last_not_of(" \t");
  if (begin == std::string::npos) return {std::nullopt, NotNumberText};
  std::uint64_t n = 0;
  bool tooLarge = false;
  while (begin <= end) {
    const auto [digit, length] = DigitAt(Text, begin);
    if (digit < 0) return {std::nullopt, NotNumberText};
    n = n * 10 + std::uint64_t(digit);
    // Kept below the overflow of the sum itself however many digits follow.
    if (n > LargestNumber) {
      tooLarge = true;
      n = LargestNumber + 1;
    }
    begin += length;
  }
  if (tooLarge || n == 0) return {std::nullopt, OutOfRangeText};
  return {std::uint32_t(n), nullptr};
}

void TDealByNumber::Ask() {
  if (FTable.Falling) return;
  FHint.Stop();
  const std::optional<std::string> typed = InputQuery(GameText(PromptText), [](const std::string& Text) {
    const TDealNumberReading reading = ReadDealNumber(Text);
    return reading.Refusal ? GameText(reading.Refusal) : std::string();
  });
  if (!typed || !FRecords.MayLeaveGame()) return;
  Deal(*ReadDealNumber(*typed).Number);
}

void TDealByNumber::Deal(std::uint32_t N) {
  FHint.Stop();
  FHint.CancelDealSearch();
  const std::array<int, 52> faces = NumberedDealFaces(N);
  for (int k = 0; k <= 51; ++k) FTable.Trump->SetFace(k, FaceSuit(faces[k]), FaceRank(faces[k]));
  FRecords.NameDeal(N);
  FTable.Rules.StartGame();
}

std::uint32_t DayDealNumber(int Year, int Month, int Day) {
  const std::uint32_t seed = RandSeed;
  std::uint32_t n = std::uint32_t(Year * 10'000 + Month * 100 + Day);
  for (;; ++n) {
    const std::array<int, 52> faces = NumberedDealFaces(n);
    TDeckFaces deck;
    for (int k = 0; k <= 51; ++k) deck[k] = {std::uint8_t(FaceSuit(faces[k])), std::uint8_t(FaceRank(faces[k]))};
    if (SolveWithinPositions(DealOf(deck), DayDealPositions).Verdict == TSolverVerdict::Win) break;
  }
  RandSeed = seed;
  return n;
}

void TDealByNumber::DealToday() {
  if (FTable.Falling) return;
  FHint.Stop();
  if (!FRecords.MayLeaveGame()) return;
  const TLocalDate today = Today();
  Deal(DayDealNumber(today.Year, today.Month, today.Day));
}
