/*
 * Turns the logged games into the texts of the statistics box. The figures for the daily deals
 * come from the set of days won and are then worded, while the list is built from the log's newest
 * end. No state is kept, so each call reflects just the games passed in.
 */
#include "GameListU.h"

#include "DealNamesU.h"
#include "Languages.h"
#include "StatisticsU.h"
#include "StatusLineU.h"

#include <chrono>
#include <cstdint>
#include <set>

int DayBefore(int Date) {
  using namespace std::chrono;
  const year_month_day day{year(Date / 10000), month(unsigned(Date / 100 % 100)), std::chrono::day(unsigned(Date % 100))};
  // Counting in sys_days carries over month ends, year ends and leap days: 20270101 gives
  // 20261231.
  const year_month_day before{sys_days(day) - days(1)};
  return int(before.year()) * 10000 + int(unsigned(before.month())) * 100 + int(unsigned(before.day()));
}

TDayDeals DayDealsOf(const std::vector<TLoggedGame>& Games, int Today) {
  std::set<int> won;
  for (const TLoggedGame& g : Games)
    if (g.Won && g.DayDeal != 0) won.insert(g.DayDeal);
  TDayDeals days;
  days.TodayWon = won.count(Today) != 0;
  // A today not yet won does not break the run: with 20270102 and 20270103 won and today 20270104,
  // counting starts at yesterday and gives 2.
  for (int d = days.TodayWon ? Today : DayBefore(Today); won.count(d) != 0; d = DayBefore(d)) ++days.Run;
  return days;
}

std::vector<std::string> ListedGameTexts(const std::vector<TLoggedGame>& Games) {
  std::vector<std::string> lines;
  // Row r is the game r places from the log's end; ShowStatistics finds a chosen row's deal by
  // this order.
  for (auto g = Games.rbegin(); g != Games.rend() && lines.size() < ListedGames; ++g) {
    // Adding 100 and dropping the first digit keeps the leading zero: 4 becomes 104, then 04.
    const std::string date = std::to_string(g->Date / 10000) + "-" + std::to_string(g->Date / 100 % 100 + 100).substr(1) +
                             "-" + std::to_string(g->Date % 100 + 100).substr(1);
    const bool numbered = g->Deal.size() < DealCodeLength;
    const std::string deal = numbered ? DealNameText(std::uint32_t(std::stoul(g->Deal))) : DealCodeText(g->Deal);
    const std::string result = g->Won ? Translate("TStatistics", "勝ち") : Translate("TStatistics", "負け");
    std::string line = FormatText(Translate("TStatistics", "%1　%2　%3　%4　%5手"),
                                  {date, deal, result, MinutesSeconds(g->TimeMs), std::to_string(g->Moves)});
    if (g->Helped) line = FormatText(Translate("TStatistics", "%1　助けあり"), {line});
    lines.push_back(line);
  }
  return lines;
}

std::string DayDealsText(const TDayDeals& Days) {
  return FormatText(Translate("TStatistics", "今日の配り　%1\r連続で勝った日　%2"),
                    {Days.TodayWon ? Translate("TStatistics", "勝ち") : Translate("TStatistics", "まだ"),
                     std::to_string(Days.Run)});
}
