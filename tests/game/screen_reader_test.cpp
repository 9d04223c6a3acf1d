// What a screen reader sees and hears through Qt's accessibility: the window as a frame with its
// caption, the table's columns and cards by name and place, the cursor as the focus with one
// notice per key, and what happens said by the notification. Qt passes notices on only while a
// screen reader listens, which it cannot on the offscreen platform: the layer's watcher sees
// them here, and the real-window test hears them through AT-SPI.
#include "Accessibility.h"
#include "PlayFixture.h"
#include "StatusLineU.h"

#include <QAccessible>
#include <QMenu>

#include <string>
#include <vector>

using namespace GameBuilder;
using namespace PlayFixtureParts;

namespace {

// Listen is a free function with no fixture at hand, so it reaches the running test's list through
// this pointer. It is null outside a test, and notices that come then are dropped.
std::vector<std::string>* Heard = nullptr;

// Each notice as "<notice> <role> <name>".
void Listen(const TAccessibleItem& Item, TAccessibleNotice Notice) {
  // The enumerators' values index these two arrays, so the words must stand in the order of the
  // enums, and a new notice or role needs its word here.
  static const char* const notices[] = {"focus", "name", "description", "children", "show"};
  static const char* const roles[] = {"pane", "column", "card", "notification"};
  // The notice comes first because Take filters on the text before the first space. The name is
  // read now, as it stands when the notice is given.
  if (Heard) Heard->push_back(std::string(notices[int(Notice)]) + " " + roles[int(Item.Role())] + " " + Item.Name());
}

class ScreenReader : public PlayFixture {
protected:
  void SetUp() override {
    PlayFixture::SetUp();
    // These tests count every notice at given moments; the verdict's words come whenever its
    // search ends, and are heard in the verdict's own tests.
    Form().MenuVerdict->SetChecked(false);
    AwaitWindowSpoken();
    FPrevious = SetAccessibleWatcher(Listen);
    Heard = &FHeard;
  }
  void TearDown() override {
    Heard = nullptr;
    SetAccessibleWatcher(FPrevious);
    PlayFixture::TearDown();
  }
  QAccessibleInterface* WindowInterface() { return QAccessible::queryAccessibleInterface(Window()); }
  QAccessibleInterface* Table() {
    QAccessibleInterface* window = WindowInterface();
    for (int i = 0; i < window->childCount(); ++i)
      if (window->child(i)->text(QAccessible::Name) == QString::fromUtf8("場")) return window->child(i);
    return nullptr;
  }
  // Each column as "<name> (<description>): <card>, <card>, ..."
  std::vector<std::string> Columns() {
    std::vector<std::string> out;
    QAccessibleInterface* table = Table();
    for (int c = 0; c < table->childCount(); ++c) {
      QAccessibleInterface* column = table->child(c);
      std::string line = column->text(QAccessible::Name).toStdString() + " (" +
                         column->text(QAccessible::Description).toStdString() + "):";
      for (int p = 0; p < column->childCount(); ++p)
        line += " " + column->child(p)->text(QAccessible::Name).toStdString();
      out.push_back(line);
    }
    return out;
  }
  // What was heard since the last call, of the given kinds.
  std::vector<std::string> Take(const std::string& Kinds = "focus name show") {
    QApplication::processEvents();
    std::vector<std::string> out;
    for (const std::string& e : FHeard)
      if (Kinds.find(e.substr(0, e.find(' '))) != std::string::npos) out.push_back(e);
    FHeard.clear();
    return out;
  }

  std::vector<std::string> FHeard;

private:
  TAccessibleWatcher FPrevious;
};

TEST_F(ScreenReader, TheWindowIsAFrameAndTheTableHoldsTheColumnsWithTheirCardsByName) {
  LayOut(Form(), Mixed);
  QAccessibleInterface* window = WindowInterface();
  EXPECT_EQ(window->role(), QAccessible::Window);
  EXPECT_EQ(window->text(QAccessible::Name).toStdString(), "トランプソリテア　ネルヴォ　");
  ASSERT_NE(Table(), nullptr);
  EXPECT_EQ(Columns(), (std::vector<std::string>{
                           "1列目 (3枚): ハートの9 クラブの8 クラブの7", "2列目 (2枚): ダイヤの5 ダイヤの3",
                           "3列目 (1枚): スペードのキング", "4列目 (空き):", "5列目 (1枚): ハートの5",
                           "6列目 (1枚): ダイヤの9", "7列目 (3枚): スペードの6 スペードの5 スペードの4",
                           "8列目 (空き):", "9列目 (空き):", "10列目 (空き):"}));
  QAccessibleInterface* card = Table()->child(6)->child(1);
  EXPECT_EQ(card->text(QAccessible::Description).toStdString(), "7列目の上から2枚目");
  EXPECT_EQ(card->role(), QAccessible::ListItem);
  EXPECT_EQ(card->rect(), QRect(Window()->mapToGlobal(QPoint(520, 60)), QSize(72, 96)));
  EXPECT_EQ(card->parent()->parent(), Table());
  EXPECT_EQ(Table()->indexOfChild(card->parent()), 6);
  // The buttons keep their names.
  std::vector<std::string> buttons;
  for (int i = 0; i < window->childCount(); ++i)
    for (int j = 0; j < window->child(i)->childCount(); ++j)
      if (window->child(i)->child(j)->role() == QAccessible::Button)
        buttons.push_back(window->child(i)->child(j)->text(QAccessible::Name).toStdString());
  EXPECT_EQ(buttons, (std::vector<std::string>{"メニュー", "終了", "開始", "新しいゲーム", "ギブアップ"}));
}

TEST_F(ScreenReader, EveryFaceHasItsName) {
  Form().ButtonStartClick(Form().ButtonStart);
  const struct {
    int Suit, Rank;
    const char* Name;
  } cases[] = {{Clubs, 1, "クラブのエース"},   {Diamonds, 2, "ダイヤの2"},    {Hearts, 10, "ハートの10"},
               {Spades, 11, "スペードのジャック"}, {Hearts, 12, "ハートのクイーン"}, {Clubs, 13, "クラブのキング"},
               {Clubs, 10, "クラブの10"}};
  for (const auto& c : cases) {
    // One card takes each face in turn, so its name has to follow the face it has when asked.
    SetFace(Form(), 0, {c.Suit, c.Rank});
    EXPECT_EQ(Card(0)->Accessible.Name(), c.Name);
  }
  // The unshuffled deal, column 10 from the top.
  Form().ButtonStartClick(Form().ButtonStart);
  Form().Trump->CreateCards(&Form());
  Form().ButtonStartClick(Form().ButtonStart);
  EXPECT_EQ(Columns()[9], "10列目 (8枚): クラブの10 ダイヤの6 ハートのエース ハートの8 スペードのエース スペードの6 "
                          "スペードの10 スペードのキング");
}

TEST_F(ScreenReader, CardsThatFellAreNoLongerChildrenAndNoneShowBetweenGames) {
  LayOut(Form(), {Cat({{{Clubs, 5}}, SuitRun(Hearts, 13, 2)}), TFaces{{Hearts, 1}}}, 2);
  Take();
  Drag(OnSlot(2, 1), OnSlot(1, 14));
  EXPECT_EQ(Columns()[0], "1列目 (1枚): クラブの5");
  EXPECT_EQ(Columns()[1], "2列目 (空き):");
  EXPECT_EQ(Take("name show"), (std::vector<std::string>{
                                   "name notification ハートのエースを取りました", "show notification ハートのエースを取りました",
                                   "name notification ハートのエースを1列目へ移しました",
                                   "show notification ハートのエースを1列目へ移しました",
                                   "name notification ハートがそろいました", "show notification ハートがそろいました"}));
  // The box says it, once.
  Form().ButtonGiveUpClick(Form().ButtonGiveUp);
  EXPECT_TRUE(Take("show").empty());
  ASSERT_FALSE(Boxes.empty());
  EXPECT_EQ(Boxes.back().Text, GivenUpMessage);
  Tick();
  EXPECT_EQ(Columns()[0], "1列目 (空き):");
}

TEST_F(ScreenReader, TheCursorIsTheFocusWithOneNoticePerKey) {
  LayOut(Form(), Mixed);
  Form().ButtonGiveUp->SetFocus();
  Take();
  Key(Qt::Key_Tab);
  // Tab may raise several focus notices on its way to the table, so only the last is compared; the
  // keys below must give exactly one.
  const std::vector<std::string> tabbed = Take("focus");
  ASSERT_FALSE(tabbed.empty());
  EXPECT_EQ(tabbed.back(), "focus card ハートの9") << "the cursor starts on column 1's first card";
  // The second Down reaches the last card and the third stays there, yet is answered again. Right
  // goes from row 3 to the last card of the shorter column 2. Column 4 is empty, so the column
  // itself takes the focus.
  const struct {
    Qt::Key Key;
    const char* Heard;
  } cases[] = {{Qt::Key_Down, "focus card クラブの8"}, {Qt::Key_Down, "focus card クラブの7"},
               {Qt::Key_Down, "focus card クラブの7"}, {Qt::Key_Right, "focus card ダイヤの3"},
               {Qt::Key_4, "focus column 4列目"},     {Qt::Key_7, "focus card スペードの4"},
               {Qt::Key_Home, "focus card スペードの6"}};
  for (const auto& c : cases) {
    Key(c.Key);
    // Names and shows are taken too, so a key that also made the notification speak would fail
    // here.
    EXPECT_EQ(Take(), std::vector<std::string>{c.Heard});
  }
  // Asking for the focus has to give the same card as the last notice.
  QAccessibleInterface* focus = WindowInterface()->focusChild();
  ASSERT_NE(focus, nullptr);
  EXPECT_EQ(focus->text(QAccessible::Name).toStdString(), "スペードの6");
  EXPECT_TRUE(focus->state().focused);
}

TEST_F(ScreenReader, TheHintIsSaidAndTheWinOnlyByItsBox) {
  LayOut(Form(), Mixed);
  Take();
  Form().Hint.Show({1, 2, 6});
  EXPECT_EQ(Take("show"), std::vector<std::string>{"show notification クラブの8から2枚を6列目へ"});
  Form().Hint.Stop();
  Form().Hint.Show({5, 1, 7});
  EXPECT_EQ(Take("show"), std::vector<std::string>{"show notification ハートの5を7列目へ"});
  Form().Hint.Stop();
  LayOut(Form(), {Cat({{{Clubs, 5}}, SuitRun(Hearts, 13, 2)}), TFaces{{Hearts, 1}}}, 1);
  Drag(OnSlot(2, 1), OnSlot(1, 14));
  EXPECT_EQ(Take("show").back(), "show notification ハートがそろいました");
  ASSERT_FALSE(Boxes.empty());
  EXPECT_EQ(Boxes.back().Text, WonMessage);
  // The won box tells a screen reader the game's figures after its own word.
  EXPECT_EQ(Form().Speaker.EndInWords(true), "おめでとう。" + Form().LabelStatus->Caption());
  EXPECT_EQ(Form().Speaker.EndInWords(false), "");
}

TEST_F(ScreenReader, ANumberedDealIsSaidWithItsNumber) {
  Form().Menu.DealByNumber.Deal(1234);
  EXPECT_EQ(Take("show"), std::vector<std::string>{"show notification " + DealNameText(1234) + "。" +
                                                   "配りました。場に移るとカーソルは1列目の" + Card(0)->FaceName()});
}

TEST_F(ScreenReader, TheDealIsSaidWithWhereTheCursorIs) {
  Form().ButtonStartClick(Form().ButtonStart);
  EXPECT_EQ(Take("show"), std::vector<std::string>{"show notification 配りました。場に移るとカーソルは1列目のクラブのエース"});
  Form().Keyboard.CursorColumn = 10;
  Form().Keyboard.CursorPosition = 3;
  Form().ButtonNewClick(Form().ButtonNew);
  const std::vector<std::string> said = Take("show");
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "show notification 配りました。場に移るとカーソルは10列目の" + Card(Form().Columns[10][3])->FaceName());
  // Dealt from the table, the cursor is where the keyboard is.
  TabToTable();
  Take();
  Key(Qt::Key_F2);
  EXPECT_EQ(Take("show"), std::vector<std::string>{"show notification 配りました。10列目の" +
                                                   Card(Form().Columns[10][Form().Keyboard.CursorPosition])->FaceName()});
}

// S says the status line, a refusal's reason while it shows; H while the hint shows says it
// again; a choice of the menu says its new state.
TEST_F(ScreenReader, TheStatusTheHintAgainAndEachChoiceAreSaidOnAsking) {
  LayOut(Form(), Mixed);
  TabToTable();
  Take();
  Key(Qt::Key_S);
  std::vector<std::string> said = Take("show");
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "show notification " + Form().LabelStatus->Caption());
  EXPECT_EQ(said[0].rfind("show notification 手数 0", 0), 0u) << said[0];
  // The status line is the window's status bar, which a screen reader's own command reads.
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(Form().LabelStatus->Handle());
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->role(), QAccessible::StatusBar);
  EXPECT_EQ(bar->text(QAccessible::Name).toStdString(), Form().LabelStatus->Caption());
  Key(Qt::Key_4);
  Key(Qt::Key_Return);
  Take();
  Key(Qt::Key_S);
  EXPECT_EQ(Take("show"), std::vector<std::string>{"show notification 4列目は空いています"});
  Form().Hint.Show({1, 2, 6});
  Take();
  Key(Qt::Key_H);
  EXPECT_TRUE(Form().Hint.Shown());
  EXPECT_EQ(Take("show"), std::vector<std::string>{"show notification クラブの8から2枚を6列目へ"});
  Form().Hint.Stop();
  for (const char* state : {"オン", "オフ"}) {
    Form().MenuWinnableOnlyClick(Form().MenuWinnableOnly);
    EXPECT_EQ(Take("show"), std::vector<std::string>{std::string("show notification 勝てる配りだけ：") + state});
  }
  for (const char* state : {"オン", "オフ"}) {
    Form().ActionFullScreenExecute(Form().ActionFullScreen);
    EXPECT_EQ(Take("show"), std::vector<std::string>{std::string("show notification 全画面表示：") + state});
  }
  TComponent* fourColours = Form().FindComponent("MenuDeckFourColours");
  for (const char* state : {"オン", "オフ"}) {
    Form().MenuDeckClick(fourColours);
    EXPECT_EQ(Take("show"), std::vector<std::string>{std::string("show notification 4色：") + state});
  }
  TComponent* desktopLook = Form().FindComponent("MenuDesktopLook");
  for (const char* state : {"オン", "オフ"}) {
    Form().MenuLookClick(desktopLook);
    EXPECT_EQ(Take("show"), std::vector<std::string>{std::string("show notification デスクトップに合わせる：") + state});
  }
}

// One focus notice for a cleared suit, where the cursor lands once the suit is gone, whether
// the drop was made with keys or the mouse; the suit said once.
TEST_F(ScreenReader, ACursorOnAClearedSuitMovesOnceToWhereItLands) {
  for (const bool keys : {true, false}) {
    SCOPED_TRACE(keys ? "keys" : "mouse");
    LayOut(Form(), {Cat({{{Clubs, 5}}, SuitRun(Hearts, 13, 2)}), TFaces{{Hearts, 1}}}, 2);
    TabToTable();
    Key(Qt::Key_1);
    Take();
    if (keys)
      for (Qt::Key k : {Qt::Key_2, Qt::Key_Return, Qt::Key_1}) Key(k);
    Take();
    if (keys) Key(Qt::Key_Return);
    else Drag(OnSlot(2, 1), OnSlot(1, 14));
    const std::vector<std::string> heard = Take("focus show");
    std::vector<std::string> focus;
    for (const std::string& h : heard)
      if (h.rfind("focus", 0) == 0) focus.push_back(h);
    EXPECT_EQ(focus, std::vector<std::string>{"focus card クラブの5"});
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "show notification ハートがそろいました"), 1);
  }
}

// While a run is held with keys, the place under the cursor says what is held; after Escape it
// no longer does, and what is said tells where the cursor is.
TEST_F(ScreenReader, TheHeldRunIsHeardWhereverTheCursorGoes) {
  LayOut(Form(), Mixed);
  TabToTable();
  for (Qt::Key k : {Qt::Key_1, Qt::Key_Up, Qt::Key_Return}) Key(k);
  const struct {
    Qt::Key Key;
    const char* Name;
    const char* Description;
  } cases[] = {{Qt::Key_6, "ダイヤの9", "6列目の上から1枚目。クラブの8から2枚を持っています"},
               {Qt::Key_4, "4列目", "空き。クラブの8から2枚を持っています"},
               {Qt::Key_Right, "ハートの5", "5列目の上から1枚目。クラブの8から2枚を持っています"}};
  for (const auto& c : cases) {
    Key(c.Key);
    const TAccessibleItem* focus = Form().AccessibleFocus();
    ASSERT_NE(focus, nullptr);
    EXPECT_EQ(focus->Name(), c.Name);
    EXPECT_EQ(focus->Description(), c.Description);
  }
  Take();
  Key(Qt::Key_Escape);
  EXPECT_EQ(Form().AccessibleFocus()->Description(), "5列目の上から1枚目");
  EXPECT_EQ(Take("show"), std::vector<std::string>{"show notification クラブの8から2枚を戻しました。カーソルは5列目のハートの5"});
  Key(Qt::Key_6);
  EXPECT_EQ(Form().AccessibleFocus()->Description(), "6列目の上から1枚目");
}

TEST_F(ScreenReader, CReadsTheCursorsColumnAndLTheLastCardOfEach) {
  LayOut(Form(), Mixed);
  TabToTable();
  Take();
  const struct {
    std::vector<Qt::Key> Keys;
    const char* Said;
  } cases[] = {
      {{Qt::Key_C}, "1列目 ハートの9 クラブの8 クラブの7"},
      {{Qt::Key_7, Qt::Key_C}, "7列目 スペードの6 スペードの5 スペードの4"},
      {{Qt::Key_4, Qt::Key_C}, "4列目 空き"},
      {{Qt::Key_L}, "1列目 クラブの7 2列目 ダイヤの3 3列目 スペードのキング 4列目 空き 5列目 ハートの5 "
                    "6列目 ダイヤの9 7列目 スペードの4 8列目 空き 9列目 空き 10列目 空き"},
  };
  for (const auto& c : cases) {
    for (Qt::Key k : c.Keys) Key(k);
    const std::vector<std::string> said = Take("show");
    ASSERT_FALSE(said.empty());
    EXPECT_EQ(said.back(), std::string("show notification ") + c.Said);
  }
  // Between games they are refused as every key of the table is.
  Form().ButtonGiveUpClick(Form().ButtonGiveUp);
  Take();
  Key(Qt::Key_C);
  EXPECT_EQ(Take("show"), std::vector<std::string>{"show notification " + std::string(NoGameText)});
}

// The table's menu has a name; its items are named by their captions alone, their keys told
// apart; opened with keys, its first item is selected, by the mouse none is. While open, it is
// one of the program's windows, where a reader looks for it (else Orca takes it for gone and
// shows an item without the menu's name).
TEST_F(ScreenReader, TheMenuIsNamedAndItsItemsReadWithoutTheirKeys) {
  LayOut(Form(), Mixed);
  TabToTable();
  Key(Qt::Key_Menu);
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  QAccessibleInterface* a = QAccessible::queryAccessibleInterface(menu);
  EXPECT_EQ(a->text(QAccessible::Name).toStdString(), "場のメニュー");
  ASSERT_GT(a->childCount(), 2);
  EXPECT_EQ(a->child(0)->text(QAccessible::Name).toStdString(), "元に戻す");
  EXPECT_EQ(a->child(0)->text(QAccessible::Accelerator).toStdString(), "Ctrl+Z");
  EXPECT_EQ(a->child(2)->text(QAccessible::Name).toStdString(), "ヒント");
  EXPECT_EQ(a->child(2)->text(QAccessible::Accelerator).toStdString(), "H");
  ASSERT_NE(menu->activeAction(), nullptr);
  EXPECT_EQ(menu->activeAction()->text().toStdString(), "元に戻す");
  QAccessibleInterface* program = a->parent();
  ASSERT_NE(program, nullptr);
  EXPECT_EQ(program->role(), QAccessible::Application);
  const int index = program->indexOfChild(a);
  ASSERT_GE(index, 0);
  EXPECT_EQ(program->child(index), a);
  EXPECT_EQ(program->childCount(), index + 1);
  menu->close();
  EXPECT_EQ(program->indexOfChild(a), -1);
  QTest::mousePress(Window(), Qt::RightButton, {}, {400, 600});
  menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->activeAction(), nullptr);
  menu->close();
}

// The game's keys wait for the screen reader: a key the accessibility bridge takes on its way
// (as it takes one the reader keeps) does nothing, even those the menu shows beside its items.
TEST_F(ScreenReader, AKeyTakenBeforeTheWindowHasItDoesNothing) {
  LayOut(Form(), Mixed);
  TabToTable();
  for (Qt::Key k : {Qt::Key_2, Qt::Key_Return, Qt::Key_4, Qt::Key_Return}) Key(k);
  ASSERT_EQ(Form().History.MovesMade(), 1u);
  Take();
  struct TTaker : QObject {
    TTaker() { qApp->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* Event) override {
      return (Event->type() == QEvent::KeyPress || Event->type() == QEvent::KeyRelease) && Event->spontaneous();
    }
  } taker;
  for (const auto& [key, modifiers] : {std::pair{Qt::Key_Z, Qt::ControlModifier}, std::pair{Qt::Key_H, Qt::NoModifier},
                                       std::pair{Qt::Key_F1, Qt::NoModifier}, std::pair{Qt::Key_F2, Qt::NoModifier},
                                       std::pair{Qt::Key_Menu, Qt::NoModifier}})
    QTest::keyClick(Window()->windowHandle(), key, modifiers);
  EXPECT_EQ(Form().History.MovesMade(), 1u);
  EXPECT_FALSE(Form().Hint.Busy() || Form().Hint.Shown());
  EXPECT_FALSE(HelpWindowOf(Form()) && HelpWindowOf(Form())->Visible());
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_TRUE(Take().empty());
}

// What the window says before a screen reader has spoken it waits, and is announced then, in
// order: here the deal made as the window comes to the front again.
TEST_F(ScreenReader, WhatIsSaidAsTheWindowComesToTheFrontWaitsForItToBeSpoken) {
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  Form().ButtonStartClick(Form().ButtonStart);
  Form().Keyboard.CursorColumn = 4;
  Form().ButtonStartClick(Form().ButtonStart);
  EXPECT_TRUE(Take("show").empty()) << "announced behind another window";
  Window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  EXPECT_TRUE(Take("show").empty()) << "announced before the window was spoken";
  AwaitWindowSpoken();
  EXPECT_EQ(Take("show"), (std::vector<std::string>{"show notification 配りました。場に移るとカーソルは1列目のクラブのエース",
                                                    "show notification 配りました。場に移るとカーソルは4列目の" + Card(Form().Columns[4][Form().Keyboard.CursorPosition])->FaceName()}));
}

}  // namespace
