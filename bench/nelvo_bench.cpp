// Timings of the moments a player waits for, through the real layer and the real paint code on
// Qt's offscreen platform: a drag step, a falling step, the start of a game and the shuffle.
// Each benchmark opens the main window as the program does and lays out a prepared position;
// every timed step ends when the window has painted what changed. Figures are reported, never
// judged here.
#include "GameBuilder.h"

#include "CardArt.h"
#include "CardDeckU.h"
#include "Forms.h"
#include "NelvoU.h"
#include "System.h"
#include "TrumpU.h"
#include "DataFiles.h"
#include "KeptGameU.h"
#include "DealNamesU.h"
#include "DealNumberU.h"
#include "GameLogU.h"

#include <QApplication>
#include <QFile>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace GameBuilder;

namespace {

// Set when a benchmark finds the program misbehaving, so that the run ends with a failure.
bool Failed = false;

void Fail(benchmark::State& State, const std::string& Why) {
  Failed = true;
  State.SkipWithError(Why.c_str());
}

// Keeps the region of every paint event of the main window's own widget.
class TPaintProbe : public QObject {
public:
  explicit TPaintProbe(QWidget* Widget) : FWidget(Widget) { FWidget->installEventFilter(this); }
  ~TPaintProbe() override { FWidget->removeEventFilter(this); }

  QRegion Painted;
  int Paints = 0;

  void Reset() {
    Painted = QRegion();
    Paints = 0;
  }
  // Lets the application handle its messages until the window has painted; false if it never
  // does.
  bool ProcessUntilPainted() {
    for (int round = 0; round < 100 && Paints == 0; ++round) Application->ProcessMessages();
    return Paints > 0;
  }

protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Watched == FWidget && Event->type() == QEvent::Paint) {
      Painted += static_cast<QPaintEvent*>(Event)->region();
      ++Paints;
    }
    return false;
  }

private:
  QWidget* FWidget;
};

// The main window and the sheet form, created, shown and painted as at start-up with nothing
// kept, and a game dealt; freed at the end of the benchmark.
class TGame {
public:
  TGame() {
    QFile::remove(QString::fromStdString(TDataFile::Folder() + "/game.txt"));
    RandSeed = 0;
    Application->CreateForm(FormNelvo);
    Application->CreateForm(FormTrump);
    FormNelvo->Show();
    if (!QTest::qWaitForWindowExposed(FormNelvo->Handle())) std::abort();
    // Each change is drawn at once, as with アニメーション なし: the figures time a step, not a glide.
    FormNelvo->Records.ChooseGlideSpeed(TGlideSpeed::gsNone);
    FormNelvo->ButtonStartClick(FormNelvo->ButtonStart);  // stops the shower
    Application->ProcessMessages();
  }
  ~TGame() {
    delete FormNelvo;
    FormNelvo = nullptr;
    delete FormTrump;
    FormTrump = nullptr;
  }
  TFormNelvo& Form() { return *FormNelvo; }
  QWidget* Window() { return FormNelvo->Handle(); }
};

// A full table whose column 1 ends in the thirteen hearts from King to Ace below one other card;
// the other 38 cards fill columns 2 to 10 as a deal would.
TLayout TableWithFullSuit() {
  TLayout layout;
  layout[0] = Cat({{{Spades, 5}}, SuitRun(Hearts, 13, 1)});
  TFaces rest = Cat({SuitRun(Clubs, 13, 1), SuitRun(Diamonds, 13, 1), SuitRun(Spades, 13, 6),
                     SuitRun(Spades, 4, 1)});
  // Dealt across the columns so that no column holds a long run.
  for (size_t i = 0; i < rest.size(); ++i) layout[1 + i % 9].push_back(rest[i]);
  return layout;
}

// Column 1 ends in the thirteen hearts from King to Ace below one other card; the other 38 cards
// fill columns 2 to 7, and 8 to 10 are empty: three columns take the hearts' run.
TLayout TableWithEmptyColumns() {
  TLayout layout;
  layout[0] = Cat({{{Spades, 5}}, SuitRun(Hearts, 13, 1)});
  TFaces rest = Cat({SuitRun(Clubs, 13, 1), SuitRun(Diamonds, 13, 1), SuitRun(Spades, 13, 6),
                     SuitRun(Spades, 4, 1)});
  for (size_t i = 0; i < rest.size(); ++i) layout[1 + i % 6].push_back(rest[i]);
  return layout;
}

// Column 1 ends in the hearts from King to 2 below one other card, the longest run a move takes
// whole without a suit falling; the Ace and the other 38 cards fill columns 2 to 9, and column
// 10 is empty.
TLayout TableWithLongRun() {
  TLayout layout;
  layout[0] = Cat({{{Spades, 5}}, SuitRun(Hearts, 13, 2)});
  TFaces rest = Cat({SuitRun(Clubs, 13, 1), SuitRun(Diamonds, 13, 1), SuitRun(Spades, 13, 6),
                     SuitRun(Spades, 4, 1), {{Hearts, 1}}});
  for (size_t i = 0; i < rest.size(); ++i) layout[1 + i % 8].push_back(rest[i]);
  return layout;
}

QRect ToQRect(const TRect& R) { return QRect(R.Left, R.Top, R.Width(), R.Height()); }

// The window pixels of each card of column C from position P on, in the window's pixels.
std::vector<QRect> PlacesOfColumnFrom(TFormNelvo& Form, int C, int P) {
  std::vector<QRect> places;
  for (int q = P; q <= Form.ColumnCount[C]; ++q) places.push_back(ToQRect(Form.WidgetRect(CardAt(Form, C, q)->BoundsRect())));
  return places;
}

// What the moves of the cards from one set of places to the other may paint: for each card the
// rectangle round its old and new places (a card moved on the screen paints the corners of it
// that it uncovers).
QRegion AroundMoves(const std::vector<QRect>& Before, const std::vector<QRect>& After) {
  QRegion around;
  for (size_t i = 0; i < Before.size() && i < After.size(); ++i) around += Before[i] | After[i];
  return around;
}

// The window given a client size, its pictures made at the zoom that size shows the table at.
void SizeWindow(TGame& Game, QSize Size) {
  Game.Window()->resize(Size);
  QTest::qWait(ZoomSettleMs + 50);
  Application->ProcessMessages();
}

// A client size that shows the table at zoom 2.5, as on a 3840 x 2160 screen.
const QSize ZoomedSize(2180, 1631);

// One step of a drag: the 13-card run of column 1, picked up with a real press on its King, then
// one mouse move with the left button held, until the window has painted. The painted area must
// lie within the rectangles round each card's old and new places. In a window of the given size,
// or as designed; on a table where no column takes the run, or (Marked) where three do, the run
// held over the empty column it would go to, drawn see-through, with the drop marks in front of
// the table.
void RunDragSteps(benchmark::State& State, QSize Size, bool Marked = false) {
  TGame game;
  TFormNelvo& form = game.Form();
  if (Size.isValid()) SizeWindow(game, Size);
  LayOut(form, Marked ? TableWithEmptyColumns() : TableWithFullSuit());
  Application->ProcessMessages();
  TCard* king = CardAt(form, 1, 2);
  // Window and table pixels meet where the zoom maps one onto the other.
  const auto onScreen = [&form](QPoint P) {
    const TRect r = form.WidgetRect(Bounds(P.x(), P.y(), 1, 1));
    return QPoint(r.Left, r.Top);
  };
  QPoint pointer = onScreen({king->Left() + 36, king->Top() + 15});
  QTest::mousePress(game.Window(), Qt::LeftButton, {}, pointer);
  if (!form.Picked) {
    Fail(State, "the press picked up no run");
    return;
  }
  // Over the cards of columns 3 and 4, where a drag across the table passes; or over column 8's
  // mark.
  const double z = form.Zoom().Scale();
  const QPoint towards = Marked ? QPoint(56, -2) : QPoint(20, 3);
  for (int i = 0; i < 10; ++i) QTest::mouseMove(game.Window(), pointer += towards * z);
  Application->ProcessMessages();
  if (Marked && king->Opacity() == 1) {
    Fail(State, "the run held over column 8 is not drawn see-through");
    return;
  }

  TPaintProbe probe(game.Window());
  QRegion wrong;
  int step = 0;
  for (auto _ : State) {
    // To and fro, so that the run stays where it is on the whole.
    const QPoint delta = (step++ % 2 ? QPoint(-5, -3) : QPoint(5, 3)) * z;
    const std::vector<QRect> before = PlacesOfColumnFrom(form, 1, 2);
    probe.Reset();
    QTest::mouseMove(game.Window(), pointer += delta);
    if (!probe.ProcessUntilPainted()) {
      Fail(State, "the move was never painted");
      break;
    }
    State.PauseTiming();
    const QRegion expected = AroundMoves(before, PlacesOfColumnFrom(form, 1, 2));
    if (wrong.isEmpty() && !(probe.Painted - expected).isEmpty()) wrong = probe.Painted - expected;
    State.ResumeTiming();
  }
  State.counters["painted_px"] = [&] {
    int area = 0;
    for (const QRect& r : probe.Painted) area += r.width() * r.height();
    return area;
  }();
  State.counters["painted_rects"] = probe.Painted.rectCount();
  if (!wrong.isEmpty()) {
    const QRect b = wrong.boundingRect();
    Fail(State, "the painted area reaches past the cards' old and new places around " +
                    std::to_string(b.x()) + "," + std::to_string(b.y()) + " " + std::to_string(b.width()) +
                    "x" + std::to_string(b.height()));
  }
  QTest::mouseRelease(game.Window(), Qt::LeftButton, {}, pointer);
}

void DragStep(benchmark::State& State) { RunDragSteps(State, {}); }
BENCHMARK(DragStep)->Unit(benchmark::kMillisecond);

void DragStepZoomed(benchmark::State& State) { RunDragSteps(State, ZoomedSize); }
BENCHMARK(DragStepZoomed)->Unit(benchmark::kMillisecond);

void DragStepMarked(benchmark::State& State) { RunDragSteps(State, {}, true); }
BENCHMARK(DragStepMarked)->Unit(benchmark::kMillisecond);

// Glides of the 12-card run at the normal speed: the move of column 1's run to the empty column
// 10 taken back and made again in turn, each timed from the key's work to the paint of the last
// card landed, the frames painted counted. Its CPU time over its frames is the cost of one frame;
// once landed, nothing paints and the frame timer is off. In a window of the given size, or as
// designed.
void RunGlides(benchmark::State& State, QSize Size) {
  TGame game;
  TFormNelvo& form = game.Form();
  if (Size.isValid()) SizeWindow(game, Size);
  LayOut(form, TableWithLongRun());
  form.SelectRun(form.Columns[1][2]);
  form.History.Play(10);
  form.ClearSelection();
  form.Records.ChooseGlideSpeed(TGlideSpeed::gsNormal);
  Application->ProcessMessages();
  TPaintProbe probe(game.Window());
  long long frames = 0;
  bool back = true;
  for (auto _ : State) {
    probe.Reset();
    if (back) form.History.Undo();
    else form.History.Redo();
    back = !back;
    // Asleep between the frames, as the program is.
    while (form.Layout.Glide.Running()) QTest::qWait(1);
    Application->ProcessMessages();
    frames += probe.Paints;
  }
  State.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
  probe.Reset();
  QTest::qWait(300);
  State.counters["paints_at_rest"] = probe.Paints;
  if (probe.Paints != 0 || form.Layout.Glide.Running()) Fail(State, "the window still paints after the glide");
}

void GlideFrames(benchmark::State& State) { RunGlides(State, {}); }
BENCHMARK(GlideFrames)->Iterations(12)->Unit(benchmark::kMillisecond);

// Full screen on a 3840 x 2160 screen: the client area less nothing, the table at a zoom of 3.3.
void GlideFramesFullScreen(benchmark::State& State) { RunGlides(State, QSize(3840, 2160)); }
BENCHMARK(GlideFramesFullScreen)->Iterations(12)->Unit(benchmark::kMillisecond);

// The pictures drawn again for a new zoom, as when a resize has settled: the card sheet from the
// card art, the 52 cards and the table, then the window's paint. Between zooms 2.5 and 2.375.
void ArtAtNewZoom(benchmark::State& State) {
  TGame game;
  TFormNelvo& form = game.Form();
  SizeWindow(game, ZoomedSize);
  LayOut(form, TableWithFullSuit());
  Application->ProcessMessages();
  TPaintProbe probe(game.Window());
  int step = 0;
  for (auto _ : State) {
    probe.Reset();
    SetPictureZoom(step++ % 2 ? 2.5 : 2.375);
    if (!probe.ProcessUntilPainted()) {
      Fail(State, "the new pictures were never painted");
      break;
    }
  }
  SetPictureZoom(form.Zoom().Scale());
}
BENCHMARK(ArtAtNewZoom)->Unit(benchmark::kMillisecond);

// A change of deck, as when the player chooses one: the card sheet drawn again in it, the 52 cards
// with it, then the window's paint. Between the original deck and four colours with large
// indices, in a window as designed or at zoom 2.5.
void RunDeckChanges(benchmark::State& State, QSize Size) {
  TGame game;
  if (Size.isValid()) SizeWindow(game, Size);
  LayOut(game.Form(), TableWithFullSuit());
  Application->ProcessMessages();
  TPaintProbe probe(game.Window());
  int step = 0;
  for (auto _ : State) {
    probe.Reset();
    ShowDeck(step++ % 2 ? TCardDeck{} : TCardDeck{true, true});
    if (!probe.ProcessUntilPainted()) {
      Fail(State, "the cards in the new deck were never painted");
      break;
    }
  }
  ShowDeck({});
}
void DeckChange(benchmark::State& State) { RunDeckChanges(State, QSize()); }
BENCHMARK(DeckChange)->Unit(benchmark::kMillisecond);

void DeckChangeZoomed(benchmark::State& State) { RunDeckChanges(State, ZoomedSize); }
BENCHMARK(DeckChangeZoomed)->Unit(benchmark::kMillisecond);

// A change of look as the player makes it from the menu, kept in the settings, to the window's
// paint: the table between the original teal and green, every card drawn again on it, in a window
// as designed or at zoom 2.5; or デスクトップに合わせる turned on and off, the button bar in its new style.
void RunLookChanges(benchmark::State& State, QSize Size, const char* First, const char* Second, bool Bar) {
  TGame game;
  if (Size.isValid()) SizeWindow(game, Size);
  LayOut(game.Form(), TableWithFullSuit());
  Application->ProcessMessages();
  TPaintProbe probe(Bar ? game.Form().PanelMain->Handle() : game.Window());
  TComponent* const items[2] = {game.Form().FindComponent(First), game.Form().FindComponent(Second)};
  int step = 0;
  for (auto _ : State) {
    probe.Reset();
    game.Form().MenuLookClick(items[step++ % 2]);
    if (!probe.ProcessUntilPainted()) {
      Fail(State, "the new look was never painted");
      break;
    }
  }
  // Back to the original look: after an odd number of changes, the second item gives it.
  if (step % 2) game.Form().MenuLookClick(items[1]);
}
void TableChange(benchmark::State& State) {
  RunLookChanges(State, QSize(), "MenuTableGreen", "MenuTableTeal", false);
}
BENCHMARK(TableChange)->Unit(benchmark::kMillisecond);

void TableChangeZoomed(benchmark::State& State) {
  RunLookChanges(State, ZoomedSize, "MenuTableGreen", "MenuTableTeal", false);
}
BENCHMARK(TableChangeZoomed)->Unit(benchmark::kMillisecond);

void DesktopLookChange(benchmark::State& State) {
  RunLookChanges(State, QSize(), "MenuDesktopLook", "MenuDesktopLook", true);
}
BENCHMARK(DesktopLookChange)->Unit(benchmark::kMillisecond);

// One step of a suit's fall as the game takes it: the falling card one pixel lower, then every
// waiting message handled, its repaint included. In a window of the given size, or as designed.
void RunFallingSteps(benchmark::State& State, QSize Size) {
  TGame game;
  TFormNelvo& form = game.Form();
  if (Size.isValid()) SizeWindow(game, Size);
  LayOut(form, TableWithFullSuit());
  Application->ProcessMessages();
  TCard* ace = CardAt(form, 1, form.ColumnCount[1]);
  const int start = ace->Top();
  const int bottom = form.ImageTable->Height() - ace->Height();
  TPaintProbe probe(game.Window());
  bool painted = true;
  for (auto _ : State) {
    probe.Reset();
    ace->SetTop(ace->Top() + 1);
    Application->ProcessMessages();
    painted = painted && probe.Paints > 0;
    if (ace->Top() >= bottom) {
      State.PauseTiming();
      ace->SetTop(start);
      Application->ProcessMessages();
      State.ResumeTiming();
    }
  }
  if (!painted) Fail(State, "a step was not painted by its ProcessMessages");
}

void FallingStep(benchmark::State& State) { RunFallingSteps(State, {}); }
BENCHMARK(FallingStep)->Unit(benchmark::kMillisecond);

void FallingStepZoomed(benchmark::State& State) { RunFallingSteps(State, ZoomedSize); }
BENCHMARK(FallingStepZoomed)->Unit(benchmark::kMillisecond);

// StartGame with the paint of the whole table that it causes.
void StartGameWithPaint(benchmark::State& State) {
  TGame game;
  TFormNelvo& form = game.Form();
  TPaintProbe probe(game.Window());
  const QRect table = ToQRect(form.ImageTable->BoundsRect());
  bool whole = true;
  for (auto _ : State) {
    probe.Reset();
    form.StartGame();
    if (!probe.ProcessUntilPainted()) {
      Fail(State, "the table was never painted");
      break;
    }
    whole = whole && probe.Painted.contains(table) && (QRegion(table) - probe.Painted).isEmpty();
  }
  if (!whole) Fail(State, "StartGame did not paint the whole table");
}
BENCHMARK(StartGameWithPaint)->Unit(benchmark::kMillisecond);

// The shuffle of the New game button: 51 swaps, 102 PaintFace on the cards of a dealt table.
// Their repaint waits for the next message loop and is left out here.
void Shuffle(benchmark::State& State) {
  TGame game;
  TFormNelvo& form = game.Form();
  for (auto _ : State) {
    form.Trump->Shuffle();
    State.PauseTiming();
    Application->ProcessMessages();
    State.ResumeTiming();
  }
}
BENCHMARK(Shuffle)->Unit(benchmark::kMillisecond);

// The whole New game button, shuffle, deal and table, until the window has painted.
void ButtonNewWithPaint(benchmark::State& State) {
  TGame game;
  TFormNelvo& form = game.Form();
  TPaintProbe probe(game.Window());
  for (auto _ : State) {
    probe.Reset();
    form.ButtonNewClick(form.ButtonNew);
    if (!probe.ProcessUntilPainted()) {
      Fail(State, "the table was never painted");
      break;
    }
  }
}
BENCHMARK(ButtonNewWithPaint)->Unit(benchmark::kMillisecond);

// The run from Position of column From moved onto To, as the mouse picks it up, drops and lets go.
void PlayMove(TFormNelvo& Form, int From, int Position, int To) {
  Form.SelectRun(Form.Columns[From][Position]);
  Form.History.Play(To);
  Form.ClearSelection();
}

// A move in a game of that many moves, with what keeping it costs the main thread: the card
// sent from an empty column to the king and back, each move picked up, made and let go as the
// mouse makes it, then handed to the writer. Its cost must not grow with the game's length. The
// game is kept whole first, off the clock; the file then reads back with every move made.
void KeepAfterMove(benchmark::State& State) {
  const auto moves = std::size_t(State.range(0));
  TGame game;
  TFormNelvo& form = game.Form();
  PlayMove(form, 1, 1, 4);
  PlayMove(form, 9, 8, 10);
  const int queen = form.ColumnCount[10];
  std::vector<TMoveRecord> records(form.History.Records());
  while (records.size() + 2 <= moves) {
    records.push_back(form.History.Records()[0]);
    records.back().From = 10;
    records.back().Position = queen;
    records.back().To = 1;
    records.push_back(records.back());
    records.back().From = 1;
    records.back().Position = 1;
    records.back().To = 10;
  }
  form.History.Assign(records, records.size());
  form.Records.KeepGame();
  form.Records.FlushKept();
  bool there = true;
  for (auto _ : State) {
    if (there) PlayMove(form, 10, queen, 1);
    else PlayMove(form, 1, 1, 10);
    there = !there;
  }
  form.Records.FlushKept();
  TKeptGame kept;
  const std::optional<std::string> text = TDataFile("game.txt").Read();
  if (!text || !ReadKeptGame(*text, kept)) return Fail(State, "the kept game does not read back");
  for (const TKeptStep& step : kept.Steps) kept.Apply(step);
  if (kept.MovesMade != form.History.MovesMade()) Fail(State, "the kept game lost moves");
}
// The longer game ends at the most moves a kept game holds.
BENCHMARK(KeepAfterMove)->Arg(200)->Arg(MaxKeptMoves - 10000)->Iterations(10000)->Unit(benchmark::kMillisecond);

// A kept game of Moves moves, as the program keeps it: Start's deal, a column emptied, then one
// card sent to the empty column and back again and again. Its text is written once.
std::string LongKeptGame(long long Moves) {
  TGame game;
  TFormNelvo& form = game.Form();
  PlayMove(form, 1, 1, 4);   // column 1 empty
  PlayMove(form, 9, 8, 10);  // the queen of spades onto the king
  const int queen = form.ColumnCount[10];
  TKeptGame kept;
  kept.Seed = RandSeed;
  kept.Serial = 1;
  for (int k = 0; k <= 51; ++k) kept.Deck[k] = k;
  kept.InProgress = true;
  kept.Moves = {{1, 1, 4}, {9, 8, 10}};
  while (static_cast<long long>(kept.Moves.size()) + 2 <= Moves) {
    kept.Moves.push_back({10, queen, 1});
    kept.Moves.push_back({1, 1, 10});
  }
  kept.MovesMade = kept.Moves.size();
  // Each pair of moves leaves the cards in the order the first pair leaves them.
  PlayMove(form, 10, queen, 1);
  PlayMove(form, 1, 1, 10);
  int i = 0;
  for (const TControl* control : form.Controls())
    if (const auto* card = dynamic_cast<const TCard*>(control)) kept.Order[i++] = card->Tag();
  return WriteKeptGame(kept);
}

// The start of a run with a long kept game: from the window's creation until its table is up
// and playable, the kept game on it.
void StartWithLongGame(benchmark::State& State) {
  const std::string text = LongKeptGame(State.range(0));
  for (auto _ : State) {
    State.PauseTiming();
    TDataFile("game.txt").Write(text);
    RandSeed = 0;
    State.ResumeTiming();
    Application->CreateForm(FormNelvo);
    Application->CreateForm(FormTrump);
    FormNelvo->Show();
    State.PauseTiming();
    const bool up = FormNelvo->Playing && FormNelvo->History.Records().size() >= std::size_t(State.range(0)) - 1;
    delete FormNelvo;
    FormNelvo = nullptr;
    delete FormTrump;
    FormTrump = nullptr;
    State.ResumeTiming();
    if (!up) {
      Fail(State, "the kept game did not come back");
      break;
    }
  }
}
BENCHMARK(StartWithLongGame)->Arg(200)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);

// The start of a run with a record of 10,000 games, the most it keeps, every one counted: from
// the window's creation until it shows, with the record read.
void StartWithRecord(benchmark::State& State) {
  std::vector<TLoggedGame> games;
  for (long long n = 1; n <= 10'000; ++n)
    games.push_back({n, 20260101 + int(n % 28), std::to_string(n * 7919 % 4294967295 + 1), n % 2 == 0, 60000 + n,
                     100 + n % 50, n % 3 == 0, 0});
  const std::string record = WriteGameLog(games);
  for (auto _ : State) {
    State.PauseTiming();
    QFile::remove(QString::fromStdString(TDataFile::Folder() + "/game.txt"));
    TDataFile("games.txt").Write(record);
    TDataFile("statistics.txt")
        .Write("Nelvo statistics 2\ngames 0\nwon 0\nstreak 0\nlongest 0\nshortest 0\nfewest 0\ncounted 10000\nend\n");
    State.ResumeTiming();
    Application->CreateForm(FormNelvo);
    Application->CreateForm(FormTrump);
    FormNelvo->Show();
    State.PauseTiming();
    const bool read = FormNelvo->Records.GameLog().size() == games.size();
    delete FormNelvo;
    FormNelvo = nullptr;
    delete FormTrump;
    FormTrump = nullptr;
    State.ResumeTiming();
    if (!read) {
      Fail(State, "the record was not read");
      break;
    }
  }
  QFile::remove(QString::fromStdString(TDataFile::Folder() + "/games.txt"));
  QFile::remove(QString::fromStdString(TDataFile::Folder() + "/statistics.txt"));
}
BENCHMARK(StartWithRecord)->Unit(benchmark::kMillisecond)->Iterations(5);

// Deal N from the box, any N: its faces, the deal and the table painted.
void DealNumbered(benchmark::State& State) {
  TGame game;
  TPaintProbe probe(game.Window());
  std::uint32_t n = 1;
  for (auto _ : State) {
    probe.Reset();
    game.Form().Menu.DealByNumber.Deal(n);
    if (!probe.ProcessUntilPainted()) {
      Fail(State, "the table was never painted");
      break;
    }
    n = n * 2654435761u + 12345u;
  }
  if (game.Form().Records.DealNumber() == 0) Fail(State, "the deal has no number");
}
BENCHMARK(DealNumbered)->Unit(benchmark::kMillisecond);

// A deal's code made from its faces, and a code read back to its faces.
void DealCodeMade(benchmark::State& State) {
  const TDealFaces faces = NumberedDealFaces(4242);
  for (auto _ : State) benchmark::DoNotOptimize(DealCode(faces));
}
BENCHMARK(DealCodeMade)->Unit(benchmark::kMicrosecond);

void DealCodeRead(benchmark::State& State) {
  const TDealFaces faces = NumberedDealFaces(4242);
  const std::string code = DealCode(faces);
  for (auto _ : State) {
    const std::optional<TDealFaces> read = ReadDealCode(code);
    if (!read || *read != faces) {
      Fail(State, "the code did not read back to its deal");
      break;
    }
  }
}
BENCHMARK(DealCodeRead)->Unit(benchmark::kMicrosecond);

// Today's deal found for a date, on one thread; the same deal on every run.
void DayDealFound(benchmark::State& State) {
  const int dates[][3] = {{2027, 1, 4}, {2027, 2, 28}, {2027, 7, 15}, {2028, 2, 29}, {2030, 12, 31}};
  std::size_t i = 0;
  std::vector<std::uint32_t> first(std::size(dates), 0);
  for (auto _ : State) {
    const int* d = dates[i % std::size(dates)];
    const std::uint32_t n = DayDealNumber(d[0], d[1], d[2]);
    std::uint32_t& known = first[i % std::size(dates)];
    if (known != 0 && known != n) {
      Fail(State, "another deal for the same date");
      break;
    }
    known = n;
    ++i;
  }
}
BENCHMARK(DayDealFound)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", NELVO_OFFSCREEN, 0);
  // The benchmarks keep their games in a data folder of their own.
  QTemporaryDir dataHome;
  setenv("XDG_DATA_HOME", dataHome.path().toLocal8Bit().constData(), 1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TApplication application(argc, argv);
  RegisterCardArt();
  Application->Initialize();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return Failed ? 1 : 0;
}
