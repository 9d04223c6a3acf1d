/*
 * Turns a typed number or code, or a date, into a deal and puts it on the table. The input box, a
 * named deal and the day's deal each stop the hint and ask whether the running game may be left.
 * Numbers then go through Deal, which shuffles, while codes go straight to DealFaces, where both
 * paths end. Shuffling overwrites the shared RandSeed, so Deal first cancels the search for a
 * winnable deal.
 */
#include "DealNumberU.h"

#include "Clipbrd.h"
#include "Dialogs.h"
#include "GameTextsU.h"
#include "Languages.h"
#include "System.h"
#include "TrumpU.h"
#include "WinnableDealU.h"

#include <utility>

namespace {
const char* const PromptText = TRANSLATE_NOOP("Game", "配りの番号 (1～4294967295) か符号 (英数字40文字):");
const char* const NotNumberText = TRANSLATE_NOOP("Game", "番号は数字だけで、符号は英数字だけで入力してください。");
const char* const OutOfRangeText = TRANSLATE_NOOP("Game", "番号は 1 から 4294967295 までです。");
const char* const CodeLengthText = TRANSLATE_NOOP("Game", "符号は英数字40文字です。");
const char* const CodeWrongText = TRANSLATE_NOOP("Game", "この符号はどこかの文字が違います。");

constexpr std::uint64_t LargestNumber = 4294967295u;

// The digit a character at Text[I] stands for, with its length in bytes, or -1.
std::pair<int, std::size_t> DigitAt(const std::string& Text, std::size_t I) {
  // Compared as unsigned, since a plain char may be signed and would then never equal 0xEF.
  const auto c = static_cast<unsigned char>(Text[I]);
  if (c >= '0' && c <= '9') return {c - '0', 1};
  // ０..９ are U+FF10..U+FF19: EF BC 90..99.
  if (c == 0xEF && I + 2 < Text.size() && static_cast<unsigned char>(Text[I + 1]) == 0xBC) {
    const auto last = static_cast<unsigned char>(Text[I + 2]);
    if (last >= 0x90 && last <= 0x99) return {last - 0x90, 3};
  }
  return {-1, 0};
}

bool IsAsciiLetter(char C) { return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z'); }
bool IsAsciiDigit(char C) { return C >= '0' && C <= '9'; }

// A text of letters and digits with a letter, or of 40 digits: what a code is typed as.
std::optional<TDealNumberReading> ReadCode(const std::string& Text) {
  // An empty result means the text is no code and is to be read as a number. So "12345" comes back
  // empty, "12A" is refused for its length, and 40 digits are read as a code although they hold no
  // letter.
  bool letter = false;
  for (const char c : Text) {
    if (!IsAsciiLetter(c) && !IsAsciiDigit(c)) return std::nullopt;
    letter = letter || IsAsciiLetter(c);
  }
  if (!letter && Text.size() != DealCodeLength) return std::nullopt;
  if (Text.size() != DealCodeLength) return TDealNumberReading{std::nullopt, std::nullopt, CodeLengthText};
  const std::optional<TDealFaces> faces = ReadDealCode(Text);
  if (!faces) return TDealNumberReading{std::nullopt, std::nullopt, CodeWrongText};
  return TDealNumberReading{std::nullopt, faces, nullptr};
}
}  // namespace

TDealNumberReading ReadDealNumber(const std::string& Text) {
  std::size_t begin = Text.find_first_not_of(" \t");
  const std::size_t end = Text.find_last_not_of(" \t");
  if (begin == std::string::npos) return {std::nullopt, std::nullopt, NotNumberText};
  if (const std::optional<TDealNumberReading> code = ReadCode(Text.substr(begin, end + 1 - begin))) return *code;
  std::uint64_t n = 0;
  bool tooLarge = false;
  // end is the last byte that is not blank; a full-width digit advances begin by three bytes,
  // which steps just past it. The loop runs on after the number has grown too large, so a later
  // character that is no digit is still reported as such.
  while (begin <= end) {
    const auto [digit, length] = DigitAt(Text, begin);
    if (digit < 0) return {std::nullopt, std::nullopt, NotNumberText};
    n = n * 10 + std::uint64_t(digit);
    // Kept below the overflow of the sum itself however many digits follow.
    if (n > LargestNumber) {
      tooLarge = true;
      n = LargestNumber + 1;
    }
    begin += length;
  }
  if (tooLarge || n == 0) return {std::nullopt, std::nullopt, OutOfRangeText};
  return {std::uint32_t(n), std::nullopt, nullptr};
}

void TDealByNumber::Ask() {
  if (FTable.Falling) return;
  FHint.Stop();
  const std::optional<std::string> typed = InputQuery(GameText(PromptText), [](const std::string& Text) {
    const TDealNumberReading reading = ReadDealNumber(Text);
    return reading.Refusal ? GameText(reading.Refusal) : std::string();
  });
  // The question about leaving the game comes only after a text was entered, so cancelling the box
  // never raises it.
  if (!typed || !FRecords.MayLeaveGame()) return;
  // The text is read again because the callback hands back only a message. Number is dereferenced
  // unchecked, which relies on InputQuery returning only text the callback accepted.
  const TDealNumberReading reading = ReadDealNumber(*typed);
  if (reading.Code) DealFaces(*reading.Code, 0);
  else Deal(*reading.Number);
}

void TDealByNumber::Deal(std::uint32_t N, int DayDeal) {
  // Before the shuffle: a search for a winnable deal draws no more from the generator.
  FHint.Stop();
  FHint.CancelDealSearch();
  DealFaces(NumberedDealFaces(N), N, DayDeal);
}

void TDealByNumber::DealFaces(const TDealFaces& Faces, std::uint32_t Number, int DayDeal) {
  // Repeated from Deal because a code's faces arrive here directly. For a numbered deal this would
  // be too late, as its shuffle runs before this call.
  FHint.Stop();
  FHint.CancelDealSearch();
  for (int k = 0; k <= 51; ++k) FTable.Trump->SetFace(k, FaceSuit(Faces[std::size_t(k)]), FaceRank(Faces[std::size_t(k)]));
  FRecords.NameDeal(Number, DayDeal);
  FTable.Rules.StartGame();
}

void TDealByNumber::DealNamed(const std::string& Name) {
  if (FTable.Falling) return;
  FHint.Stop();
  const TDealNumberReading reading = ReadDealNumber(Name);
  // A refused name is dropped without a message, and before the question is asked.
  if (reading.Refusal || !FRecords.MayLeaveGame()) return;
  if (reading.Code) DealFaces(*reading.Code, 0);
  else Deal(*reading.Number);
}

void TDealByNumber::Choose(const TObject* Item) {
  // The cast gives null for a null Item as well as for one that is no component, and both are
  // ignored.
  const auto* item = dynamic_cast<const TComponent*>(Item);
  if (!item) return;
  if (item->Name() == "MenuDealToday") DealToday();
  else if (item->Name() == "MenuDealCopy" && FTable.Trump) SetClipboardText(FRecords.DealName());
}

std::uint32_t DayDealNumber(int Year, int Month, int Day) {
  const std::uint32_t seed = RandSeed;
  // 17 May 2024 starts the search at 20240517.
  std::uint32_t n = std::uint32_t(Year * 10'000 + Month * 100 + Day);
  for (;; ++n) {
    const std::array<int, 52> faces = NumberedDealFaces(n);
    TDeckFaces deck;
    for (int k = 0; k <= 51; ++k) deck[k] = {std::uint8_t(FaceSuit(faces[k])), std::uint8_t(FaceRank(faces[k]))};
    // A deal left undecided at the limit is passed over just like a lost one. The limit counts
    // positions, not time, so a slow machine finds the same number as a fast one.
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
  // The date goes along separately because the number found may lie beyond it.
  Deal(DayDealNumber(today.Year, today.Month, today.Day), today.Year * 10'000 + today.Month * 100 + today.Day);
}
