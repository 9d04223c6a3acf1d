// What helps a player on the main window: the question before a game that counts is thrown away,
// the keys and the menu items for the buttons and the help, the double click, the status line
// with its refusals, and the hint's target framed apart from its run.
#include "PlayFixture.h"

#include "Dialogs.h"

#include <QElapsedTimer>

#include <functional>
#include <string>
#include <vector>

using namespace GameBuilder;
using namespace PlayFixtureParts;

namespace {

std::string Joined(const std::vector<std::string>& Lines) {
  std::string all;
  for (const std::string& line : Lines) all += line;
  return all;
}

// Each test acts on the real main window by mouse, keys, buttons or menu items and reads the
// outcome from the form's state, its status line and screen pixels. The fixture's hook stands in
// for the question box: it notes the text in Asked and returns Answer at once, so nothing waits
// for a player. Slots, columns and messages in the tests are written for the layout Mixed, which
// has to be laid out again before each case.
const std::string Question = "\r　このゲームをやめますか？　\r";

class AidsTest : public PlayFixture {
protected:
  void SetUp() override {
    PlayFixture::SetUp();
    // The returned number is an index into the captions, 0 for はい and 1 for いいえ. The captions are
    // checked here, so each question raised in a test checks them too.
    FPreviousHook = SetButtonsBoxHook([this](const std::string& Text, const std::vector<std::string>& Captions) {
      Asked.push_back(Text);
      EXPECT_EQ(Captions, (std::vector<std::string>{"はい(&Y)", "いいえ(&N)"}));
      return Answer;
    });
    Tick();
  }
  void TearDown() override {
    // The hook holds this fixture's address, so it must be taken out before the fixture is
    // destroyed.
    SetButtonsBoxHook(FPreviousHook);
    PlayFixture::TearDown();
  }

  std::string Status() { return Form().LabelStatus->Caption(); }
  // A complete single click goes first, as in a player's double click, so the form has already
  // handled a press on the card when the double click arrives.
  void DoubleClick(QPoint At) {
    Press(At);
    Release(At);
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, At);
    Release(At);
  }

  std::vector<std::string> Asked;
  int Answer = 1;

private:
  TButtonsBoxHook FPreviousHook;
};

TEST_F(AidsTest, LeavingAGameThatCountsAsksFirstAndNoKeepsIt) {
  const struct {
    const char* Name;
    std::function<void()> Act;
    bool Ends;  // the game ends rather than another being dealt
  } ways[] = {
      {"開始", [this] { Form().ButtonStart->Click(); }, false},
      {"新しいゲーム", [this] { Form().ButtonNew->Click(); }, false},
      {"ギブアップ", [this] { Form().ButtonGiveUp->Click(); }, true},
      {"F2", [this] { Key(Qt::Key_F2); }, false},
      {"Ctrl+N", [this] { Key(Qt::Key_N, Qt::ControlModifier); }, false},
      {"the menu's 新しいゲーム", [this] { Form().MenuNew->Click(); }, false},
      {"the menu's ギブアップ", [this] { Form().MenuGiveUp->Click(); }, true},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.Name);
    // Before a move: at once.
    Answer = 0;
    LayOut(Form(), Mixed);
    Asked.clear();
    way.Act();
    EXPECT_TRUE(Asked.empty());
    EXPECT_EQ(Form().TimerStart->Enabled(), way.Ends);
    // After one, No (also Escape's answer) keeps the game as it was, Yes leaves it.
    for (const int answer : {1, 0}) {
      Answer = 0;
      LayOut(Form(), Mixed);
      Form().PickedCard = CardNoAt(Form(), 2, 2);
      Form().Picked = true;
      Form().History.Play(7);
      Form().ClearSelection();
      const TSnapshot before = Snapshot(Form());
      Asked.clear();
      Answer = answer;
      way.Act();
      EXPECT_EQ(Asked, std::vector<std::string>{Question});
      if (answer == 1) {
        EXPECT_TRUE(SameState(before, Snapshot(Form())));
        EXPECT_EQ(Form().History.MovesMade(), 1u);
      } else {
        EXPECT_EQ(Form().TimerStart->Enabled(), way.Ends);
        EXPECT_EQ(Form().History.MovesMade(), way.Ends ? 1u : 0u);
      }
    }
  }
}

TEST_F(AidsTest, GivingUpBetweenGamesAsksNothing) {
  Form().ButtonGiveUp->Click();
  EXPECT_TRUE(Asked.empty());
  ASSERT_EQ(Boxes.size(), 1u);
  EXPECT_NE(Boxes[0].Text.find("残念でした"), std::string::npos);
}

TEST_F(AidsTest, F1AndTheMenuOpenTheHelpCtrlQCloses) {
  Key(Qt::Key_F1);
  ASSERT_NE(HelpWindowOf(Form()), nullptr);
  EXPECT_TRUE(HelpWindowOf(Form())->Visible());
  for (const char* words : {"並び", "空いた列", "そろった組", "ダブルクリック", "ヒント", "成績", "保存", "F11：全画面表示"})
    EXPECT_NE(HelpWindowOf(Form())->PlainText().find(words), std::string::npos) << words;
  QWidget* help = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != Window() && w->isVisible() && w->windowTitle() == "ネルヴォの遊び方") help = w;
  ASSERT_NE(help, nullptr);
  QTest::keyClick(help, Qt::Key_Escape);
  EXPECT_FALSE(HelpWindowOf(Form())->Visible());
  Form().MenuHelp->Click();
  EXPECT_TRUE(HelpWindowOf(Form())->Visible());

  Form().Handle()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  Key(Qt::Key_Q, Qt::ControlModifier);
  EXPECT_TRUE(Application->Terminated());
}

TEST_F(AidsTest, ADoubleClickMovesTheRunWhereTheRuleSendsItAsOneMove) {
  const struct {
    const char* Name;
    QPoint At;
    int Column;  // where the run goes, 0 for nowhere
    const char* Status;
  } cases[] = {
      {"a run of two onto the only 9", OnSlot(1, 2), 6, "手数 1"},
      {"a 3 onto the only 4", OnSlot(2, 2), 7, "手数 1"},
      {"a King that fills its column stays", OnSlot(3, 1), 0, "スペードのキングを置ける列がありません"},
      {"a card that starts no run stays", OnSlot(1, 1), 0, "ハートの9からは取れません。下のカードが続いていません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    LayOut(Form(), Mixed);
    const TTableView before = View();
    const int k = CardNoAt(Form(), (c.At.x() + 40) / 80, c.At.y() / 30);
    DoubleClick(c.At);
    EXPECT_FALSE(Form().Picked);
    EXPECT_EQ(Status().substr(0, std::string(c.Status).size()), c.Status);
    if (c.Column == 0) {
      EXPECT_TRUE(SameView(before));
      continue;
    }
    EXPECT_EQ(Form().CardPlace[k].Column, c.Column);
    EXPECT_EQ(Form().History.Records().size(), 1u);
    Undo();
    EXPECT_TRUE(SameView(before));
  }
}

TEST_F(AidsTest, TheStatusLineTellsARefusedDropByMouseAndByKeys) {
  LayOut(Form(), Mixed);
  // After the code of the deal Start dealt, the sheet's order, whose every character is 0.
  EXPECT_EQ(Status(), "手数 0　時間 0:00　そろった組 0/4　符号 000000…");
  const std::string refusal = "ハートの5の上には置けません。クラブの8は9の上か空いた列に置けます";
  // The 8 of clubs dropped onto the 5 of hearts.
  Drag(OnSlot(1, 2), OnSlot(5, 1));
  EXPECT_EQ(Status(), refusal);
  // Clicked in place, a run is refused nothing.
  Click(OnSlot(1, 2));
  EXPECT_EQ(Form().Speaker.Announcer().Last(), "クラブの8から2枚を取りました");
  // The same drop by keys.
  Form().ImageTable->SetFocus();
  Key(Qt::Key_1);
  Key(Qt::Key_Up);
  Key(Qt::Key_Return);
  Key(Qt::Key_5);
  Key(Qt::Key_Return);
  EXPECT_EQ(Status(), refusal);
  EXPECT_EQ(Form().Speaker.Announcer().Last(), refusal);
}

// At the window's least size the status line keeps a font a player can read: the figures show
// whole without their names, and a refusal by its first sentence or, narrower still, in a word,
// cut short nowhere.
// From the first screen on, between games, the status line says how to begin and where the menu
// is; a game's figures take its place, and it comes back once the game is given up.
TEST_F(AidsTest, BetweenGamesTheStatusLineSaysHowToBegin) {
  const std::string guide = "開始か新しいゲームで始めます。メニューは右クリック、メニューキーか「メニュー」で開きます";
  EXPECT_EQ(Status(), guide) << "the first screen";
  QTest::mouseClick(Form().ButtonStart->Handle(), Qt::LeftButton);
  EXPECT_EQ(Status().rfind("手数 0　時間 0:00　そろった組 0/4", 0), 0u) << Status();
  QTest::mouseClick(Form().ButtonGiveUp->Handle(), Qt::LeftButton);
  EXPECT_EQ(Status(), guide) << "given up";
}

TEST_F(AidsTest, TheStatusLineShowsItsFiguresWholeAtTheLeastWindowSize) {
  Window()->resize(495, 359);
  QApplication::processEvents();
  ASSERT_EQ(Window()->size(), QSize(495, 359));
  LayOut(Form(), Mixed);
  const TLabel& status = *Form().LabelStatus;
  ASSERT_EQ(Status(), "手数 0　時間 0:00　そろった組 0/4　符号 000000…");
  EXPECT_FALSE(status.CaptionLayout().Elided);
  EXPECT_GE(status.CaptionLayout().FontHeight, 9);
  EXPECT_EQ(Joined(status.CaptionLayout().Lines), "0　0:000/4");
  Form().ImageTable->SetFocus();
  for (const Qt::Key k : {Qt::Key_2, Qt::Key_Return, Qt::Key_3, Qt::Key_Return}) Key(k);
  ASSERT_NE(Status().find("。"), std::string::npos);
  EXPECT_GE(status.CaptionLayout().FontHeight, 9);
  EXPECT_EQ(Joined(status.CaptionLayout().Lines).find("。"), std::string::npos);
  EXPECT_FALSE(status.CaptionLayout().Elided) << Joined(status.CaptionLayout().Lines);
}

TEST_F(AidsTest, TheHintFramesItsTargetAndGoesAtTheNextKey) {
  LayOut(Form(), Mixed);
  const TTableView before = View();
  for (const TSolverMove move : {TSolverMove{1, 2, 6}, TSolverMove{3, 1, 4}}) {
    SCOPED_TRACE(testing::Message() << "onto column " << int(move.To));
    Form().Hint.Show(move);
    const QImage shown = Screen(Form());
    // The run inverted, the target plain inside a magenta frame just outside it.
    EXPECT_TRUE(ShowsFace(CardAt(Form(), move.From, move.Position), FaceOf(Form(), CardNoAt(Form(), move.From, move.Position)), true));
    const int top = SlotTop(std::max(1, int(Form().ColumnCount[move.To])));
    for (const QPoint p : {QPoint(SlotLeft(move.To) - 2, top + 40), QPoint(SlotLeft(move.To) + 73, top + 40),
                           QPoint(SlotLeft(move.To) + 30, top - 2), QPoint(SlotLeft(move.To) + 30, top + 97)})
      EXPECT_EQ(QColor(shown.pixel(p)), QColor(255, 0, 255)) << p.x() << "," << p.y();
    EXPECT_EQ(QColor(shown.pixel(SlotLeft(move.To) + 1, top + 40)), move.To == 4 ? QColor(0, 255, 255) : QColor(255, 255, 255));
    Key(Qt::Key_X);
    EXPECT_FALSE(Form().Hint.Shown());
    EXPECT_TRUE(SameView(before));
  }
  // Left alone, it goes after five seconds.
  Form().Hint.Show({1, 2, 6});
  QElapsedTimer clock;
  clock.start();
  while (Form().Hint.Shown() && clock.elapsed() < 8000) QTest::qWait(20);
  EXPECT_GE(clock.elapsed(), 4900);
  EXPECT_LE(clock.elapsed(), 6500);
}

}  // namespace
