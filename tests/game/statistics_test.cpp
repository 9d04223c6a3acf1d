// The statistics: what counts as a game, a win and a loss, the box that shows them with its reset,
// and the menu on the table that opens it beside undo, redo and the hint.
#include "KeepFixture.h"
#include "PlayFixture.h"

#include "Dialogs.h"
#include "GameListU.h"
#include "GameLogU.h"
#include "StatusLineU.h"
#include "KeptGameU.h"
#include "SolverU.h"

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <sstream>

#include <QApplication>
#include <QProcess>
#include <QTest>
#include <QWidget>

using namespace GameBuilder;

namespace {

// Column 1 needs only the Ace of hearts of column 2 to end in a full suit.
const TLayout AlmostASuit = {Cat({{{Clubs, 5}}, SuitRun(Hearts, 13, 2)}), TFaces{{Hearts, 1}}, SuitRun(Spades, 9, 8)};

class StatisticsTest : public KeepFixture {
protected:
  void SetUp() override {
    KeepFixture::SetUp();
    FPreviousHook = SetButtonsBoxHook([this](const std::string& Text, const std::vector<std::string>& Captions) {
      ButtonBoxes.push_back(Text);
      ButtonCaptions.push_back(Captions);
      const int answer = Answers.empty() ? 0 : Answers.front();
      if (!Answers.empty()) Answers.erase(Answers.begin());
      return answer;
    });
    Tick();
  }
  void TearDown() override {
    SetButtonsBoxHook(FPreviousHook);
    KeepFixture::TearDown();
  }

  // A game of one move, won after the given playing time. The clock is held there while the suit
  // falls, which takes seconds on a loaded machine (under Wine, say).
  void Win(long long TimeMs) {
    LayOut(Form(), AlmostASuit, 1);
    WinLaidOut(TimeMs);
  }
  // The same on the table laid out already, after what the test did first.
  void WinLaidOut(long long TimeMs) {
    TGameRecords& records = Form().Records;
    records.PlayedBeforeMs = TimeMs;
    const PlayFixtureParts::TLoopProbe hold([&] { records.PlayedBeforeMs += TimeMs - records.PlayingTimeMs(); });
    Play({2, 1, 1});
    ASSERT_TRUE(Form().TimerStart->Enabled()) << "not won";
  }
  void AMove() { Play(LegalMoves().at(0)); }

  // The statistics box's figures, as the menu shows them, before today's deal and the last games.
  std::string Shown() {
    const std::string box = ShownWhole();
    return box.substr(0, box.find("\r\r") + 1);
  }
  std::string ShownWhole() {
    ButtonBoxes.clear();
    Form().MenuStatistics->Click();
    return ButtonBoxes.empty() ? "(no box)" : ButtonBoxes[0];
  }
  static std::string Figures(int Games, int Won, int Percent, int Streak, int Longest, const char* Time,
                             const char* Moves, int Helped = 0) {
    return "\rゲーム数　" + std::to_string(Games) + "\r勝ち　　　" + std::to_string(Won) + "\r助けなし　" +
           std::to_string(Won - Helped) + "\r助けあり　" + std::to_string(Helped) + "\r勝率　　　" +
           std::to_string(Percent) + "%\r連勝　　　" + std::to_string(Streak) + "\r最長連勝　" +
           std::to_string(Longest) + "\r最短時間　" + Time + "\r最少手数　" + Moves + "\r";
  }

  std::vector<std::string> ButtonBoxes;
  std::vector<std::vector<std::string>> ButtonCaptions;
  std::vector<int> Answers;

private:
  TButtonsBoxHook FPreviousHook;
};

TEST_F(StatisticsTest, GamesCountFromTheirFirstMove) {
  EXPECT_EQ(Shown(), Figures(0, 0, 0, 0, 0, "-", "-"));
  EXPECT_EQ(ButtonCaptions[0], (std::vector<std::string>{"OK", "リセット", "この配りで遊ぶ"}));

  Form().ButtonNewClick(nullptr);
  Form().ButtonGiveUpClick(nullptr);  // no move: no game
  Form().ButtonGiveUpClick(nullptr);  // between games: nothing
  Form().ButtonNewClick(nullptr);
  Form().ButtonStartClick(nullptr);   // left without a move: no game
  EXPECT_EQ(Shown(), Figures(0, 0, 0, 0, 0, "-", "-"));

  AMove();
  Form().ActionUndoExecute(nullptr);  // a move taken back was still made
  Form().ButtonGiveUpClick(nullptr);
  EXPECT_EQ(Shown(), Figures(1, 0, 0, 0, 0, "-", "-"));

  Form().ButtonNewClick(nullptr);
  AMove();
  Restart();  // quitting ends no game; it goes on after the start
  ASSERT_FALSE(Form().TimerStart->Enabled()) << "the game did not come back";
  EXPECT_EQ(Shown(), Figures(1, 0, 0, 0, 0, "-", "-"));
  Form().ButtonGiveUpClick(nullptr);
  EXPECT_EQ(Shown(), Figures(2, 0, 0, 0, 0, "-", "-"));

  Win(125000);
  Win(65000);
  EXPECT_EQ(Shown(), Figures(4, 2, 50, 2, 2, "1:05", "1"));

  Form().ButtonNewClick(nullptr);
  AMove();
  Form().ButtonNewClick(nullptr);  // left for another after a move: lost
  EXPECT_EQ(Shown(), Figures(5, 2, 40, 0, 2, "1:05", "1"));

  Win(200000);
  EXPECT_EQ(Shown(), Figures(6, 3, 50, 1, 2, "1:05", "1"));
}

// A game where the solver helped counts as any other, and its win as one with help.
TEST_F(StatisticsTest, AWinWithTheSolversHelpIsCountedAsHelped) {
  LayOut(Form(), AlmostASuit, 1);
  Form().Hint.Show({2, 1, 1});
  Form().Hint.Hide();
  WinLaidOut(0);
  EXPECT_EQ(Shown(), Figures(1, 1, 100, 1, 1, "0:00", "1", 1));
  Win(70000);
  EXPECT_EQ(Shown(), Figures(2, 2, 100, 2, 2, "0:00", "1", 1)) << "a win without help";
}

// The mark of help goes with the kept game: on the disk as soon as the help is taken, so that a
// kill loses it no more than a close, and back after the next start, where the game's win counts
// as helped.
TEST_F(StatisticsTest, TheMarkOfHelpIsKeptWithTheGame) {
  const struct {
    bool Helped;
    bool BeforeAMove;
  } cases[] = {{true, false}, {true, true}, {false, false}};
  long long won = 0, helped = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "helped " << c.Helped << ", before a move " << c.BeforeAMove);
    Form().ButtonStartClick(nullptr);
    const std::atomic<bool> cancel{false};
    const TSolverAnswer line = Solve(Form().Hint.TablePosition(), std::chrono::milliseconds(3000), cancel);
    ASSERT_EQ(line.Verdict, TSolverVerdict::Win);
    if (!c.BeforeAMove) Play(line.Moves[0]);
    if (c.Helped) {
      Form().Hint.Show(line.Moves[Form().History.MovesMade()]);
      Form().Hint.Hide();
    }
    ASSERT_FALSE(Form().Records.FlushKept());
    TKeptGame kept;
    ASSERT_TRUE(ReadKeptGame(Contents(FolderFile("game.txt")), kept));
    EXPECT_EQ(kept.Helped, c.Helped);
    Restart();
    ASSERT_FALSE(Form().TimerStart->Enabled()) << "the game did not come back";
    for (std::size_t i = Form().History.MovesMade(); i < line.Moves.size(); ++i) Play(line.Moves[i]);
    ASSERT_TRUE(Form().TimerStart->Enabled()) << "not won";
    won += 1;
    helped += c.Helped ? 1 : 0;
    EXPECT_EQ(Form().Records.Statistics().Won, won);
    EXPECT_EQ(Form().Records.Statistics().HelpedWins, helped);
  }
}

// Every game that counts is recorded: the box lists the last ones newest first, by their deal's
// number or code, result, time and moves, and after a restart still.
TEST_F(StatisticsTest, TheLastGamesAreListedNewestFirst) {
  Form().Menu.DealByNumber.Deal(77);
  AMove();
  Form().ButtonGiveUpClick(nullptr);
  Form().ButtonNewClick(nullptr);
  AMove();
  Form().ButtonGiveUpClick(nullptr);
  Win(65000);
  for (const bool restarted : {false, true}) {
    SCOPED_TRACE(restarted ? "after a restart" : "as played");
    if (restarted) Restart();
    const std::string box = ShownWhole();
    const std::size_t list = box.find("\r最近のゲーム\r");
    ASSERT_NE(list, std::string::npos) << box;
    std::vector<std::string> lines;
    std::istringstream in(box.substr(list + std::string("\r最近のゲーム\r").size()));
    for (std::string line; std::getline(in, line, '\r');) lines.push_back(line);
    ASSERT_EQ(lines.size(), 3u) << box;
    EXPECT_NE(lines[0].find("　勝ち　1:05　1手"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("　符号 "), std::string::npos) << lines[1];
    EXPECT_NE(lines[1].find("　負け　"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("　番号 77　負け　0:00　1手"), std::string::npos) << lines[2];
    EXPECT_EQ(lines[2].find("助けあり"), std::string::npos) << lines[2];
  }
}

// A game chosen from the list is dealt again, by its number or its code, after the question on a
// game with a move; the box's other buttons deal nothing.
TEST_F(StatisticsTest, AGameOfTheListIsDealtAgain) {
  Form().Menu.DealByNumber.Deal(77);
  AMove();
  Form().ButtonGiveUpClick(nullptr);
  Form().ButtonNewClick(nullptr);
  const TDealFaces shuffled = Form().Table.Faces();
  AMove();
  Form().ButtonGiveUpClick(nullptr);
  TListBoxAnswer answer;
  std::vector<std::string> rows;
  const TListBoxHook previous = SetListBoxHook([&](const std::string&, const std::vector<std::string>& Rows,
                                                    const std::vector<std::string>&) {
    rows = Rows;
    return answer;
  });
  answer = {0, 1};  // OK, with a row chosen
  Form().MenuStatistics->Click();
  EXPECT_FALSE(Form().Playing);
  ASSERT_EQ(rows.size(), 2u);
  answer = {2, 1};
  Form().MenuStatistics->Click();
  EXPECT_TRUE(Form().Playing);
  EXPECT_EQ(Form().Table.Faces(), NumberedDealFaces(77));
  EXPECT_NE(Form().Status.Text().find(DealNameText(77)), std::string::npos) << Form().Status.Text();
  AMove();
  ButtonBoxes.clear();
  answer = {2, 0};
  Form().MenuStatistics->Click();
  EXPECT_EQ(ButtonBoxes.size(), 1u) << "no question before leaving a game with a move";
  EXPECT_EQ(Form().Table.Faces(), shuffled);
  EXPECT_EQ(Form().History.MovesMade(), 0u);
  SetListBoxHook(previous);
}

// The record keeps the newest 10,000 games: past them, the oldest thousand go at once, and the
// record read back holds the game just ended last.
TEST_F(StatisticsTest, TheRecordKeepsTheNewestGames) {
  std::vector<TLoggedGame> many;
  for (long long n = 1; n <= 10'000; ++n) many.push_back({n, 20260101, std::to_string(n), n % 2 == 0, 1000, 10, false, 0});
  Put("games.txt", WriteGameLog(many));
  Put("statistics.txt", "Nelvo statistics 2\ngames 0\nwon 0\nstreak 0\nlongest 0\nshortest 0\nfewest 0\ncounted 10000\nend\n");
  Restart();
  TakeBoxesLater();
  ASSERT_TRUE(Boxes.empty()) << Boxes[0].Text;
  EXPECT_EQ(Form().Records.GameLog().size(), 10'000u);
  Win(65000);
  std::vector<TLoggedGame> read;
  ASSERT_TRUE(ReadGameLog(Contents(FolderFile("games.txt")), read));
  ASSERT_EQ(read.size(), MaxLoggedGames - LoggedGamesDropped);
  EXPECT_EQ(read.front().Serial, 10'000 - 9'000 + 2);
  EXPECT_EQ(read.back().Serial, 10'001);
  EXPECT_TRUE(read.back().Won);
  // The next game is appended.
  Win(70000);
  ASSERT_TRUE(ReadGameLog(Contents(FolderFile("games.txt")), read));
  EXPECT_EQ(read.size(), MaxLoggedGames - LoggedGamesDropped + 1);
}

// A record that cannot be read is set aside and told as it is first read, by the statistics box
// here, and the next game starts a new one.
TEST_F(StatisticsTest, AGarbledRecordIsSetAside) {
  Put("games.txt", "Nelvo games 1\ngame 1 20270104 0 1 1000 10 0 0\nend\n");
  Restart();
  TakeBoxesLater();
  EXPECT_TRUE(Boxes.empty()) << "the record was read at the start";
  EXPECT_EQ(ShownWhole().find("番号 0"), std::string::npos);
  TakeBoxesLater();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].Text.find("games.txt.unreadable-1"), std::string::npos) << Boxes[0].Text;
  Win(65000);
  std::vector<TLoggedGame> read;
  ASSERT_TRUE(ReadGameLog(Contents(FolderFile("games.txt")), read));
  EXPECT_EQ(read.size(), 1u);
}

// Whether today's deal was won, and the run of days whose deal was won up to today.
TEST(DayDeals, TodaysDealAndTheRunOfDaysWon) {
  const auto game = [](int Day, bool Won) { return TLoggedGame{1, Day, "1", Won, 1000, 10, false, Day}; };
  const struct {
    const char* Name;
    int Today;
    std::vector<TLoggedGame> Games;
    bool TodayWon;
    int Run;
  } cases[] = {
      {"none", 20270104, {}, false, 0},
      {"today won", 20270104, {game(20270104, true)}, true, 1},
      {"today lost", 20270104, {game(20270104, false)}, false, 0},
      {"the two days before", 20270104, {game(20270102, true), game(20270103, true)}, false, 2},
      {"over the year's end", 20270101, {game(20261230, true), game(20261231, true), game(20270101, true)}, true, 3},
      {"over a leap day", 20240301, {game(20240228, true), game(20240229, true), game(20240301, true)}, true, 3},
      {"a day missed", 20270104, {game(20270102, true), game(20270104, true)}, true, 1},
      {"a day lost, then won", 20270104, {game(20270103, false), game(20270103, true)}, false, 1},
      {"a deal that was not the day's", 20270104, {TLoggedGame{1, 20270104, "1", true, 1, 1, false, 0}}, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TDayDeals days = DayDealsOf(c.Games, c.Today);
    EXPECT_EQ(days.TodayWon, c.TodayWon);
    EXPECT_EQ(days.Run, c.Run);
  }
}

TEST_F(StatisticsTest, ResetAsksFirst) {
  Win(70000);
  Answers = {1, 1};  // リセット, then いいえ
  Form().MenuStatistics->Click();
  ASSERT_EQ(ButtonBoxes.size(), 2u);
  EXPECT_EQ(ButtonCaptions[1], (std::vector<std::string>{"はい(&Y)", "いいえ(&N)"}));
  EXPECT_EQ(Shown(), Figures(1, 1, 100, 1, 1, "1:10", "1"));
  Answers = {1, 0};  // リセット, then はい
  Form().MenuStatistics->Click();
  EXPECT_EQ(Shown(), Figures(0, 0, 0, 0, 0, "-", "-"));
}

TEST_F(StatisticsTest, StatisticsThatCannotBeTrueAreSetAside) {
  Put("statistics.txt", "Nelvo statistics 1\ngames 2\nwon 3\nstreak 0\nlongest 0\nshortest 1\nfewest 1\nend\n");
  Restart();
  TakeBoxesLater();
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].Text.find("statistics.txt.unreadable-1"), std::string::npos);
  EXPECT_EQ(Shown(), Figures(0, 0, 0, 0, 0, "-", "-"));
}

// Nowhere to write: the game goes on, one box says so for the whole run; the close says that the
// game is lost and the program ends with a failure.
TEST_F(StatisticsTest, AFolderThatCannotBeWrittenIsToldOnce) {
  // A file where the folder should be.
  QFile blocker(QString::fromStdString(TDataFile::Folder()));
  ASSERT_FALSE(blocker.exists());
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  Boxes.clear();
  Form().ButtonNewClick(nullptr);
  AMove();
  Form().ButtonGiveUpClick(nullptr);
  Form().ButtonNewClick(nullptr);
  AMove();
  TakeBoxesLater();
  int told = 0;
  for (const TShownBox& box : Boxes) told += box.Text.find("保存できません。") != std::string::npos;
  EXPECT_EQ(told, 1);
  EXPECT_FALSE(Form().TimerStart->Enabled()) << "the game stopped";
  EXPECT_EQ(ExitCode, 0);
  Boxes.clear();
  Form().FormClose(nullptr);
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].Text.find("保存できませんでした"), std::string::npos) << Boxes[0].Text;
  EXPECT_NE(Boxes[0].Text.find(TDataFile::Folder()), std::string::npos) << Boxes[0].Text;
  EXPECT_EQ(ExitCode, 1);
}

// Two copies of the program record games into one folder at the same moment: each update is
// read, changed and written under the lock, so none is lost. The second copy is this test in
// another process, told by NELVO_SHARED_DATA_HOME where to write.
TEST_F(StatisticsTest, TwoCopiesAtOnceLoseNoGame) {
  constexpr int Games = 150;
  const char* shared = std::getenv("NELVO_SHARED_DATA_HOME");
  const QString home = shared ? QString::fromLocal8Bit(shared) : qEnvironmentVariable("NELVO_DATA_HOME");
  QProcess other;
  if (shared) {
    CloseWindow();
    qputenv("NELVO_DATA_HOME", shared);
    StartAgain();
  } else {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("NELVO_SHARED_DATA_HOME", home);
    other.setProcessEnvironment(env);
    other.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=StatisticsTest.TwoCopiesAtOnceLoseNoGame"});
    ASSERT_TRUE(other.waitForStarted());
  }
  for (int i = 0; i < Games; ++i) Form().Records.UpdateStatistics([](TStatistics& S) { S.AddLoss(); });
  if (shared) return;
  ASSERT_TRUE(other.waitForFinished(60000));
  EXPECT_EQ(other.exitCode(), 0) << other.readAll().toStdString();
  EXPECT_EQ(Shown(), Figures(2 * Games, 0, 0, 0, 0, "-", "-"));
}

// What a screen reader is told of the statistics: each figure in words, no figure as なし and a
// time in minutes and seconds.
TEST(StatisticsSpoken, FiguresInWords) {
  const struct {
    long long Games, Won, TimeMs, Moves;
    const char* Said;
  } cases[] = {
      {0, 0, 0, 0, "ゲーム数0、勝ち0、うち助けなしの勝ち0、助けを借りた勝ち0、勝率0%、連勝0、最長連勝0、最短時間なし、最少手数なし"},
      {3, 1, 99999, 45, "ゲーム数3、勝ち1、うち助けなしの勝ち1、助けを借りた勝ち0、勝率33%、連勝1、最長連勝1、最短時間1分39秒、最少手数45"},
      {1, 1, 45000, 30, "ゲーム数1、勝ち1、うち助けなしの勝ち1、助けを借りた勝ち0、勝率100%、連勝1、最長連勝1、最短時間45秒、最少手数30"},
      {2, 1, 120500, 90, "ゲーム数2、勝ち1、うち助けなしの勝ち1、助けを借りた勝ち0、勝率50%、連勝1、最長連勝1、最短時間2分、最少手数90"},
  };
  for (const auto& c : cases) {
    TStatistics s;
    for (long long i = 0; i < c.Games - c.Won; ++i) s.AddLoss();
    for (long long i = 0; i < c.Won; ++i) s.AddWin(c.TimeMs, c.Moves);
    EXPECT_EQ(StatisticsSpoken(s), c.Said);
  }
}

// ---- The menu ----

class MenuTest : public StatisticsTest {
protected:
  void SetUp() override {
    StatisticsTest::SetUp();
    // Keys go to the active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  }
  void TearDown() override {
    ClosePopup();
    StatisticsTest::TearDown();
  }
  QWidget* Window() { return Form().Handle(); }
  std::vector<bool> Enabled() {
    return {Form().MenuUndo->Enabled(), Form().MenuRedo->Enabled(), Form().MenuHint->Enabled(),
            Form().MenuStatistics->Enabled()};
  }
  void ClosePopup() {
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
};

TEST_F(MenuTest, ARightPressOpensItWithWhatCanBeDone) {
  Form().ButtonStartClick(nullptr);
  const struct {
    const char* Name;
    QPoint Where;
    std::function<void()> Before;
    std::vector<bool> Expected;
  } cases[] = {
      {"the table, no move yet", {400, 600}, nullptr, {false, false, true, true}},
      {"a card, after a move", {716, 290}, [this] { Play({9, 8, 10}); }, {true, false, true, true}},
      {"the table, after an undo", {20, 20}, [this] { Form().ActionUndoExecute(nullptr); }, {false, true, true, true}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    if (c.Before) c.Before();
    QTest::mousePress(Window(), Qt::RightButton, {}, c.Where);
    EXPECT_TRUE(Form().PopupMenuTable->Visible());
    EXPECT_EQ(Enabled(), c.Expected);
    ClosePopup();
  }
  Form().ButtonGiveUpClick(nullptr);
  QTest::mousePress(Window(), Qt::RightButton, {}, {400, 600});
  EXPECT_TRUE(Form().PopupMenuTable->Visible()) << "between games";
  EXPECT_EQ(Enabled(), (std::vector<bool>{false, false, false, true}));
}

TEST_F(MenuTest, NotWhileARunIsPicked) {
  Form().ButtonStartClick(nullptr);
  QTest::mousePress(Window(), Qt::LeftButton, {}, {716, 290});
  ASSERT_TRUE(Form().Picked);
  QTest::mousePress(Window(), Qt::RightButton, Qt::KeyboardModifiers(), {716, 290});
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Window(), Qt::Key_F10, Qt::ShiftModifier);
  EXPECT_FALSE(Form().PopupMenuTable->Visible());
  QTest::mouseRelease(Window(), Qt::LeftButton, {}, {716, 290});
}

TEST_F(MenuTest, TheMenuKeyAndShiftF10OpenIt) {
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Menu, Qt::NoModifier}, std::pair{Qt::Key_F10, Qt::ShiftModifier}}) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Window(), key, modifiers);
    EXPECT_TRUE(Form().PopupMenuTable->Visible()) << key;
    ClosePopup();
  }
}

TEST_F(MenuTest, ItsItemsDoWhatTheirKeysDo) {
  Form().ButtonStartClick(nullptr);
  Play({9, 8, 10});
  QTest::mousePress(Window(), Qt::RightButton, {}, {400, 600});
  Form().MenuUndo->Click();
  EXPECT_EQ(Form().History.MovesMade(), 0u);
  ClosePopup();
  QTest::mousePress(Window(), Qt::RightButton, {}, {400, 600});
  Form().MenuRedo->Click();
  EXPECT_EQ(Form().History.MovesMade(), 1u);
  ButtonBoxes.clear();
  Form().MenuStatistics->Click();
  EXPECT_EQ(ButtonBoxes.size(), 1u);
}

// Chosen in the open menu with keys, as Qt chooses it (above ヘルプ and 終了, the last two): the
// check mark follows each choice.
TEST_F(MenuTest, WinnableOnlyIsCheckedAndUncheckedByChoosingIt) {
  for (const bool checked : {true, false}) {
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : Window(), Qt::Key_F10, Qt::ShiftModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 3; ++i) QTest::keyClick(popup, Qt::Key_Up);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(Form().MenuWinnableOnly->Checked(), checked);
    ClosePopup();
  }
}

}  // namespace
