// The kept game and statistics under faults: names that are not files, a close while a suit
// falls, the program killed at any step of a game's end, figures at their limits, another copy
// at work in the folder, writes killed half-way, a disk that takes nothing.
#include "KeepFixture.h"
#include "PlayFixture.h"

#include "KeptGameU.h"
#include "SolverU.h"
#include "StatisticsU.h"
#include "System.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

#include <atomic>
#include <cstdlib>
#include <filesystem>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace GameBuilder;

namespace {

// Ends at once, as a kill does: nothing of the program runs after it.
[[noreturn]] void KillThisProcess() {
#ifdef _WIN32
  // A status the system gives a process that was made to end, which QProcess reads as a crash.
  TerminateProcess(GetCurrentProcess(), 0xC000013A);
#else
  std::raise(SIGKILL);
#endif
  std::abort();
}

class KeptFaultsTest : public KeepFixture {
protected:
  // Start's deal and a winning line of it.
  std::vector<TSolverMove> WinningLine() {
    Form().ButtonStartClick(nullptr);
    const std::atomic<bool> cancel{false};
    const TSolverAnswer answer = Solve(Form().Hint.TablePosition(), std::chrono::milliseconds(3000), cancel);
    EXPECT_EQ(answer.Verdict, TSolverVerdict::Win);
    return answer.Moves;
  }
  TStatistics Statistics() {
    TStatistics s;
    const std::string text = Contents(FolderFile("statistics.txt"));
    if (text != "(none)") {
      EXPECT_TRUE(ReadStatistics(text, s)) << text;
    }
    return s;
  }
  bool InProgress() { return !Form().TimerStart->Enabled(); }
  bool Told(const std::string& Words) {
    for (const TShownBox& box : Boxes)
      if (box.Text.find(Words) != std::string::npos) return true;
    return false;
  }
  TArray<TCardNo, TCardNo> CardOrder() {
    TArray<TCardNo, TCardNo> order;
    int i = 0;
    for (const TControl* control : Form().Controls())
      if (const auto* card = dynamic_cast<const TCard*>(control)) order[i++] = card->Tag();
    return order;
  }
  static bool Lexists(const std::string& Path) {
    std::error_code error;
    return std::filesystem::symlink_status(Path, error).type() != std::filesystem::file_type::not_found;
  }
  void EmptyFolder() {
    QDir folder(QString::fromStdString(TDataFile::Folder()));
    folder.removeRecursively();
    ASSERT_TRUE(folder.mkpath("."));
  }
};

// A name that is not a regular file is refused at once, never waited on: set aside, told, and the
// game goes on and is counted as with nothing there.
// Windows has no FIFO in a folder, and a link there needs a right that a player lacks: a folder
// is the name to try there.
TEST_F(KeptFaultsTest, OnlyRegularFilesAreReadOrLocked) {
  const auto folder = [](const std::string& P) { return QDir().mkdir(QString::fromStdString(P)) ? 0 : -1; };
#ifndef _WIN32
  const auto fifo = [](const std::string& P) { return mkfifo(P.c_str(), 0600); };
  const auto link = [](const std::string& P) { return symlink("/dev/zero", P.c_str()); };
#endif
  const struct {
    const char* File;
    std::function<int(const std::string&)> Make;
  } cases[] = {
      {"game.txt", folder},     {"statistics.txt.lock", folder},
#ifndef _WIN32
      {"game.txt", fifo},       {"statistics.txt", fifo}, {"statistics.txt.lock", fifo},
      {"game.txt", link},       {"statistics.txt", link},
#endif
  };
  CloseWindow();
  for (const auto& c : cases) {
    const std::string path = FolderFile(c.File);
    SCOPED_TRACE(path);
    EmptyFolder();
    ASSERT_EQ(c.Make(path), 0);
    Boxes.clear();
    StartAgain();
    Form().ButtonNewClick(nullptr);
    Play(LegalMoves().at(0));
    Form().ButtonGiveUpClick(nullptr);
    TakeBoxesLater();
    EXPECT_TRUE(Lexists(path + ".unreadable-1"));
    EXPECT_TRUE(Told(path + ".unreadable-1"));
    EXPECT_EQ(Statistics().Games, 1);
    CloseWindow();
  }
}

// Closing the window while a suit falls: the move is kept as made, and the last suit's fall wins
// the game; the next start takes what was kept without a word.
class CloseDuringAFallTest : public KeptFaultsTest {
protected:
  // Plays the winning line and closes the window while the suit of fall number Fall (from 1)
  // falls.
  void CloseDuringFall(int Fall) {
    Tick();
    const std::vector<TSolverMove> line = WinningLine();
    int falls = 0;
    std::size_t made = 0;
    const PlayFixtureParts::TLoopProbe probe([&] {
      if (Form().Falling && falls + Form().SuitsLeft == 4 && !Application->Terminated()) {
        ++falls;
        if (falls == Fall) Form().Close();
      }
    });
    for (const TSolverMove& move : line) {
      if (Application->Terminated()) break;
      Play(move);
      ++made;
    }
    ASSERT_TRUE(Application->Terminated()) << "no fall " << Fall;
    Boxes.clear();
    Restart();
    TakeBoxesLater();
    EXPECT_TRUE(Boxes.empty()) << Boxes[0].Text;
    Moves = made;
  }
  std::size_t Moves = 0;
};

TEST_F(CloseDuringAFallTest, AnySuitButTheLast) {
  CloseDuringFall(1);
  ASSERT_TRUE(InProgress());
  EXPECT_EQ(Form().SuitsLeft, 3);
  EXPECT_EQ(Form().History.MovesMade(), Moves);
  EXPECT_TRUE(LegalTable());
  EXPECT_EQ(Statistics().Games, 0);
}

TEST_F(CloseDuringAFallTest, TheLastSuit) {
  CloseDuringFall(4);
  EXPECT_FALSE(InProgress());
  EXPECT_EQ(Statistics().Games, 1);
  EXPECT_EQ(Statistics().Won, 1);
}

// The program killed at every step that changes the disk while a game ends, one run for each:
// the next start has the game counted, or has it back to be won again, never both and never
// neither. The runs are this test again in another process, told where to stop by
// NELVO_KILL_AT_STEP.
TEST_F(KeptFaultsTest, AGameIsCountedOnceWhereverAKillStopsItsEnd) {
  if (const char* stop = std::getenv("NELVO_KILL_AT_STEP")) {
    CloseWindow();
    qputenv("NELVO_DATA_HOME", qgetenv("NELVO_KILL_HOME"));
    StartAgain();
    ASSERT_TRUE(InProgress());
    // What the start writes (a file of the first version given its number) is on the disk.
    Form().Records.FlushKept();
    std::atomic<int> steps = 0;
    SetDataFileStepHook([&, stop = std::atoi(stop)](const std::string&, const std::string&) {
      if (++steps == stop) KillThisProcess();
    });
    const std::string last = std::getenv("NELVO_LAST_MOVE");
    const auto column = [](char C) { return C == '0' ? 10 : C - '0'; };
    Play({column(last[0]), std::atoi(last.c_str() + 2), column(last.back())});
    ASSERT_FALSE(InProgress()) << "not won";
    Form().FormClose(nullptr);
    return;
  }
  Tick();
  const std::vector<TSolverMove> line = WinningLine();
  for (std::size_t i = 0; i + 1 < line.size(); ++i) Play(line[i]);
  const TArray<TCardNo, TCardNo> order = CardOrder();
  CloseWindow();
  const std::string today = Contents(FolderFile("game.txt"));
  // The same game as a file of the first version, which gave games no number.
  TKeptGame whole;
  ASSERT_TRUE(ReadKeptGame(today, whole));
  for (const TKeptStep& step : whole.Steps) ASSERT_TRUE(whole.Apply(step));
  whole.Steps.clear();
  whole.Order = order;
  std::string first = WriteKeptGame(whole);
  first.replace(first.find("game 5"), 6, "game 1");
  for (const std::string key : {"\nserial ", "\nnumber ", "\nday ", "\nhelped "}) {
    const std::size_t at = first.find(key) + 1;
    first.erase(at, first.find('\n', at) + 1 - at);
  }
  const QString home = qEnvironmentVariable("NELVO_DATA_HOME");
  // Columns as digits 0 to 9, so that the move reads back from its characters.
  const TSolverMove& last = line.back();
  const QString lastMove = QString("%1 %2 %3").arg(last.From % 10).arg(last.Position).arg(last.To % 10);
  for (const auto& [name, kept] : {std::pair{"today's file", today}, std::pair{"a first version's file", first}}) {
    bool killed = true;
    for (int stop = 1; killed; ++stop) {
      SCOPED_TRACE(std::string(name) + " killed at step " + std::to_string(stop));
      ASSERT_LT(stop, 100) << "the end never ran to its close";
      const QString run = home + "/" + QString::number(first == kept) + "-run-" + QString::number(stop);
      qputenv("NELVO_DATA_HOME", run.toLocal8Bit());
      Put("game.txt", kept);
      QProcess child;
      QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
      env.insert("NELVO_KILL_AT_STEP", QString::number(stop));
      env.insert("NELVO_LAST_MOVE", lastMove);
      env.insert("NELVO_KILL_HOME", run);
      child.setProcessEnvironment(env);
      child.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_filter=KeptFaultsTest.AGameIsCountedOnceWhereverAKillStopsItsEnd"});
      ASSERT_TRUE(child.waitForFinished(60000));
      killed = child.exitStatus() == QProcess::CrashExit;
      if (!killed) {
        EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
      }
      Boxes.clear();
      StartAgain();
      TakeBoxesLater();
      EXPECT_TRUE(Boxes.empty()) << Boxes[0].Text;
      const TStatistics s = Statistics();
      EXPECT_EQ(s.Games, s.Won);
      EXPECT_NE(s.Won == 1, InProgress()) << "won " << s.Won;
      // The record holds the game once it is counted, and not before.
      const std::vector<TLoggedGame> log = Form().Records.GameLog();
      EXPECT_EQ(log.size(), std::size_t(s.Won));
      if (!log.empty()) {
        EXPECT_TRUE(log[0].Won);
      }
      if (InProgress()) {
        EXPECT_EQ(Form().SuitsLeft, 1);
      }
      CloseWindow();
    }
  }
}

// A disk that takes nothing for a while: a game that ends meanwhile is counted in memory, said
// once not to be saved, and written with the next write that succeeds, once; while the disk still
// takes nothing at the close, the close says so and the program ends with a failure.
TEST_F(KeptFaultsTest, AGameEndedWhileTheDiskTakesNothingIsCountedWhenItTakesWritesAgain) {
  std::atomic<bool> full = true;
  const TDataFileStepHook previous = SetDataFileStepHook([&full](const std::string& Step, const std::string&) {
    if (full && Step == "write") throw EInOutError("No space left on device");
  });
  const auto lose = [this] {
    Form().ButtonNewClick(nullptr);
    Play(LegalMoves().at(0));
    Form().ButtonGiveUpClick(nullptr);
  };
  lose();
  EXPECT_TRUE(Told("保存できません"));
  EXPECT_EQ(Statistics().Games, 0);
  EXPECT_EQ(Form().Records.Statistics().Games, 1);
  full = false;
  Form().ButtonNewClick(nullptr);
  Play(LegalMoves().at(0));
  EXPECT_EQ(Statistics().Games, 1);
  Form().ButtonGiveUpClick(nullptr);
  EXPECT_EQ(Statistics().Games, 2);

  full = true;
  lose();
  Boxes.clear();
  ExitCode = 0;
  Form().FormClose(nullptr);
  SetDataFileStepHook(previous);
  EXPECT_EQ(ExitCode, 1);
  EXPECT_TRUE(Told("ゲームと成績を保存できませんでした"));
  ExitCode = 0;
  EXPECT_EQ(Statistics().Games, 2);
}

// The kept files are read as the window is made: a press on Start before the shower's first tick
// finds the kept game on the table, and leaving it counts it, where it would have dealt over the
// game unread.
TEST_F(KeptFaultsTest, APressBeforeTheFirstTickFindsTheKeptGame) {
  Form().ButtonStartClick(nullptr);
  Play(LegalMoves().at(0));
  CloseWindow();
  Application->CreateForm(FormNelvo);
  Application->CreateForm(FormTrump);
  FormNelvo->Show();
  ASSERT_TRUE(InProgress());
  EXPECT_EQ(Form().History.MovesMade(), 1u);
  Form().ButtonStart->Click();
  EXPECT_EQ(Statistics().Games, 1);
}

}  // namespace

namespace {

// A write killed between its new file and the rename leaves that file behind; the next start
// removes it, and leaves alone one that a running copy is writing.
class LeftoversTest : public KeptFaultsTest {
protected:
  void FillDataFolder() override {
    QProcess ended;
    ended.start(QCoreApplication::applicationFilePath(), {"--gtest_list_tests"});
    ASSERT_TRUE(ended.waitForStarted());
    const qint64 gone = ended.processId();
    ASSERT_TRUE(ended.waitForFinished());
    Dead = FolderFile("game.txt.new-" + std::to_string(gone) + "-abc123");
    Live = FolderFile("statistics.txt.new-" + std::to_string(QCoreApplication::applicationPid()) + "-abc123");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(TDataFile::Folder())));
    for (const std::string& path : {Dead, Live}) {
      QFile file(QString::fromStdString(path));
      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
      file.write("Nelvo game 2\nseed");
    }
  }
  std::string Dead;
  std::string Live;
};

TEST_F(LeftoversTest, LeftoversOfAKilledWriteGoAtTheNextStart) {
  EXPECT_FALSE(Exists(Dead));
  EXPECT_TRUE(Exists(Live));
}

// Another copy at work in the folder: a name it takes just before a set-aside is never replaced,
// the next number is used instead; a file it has written anew since the refusal stays in place.
TEST_F(KeptFaultsTest, SettingAsideReplacesNothing) {
  CloseWindow();
  EmptyFolder();
  Put("statistics.txt", "unreadable\n");
  const TDataFileStepHook previous = SetDataFileStepHook([](const std::string& Step, const std::string& Path) {
    QFile taken(QString::fromStdString(Path + ".unreadable-1"));
    if (Step == "set aside" && !taken.exists() && taken.open(QIODevice::WriteOnly)) taken.write("the other copy's\n");
  });
  Boxes.clear();
  StartAgain();
  TakeBoxesLater();
  SetDataFileStepHook(previous);
  EXPECT_EQ(Contents(FolderFile("statistics.txt.unreadable-1")), "the other copy's\n");
  EXPECT_EQ(Contents(FolderFile("statistics.txt.unreadable-2")), "unreadable\n");
  EXPECT_TRUE(Told(FolderFile("statistics.txt.unreadable-2")));

  const TDataFile file("statistics.txt");
  file.Write("written anew\n");
  EXPECT_EQ(file.SetAside(std::string("unreadable\n")), std::nullopt);
  EXPECT_EQ(Contents(FolderFile("statistics.txt")), "written anew\n");
}

// Past the old limits, by writing the kept text: a game of more than 100,000 moves with a time
// just under its limit, and statistics at theirs. Each is read back; one more move or game is
// kept and read back again, each figure stopping at its limit.
TEST_F(KeptFaultsTest, FiguresStopAtTheirLimitsAndAreReadBack) {
  Tick();
  // Along the winning line to a table with an empty column E and a column A ending in two cards
  // a rank apart: A's last card can go to E and back, again and again.
  const std::vector<TSolverMove> line = WinningLine();
  std::vector<TSolverMove> cycle;
  for (std::size_t i = 0; cycle.empty() && i < line.size(); ++i) {
    Play(line[i]);
    for (int e = 1; e <= 10 && cycle.empty(); ++e)
      for (int a = 1; a <= 10 && cycle.empty() && Form().ColumnCount[e] == 0; ++a) {
        const int n = Form().ColumnCount[a];
        if (n >= 2 && Card(Form().Columns[a][n - 1])->Rank == Card(Form().Columns[a][n])->Rank + 1)
          cycle = {{a, n, e}, {e, 1, a}};
      }
  }
  ASSERT_FALSE(cycle.empty());
  const std::size_t made = Form().History.MovesMade();
  const TArray<TCardNo, TCardNo> order = CardOrder();
  CloseWindow();
  TKeptGame kept;
  ASSERT_TRUE(ReadKeptGame(Contents(FolderFile("game.txt")), kept));
  for (const TKeptStep& step : kept.Steps) ASSERT_TRUE(kept.Apply(step));
  kept.Steps.clear();
  ASSERT_EQ(kept.MovesMade, made);
  constexpr std::size_t Cycles = 50001;
  for (std::size_t i = 0; i < Cycles; ++i)
    for (const TSolverMove& m : cycle) kept.Moves.push_back({m.From, m.Position, m.To});
  kept.MovesMade = kept.Moves.size();
  kept.PlayingTimeMs = MaxKeptTimeMs - 1;
  // Each cycle leaves the table as it found it, and the cards of each column in the same order.
  kept.Order = order;
  Put("game.txt", WriteKeptGame(kept));
  const TStatistics full = {MaxStatisticsCount, MaxStatisticsCount, MaxStatisticsCount, MaxStatisticsCount, 1, 1, 0};
  Put("statistics.txt", WriteStatistics(full));

  Boxes.clear();
  StartAgain();
  ASSERT_TRUE(InProgress());
  EXPECT_EQ(Form().History.MovesMade(), made + 2 * Cycles);
  Play(cycle[0]);
  Restart();
  ASSERT_TRUE(InProgress());
  EXPECT_EQ(Form().History.MovesMade(), made + 2 * Cycles + 1);
  EXPECT_EQ(Form().Records.PlayedBeforeMs, MaxKeptTimeMs);
  Form().ButtonGiveUpClick(nullptr);
  Boxes.clear();
  Restart();
  TakeBoxesLater();
  const TStatistics s = Statistics();
  EXPECT_EQ(s.Games, MaxStatisticsCount);
  EXPECT_EQ(s.Streak, 0);
  EXPECT_TRUE(Boxes.empty()) << Boxes[0].Text;
}

}  // namespace
