// The record of every game that counted: its number, the date it ended, its deal's number or
// code, won or lost, its time, its moves, whether it was helped, and the date whose deal of the
// day it was. Kept as text: a whole text now and then, and each game's line appended after it as
// the game ends, so that ending a game costs the same however long the record is.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct TLoggedGame {
  // The game's serial number, as the statistics count it.
  long long Serial = 0;
  // The local date it ended, as YYYYMMDD.
  int Date = 0;
  // The deal's number in digits, or its code.
  std::string Deal;
  bool Won = false;
  long long TimeMs = 0;
  long long Moves = 0;
  bool Helped = false;
  // The date (YYYYMMDD) whose 今日の配り this deal was; 0 for none.
  int DayDeal = 0;
};

// The record holds the newest games up to this many; older ones are dropped, a thousand at a
// time, so that the whole text is written again only once in so many games.
constexpr std::size_t MaxLoggedGames = 10'000;
constexpr std::size_t LoggedGamesDropped = 1'000;

std::string WriteGameLog(const std::vector<TLoggedGame>& Games);
// The line appended for a game after the whole text.
std::string WriteLoggedGame(const TLoggedGame& Game);
// False when the text is not a record this program reads: a heading of another kind or a newer
// version, any value out of its range, a deal that is neither a number nor a code, a line cut
// short before the whole text's end. Lines appended after the end are read; a last one without
// its newline is an append cut short and left out. A game whose number comes again is the later
// line's. Games are in the order they ended.
bool ReadGameLog(const std::string& Text, std::vector<TLoggedGame>& Games);
// Whether a date YYYYMMDD can be one: year 1 to 9999, month 1 to 12, day 1 to 31.
bool IsLoggedDate(long long Date);
