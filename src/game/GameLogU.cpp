/*
 * Writes the record of games as lines of text and reads it back, refusing the whole text when one
 * complete line is bad. Values and GameOf are the two directions of one line, so they must agree
 * on the order and number of its fields. A failed check throws EKeptText, which ReadGameLog turns
 * into false.
 */
#include "GameLogU.h"

#include "DealNamesU.h"
#include "KeptGameU.h"
#include "KeptTextU.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <string_view>
#include <unordered_set>

namespace {
constexpr int Version = 1;

std::vector<std::string> Values(const TLoggedGame& G) {
  return {std::to_string(G.Serial), std::to_string(G.Date), G.Deal, G.Won ? "1" : "0", std::to_string(G.TimeMs),
          std::to_string(G.Moves), G.Helped ? "1" : "0", std::to_string(G.DayDeal)};
}

bool IsDealName(const std::string& Deal) {
  if (ReadDealCode(Deal)) return true;
  try {
    TKeptTextReader::ToNumber(Deal, 1, UINT32_MAX);
    return true;
  } catch (const EKeptText&) {
    return false;
  }
}

TLoggedGame GameOf(const std::vector<std::string>& V) {
  TLoggedGame g;
  g.Serial = TKeptTextReader::ToNumber(V[0], 1, MaxSerial);
  g.Date = int(TKeptTextReader::ToNumber(V[1], 10101, 99991231));
  g.Deal = V[2];
  g.Won = TKeptTextReader::ToNumber(V[3], 0, 1) == 1;
  g.TimeMs = TKeptTextReader::ToNumber(V[4], 0, MaxKeptTimeMs);
  g.Moves = TKeptTextReader::ToNumber(V[5], 0, MaxKeptMoves);
  g.Helped = TKeptTextReader::ToNumber(V[6], 0, 1) == 1;
  g.DayDeal = int(TKeptTextReader::ToNumber(V[7], 0, 99991231));
  // The bounds above still let 20271399 through, so month and day are checked apart; a DayDeal of
  // 0 means none and skips the check.
  if (!IsLoggedDate(g.Date) || (g.DayDeal != 0 && !IsLoggedDate(g.DayDeal)) || !IsDealName(g.Deal)) throw EKeptText();
  return g;
}

// Each number's last line alone, the games in their order.
std::vector<TLoggedGame> LastOfEachNumber(std::vector<TLoggedGame> Games) {
  std::unordered_set<long long> seen;
  std::vector<TLoggedGame> kept;
  kept.reserve(Games.size());
  // Going from the back meets a number's latest line first: serials 5, 6, 5 keep the 6 and the
  // second 5, and the reversal restores their order.
  for (auto g = Games.rbegin(); g != Games.rend(); ++g)
    if (seen.insert(g->Serial).second) kept.push_back(std::move(*g));
  std::reverse(kept.begin(), kept.end());
  return kept;
}
}  // namespace

bool IsLoggedDate(long long Date) {
  const long long year = Date / 10000, month = Date / 100 % 100, day = Date % 100;
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

std::string WriteGameLog(const std::vector<TLoggedGame>& Games) {
  TKeptTextWriter out("games", Version);
  for (const TLoggedGame& g : Games) out.Line("game", Values(g));
  return out.End();
}

std::string WriteLoggedGame(const TLoggedGame& Game) {
  // ReadGameLog reads appended lines with the same Line call as those before the end, so this
  // layout must match the writer's.
  std::string line = "game";
  for (const std::string& value : Values(Game)) line += " " + value;
  return line + "\n";
}

bool ReadGameLog(const std::string& Text, std::vector<TLoggedGame>& Games) {
  try {
    // What follows the last newline is cut off; with no newline, rfind gives npos, adding 1 wraps
    // to 0 and the text read is empty.
    TKeptTextReader in(std::string_view(Text).substr(0, Text.rfind('\n') + 1), "games", Version);
    std::vector<TLoggedGame> read;
    while (!in.NextIs("end")) read.push_back(GameOf(in.Line("game", 8)));
    in.EndLine();
    while (!in.AtEnd()) read.push_back(GameOf(in.Line("game", 8)));
    // Assigned only once every line has passed, so a refused text leaves the caller's games as
    // they were.
    Games = LastOfEachNumber(std::move(read));
    return true;
  } catch (const EKeptText&) {
    return false;
  }
}
