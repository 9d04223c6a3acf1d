// Errors escaping event handlers, and timers.
#include "layer_fixture.h"

#include "Ranges.h"

#include <QElapsedTimer>

namespace {

// Checks what happens when an event handler throws, and how timers tick. SetUp publishes the
// handlers and the TimerA field before it opens the form, because the text refers to them by name.
// The failing handlers all go through Overflow, which counts the call and raises a range error
// that should appear in a message box. Tests either record boxes through a hook or let a real one
// open and have CloseNextBox press OK. Tick stores the clock's reading, so tests can check both
// the number and the times of the ticks.
const char* const Handlers = R"(
object FormLayer: TFormLayer
  ClientWidth = 300
  ClientHeight = 200
  object ImageA: TImage
    Left = 10
    Top = 10
    Width = 60
    Height = 80
    OnMouseDown = Fail
  end
  object ButtonA: TButton
    Left = 100
    Top = 10
    Width = 75
    Height = 25
    OnClick = FailClick
  end
  object TimerA: TTimer
    Enabled = False
    Interval = 1
    OnTimer = FailTimer
  end
  object TimerTicks: TTimer
    Enabled = False
    Interval = 1
    OnTimer = Tick
  end
end
)";

struct TShownBox {
  TMsgDlgType Type;
  std::string Title;
  std::string Text;
  friend bool operator==(const TShownBox&, const TShownBox&) = default;
};

// Handlers that fail with a range error as a checked value would, and a tick counter.
struct THandlers {
  int Calls = 0;
  TTimer* TimerA = nullptr;
  std::vector<qint64> TickTimes;
  QElapsedTimer Clock;

  void Fail(TObject*, TMouseButton, TShiftState, int, int) { Overflow(); }
  void FailClick(TObject*) { Overflow(); }
  void FailTimer(TObject*) {
    // Stops the timer before throwing, as the call below does not return; the timer then fails
    // once per enabling, and the test waits for Enabled to turn false.
    TimerA->SetEnabled(false);
    Overflow();
  }
  void Tick(TObject*) { TickTimes.push_back(Clock.elapsed()); }

  void Overflow() {
    // Counted first, because the increment of column from 10 to 11 leaves the range 1 to 10 and
    // throws.
    ++Calls;
    TRange<1, 10> column = 10;
    ++column;
  }
};

class LayerEventsTest : public LayerTest {
protected:
  void SetUp() override {
    Published.Handler("Fail", &H, &THandlers::Fail);
    Published.Handler("FailClick", &H, &THandlers::FailClick);
    Published.Handler("FailTimer", &H, &THandlers::FailTimer);
    Published.Handler("Tick", &H, &THandlers::Tick);
    Published.Field("TimerA", H.TimerA);
    Open(Handlers);
    TimerTicks = Find<TTimer>("TimerTicks");
  }
  // The hook captures this fixture, so it must not outlive the test.
  void TearDown() override { SetMessageBoxHook(nullptr); }

  void HookBoxes() {
    SetMessageBoxHook([this](TMsgDlgType Type, const std::string& Title, const std::string& Text) {
      Boxes.push_back({Type, Title, Text});
    });
  }
  // Runs the ticking timer with the interval for about Ms milliseconds.
  void RunTicks(int Interval, int Ms) {
    // The clock starts before the timer is enabled, so no tick is measured from too late a start;
    // qWait then runs the event loop that delivers the ticks.
    H.TickTimes.clear();
    TimerTicks->SetInterval(Interval);
    H.Clock.start();
    TimerTicks->SetEnabled(true);
    QTest::qWait(Ms);
    TimerTicks->SetEnabled(false);
  }

  THandlers H;
  TTimer* TimerTicks = nullptr;
  std::vector<TShownBox> Boxes;
};

TEST_F(LayerEventsTest, ErrorEscapingAHandlerIsShownInTheErrorBoxAndTheProgramGoesOn) {
  HookBoxes();
  const struct {
    const char* Source;
    std::function<void()> Fire;
  } sources[] = {
      {"mouse press", [this] { QTest::mouseClick(Window(), Qt::LeftButton, {}, {20, 20}); }},
      {"button click", [this] { Click(Find<TButton>("ButtonA")); }},
      {"timer", [this] {
         H.TimerA->SetEnabled(true);
         EXPECT_TRUE(QTest::qWaitFor([this] { return !H.TimerA->Enabled(); }));
       }},
  };
  for (const auto& s : sources) {
    H.Calls = 0;
    Boxes.clear();
    s.Fire();
    // The second firing shows that handlers still run after the first error.
    s.Fire();
    EXPECT_EQ(H.Calls, 2) << s.Source;
    const TShownBox box{TMsgDlgType::mtError, Application->Title(), "Range check error"};
    EXPECT_EQ(Boxes, (std::vector<TShownBox>{box, box})) << s.Source;
  }
}

TEST_F(LayerEventsTest, ErrorBoxIsARealModalBoxWithAnErrorIcon) {
  TSeenBox box;
  // Must come before the click, which does not return until the modal box is closed.
  CloseNextBox(box);
  Click(Find<TButton>("ButtonA"));
  EXPECT_TRUE(box.Seen);
  EXPECT_EQ(box.Icon, QMessageBox::Critical);
  EXPECT_EQ(box.Title.toStdString(), Application->Title());
  EXPECT_EQ(box.Text.toStdString(), "Range check error");
}

TEST_F(LayerEventsTest, NoTimerTicksMoreOftenThanTheResolution) {
  for (const int interval : {1, 5, 10, 25}) {
    RunTicks(interval, 150);
    EXPECT_FALSE(H.TickTimes.empty()) << interval;
    const int step = std::max(interval, TimerResolutionMs);
    for (size_t i = 0; i < H.TickTimes.size(); ++i)
      EXPECT_GE(H.TickTimes[i], qint64(step * (i + 1))) << "tick " << i + 1 << " of interval " << interval;
  }
}

TEST_F(LayerEventsTest, DisabledTimerStops) {
  TimerTicks->SetInterval(1);
  TimerTicks->SetEnabled(true);
  // Waits for a first tick, so that the timer is known to be running when it is stopped.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !H.TickTimes.empty(); }));
  TimerTicks->SetEnabled(false);
  const size_t ticks = H.TickTimes.size();
  QTest::qWait(60);
  EXPECT_EQ(H.TickTimes.size(), ticks);
}

TEST_F(LayerEventsTest, TimerTicksBehindAModalMessageBox) {
  TimerTicks->SetInterval(1);
  H.Clock.start();
  TimerTicks->SetEnabled(true);
  TSeenBox box;
  CloseNextBox(box, 150);
  ShowMessage("one\rtwo\r\nthree\r");
  // ShowMessage returns only once the box is closed, about 150 ms after the poll started, so the
  // ticks counted here came while it blocked.
  const size_t ticksDuringBox = H.TickTimes.size();
  TimerTicks->SetEnabled(false);
  EXPECT_TRUE(box.Seen);
  EXPECT_GE(ticksDuringBox, 3u);
  EXPECT_EQ(box.Icon, QMessageBox::NoIcon);
  EXPECT_EQ(box.Title.toStdString(), Application->Title());
  // A lone carriage return and a carriage return with line feed each become one line feed, also at
  // the end of the text.
  EXPECT_EQ(box.Text.toStdString(), "one\ntwo\nthree\n");
}

}  // namespace
