// What the statistics box tells of the record of every game: whether today's deal was won and the
// run of days whose deal was won up to today, and the last games, newest first, one a line.
#pragma once

#include "GameLogU.h"

#include <cstddef>
#include <string>
#include <vector>

// How many of the last games the box lists.
constexpr std::size_t ListedGames = 20;

struct TDayDeals {
  bool TodayWon = false;
  // Days in a row, each with its deal of the day won, up to today, or up to yesterday while
  // today's is not won yet.
  int Run = 0;
};
// Today is YYYYMMDD.
TDayDeals DayDealsOf(const std::vector<TLoggedGame>& Games, int Today);
// The day before YYYYMMDD.
int DayBefore(int Date);

// Each of the last games as the box lists it: 2027-01-04　番号 1234　勝ち　1:35　120手　助けあり.
std::vector<std::string> ListedGameTexts(const std::vector<TLoggedGame>& Games);
// Today's deal and the run, one a line.
std::string DayDealsText(const TDayDeals& Days);
