/*
 * Keeps the running totals of games won and lost, writes them to a labelled text and reads them
 * back, and puts them into words for the eye and for a screen reader. AddWin and AddLoss change
 * the figures, and both go through Counted so that no count passes its limit. ReadStatistics takes
 * a text only when each figure is in range and Possible finds that they agree with one another.
 * StatisticsText and StatisticsSpoken share WithFigures and differ in their labels, in how a time
 * is written and in the word for no figure.
 */
#include "StatisticsU.h"

#include "KeptTextU.h"
#include "Languages.h"

#include <algorithm>

namespace {
// Version 2 adds the last game counted, 3 the wins with help.
constexpr int Version = 3;
constexpr long long MaxCount = MaxStatisticsCount;
constexpr long long MaxTimeMs = MaxStatisticsTimeMs;

// At the limit the count stays put: 1000000000 + 1 is cut back to 1000000000.
long long Counted(long long N) { return std::min(N + 1, MaxCount); }

// The ranges of single figures are checked while reading; this checks them against each other. A
// win must come with both a time and a move count, and no win with neither, so Won 1 with
// FewestMoves 0 is refused.
bool Possible(const TStatistics& S) {
  const bool anyWon = S.Won > 0;
  return S.Won <= S.Games && S.HelpedWins <= S.Won && S.Streak <= S.LongestStreak && S.LongestStreak <= S.Won &&
         (S.ShortestTimeMs > 0) == anyWon && (S.FewestMoves > 0) == anyWon;
}
}  // namespace

// Parts of a second are dropped and minutes never turn into hours: 65999 ms gives 1:05, 3600000 ms
// gives 60:00.
std::string MinutesSeconds(long long Ms) {
  const long long s = Ms / 1000;
  const std::string ss = std::to_string(s % 60);
  return std::to_string(s / 60) + ":" + (ss.size() < 2 ? "0" : "") + ss;
}

// An equal time or move count is no record. Ask before AddWin, which takes the new figures into
// the bests and so makes the answer false.
bool TStatistics::IsRecord(long long TimeMs, long long Moves) const {
  return Won == 0 || TimeMs < ShortestTimeMs || Moves < FewestMoves;
}

void TStatistics::AddWin(long long TimeMs, long long Moves, bool Helped) {
  // Taken before Won goes up: the bests are still 0 at the first win, and std::min would keep that
  // 0 for good.
  const bool first = Won == 0;
  Games = Counted(Games);
  Won = Counted(Won);
  if (Helped) HelpedWins = Counted(HelpedWins);
  Streak = Counted(Streak);
  LongestStreak = std::max(LongestStreak, Streak);
  // Times are at least a millisecond, so that 0 can stand for no win.
  const long long time = std::clamp(TimeMs, 1LL, MaxTimeMs);
  ShortestTimeMs = first ? time : std::min(ShortestTimeMs, time);
  const long long moves = std::clamp(Moves, 1LL, MaxCount);
  FewestMoves = first ? moves : std::min(FewestMoves, moves);
}

void TStatistics::AddLoss() {
  Games = Counted(Games);
  // LongestStreak already holds the streak that ends here, since AddWin raises it along with
  // Streak.
  Streak = 0;
}

void TStatistics::Reset() {
  const long long last = LastCounted;
  *this = TStatistics();
  LastCounted = last;
}

// Adding half the divisor before dividing rounds to the nearest: 2 won of 3 is (400 + 3) / 6 = 67.
// With Won at its limit the product is 200000000000, well within a long long.
long long TStatistics::WonPercent() const { return Games == 0 ? 0 : (Won * 200 + Games) / (Games * 2); }

std::string WriteStatistics(const TStatistics& S) {
  return TKeptTextWriter("statistics", Version)
      .Number("games", S.Games)
      .Number("won", S.Won)
      .Number("streak", S.Streak)
      .Number("longest", S.LongestStreak)
      .Number("shortest", S.ShortestTimeMs)
      .Number("fewest", S.FewestMoves)
      .Number("counted", S.LastCounted)
      .Number("helped", S.HelpedWins)
      .End();
}

bool ReadStatistics(const std::string& Text, TStatistics& S) {
  try {
    TKeptTextReader in(Text, "statistics", Version);
    // Read into a local first, so that S keeps its old figures when a later figure fails or the
    // whole is refused.
    TStatistics read;
    read.Games = in.Number("games", 0, MaxCount);
    read.Won = in.Number("won", 0, MaxCount);
    read.Streak = in.Number("streak", 0, MaxCount);
    read.LongestStreak = in.Number("longest", 0, MaxCount);
    read.ShortestTimeMs = in.Number("shortest", 0, MaxTimeMs);
    read.FewestMoves = in.Number("fewest", 0, MaxCount);
    // A text of version 1 has neither of the last two figures and one of version 2 lacks the
    // second; what is missing stays 0.
    if (in.Version() >= 2) read.LastCounted = in.Number("counted", 0, MaxSerial);
    if (in.Version() >= 3) read.HelpedWins = in.Number("helped", 0, MaxCount);
    in.End();
    if (!Possible(read)) return false;
    S = read;
    return true;
  } catch (const EKeptText&) {
    return false;
  }
}

namespace {
// The figures into Text in their order, the time as Time gives it; before any win, no time and
// no fewest moves: None.
std::string WithFigures(const std::string& Text, const TStatistics& S, const std::string& None,
                        std::string (*Time)(long long)) {
  const bool anyWon = S.Won > 0;
  // The order here fixes the numbers in the translated texts: %8 is wins with help, %9 wins
  // without. A new figure belongs at the end.
  return FormatText(Text, {std::to_string(S.Games), std::to_string(S.Won), std::to_string(S.WonPercent()),
                           std::to_string(S.Streak), std::to_string(S.LongestStreak),
                           anyWon ? Time(S.ShortestTimeMs) : None, anyWon ? std::to_string(S.FewestMoves) : None,
                           std::to_string(S.HelpedWins), std::to_string(S.Won - S.HelpedWins)});
}

// A time of playing as said: 1分39秒, 45秒, 2分.
// Minutes and seconds each take their own plural form (1 minute 1 second, 2 minutes 39 seconds).
std::string SpokenTime(long long Ms) {
  // 99000 ms is 99 seconds, so m is 1 and rest 39. Under a minute the seconds stand alone, even 0
  // of them; a whole number of minutes is said without seconds.
  const long long s = Ms / 1000;
  const int m = int(s / 60), rest = int(s % 60);
  const std::string seconds = Translate("TStatistics", "%n秒", nullptr, rest);
  if (m == 0) return seconds;
  const std::string minutes = Translate("TStatistics", "%n分", nullptr, m);
  if (rest == 0) return minutes;
  return FormatText(Translate("TStatistics", "%1%2", "minutes, then seconds"), {minutes, seconds});
}
}  // namespace

std::string StatisticsText(const TStatistics& S) {
  return WithFigures(Translate("TStatistics", "ゲーム数　%1\r勝ち　　　%2\r助けなし　%9\r助けあり　%8\r勝率　　　%3%\r連勝　　　%4\r"
                                              "最長連勝　%5\r最短時間　%6\r最少手数　%7"),
                     S, "-", MinutesSeconds);
}

std::string StatisticsSpoken(const TStatistics& S) {
  return WithFigures(Translate("TStatistics", "ゲーム数%1、勝ち%2、うち助けなしの勝ち%9、助けを借りた勝ち%8、勝率%3%、連勝%4、最長連勝%5、最短時間%6、最少手数%7"),
                     S, Translate("TStatistics", "なし"), SpokenTime);
}
