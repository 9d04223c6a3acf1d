// The monkey: plays the real main window, created as the program creates it, with a seeded
// stream of random input on Qt's offscreen platform, and checks the game after every event.
//
//   monkey [--seed N|fresh] [--events N] [--trace] [--keep-in DIR [--tables FILE [--check-kept]]]
//
// Input goes in through the window system interface, as the platform would deliver it: mouse
// presses, moves and releases of all three buttons anywhere in and outside the window, double
// clicks, keys (undo, redo, the hint and keyboard play on the table among them, mid-drag and
// mid-fall too), resizes,
// minimising and restoring, and the window losing its activation. Some
// drags are legal moves found by a small search, so that suits fall and games are won now and
// then. Each event runs from a posted step that posts its successor first, so when an event
// opens a nested message loop (a falling suit, the modal end box) the next events arrive inside
// it, as a player's would. The end boxes are real modal boxes, dismissed by the monkey.
//
// The runtime generator is reseeded from the monkey's own stream before every event, so the
// deals do not depend on how many shower ticks the clock let in; the same seed gives the same
// game. "fresh" takes the seed from MONKEY_SEED, or else a random one; the seed is printed first.
#include "CardArt.h"
#include "DataFiles.h"
#include "Controls.h"
#include "Forms.h"
#include "ColumnSpacingU.h"
#include "NelvoU.h"
#include "System.h"
#include "TrumpU.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QTemporaryDir>
#include <QMessageBox>
#include <QKeySequence>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

// ---- The rules, on plain faces, for finding legal and useful moves ----

// A face is suit * 13 + rank - 1; columns and positions count from 0 here.
struct TBoard {
  std::uint8_t Face[10][53] = {};
  std::uint8_t Count[10] = {};
  int Cleared = 0;
  bool operator==(const TBoard& B) const {
    if (std::memcmp(Count, B.Count, sizeof Count) != 0) return false;
    for (int c = 0; c < 10; ++c)
      if (std::memcmp(Face[c], B.Face[c], Count[c]) != 0) return false;
    return true;
  }
};

struct TMove {
  int S, P, D;  // source column, position of the run's first card, destination column
};

int SuitOf(int F) { return F / 13; }
int RankOf(int F) { return F % 13 + 1; }

// The card at P + 1 continues the run of the card at P.
bool Linked(const TBoard& B, int C, int P) {
  return SuitOf(B.Face[C][P + 1]) == SuitOf(B.Face[C][P]) &&
         RankOf(B.Face[C][P + 1]) == RankOf(B.Face[C][P]) - 1;
}

int RunStart(const TBoard& B, int C) {
  int p = B.Count[C] - 1;
  while (p > 0 && Linked(B, C, p - 1)) --p;
  return p;
}

bool CanDrop(const TBoard& B, int P, int S, int D) {
  return B.Count[D] == 0 || RankOf(B.Face[D][B.Count[D] - 1]) == RankOf(B.Face[S][P]) + 1;
}

// Every legal move; with Useful, only those that can help: no whole column onto an empty one,
// no run split off a longer one except onto its own suit.
std::vector<TMove> Moves(const TBoard& B, bool Useful) {
  std::vector<TMove> moves;
  for (int s = 0; s < 10; ++s) {
    if (B.Count[s] == 0) continue;
    const int start = RunStart(B, s);
    for (int p = B.Count[s] - 1; p >= start; --p) {
      const bool splits = p > start;
      for (int d = 0; d < 10; ++d) {
        if (d == s || !CanDrop(B, p, s, d)) continue;
        if (Useful && B.Count[d] == 0 && (p == 0 || splits)) continue;
        if (Useful && B.Count[d] > 0 && splits && SuitOf(B.Face[d][B.Count[d] - 1]) != SuitOf(B.Face[s][p]))
          continue;
        moves.push_back({s, p, d});
      }
    }
  }
  return moves;
}

void Apply(TBoard& B, const TMove& M) {
  const int n = B.Count[M.S] - M.P;
  for (int i = 0; i < n; ++i) B.Face[M.D][B.Count[M.D]++] = B.Face[M.S][M.P + i];
  B.Count[M.S] = std::uint8_t(M.P);
  const int c = M.D;
  if (B.Count[c] < 13) return;
  for (int q = B.Count[c] - 13; q < B.Count[c] - 1; ++q)
    if (!Linked(B, c, q)) return;
  B.Count[c] -= 13;
  ++B.Cleared;
}

// The board as one line of text, columns parted by '|', and back.
std::string BoardText(const TBoard& B) {
  std::string text;
  for (int c = 0; c < 10; ++c) {
    if (c > 0) text += '|';
    for (int p = 0; p < B.Count[c]; ++p) text += (p > 0 ? "," : "") + std::to_string(B.Face[c][p]);
  }
  return text;
}

TBoard BoardOf(const std::string& Text) {
  TBoard b;
  int c = 0;
  std::size_t at = 0;
  while (at < Text.size() && c < 10) {
    if (Text[at] == '|') {
      ++c;
      ++at;
      continue;
    }
    if (Text[at] == ',') ++at;
    std::size_t end = at;
    const int face = std::stoi(Text.substr(at), &end);
    if (b.Count[c] < 53) b.Face[c][b.Count[c]++] = std::uint8_t(face);
    at += end;
  }
  return b;
}

int Score(const TBoard& B) {
  int s = 100 * B.Cleared;
  for (int c = 0; c < 10; ++c) {
    if (B.Count[c] == 0) s += 8;
    for (int p = 0; p + 1 < B.Count[c]; ++p) s += Linked(B, c, p) ? 3 : 0;
  }
  return s;
}

// Columns in any order are the same position.
std::uint64_t Key(const TBoard& B) {
  std::uint64_t columns[10];
  for (int c = 0; c < 10; ++c) {
    std::uint64_t h = 1469598103934665603ull;
    for (int p = 0; p < B.Count[c]; ++p) h = (h ^ (B.Face[c][p] + 1u)) * 1099511628211ull;
    columns[c] = h;
  }
  std::sort(columns, columns + 10);
  std::uint64_t h = 1469598103934665603ull;
  for (std::uint64_t x : columns) h = (h ^ x) * 1099511628211ull;
  return h;
}

// A depth-first search, best moves first, for a way to win; failing that, the way to the best
// position it saw.
class TSolver {
public:
  bool Won = false;  // the last search found a way to win

  std::vector<TMove> Solve(const TBoard& B) {
    Won = false;
    FNodes = 0;
    FBestScore = -1;
    FSeen.clear();
    FPath.clear();
    FBest.clear();
    TBoard start = B;
    Search(start);
    return FBest;
  }

private:
  bool Search(TBoard& B) {
    if (B.Cleared == 4) {
      FBest = FPath;
      Won = true;
      return true;
    }
    // Each move is a level of recursion: without a bound on the path the search can run the
    // stack out long before it runs out of nodes.
    if (++FNodes > NodeLimit || int(FPath.size()) >= PathLimit) return false;
    if (const int s = Score(B); s > FBestScore) {
      FBestScore = s;
      FBest = FPath;
    }
    std::vector<std::pair<int, TMove>> next;
    for (const TMove& m : Moves(B, true)) {
      TBoard b = B;
      Apply(b, m);
      next.push_back({Score(b), m});
    }
    std::stable_sort(next.begin(), next.end(), [](const auto& x, const auto& y) { return x.first > y.first; });
    for (const auto& [score, m] : next) {
      TBoard b = B;
      Apply(b, m);
      if (!FSeen.insert(Key(b)).second) continue;
      FPath.push_back(m);
      if (Search(b)) return true;
      FPath.pop_back();
      if (FNodes > NodeLimit) return false;
    }
    return false;
  }

  static constexpr int NodeLimit = 20000;
  static constexpr int PathLimit = 300;
  int FNodes = 0;
  int FBestScore = -1;
  std::unordered_set<std::uint64_t> FSeen;
  std::vector<TMove> FPath, FBest;
};

// ---- The monkey ----

// What the monkey follows in the game's history: moves taken back and made again.
enum TEventKind { ekOther, ekUndo, ekRedo };

struct TEvent {
  std::string What;
  std::function<void()> Run;
  TEventKind Kind = ekOther;
};

class TMonkey {
public:
  TMonkey(unsigned long long Seed, long Events, bool Trace)
      : FSeed(Seed), FRng(Seed), FTarget(Events), FTrace(Trace) {}

  // Every table of a game the monkey sees goes on a line of the file, as soon as it is seen.
  void LogTablesTo(const std::string& Path) { FTables = std::fopen(Path.c_str(), "a"); }

  // After a start in a data folder where a run of the monkey was killed: the table is legal,
  // and it stood before the kill: one the killed run saw, a new deal, or one move from the last
  // table the killed run saw (the kill may come between the keeping of a move and the monkey's
  // note of it); the statistics were read whole.
  int CheckKept(const std::string& Tables, bool StatisticsSetAside) {
    Check("after the start");
    if (StatisticsSetAside) Fail("the statistics were set aside");
    if (FormNelvo->TimerStart->Enabled()) {
      std::printf("monkey: no game kept\n");
      return 0;
    }
    const TBoard now = ReadBoard();
    std::FILE* file = std::fopen(Tables.c_str(), "r");
    if (!file) Fail("no tables from the killed run");
    std::string last;
    bool stood = false;
    for (char line[4096]; std::fgets(line, sizeof line, file);) {
      last = std::string(line, std::strcspn(line, "\n"));
      stood = stood || BoardOf(last) == now;
    }
    std::fclose(file);
    // A deal with no move yet stood the moment it was dealt.
    stood = stood || FormNelvo->History.Empty();
    const TBoard before = BoardOf(last);
    for (const TMove& m : Moves(before, false)) {
      TBoard after = before;
      Apply(after, m);
      stood = stood || after == now;
    }
    if (!stood) Fail("the kept table never stood: " + BoardText(now));
    std::printf("monkey: the kept game is back, %d suits cleared, %zu moves made\n", Cleared() / 13,
                FormNelvo->History.MovesMade());
    return 0;
  }

  void Start() {
    FHelper = new QWidget;  // another program's window, to take the activation away
    FHelper->setWindowTitle("another window");
    FHelper->setGeometry(0, 0, 40, 30);
    QObject::connect(&FWatchdog, &QTimer::timeout, [this] { Watch(); });
    FWatchdog.start(1000);
    FLastProgress = std::chrono::steady_clock::now();
    Post(0);
  }

  ~TMonkey() { delete FHelper; }

  bool ClosedByMonkey() const { return FCloseClicked; }

  void Summary() const {
    std::printf("monkey: seed %llu: %ld events (%ld during falls, all refused), %d suits cleared, %d games "
                "won, %d end boxes (%d won, %d given up), %d moves taken back, %d made again, %d hints shown, "
                "%d hint boxes, no error box, no broken invariant\n",
                FSeed, FDone, FDuringFall, FSuits, FWins, FWonBoxes + FGivenUpBoxes, FWonBoxes, FGivenUpBoxes,
                FUndos, FRedos, FHintsShown, FHintBoxes);
  }

private:
  // ---- Random choices ----
  int Below(int N) { return N <= 1 ? 0 : int(FRng() % std::uint64_t(N)); }
  int Between(int Lo, int Hi) { return Lo + Below(Hi - Lo + 1); }
  bool Chance(int Percent) { return Below(100) < Percent; }

  // ---- The step loop ----
  void Post(int DelayMs) {
    if (DelayMs == 0)
      QMetaObject::invokeMethod(qApp, [this] { Step(); }, Qt::QueuedConnection);
    else
      QTimer::singleShot(DelayMs, qApp, [this] { Step(); });
  }

  void Step() {
    ++FDepth;
    try {
      FLastProgress = std::chrono::steady_clock::now();
      ObserveBoxes();
      Check("before the event");
      LogTable();
      if (FDone >= FTarget) Close();
      else Act();
    } catch (const std::exception& e) {
      Fail(std::string("reading the game state raised: ") + e.what());
    }
    --FDepth;
  }

  // Runs one event, or waits when the game wants time (the first tick, a box being read).
  void Act() {
    // The monkey starts once the first tick has created the deck.
    if (!FormNelvo->Trump) {
      Post(1);
      return;
    }
    if (FormNelvo->Falling && Below(16) != 0) {
      // Falls take hundreds of steps; only some of them carry an event.
      Post(0);
      return;
    }
    FWaitingForBox = false;
    if (FQueue.empty()) Plan();
    if (FQueue.empty()) {
      // Only the wait for a box to be read goes by the clock; it draws nothing from the stream.
      Post(FWaitingForBox ? 1 : 0);
      return;
    }
    TEvent event = std::move(FQueue.front());
    FQueue.pop_front();
    Post(0);  // before the event, so that a nested loop it opens keeps the input coming
    Deliver(event);
  }

  void Deliver(const TEvent& Event) {
    Remember(Event.What);
    RandSeed = std::uint32_t(FRng());
    const bool falling = FormNelvo->Falling;
    const TBoard before = ReadBoard();
    const std::size_t made = FormNelvo->History.MovesMade();
    Event.Run();
    ++FDone;
    if (Application->Terminated() && !FCloseClicked) Fail("the program was closed by " + Event.What);
    if (falling) {
      ++FDuringFall;
      // Whatever arrives during a fall is refused: nothing may change but the fall itself.
      if (ReadBoard() != before && FormNelvo->Falling) Fail("an event during a fall changed the columns");
      if (FormNelvo->Picked) Fail("an event during a fall picked up a run");
      if (FormNelvo->History.MovesMade() != made) Fail("an event during a fall took a move back or made one again");
    } else {
      FollowHistory(Event);
    }
    ObserveBoxes();
    Check(("after " + Event.What).c_str());
  }

  // ---- Ending ----
  void Close() {
    if (FCloseClicked) return;
    if (QDialog* query = OpenQuery()) {
      Post(1);
      for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (FHeld & b) Deliver(ReleaseAt(Pointer(), b));
      Deliver(CancelQuery(query));
      return;
    }
    if (QMessageBox* box = OpenBox()) {
      Post(1);
      if (!BoxReadToEnd()) return;
      for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (FHeld & b) Deliver(ReleaseAt(Pointer(), b));
      Deliver(DismissBox(box));
      return;
    }
    // Close only from the main loop, with no fall or box under way, the window as it opened.
    Post(1);
    if (FDepth > 1 || FormNelvo->Falling) return;
    // An open menu takes the next click elsewhere to close itself, so it goes first, by Escape.
    if (QApplication::activePopupWidget()) {
      Deliver(Key(Qt::Key_Escape));
      return;
    }
    QWidget* window = FormNelvo->Handle();
    if (window->isMinimized()) window->showNormal();
    if (window->width() != 872 || window->height() != 677) window->resize(872, 677);
    if (!Active()) window->activateWindow();
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
      if (FHeld & b) Mouse(Pointer(), b, QEvent::MouseButtonRelease);
    if (window->isMinimized() || window->width() != 872 || window->height() != 677 || !Active()) return;
    FCloseClicked = true;
    Remember("click Close");
    // A close whose last write fails says so in a box before the window goes; it is read, then
    // let go, and the program ends all the same.
    QTimer closeBox;
    QObject::connect(&closeBox, &QTimer::timeout, [this] {
      if (QMessageBox* box = OpenBox()) {
        FCloseBoxText = box->text().simplified().toStdString();
        DismissBox(box).Run();
      }
    });
    closeBox.start(50);
    const QPoint at = Centre(FormNelvo->ButtonClose);
    Mouse(at, Qt::LeftButton, QEvent::MouseButtonPress);
    Mouse(at, Qt::LeftButton, QEvent::MouseButtonRelease);
    if (!Application->Terminated()) Fail("Close did not end the program");
    if (FCloseBoxText.empty() != (ExitCode == 0)) Fail("the close's box and the exit status disagree");
    if (!FCloseBoxText.empty()) std::printf("monkey: the close said: %s\n", FCloseBoxText.c_str());
  }

  void Watch() {
    using namespace std::chrono;
    if (steady_clock::now() - FLastProgress > seconds(60)) Fail("no step for a minute: the input stalled");
  }

  // ---- What to do next ----
  void Plan() {
    if (QMessageBox* box = OpenBox()) {
      // A player reads the box for a moment; the events meanwhile go to a blocked window.
      if (FBoxPatience > 0) {
        --FBoxPatience;
      } else {
        if (!BoxReadToEnd()) {
          FWaitingForBox = true;
          return;
        }
        // A button held on the main window keeps the pointer there: let go first.
        for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
          if (FHeld & b) FQueue.push_back(ReleaseAt(PointInWindow(), b));
        // The statistics' list of games: now and then one is dealt again, by Tab to the list, a
        // few rows down and Enter.
        if (box->findChild<QListWidget*>() && Chance(30)) {
          FQueue.push_back(Key(Qt::Key_Tab));
          for (int i = Below(4); i > 0; --i) FQueue.push_back(Key(Qt::Key_Down));
          FQueue.push_back(Key(Qt::Key_Return));
          return;
        }
        FQueue.push_back(DismissBox(box));
        return;
      }
    }
    if (OpenQuery()) {
      AnswerQuery();
      return;
    }
    if (Minimised()) {
      FQueue.push_back(Chance(50) ? Restore() : Idle());
      return;
    }
    if (FormNelvo->Falling) {
      FallEvent();
      return;
    }
    const bool gameOn = !FormNelvo->TimerStart->Enabled();
    if (!gameOn && !OpenBox() && Chance(10)) {
      NewGame();
      return;
    }
    if (FPlay) PlayEvent();
    else AnyEvent();
  }

  // A new game by the mouse; some games are played out with only harmless noise in between.
  void NewGame() {
    FPlay = Chance(40);
    ClickButton(Chance(70) ? FormNelvo->ButtonNew : FormNelvo->ButtonStart);
  }

  // During a fall the monkey tries whatever could change the columns; the game must refuse it
  // all. Clicks are whole here, so that none completes after the fall.
  void FallEvent() {
    const int roll = Below(100);
    if (roll < 25) {
      TButton* button = Chance(40) ? FormNelvo->ButtonNew : Chance(50) ? FormNelvo->ButtonStart : FormNelvo->ButtonGiveUp;
      FQueue.push_back(Click(button));
    } else if (roll < 35) {
      FQueue.push_back(ActivateKey());
    } else if (roll < 60) {
      DragFallingCard();
    } else if (roll < 70) {
      FQueue.push_back(PressAt(PointOnTable(), AnyButton()));
    } else if (roll < 80) {
      FQueue.push_back(GameKey());
    } else if (roll < 88) {
      TableKeys();
    } else {
      AnyEvent();
    }
  }

  void AnyEvent() {
    const int roll = Below(1000);
    if (roll < 400) LegalDrag();
    else if (roll < 520) RandomDrag();
    else if (roll < 620) FQueue.push_back(RandomPress());
    else if (roll < 710) FQueue.push_back(RandomMove());
    else if (roll < 780) FQueue.push_back(RandomRelease());
    else if (roll < 820) DoubleClick(PointOnCard());
    else if (roll < 850) FQueue.push_back(Key(Chance(80) ? Qt::Key_Tab : Qt::Key_Backtab));
    else if (roll < 855) FQueue.push_back(ActivateKey());
    else if (roll < 880) FQueue.push_back(Resize());
    else if (roll < 895) FQueue.push_back(RestoreSize());
    else if (roll < 905) FQueue.push_back(Minimise());
    else if (roll < 925) DeactivateMidDrag();
    else if (roll < 935) FQueue.push_back(Deactivate());
    else if (roll < 955) FQueue.push_back(Reactivate());
    else if (roll < 960) NewGame();
    else if (roll < 962) ClickButton(FormNelvo->ButtonGiveUp);
    else if (roll < 975) GameKeys();
    else if (roll < 990) TableKeys();
    else FQueue.push_back(PressAt(PointOnBar(), AnyButton()));
  }

  // Legal moves with noise that cannot change the game: right and middle clicks, moves, keys
  // that only move the focus, the window resized, minimised, deactivated.
  void PlayEvent() {
    const int roll = Below(1000);
    if (roll < 600) LegalDrag();
    else if (roll < 700) FQueue.push_back(MoveTo(PointInWindow()));
    else if (roll < 780) {
      const QPoint at = Chance(50) ? PointOnCard() : PointInWindow();
      const Qt::MouseButton button = Chance(50) ? Qt::RightButton : Qt::MiddleButton;
      FQueue.push_back(PressAt(at, button));
      FQueue.push_back(ReleaseAt(Chance(50) ? at : PointInWindow(), button));
    } else if (roll < 820) DoubleClick(PointOnCard());
    else if (roll < 860) FQueue.push_back(Key(Chance(80) ? Qt::Key_Tab : Qt::Key_Backtab));
    else if (roll < 890) FQueue.push_back(Resize());
    else if (roll < 930) FQueue.push_back(RestoreSize());
    else if (roll < 945) FQueue.push_back(Minimise());
    else if (roll < 960) FQueue.push_back(Deactivate());
    else if (roll < 990) FQueue.push_back(Reactivate());
    else if (roll < 995) GameKeys();
    else FQueue.push_back(PressAt(PointOnBarBesideButtons(), AnyButton()));
  }

  // ---- Mouse ----
  QWindow* MainWindow() const { return FormNelvo->Handle()->windowHandle(); }
  QPoint Pointer() const { return FPointer; }

  void Mouse(QPoint At, Qt::MouseButton Button, QEvent::Type Type, QWindow* Window = nullptr,
             int Ms = -1) {
    QPointer<QWindow> window = Window ? Window : MainWindow();
    if (!window) return;
    if (Type == QEvent::MouseButtonPress) FHeld |= Button;
    if (Type == QEvent::MouseButtonRelease) FHeld &= ~Button;
    FTime += Ms >= 0 ? Ms : Between(20, 700);
    if (window == MainWindow()) FPointer = At;
    qt_handleMouseEvent(window, At, window->mapToGlobal(At), FHeld, Type == QEvent::MouseMove ? Qt::NoButton : Button,
                        Type, Qt::NoModifier, int(FTime));
  }

  static QPoint Centre(TWinControl* Control) {
    QWidget* w = Control->Handle();
    return w->mapTo(w->window(), w->rect().center());
  }

  QRect WindowRect() const { return QRect(QPoint(0, 0), FormNelvo->Handle()->size()); }

  // A point on a visible card, on its uncovered part when it can, or on the table.
  QPoint PointOnCard() {
    std::vector<TCard*> shown;
    for (int k = 0; k <= 51; ++k)
      if (FormNelvo->Trump->Cards[k]->Visible()) shown.push_back(FormNelvo->Trump->Cards[k]);
    if (shown.empty()) return PointOnTable();
    const TCard* card = shown[Below(int(shown.size()))];
    const int h = Chance(70) ? 30 : card->Height();
    return {card->Left() + Below(card->Width()), card->Top() + Below(h)};
  }

  // A point on the last card of a column, which always starts a run.
  QPoint PointOnRun() {
    const TFormNelvo& f = *FormNelvo;
    std::vector<int> columns;
    for (int c = 1; c <= 10; ++c)
      if (f.ColumnCount[c] > 0 && f.Trump->Cards[f.Columns[c][f.ColumnCount[c]]]->Visible()) columns.push_back(c);
    if (columns.empty()) return PointOnCard();
    const int c = columns[Below(int(columns.size()))];
    const TCard* card = f.Trump->Cards[f.Columns[c][f.ColumnCount[c]]];
    return {card->Left() + Below(card->Width()), card->Top() + Below(card->Height())};
  }

  QPoint PointOnTable() {
    const TImage* table = FormNelvo->ImageTable;
    return {Below(std::max(table->Width(), 1)), Below(std::max(table->Height(), 1))};
  }

  QPoint PointAnywhere() {
    const QRect r = WindowRect();
    return {Between(-60, r.width() + 60), Between(-60, r.height() + 60)};
  }

  static QRect RectOf(TButton* Button) {
    QWidget* w = Button->Handle();
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
  }

  // A point drawn by Draw that Avoid does not hold; in a window too small to have one, a point
  // just outside it.
  QPoint PointWhere(const std::function<QPoint()>& Draw, const std::function<bool(QPoint)>& Avoid) {
    for (int i = 0; i < 20; ++i)
      if (const QPoint p = Draw(); !Avoid(p)) return p;
    return {-20, -20};
  }

  bool OnClose(QPoint P) const { return RectOf(FormNelvo->ButtonClose).contains(P); }

  // Somewhere in the window but never on Close.
  QPoint PointInWindow() {
    return PointWhere(
        [this]() -> QPoint {
          switch (Below(4)) {
            case 0: return PointOnCard();
            case 1: return PointOnTable();
            case 2: return PointOnBar();
            default: return {Below(WindowRect().width()), Below(WindowRect().height())};
          }
        },
        [this](QPoint p) { return OnClose(p); });
  }

  QPoint PointOnBar() {
    const TPanel* bar = FormNelvo->PanelMain;
    return PointWhere(
        [this, bar] { return QPoint(bar->Left() + Below(std::max(bar->Width(), 1)), bar->Top() + Below(std::max(bar->Height(), 1))); },
        [this](QPoint p) { return OnClose(p); });
  }

  QPoint PointOnBarBesideButtons() {
    return PointWhere([this] { return PointOnBar(); }, [this](QPoint p) {
      return OnClose(p) || RectOf(FormNelvo->ButtonStart).contains(p) || RectOf(FormNelvo->ButtonNew).contains(p) ||
             RectOf(FormNelvo->ButtonGiveUp).contains(p);
    });
  }

  Qt::MouseButton AnyButton() {
    const int r = Below(10);
    return r < 6 ? Qt::LeftButton : r < 8 ? Qt::RightButton : Qt::MiddleButton;
  }

  // A press outside the window while no button is held goes to another program's window,
  // which takes the activation; while a button is held, the window keeps the pointer.
  TEvent PressAt(QPoint At, Qt::MouseButton Button) {
    return {Describe("press", Button, At), [this, At, Button] {
              if (FHeld & Button) {
                Mouse(At, Button, QEvent::MouseButtonRelease);
                return;
              }
              if (!WindowRect().contains(At) && FHeld == Qt::NoButton) {
                TakeActivationAway();
                return;
              }
              if (!Active() && FHeld == Qt::NoButton) FormNelvo->Handle()->activateWindow();
              Mouse(At, Button, QEvent::MouseButtonPress);
            }};
  }

  TEvent ReleaseAt(QPoint At, Qt::MouseButton Button) {
    return {Describe("release", Button, At), [this, At, Button] { Mouse(At, Button, QEvent::MouseButtonRelease); }};
  }

  TEvent MoveTo(QPoint At) {
    return {Describe("move", Qt::NoButton, At), [this, At] { Mouse(At, Qt::NoButton, QEvent::MouseMove); }};
  }

  TEvent RandomPress() {
    const QPoint card = PointOnCard();
    return PressAt(Chance(60) && !OnClose(card) ? card : PointInWindow(), AnyButton());
  }

  TEvent RandomMove() {
    // Outside the window only while a button holds the pointer.
    const QPoint at = FHeld != Qt::NoButton && Chance(30) ? PointAnywhere() : PointInWindow();
    return MoveTo(at);
  }

  TEvent RandomRelease() {
    Qt::MouseButton button = AnyButton();
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
      if ((FHeld & b) && Chance(70)) button = b;
    // A release of a button not held is rare on a real desktop; let it be rare here.
    if (!(FHeld & button) && !Chance(10)) return RandomMove();
    const QPoint at = FHeld != Qt::NoButton && Chance(30) ? PointAnywhere() : PointInWindow();
    return ReleaseAt(at, button);
  }

  void RandomDrag() {
    const QPoint from = Chance(30) ? PointOnRun() : PointOnCard();
    if (OnClose(from)) return;
    const Qt::MouseButton button = Chance(85) ? Qt::LeftButton : AnyButton();
    FQueue.push_back(PressAt(from, button));
    for (int i = Between(1, 5); i > 0; --i) {
      if (Chance(10)) FQueue.push_back(GameKey());
      if (Chance(10)) FQueue.push_back(TableKey());
      FQueue.push_back(MoveTo(Chance(25) ? PointAnywhere() : PointInWindow()));
    }
    FQueue.push_back(ReleaseAt(Chance(20) ? PointAnywhere() : PointInWindow(), button));
  }

  void DoubleClick(QPoint At) {
    const QPoint at = At;
    if ((FHeld & Qt::LeftButton) || OnClose(at)) return;
    const std::string what = Describe("double click", Qt::LeftButton, at);
    // One event in the log, four for the window: press, release, press, release within the
    // double-click time.
    FQueue.push_back({what, [this, at] {
                        if (FHeld & Qt::LeftButton) return;
                        Mouse(at, Qt::LeftButton, QEvent::MouseButtonPress);
                        Mouse(at, Qt::LeftButton, QEvent::MouseButtonRelease, nullptr, 40);
                        Mouse(at, Qt::LeftButton, QEvent::MouseButtonPress, nullptr, 40);
                        Mouse(at, Qt::LeftButton, QEvent::MouseButtonRelease, nullptr, 40);
                      }});
  }

  TEvent Click(TButton* Button) {
    const QPoint at = Centre(Button);
    return {Describe("click", Qt::LeftButton, at), [this, at] {
              if (FHeld & Qt::LeftButton) return;
              Mouse(at, Qt::LeftButton, QEvent::MouseButtonPress);
              Mouse(at, Qt::LeftButton, QEvent::MouseButtonRelease);
            }};
  }

  // The card that is falling, pressed and dragged onto another column.
  void DragFallingCard() {
    const TFormNelvo& f = *FormNelvo;
    for (int c = 1; c <= 10; ++c) {
      const int n = f.ColumnCount[c];
      if (n == 0) continue;
      const TCard* card = f.Trump->Cards[f.Columns[c][n]];
      if (card->Top() == 30 * n) continue;
      const QPoint from(card->Left() + Between(1, 70), card->Top() + Between(1, 94));
      if (OnClose(from) || (FHeld & Qt::LeftButton)) return;
      const QPoint to(80 * Between(1, 10) - 40 + from.x() - card->Left(), from.y());
      FQueue.push_back(PressAt(from, Qt::LeftButton));
      FQueue.push_back(MoveTo(to));
      FQueue.push_back(ReleaseAt(to, Qt::LeftButton));
      return;
    }
    RandomDrag();
  }

  void ClickButton(TButton* Button) {
    const QPoint at = Centre(Button);
    if (FHeld & Qt::LeftButton) FQueue.push_back(ReleaseAt(Pointer(), Qt::LeftButton));
    FQueue.push_back(PressAt(at, Qt::LeftButton));
    FQueue.push_back(ReleaseAt(at, Qt::LeftButton));
  }

  // A legal move, the next of a plan that the search made for this position, dragged with the
  // left button from the run's first card to the destination column.
  void LegalDrag() {
    if (FormNelvo->TimerStart->Enabled() || FormNelvo->Falling) {
      RandomDrag();
      return;
    }
    const TBoard board = ReadBoard();
    if (!(FPlanned && board == FExpected && FPlanStep < FPlan.size())) {
      FPlan = FSolver.Solve(board);
      FPlanStep = 0;
      // A game played out that the search cannot win would only go round in circles.
      if (FPlay && !FSolver.Won) {
        NewGame();
        return;
      }
      if (FPlan.empty()) {
        const std::vector<TMove> any = Moves(board, false);
        if (any.empty()) {
          NewGame();
          return;
        }
        FPlan = {any[Below(int(any.size()))]};
      }
    }
    const TMove m = FPlan[FPlanStep++];
    FExpected = board;
    Apply(FExpected, m);
    FPlanned = true;

    TFormNelvo& f = *FormNelvo;
    const int s = m.S + 1, p = m.P + 1, d = m.D + 1;
    const TCard* card = f.Trump->Cards[f.Columns[s][p]];
    const bool last = p == f.ColumnCount[s];
    const QPoint from(card->Left() + Between(1, 70), card->Top() + Between(1, last ? 94 : 28));
    if (from.y() >= f.PanelMain->Top() || from.x() >= f.ImageTable->Width()) {
      RandomDrag();
      return;
    }
    const int tableWidth = f.ImageTable->Width();
    const int left = std::clamp(80 * d - 40 + Between(-35, 35), 0, std::max(tableWidth - 72, 0));
    const QPoint to(from.x() + left - card->Left(), from.y());
    if (FHeld & Qt::LeftButton) FQueue.push_back(ReleaseAt(Pointer(), Qt::LeftButton));
    FQueue.push_back(PressAt(from, Qt::LeftButton));
    const int steps = Between(1, 4);
    for (int i = 1; i <= steps; ++i) FQueue.push_back(MoveTo(from + (to - from) * i / steps));
    FQueue.push_back(ReleaseAt(to, Qt::LeftButton));
  }

  // ---- Keys ----
  TEvent Key(Qt::Key K) {
    return {KeyName(K), [K] {
              QPointer<QWindow> window = QGuiApplication::focusWindow();
              if (!window) return;
              qt_handleKeyEvent(window, QEvent::KeyPress, K, Qt::NoModifier, KeyText(K));
              if (window) qt_handleKeyEvent(window, QEvent::KeyRelease, K, Qt::NoModifier, KeyText(K));
            }};
  }

  static QString KeyText(Qt::Key K) {
    return K == Qt::Key_Space                  ? QStringLiteral(" ")
           : K == Qt::Key_Return               ? QStringLiteral("\r")
           : K == Qt::Key_Escape               ? QStringLiteral("\x1b")
           : K >= Qt::Key_0 && K <= Qt::Key_9 ? QString(QChar(K))
                                               : QString();
  }

  // The widget a key sent to the focus window reaches. This platform cannot grab the keyboard,
  // so an open menu, though the application names it the focus widget, does not take the keys
  // sent to the main window: its own focus widget does.
  static const QWidget* KeyTarget() {
    const QWidget* main = FormNelvo->Handle();
    return QGuiApplication::focusWindow() == main->windowHandle() ? main->focusWidget() : QApplication::focusWidget();
  }

  // Keyboard play: a few keys of the table's, to whatever has the focus; half the time the
  // focus is taken to the table first, by Tab.
  void TableKeys() {
    if (Chance(50)) {
      const QWidget* chain[] = {FormNelvo->ButtonClose->Handle(), FormNelvo->ButtonStart->Handle(),
                                FormNelvo->ButtonNew->Handle(), FormNelvo->ButtonGiveUp->Handle()};
      const auto at = std::find(std::begin(chain), std::end(chain), QApplication::focusWidget());
      for (auto tabs = std::end(chain) - at; at != std::end(chain) && tabs > 0; --tabs)
        FQueue.push_back(Key(Qt::Key_Tab));
    }
    for (int i = Between(1, 6); i > 0; --i) FQueue.push_back(TableKey());
  }

  // A key the table takes; none while a box is open, whose Escape or Enter would close it unread,
  // and no Enter or Space on Close, where Left from Start takes the focus.
  TEvent TableKey() {
    static const Qt::Key keys[] = {Qt::Key_Left, Qt::Key_Right, Qt::Key_Up,     Qt::Key_Down,  Qt::Key_Home,
                                   Qt::Key_End,  Qt::Key_Return, Qt::Key_Space, Qt::Key_Escape, Qt::Key_Return,
                                   Qt::Key_0,    Qt::Key_1,      Qt::Key_4,     Qt::Key_7,     Qt::Key_9};
    const Qt::Key k = keys[Below(int(std::size(keys)))];
    return {KeyName(k), [k, run = Key(k).Run] {
              const bool onClose = KeyTarget() == FormNelvo->ButtonClose->Handle();
              if (QApplication::activeModalWidget() || (onClose && (k == Qt::Key_Return || k == Qt::Key_Space))) return;
              run();
            }};
  }

  // A few of those keys in a row, so that moves taken back are made again now and then.
  void GameKeys() {
    for (int i = Between(1, 3); i > 0; --i) FQueue.push_back(GameKey());
  }

  // Undo, redo or the hint, whichever control has the focus.
  TEvent GameKey() {
    switch (Below(4)) {
      case 0: return ShortcutKey("key Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, ekUndo);
      case 1: return ShortcutKey("key Ctrl+Shift+Z", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, ekRedo);
      case 2: return ShortcutKey("key Ctrl+Y", Qt::Key_Y, Qt::ControlModifier, ekRedo);
      default: return ShortcutKey("key H", Qt::Key_H, Qt::NoModifier, ekOther);
    }
  }

  static TEvent ShortcutKey(const char* Name, Qt::Key K, Qt::KeyboardModifiers M, TEventKind Kind) {
    return {Name,
            [K, M] {
              QPointer<QWindow> window = QGuiApplication::focusWindow();
              if (!window) return;
              const QString text = M == Qt::NoModifier ? QKeySequence(K).toString().toLower() : QString();
              qt_handleKeyEvent(window, QEvent::KeyPress, K, M, text);
              if (window) qt_handleKeyEvent(window, QEvent::KeyRelease, K, M, text);
            },
            Kind};
  }

  // Enter or Space on the focused button, unless that is Close.
  TEvent ActivateKey() {
    if (KeyTarget() == FormNelvo->ButtonClose->Handle()) return Key(Qt::Key_Tab);
    return Key(Chance(50) ? Qt::Key_Return : Qt::Key_Space);
  }

  static std::string KeyName(Qt::Key K) {
    switch (K) {
      case Qt::Key_Tab: return "key Tab";
      case Qt::Key_Backtab: return "key Shift+Tab";
      case Qt::Key_Return: return "key Enter";
      case Qt::Key_Space: return "key Space";
      case Qt::Key_Escape: return "key Escape";
      case Qt::Key_Left: return "key Left";
      case Qt::Key_Right: return "key Right";
      case Qt::Key_Up: return "key Up";
      case Qt::Key_Down: return "key Down";
      case Qt::Key_Home: return "key Home";
      case Qt::Key_End: return "key End";
      default: return K >= Qt::Key_0 && K <= Qt::Key_9 ? "key " + std::string(1, char(K)) : "key";
    }
  }

  // ---- The window ----
  bool Minimised() const { return FormNelvo->Handle()->isMinimized(); }
  bool Active() const { return FormNelvo->Handle()->isActiveWindow(); }

  TEvent Resize() {
    int w, h;
    switch (Below(4)) {
      case 0: w = Between(0, 300); h = Between(0, 200); break;        // tiny
      case 1: w = Between(300, 871); h = Between(200, 676); break;    // smaller
      case 2: w = Between(873, 1400); h = Between(678, 1100); break;  // larger
      default: w = Between(700, 1000); h = Between(550, 800); break;  // around the design size
    }
    return {"resize to " + std::to_string(w) + "x" + std::to_string(h), [w, h] { FormNelvo->Handle()->resize(w, h); }};
  }

  TEvent RestoreSize() {
    return {"resize to the design size", [] { FormNelvo->Handle()->resize(872, 677); }};
  }

  TEvent Minimise() {
    return {"minimise", [] { FormNelvo->Handle()->showMinimized(); }};
  }

  TEvent Restore() {
    return {"restore", [] { FormNelvo->Handle()->showNormal(); }};
  }

  TEvent Idle() {
    return {"nothing", [] {}};
  }

  void TakeActivationAway() {
    FHelper->show();
    FHelper->activateWindow();
  }

  TEvent Deactivate() {
    return {"another window takes the activation", [this] { TakeActivationAway(); }};
  }

  TEvent Reactivate() {
    return {"restore and activate the window", [] {
              if (FormNelvo->Handle()->isMinimized()) FormNelvo->Handle()->showNormal();
              FormNelvo->Handle()->activateWindow();
            }};
  }

  // Press a card, drag, lose the activation with the button held, drag on, release.
  void DeactivateMidDrag() {
    const QPoint from = Chance(50) ? PointOnRun() : PointOnCard();
    if (OnClose(from)) return;
    FQueue.push_back(PressAt(from, Qt::LeftButton));
    FQueue.push_back(MoveTo(from + QPoint(Between(-100, 100), Between(-60, 60))));
    FQueue.push_back(Chance(70) ? Deactivate() : Minimise());
    for (int i = Below(3); i > 0; --i) FQueue.push_back(MoveTo(PointAnywhere()));
    FQueue.push_back(ReleaseAt(PointInWindow(), Qt::LeftButton));
    FQueue.push_back(Reactivate());
  }

  // ---- Boxes ----
  static QMessageBox* OpenBox() { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }

  // A box that asks for a text (the deal's number): the main window waits behind it.
  static QDialog* OpenQuery() {
    QWidget* modal = QApplication::activeModalWidget();
    return qobject_cast<QMessageBox*>(modal) ? nullptr : qobject_cast<QDialog*>(modal);
  }

  // Left by Escape or Cancel, or answered: a few digits, which may be out of range or none at
  // all, and Enter; a refused answer leaves the box open for the next try. The keys go to the box
  // whichever window has the focus, as they would once a player clicked into it.
  void AnswerQuery() {
    QDialog* query = OpenQuery();
    // A button held on the main window keeps the pointer there: let go first.
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
      if (FHeld & b) FQueue.push_back(ReleaseAt(PointInWindow(), b));
    if (Chance(30)) {
      FQueue.push_back(Chance(50) ? QueryKey(query, Qt::Key_Escape) : CancelQuery(query));
      return;
    }
    static const Qt::Key digits[] = {Qt::Key_0, Qt::Key_1, Qt::Key_4, Qt::Key_7, Qt::Key_9};
    for (int i = Below(12); i > 0; --i) FQueue.push_back(QueryKey(query, digits[Below(int(std::size(digits)))]));
    FQueue.push_back(QueryKey(query, Qt::Key_Return));
  }

  static TEvent QueryKey(QDialog* Query, Qt::Key K) {
    QPointer<QDialog> query = Query;
    return {KeyName(K) + " on the box", [query, K] {
              if (!query) return;
              QPointer<QWindow> window = query->windowHandle();
              qt_handleKeyEvent(window, QEvent::KeyPress, K, Qt::NoModifier, KeyText(K));
              if (window) qt_handleKeyEvent(window, QEvent::KeyRelease, K, Qt::NoModifier, KeyText(K));
            }};
  }

  TEvent CancelQuery(QDialog* Query) {
    QPointer<QDialog> query = Query;
    return {"click Cancel on the box", [this, query] {
              auto* buttons = query ? query->findChild<QDialogButtonBox*>() : nullptr;
              QPushButton* cancel = buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr;
              if (!cancel) return;
              QPointer<QWindow> window = query->windowHandle();
              const QPoint at = cancel->mapTo(query, cancel->rect().center());
              Mouse(at, Qt::LeftButton, QEvent::MouseButtonPress, window);
              if (window) Mouse(at, Qt::LeftButton, QEvent::MouseButtonRelease, window);
              if (query && query->isVisible()) Fail("the box stayed open after Cancel");
            }};
  }

  // The end box is dismissed only once the shower has hidden the finished game, as it has long
  // before a player could; the clock then cannot change which controls the input meets.
  bool BoxReadToEnd() const {
    if (!FormNelvo->TimerStart->Enabled()) return true;
    for (int k = 0; k <= 51; ++k)
      if (FormNelvo->Trump->Cards[k]->Visible()) return false;
    return true;
  }

  // OK (or the default button) clicked, or Enter, Space or Escape on the box.
  TEvent DismissBox(QMessageBox* Box) {
    QPointer<QMessageBox> box = Box;
    const int how = Below(4);
    return {how == 0 ? "click OK on the box" : how == 1 ? "Enter on the box" : how == 2 ? "Space on the box" : "Escape on the box",
            [this, box, how] {
              if (!box) return;
              QPointer<QWindow> window = box->windowHandle();
              // A box of the program's own buttons (the statistics, their reset) has its default.
              QWidget* ok = box->button(QMessageBox::Ok) ? box->button(QMessageBox::Ok) : box->defaultButton();
              // A key reaches a button only while one has the focus: a Tab while the box was read
              // may have taken it to the statistics' list, where Space does nothing.
              const bool onButton = qobject_cast<QAbstractButton*>(box->focusWidget()) != nullptr;
              if (how == 0 || QGuiApplication::focusWindow() != window || !onButton) {
                const QPoint at = ok->mapTo(box, ok->rect().center());
                Mouse(at, Qt::LeftButton, QEvent::MouseButtonPress, window);
                if (window) Mouse(at, Qt::LeftButton, QEvent::MouseButtonRelease, window);
              } else {
                const Qt::Key key = how == 1 ? Qt::Key_Return : how == 2 ? Qt::Key_Space : Qt::Key_Escape;
                const QString text = key == Qt::Key_Space ? QStringLiteral(" ") : key == Qt::Key_Return ? QStringLiteral("\r") : QStringLiteral("\x1b");
                qt_handleKeyEvent(window, QEvent::KeyPress, key, Qt::NoModifier, text);
                if (window) qt_handleKeyEvent(window, QEvent::KeyRelease, key, Qt::NoModifier, text);
              }
              if (box && box->isVisible()) Fail("the box stayed open after it was dismissed");
            }};
  }

  // Every box is looked at once: never an error box, and the end box that the game's state
  // calls for, with the shower running behind it.
  void ObserveBoxes() {
    QMessageBox* box = OpenBox();
    if (!box || box->property("monkeySeen").toBool()) return;
    box->setProperty("monkeySeen", true);
    FBoxPatience = Below(6);
    const std::string text = box->text().toStdString();
    if (box->icon() == QMessageBox::Critical) Fail("an error box: " + text);
    if (text.find("もう勝てません") != std::string::npos || text.find("手が見つかりません") != std::string::npos) {
      if (FormNelvo->TimerStart->Enabled()) Fail("a hint box after the game ended: " + text);
      ++FHintBoxes;
      return;
    }
    // The statistics from the menu, the question before their reset, a data folder that cannot
    // be written, and the question before a game is left (answered no, the default): none ends a
    // game.
    for (const char* other : {"ゲーム数", "リセットしますか", "保存できません", "やめますか"})
      if (text.find(other) != std::string::npos) return;
    CountSuits();
    const bool won = std::exchange(FWinAwaitingBox, false);
    const std::string expected = won ? "おめでとう" : "残念でした";
    if (text.find(expected) == std::string::npos) Fail("the end box says \"" + text + "\", expected " + expected);
    if (!FormNelvo->TimerStart->Enabled()) Fail("the shower is not running behind the end box");
    won ? ++FWonBoxes : ++FGivenUpBoxes;
  }

  // The history as the monkey saw it made: the table before and after each move. After an undo the
  // table is the one that stood before the move taken back, after a redo the one after it. A move
  // may also come between two events, when the platform ends a drag on its own.
  void FollowHistory(const TEvent& Event) {
    const TFormNelvo& f = *FormNelvo;
    // An event inside another's nested loop (the won box after a fall) sees that move half made.
    if (!f.Trump || FDepth > 1) return;
    const std::string after = "after " + Event.What;
    const TBoard now = ReadBoard();
    const std::size_t made = f.History.MovesMade();
    const bool sameMoves = f.History.Records().size() == FMoves.size();
    if (f.History.Empty() && made == 0) {
      FMoves.clear();
    } else if (made + 1 == FMadeSeen && Event.Kind == ekUndo && sameMoves) {
      if (FMoves[made].Known)
        Require(now == FMoves[made].Before, "the table is not the one that stood before the move taken back", after.c_str());
      ++FUndos;
    } else if (made == FMadeSeen + 1 && Event.Kind == ekRedo && sameMoves) {
      if (FMoves[FMadeSeen].Known)
        Require(now == FMoves[FMadeSeen].After, "the table is not the one the move made again gave", after.c_str());
      ++FRedos;
    } else if (made == FMadeSeen + 1 && f.History.Records().size() == made) {
      FMoves.resize(FMadeSeen);
      FMoves.push_back({FBoardSeen, now, true});
    } else if (made != FMadeSeen || !sameMoves) {
      // Two steps between two looks (a move ending a drag on its own, then this event's): the
      // tables of those moves are not known.
      FMoves.assign(f.History.Records().size(), {});
    }
    FBoardSeen = now;
    FMadeSeen = made;
  }

  // Whether the card is shown inverted as part of the hint: the hinted run (its target is framed,
  // not inverted).
  bool InHint(const TCard* Card) const {
    const TFormNelvo& f = *FormNelvo;
    if (!f.Hint.Shown()) return false;
    const TCardPlace place = f.CardPlace[Card->Tag()];
    if (place.Position < 1 || place.Position > f.ColumnCount[place.Column] ||
        f.Columns[place.Column][place.Position] != Card->Tag())
      return false;
    return place.Column == f.Hint.Move().From && place.Position >= f.Hint.Move().Position;
  }

  // ---- The checks ----
  int Cleared() const {
    int dealt = 0;
    for (int c = 1; c <= 10; ++c) dealt += FormNelvo->ColumnCount[c];
    return 52 - dealt;
  }

  TBoard ReadBoard() const {
    TBoard b;
    const TFormNelvo& f = *FormNelvo;
    for (int c = 1; c <= 10; ++c) {
      b.Count[c - 1] = std::uint8_t(std::min<int>(f.ColumnCount[c], 52));
      for (int p = 1; p <= b.Count[c - 1]; ++p) {
        const TCard* card = f.Trump->Cards[f.Columns[c][p]];
        b.Face[c - 1][p - 1] = std::uint8_t(card->Suit * 13 + card->Rank - 1);
      }
    }
    b.Cleared = Cleared() / 13;
    return b;
  }

  void Require(bool Condition, const std::string& What, const char* When) {
    if (!Condition) Fail(What + " (" + When + ")");
  }

  void Check(const char* When) {
    const TFormNelvo& f = *FormNelvo;
    if (!f.Trump) {
      for (int c = 1; c <= 10; ++c) Require(f.ColumnCount[c] == 0, "columns hold cards before the deck exists", When);
      Require(!f.Picked, "a run is picked up before the deck exists", When);
      return;
    }
    const bool gameOn = !f.TimerStart->Enabled();
    bool inSlot[52] = {};
    int dealt = 0, away = 0;
    const auto& controls = f.Controls();
    for (int c = 1; c <= 10; ++c) {
      long previousZ = -1;
      for (int p = 1; p <= f.ColumnCount[c]; ++p) {
        const int k = f.Columns[c][p];
        const TCardPlace place = f.CardPlace[k];
        Require(place.Column == c && place.Position == p,
                "card " + std::to_string(k) + " lies at column " + std::to_string(c) + " position " + std::to_string(p) +
                    " but its place says column " + std::to_string(place.Column) + " position " + std::to_string(place.Position),
                When);
        Require(!inSlot[k], "card " + std::to_string(k) + " lies in two slots", When);
        inSlot[k] = true;
        ++dealt;
        const TCard* card = f.Trump->Cards[k];
        if (!gameOn) continue;
        Require(card->Visible(), "card " + std::to_string(k) + " on the table is hidden", When);
        const long z = std::find(controls.begin(), controls.end(), static_cast<const TControl*>(card)) - controls.begin();
        Require(z > previousZ, "card " + std::to_string(k) + " lies behind the card before it in column " + std::to_string(c), When);
        previousZ = z;
        const bool inRun = f.Picked && f.CardPlace[f.PickedCard].Column == c && p >= f.CardPlace[f.PickedCard].Position;
        // A long column closes up to lie whole on the table.
        const int top = 30 + (p - 1) * ColumnSpacing(f.ColumnCount[c], 30, 636, 96);
        if (!inRun && (card->Left() != 80 * c - 40 || card->Top() != top)) {
          // Only the falling card may be away from its slot, straight below it.
          const bool falling = f.Falling && p == f.ColumnCount[c] && card->Left() == 80 * c - 40 && card->Top() > top;
          Require(falling && ++away == 1,
                  "card " + std::to_string(k) + " is at " + std::to_string(card->Left()) + "," + std::to_string(card->Top()) +
                      ", not in its slot of column " + std::to_string(c) + " position " + std::to_string(p),
                  When);
        }
      }
    }
    const int cleared = 52 - dealt;
    Require(dealt <= 52, "more than 52 cards on the table", When);
    Require(f.Falling || cleared % 13 == 0, std::to_string(cleared) + " cards cleared, not whole suits", When);
    Require(f.SuitsLeft == 4 - cleared / 13,
            "SuitsLeft is " + std::to_string(f.SuitsLeft) + " with " + std::to_string(cleared / 13) + " suits cleared", When);
    for (int k = 0; k <= 51; ++k) {
      const TCard* card = f.Trump->Cards[k];
      if (gameOn && !inSlot[k]) Require(!card->Visible(), "cleared card " + std::to_string(k) + " is visible", When);
      bool shouldLight = false;
      if (f.Picked) {
        const TCardPlace picked = f.CardPlace[f.PickedCard];
        shouldLight = inSlot[k] && f.CardPlace[k].Column == picked.Column && f.CardPlace[k].Position >= picked.Position;
      }
      Require(card->Highlighted == shouldLight,
              "card " + std::to_string(k) + (card->Highlighted ? " is highlighted" : " is not highlighted") +
                  (f.Picked ? " with the run of card " + std::to_string(f.PickedCard) + " picked up" : " with no run picked up"),
              When);
    }
    if (f.Picked) {
      Require(inSlot[f.PickedCard], "the picked card is not on the table", When);
      Require(!f.Falling, "a run is picked up during a fall", When);
      Require(f.Table.KeyPicked || GetCaptureControl() == f.Trump->Cards[f.PickedCard],
              "a run is picked up with the button released", When);
    }
    if (f.Hint.Shown() && !FHintWasShown) ++FHintsShown;
    FHintWasShown = f.Hint.Shown();
    CheckPicture(f.Trump->Cards[FDone % 52], When);
    CountSuits();
  }

  // Suits cleared and games won, as the game's count goes down.
  void CountSuits() {
    const int left = FormNelvo->SuitsLeft;
    if (left < FSuitsLeft) {
      FSuits += FSuitsLeft - left;
      if (left == 0) {
        ++FWins;
        FWinAwaitingBox = true;
      }
    }
    FSuitsLeft = left;
  }

  // A card shows its face from the sheet, inverted exactly when it is highlighted or else part of
  // the hint shown.
  void CheckPicture(const TCard* Card, const char* When) {
    const QImage& face = Card->Picture()->Image();
    const TBitmap* sheetPicture = FormTrump->ImageTrump->Picture();
    const QImage& sheet = sheetPicture->Image();
    // In device pixels, at whatever scale the pictures are made.
    const TRect cell = sheetPicture->DeviceRect(Bounds(72 * (Card->Rank - 1), 96 * Card->Suit, 72, 96));
    const int x0 = cell.Left, y0 = cell.Top;
    const QRgb flip = Card->Highlighted != InHint(Card) ? 0x00FFFFFF : 0;
    if (face.width() != cell.Width() || face.height() != cell.Height())
      Fail("card " + std::to_string(Card->Tag()) + " has a picture of another size than its sheet cell (" + When + ")");
    for (int y = 0; y < face.height(); ++y)
      for (int x = 0; x < face.width(); ++x)
        if (((face.pixel(x, y) ^ flip) & 0xFFFFFF) != (sheet.pixel(x0 + x, y0 + y) & 0xFFFFFF)) {
          Fail("card " + std::to_string(Card->Tag()) + " does not show its face" +
               (flip ? " inverted" : "") + " (" + When + ")");
          return;
        }
  }

  void LogTable() {
    if (!FTables || !FormNelvo->Trump || FormNelvo->TimerStart->Enabled()) return;
    const std::string text = BoardText(ReadBoard());
    if (text == FLastTable) return;
    FLastTable = text;
    std::fprintf(FTables, "%s\n", text.c_str());
    std::fflush(FTables);
  }

  // ---- Reporting ----
  static std::string Describe(const char* Action, Qt::MouseButton Button, QPoint At) {
    const char* button = Button == Qt::LeftButton ? "left " : Button == Qt::RightButton ? "right " : Button == Qt::MiddleButton ? "middle " : "";
    return std::string(button) + Action + " at " + std::to_string(At.x()) + "," + std::to_string(At.y());
  }

  void Remember(const std::string& What) {
    std::string line = "#" + std::to_string(FDone + 1) + " " + What;
    if (FormNelvo->Falling) line += " (during a fall)";
    if (OpenBox()) line += " (box open)";
    if (FTrace) std::printf("%s\n", line.c_str());
    FLog.push_back(std::move(line));
    if (FLog.size() > 40) FLog.pop_front();
  }

  [[noreturn]] void Fail(const std::string& What) {
    std::printf("monkey: FAILED at event %ld: %s\nlast events:\n", FDone, What.c_str());
    for (const std::string& line : FLog) std::printf("  %s\n", line.c_str());
    std::printf("monkey: rerun with --seed %llu --events %ld --trace\n", FSeed, FDone + 1);
    std::fflush(stdout);
    std::_Exit(1);
  }

  unsigned long long FSeed;
  std::mt19937_64 FRng;
  long FTarget;
  bool FTrace;
  long FDone = 0;
  long FDuringFall = 0;
  int FDepth = 0;
  std::deque<TEvent> FQueue;
  std::deque<std::string> FLog;
  Qt::MouseButtons FHeld = Qt::NoButton;
  QPoint FPointer;
  long long FTime = 1000;
  QWidget* FHelper = nullptr;
  QTimer FWatchdog;
  std::string FCloseBoxText;
  std::chrono::steady_clock::time_point FLastProgress;
  TSolver FSolver;
  std::vector<TMove> FPlan;
  size_t FPlanStep = 0;
  TBoard FExpected;
  bool FPlanned = false;
  int FBoxPatience = 0;
  bool FWaitingForBox = false;
  bool FWinAwaitingBox = false;
  int FSuitsLeft = 0;
  int FSuits = 0, FWins = 0, FWonBoxes = 0, FGivenUpBoxes = 0;
  // The table before and after each move of the game's history, when the monkey saw it made.
  struct TMoveSeen {
    TBoard Before, After;
    bool Known = false;
  };
  std::vector<TMoveSeen> FMoves;
  TBoard FBoardSeen;  // after the last event followed
  std::size_t FMadeSeen = 0;
  int FUndos = 0, FRedos = 0, FHintsShown = 0, FHintBoxes = 0;
  bool FHintWasShown = false;
  bool FPlay = false;
  bool FCloseClicked = false;
  std::FILE* FTables = nullptr;
  std::string FLastTable;
};

// The offscreen platform warns on every resize that it passes no size hints on; nothing else is
// kept back.
QtMessageHandler DefaultMessageHandler = nullptr;
void QuietMessageHandler(QtMsgType Type, const QMessageLogContext& Context, const QString& Message) {
  if (Message.contains(QLatin1String("propagateSizeHints"))) return;
  DefaultMessageHandler(Type, Context, Message);
}

unsigned long long FreshSeed() {
  if (const char* s = std::getenv("MONKEY_SEED"); s && *s) return std::strtoull(s, nullptr, 10);
  std::random_device device;
  return (std::uint64_t(device()) << 32 | device()) % 1000000000ull;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long long seed = 1;
  long events = 10000;
  bool trace = false;
  std::string keepIn, tables;
  bool checkKept = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--seed" && i + 1 < argc) {
      const std::string v = argv[++i];
      seed = v == "fresh" ? FreshSeed() : std::strtoull(v.c_str(), nullptr, 10);
    } else if (arg == "--events" && i + 1 < argc) {
      events = std::strtol(argv[++i], nullptr, 10);
    } else if (arg == "--trace") {
      trace = true;
    } else if (arg == "--keep-in" && i + 1 < argc) {
      keepIn = argv[++i];
    } else if (arg == "--tables" && i + 1 < argc) {
      tables = argv[++i];
    } else if (arg == "--check-kept") {
      checkKept = true;
    } else {
      std::fprintf(stderr, "usage: monkey [--seed N|fresh] [--events N] [--trace] "
                           "[--keep-in DIR [--tables FILE [--check-kept]]]\n");
      return 2;
    }
  }
  std::printf("monkey: seed %llu, %ld events\n", seed, events);
  std::fflush(stdout);

  setenv("QT_QPA_PLATFORM", NELVO_OFFSCREEN, 0);
  // The game keeps its files in a folder of the run's own, new unless the caller names one.
  QTemporaryDir dataHome;
  setenv("XDG_DATA_HOME", keepIn.empty() ? dataHome.path().toLocal8Bit().constData() : keepIn.c_str(), 1);
  DefaultMessageHandler = qInstallMessageHandler(QuietMessageHandler);
  // As the program's main block does.
  TApplication application(argc, argv);
  RegisterCardArt();
  Application->Initialize();
  Application->CreateForm(FormNelvo);
  Application->CreateForm(FormTrump);
  // The monkey ends the program itself, by the button, only at its end: the menu's 終了 is off.
  FormNelvo->MenuClose->SetEnabled(false);
  TMonkey monkey(seed, events, trace);
  if (checkKept) {
    FormNelvo->Show();
    while (!FormNelvo->Trump) Application->ProcessMessages();
    Application->ProcessMessages();
    const QStringList aside = QDir(QString::fromStdString(TDataFile::Folder())).entryList({"*.unreadable-*"});
    return monkey.CheckKept(tables, !aside.isEmpty());
  }
  if (!tables.empty()) monkey.LogTablesTo(tables);
  monkey.Start();
  Application->Run();
  if (!monkey.ClosedByMonkey()) {
    std::printf("monkey: FAILED: the program ended before the monkey closed it\n");
    return 1;
  }
  monkey.Summary();
  return 0;
}
