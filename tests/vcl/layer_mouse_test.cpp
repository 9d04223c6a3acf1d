// Mouse input on graphic controls: capture by the left press, routing by front-to-back order,
// and the release a lost capture delivers.
#include "layer_fixture.h"

#include <QWidget>

#include <algorithm>
#include <iterator>

namespace {

using Strings = std::vector<std::string>;

// Two pictures side by side and a bar along the bottom; every control and the form log their
// mouse events.
const char* const TwoImages = R"(
object FormLayer: TFormLayer
  ClientWidth = 400
  ClientHeight = 300
  OnMouseDown = LogDown
  OnMouseUp = LogUp
  object ImageA: TImage
    Left = 10
    Top = 10
    Width = 60
    Height = 80
    OnMouseDown = LogDown
    OnMouseUp = LogUp
    OnMouseMove = LogMove
    OnDblClick = LogDouble
  end
  object ImageB: TImage
    Left = 200
    Top = 10
    Width = 60
    Height = 80
    OnMouseDown = LogDown
    OnMouseUp = LogUp
    OnMouseMove = LogMove
  end
  object PanelBar: TPanel
    Left = 0
    Top = 250
    Width = 400
    Height = 50
    OnMouseDown = LogDown
    OnMouseUp = LogUp
  end
end
)";

const QPoint OnA{20, 30};   // 10,20 in ImageA
const QPoint OnB{220, 40};  // 20,30 in ImageB

class LayerMouseTest : public LayerTest {
protected:
  void SetUp() override {
    // The log's handlers are published before the form is opened, since the form text refers to
    // them by name, as in OnMouseDown = LogDown.
    Log.Publish(Published);
    Open(TwoImages);
    ImageA = Find<TImage>("ImageA");
  }
  // Clears the hook after each test, so that one left behind by a test that ended early does not
  // take the message boxes of the next.
  void TearDown() override { SetMessageBoxHook(nullptr); }

  TMouseLog Log;
  TImage* ImageA = nullptr;
};

TEST_F(LayerMouseTest, LeftPressCapturesUntilTheReleaseWithCoordinatesOfTheMovedControl) {
  MoveTo(OnA);
  // Taking the log also empties it, which drops the move onto ImageA and lets the expected list
  // start with the press.
  Log.Take();
  Press(OnA);
  // From here on coordinates count from the new Left of 100, so the pointer at 150,60 is 50,50 in
  // the control. The same holds for SetTop below: with the top at 0, the point 300,200 becomes
  // 200,200.
  ImageA->SetLeft(100);  // a drag moves the pressed control
  MoveTo({150, 60});
  MoveTo({50, 270});     // over the panel
  MoveTo({-30, -20});    // outside the window
  MoveTo(OnB);
  ImageA->SetTop(0);
  MoveTo({300, 200});
  Release({300, 200});
  MoveTo(OnB);
  // An entry gives the control, the event, the position in that control and, in brackets, the
  // control holding the capture while the handler ran, or "-" for none. The release therefore
  // shows that the capture ends before OnMouseUp is called, and the last move, now free of it,
  // reaches ImageB.
  EXPECT_EQ(Log.Take(), (Strings{"ImageA down left 10,20 [ImageA]", "ImageA move 50,50 [ImageA]",
                                 "ImageA move -50,260 [ImageA]", "ImageA move -130,-30 [ImageA]",
                                 "ImageA move 120,30 [ImageA]", "ImageA move 200,200 [ImageA]",
                                 "ImageA up left 200,200 [-]", "ImageB move 20,30 [-]"}));
  EXPECT_EQ(GetCaptureControl(), nullptr);
}

TEST_F(LayerMouseTest, RightAndMiddlePressesDoNotCaptureAndOtherButtonsAreNotPassedOn) {
  // Without a capture the move and the release go to the control under the pointer, ImageB,
  // although ImageA got the press. The back button logs neither press nor release, but moving the
  // pointer still counts.
  const struct {
    Qt::MouseButton Button;
    Strings Expected;
  } cases[] = {
      {Qt::RightButton, {"ImageA down right 10,20 [-]", "ImageB move 20,30 [-]", "ImageB up right 20,30 [-]"}},
      {Qt::MiddleButton, {"ImageA down middle 10,20 [-]", "ImageB move 20,30 [-]", "ImageB up middle 20,30 [-]"}},
      {Qt::BackButton, {"ImageB move 20,30 [-]"}},
  };
  for (const auto& c : cases) {
    MoveTo(OnA);
    Log.Take();
    Press(OnA, c.Button);
    MoveTo(OnB);
    Release(OnB, c.Button);
    EXPECT_EQ(Log.Take(), c.Expected) << c.Button;
  }
}

TEST_F(LayerMouseTest, RightButtonDuringALeftCaptureGoesToTheCapturedControl) {
  MoveTo(OnA);
  Log.Take();
  Press(OnA);
  MoveTo(OnB);
  // The pointer is over ImageB, yet ImageA gets the right press at 220 - 10 = 210 and 40 - 10 =
  // 30. Letting go of the right button leaves the capture in place; only the left release ends it.
  Press(OnB, Qt::RightButton);
  Release(OnB, Qt::RightButton);
  Release(OnB);
  EXPECT_EQ(Log.Take(), (Strings{"ImageA down left 10,20 [ImageA]", "ImageA move 210,30 [ImageA]",
                                 "ImageA down right 210,30 [ImageA]", "ImageA up right 210,30 [ImageA]",
                                 "ImageA up left 210,30 [-]"}));
}

TEST_F(LayerMouseTest, SecondPressOfADoubleClickIsALeftPressAfterTheDoubleClick) {
  MoveTo(OnA);
  Log.Take();
  QTest::mouseDClick(Window(), Qt::LeftButton, {}, OnA);
  // The double click entry carries 0,0 instead of the pointer's position. The capture is already
  // taken when OnDblClick runs, and the ordinary press follows it, so a handler for presses alone
  // still sees two of them.
  EXPECT_EQ(Log.Take(), (Strings{"ImageA down left 10,20 [ImageA]", "ImageA up left 10,20 [-]",
                                 "ImageA double click 0,0 [ImageA]", "ImageA down left 10,20 [ImageA]",
                                 "ImageA up left 10,20 [-]"}));
}

TEST_F(LayerMouseTest, AFrameInFrontTakesNoMouse) {
  auto* frame = new TShape(Form);
  frame->SetParent(Form);
  // The shape spans 5 to 75 across and 5 to 95 down, which encloses all of ImageA, so the press at
  // 20,30 lies inside both and would stop at the shape if it took the mouse.
  frame->SetBounds(5, 5, 70, 90);
  frame->BringToFront();
  MoveTo(OnA);
  Log.Take();
  Press(OnA);
  Release(OnA);
  EXPECT_EQ(Log.Take(), (Strings{"ImageA down left 10,20 [ImageA]", "ImageA up left 10,20 [-]"}));
}

TEST_F(LayerMouseTest, TheFormHearsOfEveryPressAndKeyOnceBeforeTheControlDoes) {
  // What the controls had logged when the form heard, the log emptied after each step.
  std::vector<std::string> heard;
  MoveTo(OnA);
  Log.Take();
  // Each call records how many entries the controls had logged by then. A "0" means the form heard
  // first; a control that had already logged its press would make it "1".
  Form->OnInput = [&](TObject*) { heard.push_back(std::to_string(Log.Take().size())); };
  Press(OnA);
  Release(OnA);
  // Empties the entries of the press and release just made, so that the next count starts from
  // zero again.
  Log.Take();
  // This point lies on PanelBar, which starts at 250, so the order is checked for a windowed
  // control as well as for a picture.
  Press({300, 270}, Qt::RightButton);
  Release({300, 270}, Qt::RightButton);
  Log.Take();
  QTest::keyClick(Form->Handle(), Qt::Key_X);
  QTest::keyClick(Form->Handle(), Qt::Key_Shift);
  MoveTo(OnB);
  // The three entries come from the left press, the right press and the X key. Releases, moves and
  // the Shift key alone add none.
  EXPECT_EQ(heard, (Strings{"0", "0", "0"}));
}

TEST_F(LayerMouseTest, LostCaptureDeliversOneLeftReleaseAtMinusOne) {
  const struct {
    const char* Way;
    std::function<void()> Lose;
  } ways[] = {
      {"CancelMouseCapture", [] { CancelMouseCapture(); }},
      {"message box taken by a hook",
       [] {
         SetMessageBoxHook([](TMsgDlgType, const std::string&, const std::string&) {});
         ShowMessage("hook");
         SetMessageBoxHook(nullptr);
       }},
      {"real modal message box",
       [] {
         TSeenBox box;
         // The closing has to be arranged first, because ShowMessage does not return until its
         // modal box is closed.
         CloseNextBox(box);
         ShowMessage("modal");
         EXPECT_TRUE(box.Seen);
       }},
      {"window deactivated",
       [] {
         QWidget other;
         other.resize(50, 50);
         other.show();
         other.activateWindow();
         EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
       }},
  };
  for (const auto& w : ways) {
    // Some of the ways take the activation away from the form, so each round gets it back before
    // pressing. Otherwise the next press would start from a window that is not active.
    Form->Handle()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form->Handle())) << w.Way;
    MoveTo(OnA);
    Log.Take();
    Press(OnA);
    MoveTo({150, 60});
    w.Lose();
    EXPECT_EQ(GetCaptureControl(), nullptr) << w.Way;
    // The rest of the press goes where the platform sends it, never to the control that lost it.
    MoveTo(OnB);
    Release(OnB);
    Strings logA;
    std::ranges::copy_if(Log.Take(), std::back_inserter(logA),
                         [](const std::string& e) { return e.starts_with("ImageA"); });
    // The stand-alone release at -1,-1 is the only one ImageA gets: the real release of the button
    // afterwards must not add a second. It arrives with the capture already gone, hence the "-".
    EXPECT_EQ(logA, (Strings{"ImageA down left 10,20 [ImageA]", "ImageA move 140,50 [ImageA]",
                             "ImageA up left -1,-1 [-]"}))
        << w.Way;
    // And input goes on as before.
    Press(OnB);
    Release(OnB);
    EXPECT_EQ(Log.Take(), (Strings{"ImageB down left 20,30 [ImageB]", "ImageB up left 20,30 [-]"})) << w.Way;
  }
}

// Three overlapping pictures, back to front, and one partly under a panel.
const char* const Stack = R"(
object FormLayer: TFormLayer
  ClientWidth = 400
  ClientHeight = 300
  object Back: TImage
    Left = 100
    Top = 100
    Width = 60
    Height = 80
    OnMouseDown = LogDown
  end
  object Middle: TImage
    Left = 110
    Top = 110
    Width = 60
    Height = 80
    OnMouseDown = LogDown
  end
  object Front: TImage
    Left = 120
    Top = 120
    Width = 60
    Height = 80
    OnMouseDown = LogDown
  end
  object Under: TImage
    Left = 300
    Top = 200
    Width = 60
    Height = 80
    OnMouseDown = LogDown
  end
  object PanelBar: TPanel
    Left = 0
    Top = 250
    Width = 400
    Height = 50
    OnMouseDown = LogDown
  end
end
)";

class LayerStackTest : public LayerTest {
protected:
  void SetUp() override {
    Log.Publish(Published);
    Open(Stack);
  }
  // The control a left click at the point reaches, as its log names it.
  std::string ClickAt(QPoint P) {
    MoveTo(P);
    Press(P);
    Release(P);
    const Strings log = Log.Take();
    // Only OnMouseDown is set in this form, so a click logs at most one entry. Its text up to the
    // first space is the control's name: "Front down left ..." gives "Front".
    return log.empty() ? "nothing" : log.front().substr(0, log.front().find(' '));
  }

  TMouseLog Log;
};

TEST_F(LayerStackTest, PressGoesToTheFrontmostVisibleGraphicControl) {
  // Back spans 100 to 160 across, Middle 110 to 170 and Front 120 to 180, and all three contain
  // 130 downwards too, so only their order and visibility decide.
  const QPoint inAll{130, 130};
  // The steps build on each other and must stay in this order. Front is shown again while Back is
  // still the frontmost, which proves that showing a control does not change its place in the
  // order.
  const struct {
    const char* Step;
    std::function<void()> Act;
    const char* Expected;
  } steps[] = {
      {"as created", [] {}, "Front"},
      {"front hidden", [this] { Find<TImage>("Front")->Hide(); }, "Middle"},
      {"back brought to front", [this] { Find<TImage>("Back")->BringToFront(); }, "Back"},
      {"front shown again behind back", [this] { Find<TImage>("Front")->Show(); }, "Back"},
      {"front brought to front", [this] { Find<TImage>("Front")->BringToFront(); }, "Front"},
  };
  for (const auto& s : steps) {
    s.Act();
    // The lookup by position must agree with where the mouse input really goes, so both are
    // checked after each step.
    const TControl* atPos = Form->ControlAtPos(inAll.x(), inAll.y());
    EXPECT_EQ(atPos ? atPos->Name() : "nothing", s.Expected) << s.Step;
    EXPECT_EQ(ClickAt(inAll), s.Expected) << s.Step;
  }
}

TEST_F(LayerStackTest, PanelCoversTheGraphicControlsUnderIt) {
  // Under reaches from 200 to 280 and the panel begins at 250, so 240 is still free and 260 is
  // covered.
  EXPECT_EQ(ClickAt({320, 240}), "Under");
  EXPECT_EQ(ClickAt({320, 260}), "PanelBar");
}

}  // namespace
