// The player's statistics, kept between runs: a game counts from its first move and ends won or
// lost; the fastest win is timed in whole milliseconds of playing, the shortest by the moves on
// the table at the win.
#pragma once

#include <string>

// What the statistics may hold, far beyond what play reaches; each figure stops at its limit.
constexpr long long MaxStatisticsCount = 1000000000;
constexpr long long MaxStatisticsTimeMs = 100LL * 365 * 24 * 3600 * 1000;

struct TStatistics {
  long long Games = 0;
  long long Won = 0;
  long long Streak = 0;  // wins in a row, up to the last game
  long long LongestStreak = 0;
  long long ShortestTimeMs = 0;  // of a won game; 0 while none is won
  long long FewestMoves = 0;     // of a won game; 0 while none is won
  // Of the games won, those where the solver's help was taken.
  long long HelpedWins = 0;
  // The serial number of the last game counted, kept through a reset: a kept game of that
  // number or lower has been counted and is not played on.
  long long LastCounted = 0;

  // Whether a win in this time and these moves would be the fastest or the shortest so far; the
  // first win is both.
  bool IsRecord(long long TimeMs, long long Moves) const;
  void AddWin(long long TimeMs, long long Moves, bool Helped = false);
  void AddLoss();
  // Every figure back to none.
  void Reset();
  // Won games in per cent of all, rounded to the nearest.
  long long WonPercent() const;
};

// A time of playing in whole minutes and seconds, m:ss, as the statistics show it.
std::string MinutesSeconds(long long Ms);

std::string WriteStatistics(const TStatistics& S);
// False when the text is not statistics in a form this program reads, or the figures cannot all
// be true at once (more won than played, a streak longer than the longest, a time without a win).
bool ReadStatistics(const std::string& Text, TStatistics& S);
// The figures with their labels, one a line, as the statistics box shows them.
std::string StatisticsText(const TStatistics& S);
// The same in words a screen reader speaks well: no figure is なし, a time is minutes and seconds.
std::string StatisticsSpoken(const TStatistics& S);
