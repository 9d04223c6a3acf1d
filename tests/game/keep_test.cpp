// The game kept between runs: after every move and on closing, back on the table at the next
// start exactly as it was; the deck and the generator kept for the deals to come; files that
// cannot be used set aside.
#include "KeepFixture.h"

#include "SolverU.h"

#include <atomic>
#include <sstream>

using namespace GameBuilder;

namespace {

// What the player sees and can do next: the snapshot, less what no one can tell apart (where
// a fallen card lies hidden, which card a finished pick started from).
std::vector<std::string> Seen(TFormNelvo& Form) {
  std::vector<std::string> lines = Snapshot(Form).Lines;
  if (!Form.Picked) lines[0] = "nothing picked, " + lines[0].substr(lines[0].find("SuitsLeft"));
  for (std::string& line : lines)
    if (line.find(" visible 0 ") != std::string::npos) line = line.substr(0, line.find(" at ")) + " hidden";
  return lines;
}

std::string HistoryText(TFormNelvo& Form) {
  std::ostringstream out;
  out << "made " << Form.History.MovesMade() << ":";
  for (const TMoveRecord& m : Form.History.Records()) {
    out << ' ' << int(m.From) << '.' << int(m.Position) << '>' << int(m.To) << 'x' << int(m.Count);
    if (m.Cleared)
      for (int i = 1; i <= 13; ++i) out << (i == 1 ? "[" : ",") << int(m.Fallen[i]) << (i == 13 ? "]" : "");
  }
  return out.str();
}

class KeepTest : public KeepFixture {
protected:
  // The generator's state is one that a run reaches from its first state in a few draws.
  static bool DrawnFromTheFirstState(std::uint32_t State) {
    const std::uint32_t now = RandSeed;
    RandSeed = 0;
    bool reached = RandSeed == State;
    for (int i = 0; i < 1000 && !reached; ++i) {
      Random(2);
      reached = RandSeed == State;
    }
    RandSeed = now;
    return reached;
  }
};

// Random games, some along a winning line so that suits fall, with moves taken back and made
// again: after a restart the same table, the same history, the same generator and deck.
TEST_F(KeepTest, AKeptGameComesBackAsItWas) {
  for (int seed = 1; seed <= 12; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    RandSeed = seed;
    if (seed % 3 == 1) Form().ButtonStartClick(Form().ButtonStart);  // the sheet order: a win can be found
    else Form().ButtonNewClick(Form().ButtonNew);
    const std::atomic<bool> cancel{false};
    const TSolverAnswer answer = Solve(Form().Hint.TablePosition(), std::chrono::milliseconds(3000), cancel);
    // The table stands on the winning line, with no move to make again.
    const auto onLine = [&] {
      const std::size_t made = Form().History.MovesMade();
      if (answer.Verdict != TSolverVerdict::Win || made + 1 >= answer.Moves.size() || made != Form().History.Records().size())
        return false;
      for (std::size_t i = 0; i < made; ++i) {
        const TMoveRecord& m = Form().History.Records()[i];
        if (m.From != answer.Moves[i].From || m.Position != answer.Moves[i].Position || m.To != answer.Moves[i].To)
          return false;
      }
      return true;
    };
    const int steps = 10 + int(random() % 60);
    for (int step = 0; step < steps; ++step) {
      if (onLine() && random() % 5 != 0) {
        Play(answer.Moves[Form().History.MovesMade()]);
      } else if (random() % 4 == 0 && Form().History.CanUndo()) {
        Form().ActionUndoExecute(nullptr);
      } else if (random() % 3 == 0 && Form().History.CanRedo()) {
        Form().ActionRedoExecute(nullptr);
      } else if (Form().SuitsLeft > 1) {  // a chance move never ends the game
        const std::vector<TSolverMove> moves = LegalMoves();
        if (!moves.empty()) Play(moves[random() % moves.size()]);
      }
      ASSERT_FALSE(Form().TimerStart->Enabled()) << "the game ended";
      if (random() % 5 == 0) {
        // Now and then the window closes mid-game.
        const std::vector<std::string> seen = Seen(Form());
        const std::string history = HistoryText(Form());
        const std::uint32_t generator = RandSeed;
        const long long played = Form().Records.PlayingTimeMs();
        Restart();
        ASSERT_EQ(Seen(Form()), seen);
        ASSERT_EQ(HistoryText(Form()), history);
        ASSERT_EQ(RandSeed, generator);
        ASSERT_GE(Form().Records.PlayingTimeMs(), played);
        ASSERT_TRUE(LegalTable());
      }
    }
    Form().ButtonGiveUpClick(nullptr);
  }
  EXPECT_TRUE(Boxes.size() == 12) << Boxes.size() << " boxes";
}

TEST_F(KeepTest, TheClockGoesOnFromTheTimeKept) {
  Form().ButtonNewClick(nullptr);
  Form().Records.PlayedBeforeMs = 754000;
  Restart();
  EXPECT_GE(Form().Records.PlayingTimeMs(), 754000);
  EXPECT_LT(Form().Records.PlayingTimeMs(), 754000 + 5000);
}

// A screen reader hears that the kept game goes on, and where the cursor is; a start with no game
// says nothing.
TEST_F(KeepTest, AKeptGameSaysItGoesOn) {
  Form().ButtonStartClick(nullptr);
  Play({1, 1, 4});
  Restart();
  EXPECT_EQ(Form().Speaker.Announcer().Last(), "前のゲームの続きです。1列目 空き");
  Form().ButtonGiveUpClick(nullptr);
  Restart();
  EXPECT_EQ(Form().Speaker.Announcer().Last(), "");
}

TEST_F(KeepTest, WithNothingKeptTheStartIsTheShower) {
  Tick();
  EXPECT_TRUE(Form().TimerStart->Enabled());
  EXPECT_FALSE(Exists(FolderFile("game.txt")));
  EXPECT_TRUE(Boxes.empty());
}

// After a game that ended, the next run shows the shower, and Start deals that game again: the
// deck and the generator went on from where they were.
TEST_F(KeepTest, WithoutAGameTheDeckAndTheGeneratorGoOn) {
  Tick();
  Form().ButtonNewClick(nullptr);
  Form().ButtonNewClick(nullptr);
  const TFaces dealt = ColumnFaces(Form(), 10);
  const std::vector<TSolverMove> moves = LegalMoves();
  ASSERT_FALSE(moves.empty());
  Play(moves[0]);
  Form().ButtonGiveUpClick(nullptr);
  const std::uint32_t generator = RandSeed;
  CloseWindow();
  EXPECT_NE(Contents(FolderFile("game.txt")).find("\nseed " + std::to_string(generator) + "\n"), std::string::npos);
  StartAgain();
  EXPECT_TRUE(Form().TimerStart->Enabled()) << "no shower";
  // The first tick's shower drew its three numbers from the kept generator.
  const std::uint32_t after = RandSeed;
  RandSeed = generator;
  for (int i = 0; i < 3; ++i) Random(2);
  EXPECT_EQ(after, RandSeed);
  RandSeed = after;
  Form().ButtonStartClick(nullptr);
  EXPECT_EQ(ColumnFaces(Form(), 10), dealt);
}

// Each file that cannot be used: set aside whole under a new name, the program as with no file
// at all, one box saying where the file is.
TEST_F(KeepTest, AFileThatCannotBeUsedIsSetAside) {
  Tick();
  Form().ButtonStartClick(nullptr);
  Form().Records.FlushKept();
  // The game as dealt, written whole, and its first move appended.
  const std::string good = Contents(FolderFile("game.txt")) + "move 9 8 10\n";
  Play({9, 8, 10});  // the queen of spades onto the king
  CloseWindow();
  const auto replaced = [&](const std::string& From, const std::string& To) {
    std::string text = good;
    const std::size_t at = text.find(From);
    EXPECT_NE(at, std::string::npos) << From;
    return text.replace(at, From.size(), To);
  };
  const struct {
    const char* Name;
    std::string Text;
  } cases[] = {
      {"empty", ""},
      {"random bytes", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"cut short", good.substr(0, good.size() / 2)},
      {"a newer version", replaced("game 5", "game 6")},
      {"a card twice", replaced("C2 ", "C1 ")},
      {"more made than moves", replaced("made 0", "made 1")},
      {"a move the rules refuse", replaced("move 9 8 10", "move 9 7 10")},
      {"a move from a card not there", replaced("move 9 8 10", "move 1 2 10")},
      {"a move onto its own column", replaced("move 9 8 10", "move 9 8 9")},
      {"a card behind the one above it", replaced("order 0 1 10 ", "order 0 10 1 ")},
      {"a card twice in the order", replaced("order 0 1 ", "order 0 0 ")},
      {"a time out of range", replaced("time ", "time 9999999999999")},
      {"a line after the end", good + "seed 1\n"},
      {"a move taken back with none made", good + "undo\nundo\n"},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    Put("game.txt", c.Text);
    Boxes.clear();
    StartAgain();
    TakeBoxesLater();
    ++n;
    const std::string aside = FolderFile("game.txt.unreadable-" + std::to_string(n));
    EXPECT_EQ(Contents(aside), c.Text);
    EXPECT_FALSE(Exists(FolderFile("game.txt")));
    EXPECT_TRUE(Form().TimerStart->Enabled()) << "a table instead of the shower";
    EXPECT_TRUE(DrawnFromTheFirstState(RandSeed));
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].Text.find(aside), std::string::npos) << Boxes[0].Text;
    // The deck as in a first run.
    Form().ButtonStartClick(nullptr);
    for (int k = 0; k <= 51; ++k) ASSERT_EQ(FaceOf(Form(), k), (TFace{k / 13, k % 13 + 1}));
    Form().ButtonGiveUpClick(nullptr);
    CloseWindow();
  }
}

// Changed bytes and every cut of a kept game with fallen suits and moves taken back: whatever
// the program makes of it, a legal table or the shower with the file set aside.
TEST_F(KeepTest, DamagedFilesGiveALegalTableOrNone) {
  Tick();
  Form().ButtonStartClick(nullptr);
  const std::atomic<bool> cancel{false};
  const TSolverAnswer answer = Solve(Form().Hint.TablePosition(), std::chrono::milliseconds(3000), cancel);
  ASSERT_EQ(answer.Verdict, TSolverVerdict::Win);
  for (std::size_t i = 0; i + 1 < answer.Moves.size(); ++i) Play(answer.Moves[i]);
  ASSERT_LT(Form().SuitsLeft, 4);
  for (int i = 0; i < 5; ++i) Form().ActionUndoExecute(nullptr);
  CloseWindow();
  const std::string good = Contents(FolderFile("game.txt"));
  std::mt19937 random(7);
  std::vector<std::string> damaged;
  for (std::size_t cut = 0; cut < good.size(); cut += 1 + random() % 40) damaged.push_back(good.substr(0, cut));
  for (int i = 0; i < 60; ++i) {
    std::string text = good;
    for (int changes = 1 + int(random() % 3); changes > 0; --changes)
      text[random() % text.size()] = "0123456789 \nCDHS-x\x80"[random() % 19];
    damaged.push_back(text);
  }
  int setAside = 0;
  for (const std::string& text : damaged) {
    // The game given up last time counted: a kept game of its number would count as ended.
    QFile::remove(QString::fromStdString(FolderFile("statistics.txt")));
    Put("game.txt", text);
    StartAgain();
    TakeBoxesLater();
    if (Form().TimerStart->Enabled()) {
      ++setAside;
      EXPECT_FALSE(Exists(FolderFile("game.txt")));
    } else {
      EXPECT_TRUE(LegalTable()) << text;
    }
    Form().ButtonGiveUpClick(nullptr);
    CloseWindow();
  }
  EXPECT_GT(setAside, int(damaged.size()) / 2);
}

}  // namespace
