// The text of the kept game and of the statistics: written and read back alike; every text cut
// short, every impossible one refused; any text that is taken is one the program writes.
#include "DealNamesU.h"
#include "GameLogU.h"
#include "KeptGameU.h"
#include "StatisticsU.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

namespace {

TKeptGame AGame() {
  TKeptGame g;
  g.Seed = 4000000000u;
  for (int k = 0; k <= 51; ++k) g.Deck[k] = (k * 7) % 52;
  g.InProgress = true;
  g.PlayingTimeMs = 123456;
  g.Moves = {{9, 8, 10}, {1, 1, 2}, {10, 6, 4}};
  g.MovesMade = 2;
  for (int k = 0; k <= 51; ++k) g.Order[k] = 51 - k;
  return g;
}

// Three games: a numbered one won with help, one by its code lost, and today's deal won.
std::vector<TLoggedGame> SomeGames() {
  TDealFaces faces{};
  for (int k = 0; k <= 51; ++k) faces[std::size_t(k)] = (k * 7) % 52;
  return {{7, 20261231, "1234", true, 95000, 120, true, 0},
          {8, 20270101, DealCode(faces), false, 300000, 40, false, 0},
          {12, 20270104, "20270104", true, 61000, 99, false, 20270104}};
}

std::string LogText(const std::vector<TLoggedGame>& Games) {
  std::string text;
  for (const TLoggedGame& g : Games)
    text += g.Serial == 0 ? "?" : std::to_string(g.Serial) + " " + std::to_string(g.Date) + " " + g.Deal + " " +
                                      std::to_string(g.Won) + " " + std::to_string(g.TimeMs) + " " +
                                      std::to_string(g.Moves) + " " + std::to_string(g.Helped) + " " +
                                      std::to_string(g.DayDeal) + ";";
  return text;
}

TStatistics SomeStatistics() {
  TStatistics s;
  s.AddWin(125000, 200);
  s.AddLoss();
  s.AddWin(65000, 250, true);
  s.AddWin(90000, 180);
  return s;
}

TEST(KeptText, WrittenAndReadBackAlike) {
  const TKeptGame game = AGame();
  TKeptGame read;
  ASSERT_TRUE(ReadKeptGame(WriteKeptGame(game), read));
  EXPECT_EQ(WriteKeptGame(read), WriteKeptGame(game));
  EXPECT_EQ(read.Seed, game.Seed);
  EXPECT_EQ(read.MovesMade, 2u);
  // A numbered deal keeps its number, and a helped game its mark, in progress or not.
  TKeptGame numbered = game;
  const TDealFaces faces = NumberedDealFaces(1234);
  for (int k = 0; k <= 51; ++k) numbered.Deck[k] = faces[std::size_t(k)];
  numbered.DealNumber = 1234;
  numbered.DayDeal = 20270104;
  numbered.Helped = true;
  ASSERT_TRUE(ReadKeptGame(WriteKeptGame(numbered), read));
  EXPECT_EQ(read.DealNumber, 1234u);
  EXPECT_EQ(read.DayDeal, 20270104);
  EXPECT_TRUE(read.Helped);
  numbered.InProgress = false;
  ASSERT_TRUE(ReadKeptGame(WriteKeptGame(numbered), read));
  EXPECT_EQ(read.DealNumber, 1234u);
  EXPECT_FALSE(read.Helped);
  TKeptGame ended = game;
  ended.InProgress = false;
  ASSERT_TRUE(ReadKeptGame(WriteKeptGame(ended), read));
  EXPECT_FALSE(read.InProgress);

  std::vector<TLoggedGame> games;
  ASSERT_TRUE(ReadGameLog(WriteGameLog(SomeGames()), games));
  EXPECT_EQ(LogText(games), LogText(SomeGames()));

  const TStatistics s = SomeStatistics();
  TStatistics back;
  ASSERT_TRUE(ReadStatistics(WriteStatistics(s), back));
  EXPECT_EQ(WriteStatistics(back), WriteStatistics(s));
  EXPECT_EQ(StatisticsText(back), "ゲーム数　4\r勝ち　　　3\r助けなし　2\r助けあり　1\r勝率　　　75%\r連勝　　　2\r最長連勝　2\r"
                                  "最短時間　1:05\r最少手数　180");
}

TEST(KeptText, EveryCutIsRefused) {
  const std::string game = WriteKeptGame(AGame());
  const std::string statistics = WriteStatistics(SomeStatistics());
  const std::string log = WriteGameLog(SomeGames());
  TKeptGame g;
  TStatistics s;
  std::vector<TLoggedGame> games;
  for (std::size_t n = 0; n < game.size(); ++n) EXPECT_FALSE(ReadKeptGame(game.substr(0, n), g)) << n;
  for (std::size_t n = 0; n < statistics.size(); ++n) EXPECT_FALSE(ReadStatistics(statistics.substr(0, n), s)) << n;
  for (std::size_t n = 0; n < log.size(); ++n) EXPECT_FALSE(ReadGameLog(log.substr(0, n), games)) << n;
}

// Whatever bytes change, a text taken is exactly the text the program would write for what it
// read: nothing out of range or repeated gets through.
TEST(KeptText, ChangedBytesAreRefusedOrHarmless) {
  // Each kind of file: its text, and what the program writes for what it reads from a text, or
  // "(refused)".
  const struct {
    const char* Kind;
    std::string Text;
    std::function<std::string(const std::string&)> ReadAndWrite;
  } kinds[] = {
      {"game", WriteKeptGame(AGame()),
       [](const std::string& Text) {
         TKeptGame g;
         return ReadKeptGame(Text, g) ? WriteKeptGame(g) : "(refused)";
       }},
      {"statistics", WriteStatistics(SomeStatistics()),
       [](const std::string& Text) {
         TStatistics s;
         return ReadStatistics(Text, s) ? WriteStatistics(s) : "(refused)";
       }},
      {"record", WriteGameLog(SomeGames()),
       [](const std::string& Text) {
         std::vector<TLoggedGame> games;
         return ReadGameLog(Text, games) ? WriteGameLog(games) : "(refused)";
       }},
  };
  std::mt19937 random(20);
  for (const auto& kind : kinds) {
    SCOPED_TRACE(kind.Kind);
    int taken = 0;
    for (int i = 0; i < 10000; ++i) {
      std::string text = kind.Text;
      for (int n = 1 + int(random() % 3); n > 0; --n) text[random() % text.size()] = char(random() % 256);
      const std::string written = kind.ReadAndWrite(text);
      if (written == "(refused)") continue;
      ++taken;
      EXPECT_EQ(written, text);
    }
    EXPECT_GT(taken, 0) << "no change was harmless: the check is too strict to say anything";
  }
}

TEST(KeptText, ImpossibleContentsAreRefused) {
  const std::string game = WriteKeptGame(AGame());
  const auto changed = [](std::string Text, const std::string& From, const std::string& To) {
    const std::size_t at = Text.find(From);
    EXPECT_NE(at, std::string::npos) << From;
    return Text.replace(at, From.size(), To);
  };
  const std::string games[] = {
      changed(game, "game 5", "game 6"),
      changed(game, "game 5", "statistics 5"),
      changed(game, "day 0", "day 20270104"),  // a day's deal without a number
      changed(game, "seed 4000000000", "seed 4294967296"),
      changed(game, "seed 4000000000", "seed -1"),
      changed(game, "seed 4000000000", "seed 04000000000"),
      changed(game, "deck C1 ", "deck C8 "),  // the face of card 1 twice
      changed(game, "deck C1 ", "deck C14 "),
      changed(game, "deck C1 ", "deck X1 "),
      changed(game, "moves 3", "moves 4"),
      changed(game, "made 2", "made 4"),
      changed(game, "helped 0", "helped 2"),
      changed(game, "number 0", "number 5"),  // deal 5 is not the deck
      changed(game, "number 0", "number 4294967296"),
      changed(game, "move 9 8 10", "move 11 8 10"),
      changed(game, "move 9 8 10", "move 9 0 10"),
      changed(game, "move 9 8 10", "move 9 8"),
      changed(game, "order 51 ", "order 50 "),
      changed(game, "\nend\n", "\n"),
      changed(game, "\n", "\r\n"),
      changed(game, "time 123456", "time  123456"),
      game + "end\n",
      // Steps that cannot be made from the history before them.
      game + "undo\nundo\nundo\n",
      game + "redo\nredo\n",
      game + "move 9 8\n",
      game + "time 123456 1\n",
      game + "helped 1\n",
      changed(game, "\nend\n", "\nend\nredo\n") + "redo\n",
  };
  TKeptGame g;
  for (const std::string& text : games) EXPECT_FALSE(ReadKeptGame(text, g)) << text;

  const std::string statistics = WriteStatistics(SomeStatistics());
  const std::string figures[] = {
      changed(statistics, "won 3", "won 5"),                // more won than played
      changed(statistics, "streak 2", "streak 3"),          // longer than the longest
      changed(statistics, "longest 2", "longest 4"),        // longer than the wins
      changed(statistics, "shortest 65000", "shortest 0"),  // a win without a time
      changed(statistics, "fewest 180", "fewest 0"),
      changed(statistics, "games 4", "games 99999999999"),
      changed(statistics, "helped 1", "helped 4"),          // more helped than won
      changed(statistics, "statistics 3", "statistics 4"),
  };
  TStatistics s;
  for (const std::string& text : figures) EXPECT_FALSE(ReadStatistics(text, s)) << text;
  TStatistics none;
  none.ShortestTimeMs = 5000;  // a time with no win
  EXPECT_FALSE(ReadStatistics(WriteStatistics(none), s));

  const std::string log = WriteGameLog(SomeGames());
  const std::string logs[] = {
      changed(log, "games 1", "games 2"),
      changed(log, "game 7 ", "game 0 "),
      changed(log, "20261231", "20261331"),                  // no 13th month
      changed(log, "20261231", "20261232"),
      changed(log, " 1234 ", " 01234 "),
      changed(log, " 1234 ", " 4294967296 "),
      changed(log, " 1234 ", " abc "),                       // neither a number nor a code
      changed(log, " 1234 1 ", " 1234 2 "),
      changed(log, " 95000 120 1 ", " 95000 120 2 "),
      changed(log, " 95000 120 1 0", " 95000 120 1"),
      changed(log, " 20270104\n", " 20271304\n"),            // a day's deal of no date
      log + "game 9 20270104 5 1 1000 10 0\n",               // an appended line short of a value
      log + "end\n",
  };
  std::vector<TLoggedGame> read;
  for (const std::string& text : logs) EXPECT_FALSE(ReadGameLog(text, read)) << text;
  // A code with a character changed is no deal.
  const std::string code = SomeGames()[1].Deal;
  const std::string mistyped = code.substr(0, 39) + (code[39] == 'a' ? "b" : "a");
  EXPECT_FALSE(ReadGameLog(changed(log, code, mistyped), read));
}

}  // namespace

namespace {

// Files of earlier versions are read still: the first, written before games were numbered, and
// the second, written whole after every move, which takes no steps after its end.
TEST(KeptText, EarlierVersionsAreReadStill) {
  const auto version = [](std::string Text, const std::string& From, const std::string& To,
                          std::initializer_list<std::string> Without = {}) {
    Text.replace(Text.find(From), From.size(), To);
    for (const std::string& key : Without) {
      const std::size_t at = Text.find("\n" + key + " ");
      Text.erase(at, Text.find('\n', at + 1) - at);
    }
    return Text;
  };
  TKeptGame numbered = AGame();
  numbered.Helped = true;
  const std::string game = WriteKeptGame(numbered);
  TKeptGame g;
  ASSERT_TRUE(ReadKeptGame(version(game, "game 5", "game 1", {"serial", "number", "day", "helped"}), g));
  EXPECT_EQ(g.Serial, 0);
  EXPECT_TRUE(g.OlderVersion);
  ASSERT_TRUE(ReadKeptGame(version(game, "game 5", "game 2", {"number", "day", "helped"}), g));
  EXPECT_EQ(g.MovesMade, 2u);
  EXPECT_TRUE(g.OlderVersion);
  EXPECT_FALSE(ReadKeptGame(version(game, "game 5", "game 2", {"number", "day", "helped"}) + "undo\n", g));
  // The third took steps, but had neither the deal's number nor the mark of help.
  ASSERT_TRUE(ReadKeptGame(version(game, "game 5", "game 3", {"number", "day", "helped"}), g));
  EXPECT_EQ(g.DealNumber, 0u);
  EXPECT_FALSE(g.Helped);
  EXPECT_FALSE(ReadKeptGame(version(game, "game 5", "game 3", {"day"}), g)) << "a line of a later version";
  // The fourth had no day's deal.
  ASSERT_TRUE(ReadKeptGame(version(game, "game 5", "game 4", {"day"}), g));
  EXPECT_TRUE(g.Helped);
  EXPECT_FALSE(ReadKeptGame(version(game, "game 5", "game 4"), g)) << "a line of a later version";
  // Statistics of the first version, before the last game counted was kept, and of the second,
  // before the wins with help were.
  const std::string statistics = WriteStatistics(SomeStatistics());
  TStatistics s;
  ASSERT_TRUE(ReadStatistics(version(statistics, "statistics 3", "statistics 1", {"counted", "helped"}), s));
  EXPECT_EQ(s.Games, SomeStatistics().Games);
  ASSERT_TRUE(ReadStatistics(version(statistics, "statistics 3", "statistics 2", {"helped"}), s));
  EXPECT_EQ(s.Won, SomeStatistics().Won);
  EXPECT_EQ(s.HelpedWins, 0);
}

// Steps appended after the whole text are read back in order, the time from the last that gives
// one; an append cut short anywhere leaves the steps before it, and a cut within the whole text
// is refused.
TEST(KeptText, StepsAppendedAreReadBackAndAnAppendCutShortIsLeftOut) {
  const std::string whole = WriteKeptGame(AGame());
  const std::vector<TKeptStep> steps = {{TKeptStepKind::ksUndo},
                                        {TKeptStepKind::ksMove, {3, 2, 5}},
                                        {TKeptStepKind::ksUndo},
                                        {TKeptStepKind::ksRedo}};
  std::string text = whole;
  for (const TKeptStep& step : steps) text += WriteKeptStep(step);
  text += WriteKeptTime(200000);
  text += WriteKeptHelped();
  TKeptGame g;
  ASSERT_TRUE(ReadKeptGame(text, g));
  EXPECT_TRUE(g.Helped);
  ASSERT_EQ(g.Steps.size(), steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(g.Steps[i].Kind, steps[i].Kind);
    EXPECT_EQ(g.Steps[i].Move.From, steps[i].Move.From);
    EXPECT_EQ(g.Steps[i].Move.Position, steps[i].Move.Position);
  }
  EXPECT_EQ(g.PlayingTimeMs, 200000);
  // The history the steps leave: the first move made, then a new one in place of the two after it.
  for (const TKeptStep& step : g.Steps) ASSERT_TRUE(g.Apply(step));
  EXPECT_EQ(g.MovesMade, 2u);
  ASSERT_EQ(g.Moves.size(), 2u);
  EXPECT_EQ(g.Moves[1].From, 3);

  for (std::size_t n = 0; n < text.size(); ++n) {
    TKeptGame cut;
    const bool read = ReadKeptGame(text.substr(0, n), cut);
    EXPECT_EQ(read, n >= whole.size()) << n;
    if (!read) continue;
    std::size_t linesAfter = 0;
    for (std::size_t i = whole.size(); i < n; ++i) linesAfter += text[i] == '\n';
    EXPECT_EQ(cut.Steps.size(), std::min(linesAfter, steps.size())) << n;
    EXPECT_FALSE(cut.Helped) << n << ": the mark, the last line, is cut short";
  }
}

}  // namespace

namespace {

// Games appended after the record's whole text are read in order; an append cut short anywhere
// leaves the games before it; a game whose number comes again is its later line, where that
// line stands.
TEST(KeptText, GamesAppendedToTheRecordAreReadAndOneCutShortIsLeftOut) {
  const std::vector<TLoggedGame> some = SomeGames();
  const std::string whole = WriteGameLog({some[0], some[1]});
  TLoggedGame again = some[0];
  again.Won = false;
  const std::string text = whole + WriteLoggedGame(some[2]) + WriteLoggedGame(again);
  std::vector<TLoggedGame> games;
  ASSERT_TRUE(ReadGameLog(text, games));
  EXPECT_EQ(LogText(games), LogText({some[1], some[2], again}));
  for (std::size_t n = whole.size(); n < text.size(); ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(ReadGameLog(text.substr(0, n), games));
    EXPECT_EQ(LogText(games), LogText(n < whole.size() + WriteLoggedGame(some[2]).size()
                                          ? std::vector<TLoggedGame>{some[0], some[1]}
                                          : std::vector<TLoggedGame>{some[0], some[1], some[2]}));
  }
}

}  // namespace
