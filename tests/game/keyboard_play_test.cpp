// Keyboard play on the real main window with real key events: the focus order with the table
// after Give up, the cursor's keys, runs picked and dropped by the mouse's rules, the refusals
// and what is said of each, and the cursor's focus frame.
#include "PlayFixture.h"

#include <QAccessible>

#include <string>
#include <vector>

using namespace GameBuilder;
using namespace PlayFixtureParts;

namespace {

// Column 1 holds a run under a card that starts none, column 2 a card followed by its suit two
// ranks lower; a single King; column 4 and 8 to 10 are empty; a 5 and a 9 for runs to go onto.
// (GameBuilder's Mixed layout.)
class KeyboardPlay : public PlayFixture {
protected:
  // The table takes the focus last, once the cards are laid out, so each test starts with its keys
  // going to the cursor and not to a button.
  void SetUp() override {
    PlayFixture::SetUp();
    LayOut(Form(), Mixed);
    Form().ImageTable->SetFocus();
  }
  void Keys(std::initializer_list<Qt::Key> Ks) {
    for (Qt::Key k : Ks) Key(k);
  }
  // An announcement stays the last one until another replaces it, so a test that expects silence
  // has to clear it first.
  std::string Said() { return Form().Speaker.Announcer().Last(); }
  // Written as "column,position", with positions counted from 1 at the top of the column; an empty
  // column's mark is position 0, as in "10,0".
  std::string Cursor() {
    return std::to_string(Form().Keyboard.CursorColumn) + "," + std::to_string(Form().Keyboard.CursorPosition);
  }
  // The run picked up, by its first card's place, or "none".
  std::string PickedAt() {
    // The picked card is looked up only while a run is held; without one the answer is "none" and
    // PickedCard is not read.
    if (!Form().Picked) return "none";
    const TCardPlace place = Form().CardPlace[Form().PickedCard];
    return std::to_string(place.Column) + "," + std::to_string(place.Position);
  }
  // The cards in columns 1 to 10, separated by spaces with none at the end, so that one string
  // comparison covers the whole layout.
  std::string Counts() {
    std::string counts;
    for (int c = 1; c <= 10; ++c) counts += std::to_string(Form().ColumnCount[c]) + (c < 10 ? " " : "");
    return counts;
  }
};

TEST_F(KeyboardPlay, KeysMoveTheCursorPickDropAndRefuseAsTheMouseRulesSay) {
  // The counts of the untouched layout, expected by each row whose keys move no card. It must
  // outlive the table below, which keeps pointers into it.
  const std::string start = "3 2 1 0 1 1 3 0 0 0";
  const struct {
    const char* Name;
    std::vector<Qt::Key> Keys;
    const char* Cursor;
    const char* Picked;
    const char* Counts;
    const char* Said;  // the last thing said, or "" for nothing
  } cases[] = {
      {"a digit goes to the column's last card", {Qt::Key_7}, "7,3", "none", start.c_str(), ""},
      {"0 is column 10, an empty column's mark", {Qt::Key_0}, "10,0", "none", start.c_str(), ""},
      {"Right to the next column's last card", {Qt::Key_1, Qt::Key_Right}, "2,2", "none", start.c_str(), ""},
      {"Left stops at the first column", {Qt::Key_1, Qt::Key_Left}, "1,3", "none", start.c_str(), ""},
      {"Right stops at the last column", {Qt::Key_0, Qt::Key_Right}, "10,0", "none", start.c_str(), ""},
      {"Up and Down stop at the column's ends", {Qt::Key_1, Qt::Key_Up, Qt::Key_Up, Qt::Key_Up}, "1,1", "none",
       start.c_str(), ""},
      {"Down from the last card stays", {Qt::Key_7, Qt::Key_Down}, "7,3", "none", start.c_str(), ""},
      {"Home and End", {Qt::Key_7, Qt::Key_Home}, "7,1", "none", start.c_str(), ""},
      {"End after Home", {Qt::Key_7, Qt::Key_Home, Qt::Key_End}, "7,3", "none", start.c_str(), ""},
      {"Up on an empty column stays on its mark", {Qt::Key_4, Qt::Key_Up}, "4,0", "none", start.c_str(), ""},
      {"Enter picks the run at the cursor", {Qt::Key_1, Qt::Key_Up, Qt::Key_Return}, "1,2", "1,2", start.c_str(),
       "クラブの8から2枚を取りました"},
      {"Space picks too", {Qt::Key_5, Qt::Key_Space}, "5,1", "5,1", start.c_str(), "ハートの5を取りました"},
      {"a card the cards below do not follow", {Qt::Key_1, Qt::Key_Home, Qt::Key_Return}, "1,1", "none",
       start.c_str(), "ハートの9からは取れません。下のカードが続いていません"},
      {"a card two ranks above the next", {Qt::Key_2, Qt::Key_Home, Qt::Key_Space}, "2,1", "none", start.c_str(),
       "ダイヤの5からは取れません。下のカードが続いていません"},
      {"nothing to pick on an empty column", {Qt::Key_4, Qt::Key_Return}, "4,0", "none", start.c_str(),
       "4列目は空いています"},
      {"a drop onto a card one rank higher", {Qt::Key_1, Qt::Key_Up, Qt::Key_Return, Qt::Key_6, Qt::Key_Return},
       "6,2", "none", "1 2 1 0 1 3 3 0 0 0", "クラブの8から2枚を6列目へ移しました"},
      {"a King onto an empty column", {Qt::Key_3, Qt::Key_Return, Qt::Key_Left, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return},
       "4,1", "none", "3 2 0 1 1 1 3 0 0 0", "スペードのキングを4列目へ移しました"},
      {"Right chooses where the run goes",
       {Qt::Key_2, Qt::Key_Return, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Space},
       "7,4", "none", "3 1 1 0 1 1 4 0 0 0", "ダイヤの3を7列目へ移しました"},
      {"a drop the rules refuse keeps the run", {Qt::Key_1, Qt::Key_Up, Qt::Key_Return, Qt::Key_5, Qt::Key_Return},
       "5,1", "1,2", start.c_str(), "ハートの5の上には置けません。クラブの8は9の上か空いた列に置けます"},
      {"a King only onto an empty column", {Qt::Key_3, Qt::Key_Return, Qt::Key_6, Qt::Key_Return}, "6,1", "3,1",
       start.c_str(), "ダイヤの9の上には置けません。キングは空いた列にだけ置けます"},
      {"not back onto its own column", {Qt::Key_1, Qt::Key_Up, Qt::Key_Return, Qt::Key_Return}, "1,2", "1,2",
       start.c_str(), "1列目は取った列です"},
      {"Escape puts the run back", {Qt::Key_1, Qt::Key_Up, Qt::Key_Return, Qt::Key_6, Qt::Key_Escape}, "6,1", "none",
       start.c_str(), "クラブの8から2枚を戻しました。カーソルは6列目のダイヤの9"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Rows move cards, and some end with a run still held, such as the refused drop that leaves
    // "1,2" picked. A fresh layout lets each row's keys be read on their own.
    LayOut(Form(), Mixed);
    // Without this, a row that expects "" would find the sentence left by the row before it.
    Form().Speaker.Announcer().Say("");
    for (Qt::Key k : c.Keys) Key(k);
    EXPECT_EQ(Cursor(), c.Cursor);
    EXPECT_EQ(PickedAt(), c.Picked);
    EXPECT_EQ(Counts(), c.Counts);
    EXPECT_EQ(Said(), c.Said);
    EXPECT_TRUE(Form().ImageTable->Focused());
  }
}

// The same move is made twice from the same layout, first with keys and then with the mouse, and
// the two tables are compared as text.
TEST_F(KeyboardPlay, APickShowsInvertedAndADropMakesTheMoveAMouseDropMakes) {
  Keys({Qt::Key_1, Qt::Key_Up, Qt::Key_Return});
  EXPECT_TRUE(CardAt(Form(), 1, 2)->Highlighted);
  EXPECT_TRUE(CardAt(Form(), 1, 3)->Highlighted);
  // The run starts at the second card, the 8 of clubs, so the 9 of hearts above it must stay as it
  // was.
  EXPECT_FALSE(CardAt(Form(), 1, 1)->Highlighted);
  Keys({Qt::Key_6, Qt::Key_Return});
  // Kept before the layout is put back, since this is the result the mouse move is compared with.
  const TTableView byKeys = View();
  ASSERT_EQ(Form().History.MovesMade(), 1u);

  LayOut(Form(), Mixed);
  Drag(OnSlot(1, 2), OnSlot(6, 2));
  EXPECT_EQ(View().Lines, byKeys.Lines);
  // And the move goes into the history the same way: Ctrl+Z takes it back.
  Undo();
  // The move had made the counts "1 2 1 0 1 3 3 0 0 0"; one undo brings both cards back from
  // column 6 to column 1.
  EXPECT_EQ(Counts(), "3 2 1 0 1 1 3 0 0 0");
}

TEST_F(KeyboardPlay, ASuitCompletedByKeysFallsAndKeysAreRefusedWhileItFalls) {
  // Column 1 needs only the Ace of hearts of column 2.
  LayOut(Form(), {Cat({{{Clubs, 5}}, SuitRun(Hearts, 13, 2)}), TFaces{{Hearts, 1}}, SuitRun(Spades, 9, 8)}, 2);
  // The Ace is picked and the cursor taken to column 1, but the drop waits until the probe below
  // is in place.
  Keys({Qt::Key_2, Qt::Key_Return, Qt::Key_1});
  std::vector<std::string> saidWhileFalling;
  int picksTried = 0;
  // The fall runs its course inside the Key call that drops the Ace, so keys pressed during it
  // have to come from a probe called meanwhile.
  const TLoopProbe probe([&] {
    if (!Form().Falling || picksTried == 2) return;
    // Counted before the keys are sent, so that if handling them called the probe again, it would
    // not repeat the same try.
    ++picksTried;
    // The run of column 3, and then the falling card itself.
    Key(picksTried == 1 ? Qt::Key_3 : Qt::Key_1);
    Key(Qt::Key_Return);
    saidWhileFalling.push_back(Said());
    EXPECT_FALSE(Form().Picked);
  });
  Key(Qt::Key_Return);
  EXPECT_EQ(picksTried, 2);
  EXPECT_EQ(saidWhileFalling, (std::vector<std::string>{"カードが落ちている間は取れません", "カードが落ちている間は取れません"}));
  // Column 1 held the 5 of clubs and twelve hearts. The Ace makes fourteen cards, the thirteen
  // hearts go, and one is left; column 3 keeps both of its cards.
  EXPECT_EQ(Counts(), "1 0 2 0 0 0 0 0 0 0");
  EXPECT_EQ(Form().SuitsLeft, 1);
  EXPECT_EQ(Said(), "ハートがそろいました");
  // The cursor went down with the column: on the card that is left.
  EXPECT_EQ(Cursor(), "1,1");
}

TEST_F(KeyboardPlay, NoGameNoCursorAndNoMoveAndTheShowerGoesOn) {
  Form().ButtonGiveUpClick(Form().ButtonGiveUp);
  Tick();
  // Taken with the shower already under way, so the comparison after the keys shows that they
  // changed nothing in it.
  const TSnapshot before = Snapshot(Form());
  Keys({Qt::Key_1, Qt::Key_Return, Qt::Key_Left, Qt::Key_Space});
  EXPECT_TRUE(SameState(before, Snapshot(Form())));
  EXPECT_EQ(Said(), "ゲームが始まっていません。開始を押してください");
  EXPECT_TRUE(Form().ImageTable->FocusRect().IsEmpty());
}

TEST_F(KeyboardPlay, AMousePressOnACardTakesOverARunPickedWithKeysAndPassingOverMovesNothing) {
  // Home goes to the top of column 7, so the whole column of three cards is the picked run.
  Keys({Qt::Key_7, Qt::Key_Home, Qt::Key_Return});
  ASSERT_EQ(PickedAt(), "7,1");
  const TSnapshot picked = Snapshot(Form());
  // The mouse passes over two cards with no button down. A run picked with keys does not follow
  // the pointer, so the state must stay exactly as it was.
  MoveTo(OnSlot(1, 2));
  MoveTo(OnSlot(5, 1) + QPoint(30, 30));
  EXPECT_TRUE(SameState(picked, Snapshot(Form())));
  Drag(OnSlot(1, 2), OnSlot(6, 2));
  // Only the two cards of column 1 moved. Column 7 still has its three, so the run picked with
  // keys was let go where it lay.
  EXPECT_EQ(Counts(), "1 2 1 0 1 3 3 0 0 0");
  EXPECT_FALSE(Form().Picked);
  EXPECT_FALSE(CardAt(Form(), 7, 1)->Highlighted);
}

TEST_F(KeyboardPlay, KeysMidDragDropOrPutBackTheDraggedRun) {
  // The button is held down from here on, so the keys that follow arrive in the middle of a drag.
  Press(OnSlot(1, 2));
  MoveTo(OnSlot(3, 5));
  Keys({Qt::Key_5, Qt::Key_Return});
  EXPECT_EQ(PickedAt(), "1,2") << "refused: the drag goes on";
  Key(Qt::Key_Escape);
  EXPECT_FALSE(Form().Picked);
  // Back at its own place: columns start at 40 and are 80 apart, cards start at 30 and are 30
  // apart, so column 1, card 2 is at 40, 60.
  EXPECT_EQ(CardAt(Form(), 1, 2)->Left(), 40);
  EXPECT_EQ(CardAt(Form(), 1, 2)->Top(), 60);
  // The button is still down after Escape. Column 6 would take this run, so unchanged counts prove
  // that the rest of the gesture carries nothing.
  MoveTo(OnSlot(6, 2));
  Release(OnSlot(6, 2));
  EXPECT_EQ(Counts(), "3 2 1 0 1 1 3 0 0 0");

  Press(OnSlot(1, 2));
  MoveTo(OnSlot(3, 5));
  Keys({Qt::Key_6, Qt::Key_Return});
  // The keys have already dropped the run on column 6. Finishing the gesture over column 9, which
  // is empty and could take it, must not move it again.
  MoveTo(OnSlot(9, 2));
  Release(OnSlot(9, 2));
  EXPECT_EQ(Counts(), "1 2 1 0 1 3 3 0 0 0");
  EXPECT_EQ(CardAt(Form(), 6, 2)->Left(), 440);
}

// The frame is drawn only while the table has the keyboard, around the visible part of the
// cursor's card or round an empty column's mark: a band four pixels wide outside it, yellow
// between two black lines.
TEST_F(KeyboardPlay, TheFocusFrameShowsOnlyWhileTheTableHasTheKeyboard) {
  Key(Qt::Key_7);
  EXPECT_EQ(Form().ImageTable->FocusRect(), Bounds(520, 90, 72, 96)) << "the whole last card";
  Key(Qt::Key_Up);
  EXPECT_EQ(Form().ImageTable->FocusRect(), Bounds(520, 60, 72, 30)) << "only the band a covered card shows";
  Key(Qt::Key_4);
  EXPECT_EQ(Form().ImageTable->FocusRect(), Bounds(280, 30, 72, 96)) << "the empty column's mark";
  // The frame is now round the mark of column 4. This picture is compared with one taken without
  // the focus, so that only the frame's own pixels differ.
  const QImage focused = View().Pixels.convertToFormat(QImage::Format_RGB32);

  Form().ButtonStart->SetFocus();
  const QImage unfocused = View().Pixels.convertToFormat(QImage::Format_RGB32);
  // The mark widened by four pixels on each side: 80 by 104, starting at 276, 26.
  const QRect mark(280, 30, 72, 96), outer = mark.adjusted(-4, -4, 4, 4);
  int differing = 0;
  for (int y = 0; y < focused.height(); ++y)
    for (int x = 0; x < focused.width(); ++x)
      if (focused.pixel(x, y) != unfocused.pixel(x, y)) {
        ++differing;
        const QPoint p(x, y);
        ASSERT_TRUE(outer.contains(p) && !mark.contains(p)) << "off the frame at " << x << "," << y;
        // The outermost ring and the ring touching the mark are black, the two between them
        // yellow. On the left side, x 276 and 279 are black, 277 and 278 yellow.
        const bool edge = !outer.adjusted(1, 1, -1, -1).contains(p) || mark.adjusted(-1, -1, 1, 1).contains(p);
        EXPECT_EQ(PixelOf(focused, x, y), edge ? RGB(0, 0, 0) : RGB(255, 224, 0)) << x << "," << y;
      }
  // The loop shows that no pixel off the band changed; this count shows that none in it was
  // missed: 8320 less 6912 is 1408.
  EXPECT_EQ(differing, 80 * 104 - 72 * 96);

  Form().ImageTable->SetFocus();
  // The cursor stays on column 4 while a button has the focus, so the same frame comes back with
  // it.
  EXPECT_EQ(View().Pixels.convertToFormat(QImage::Format_RGB32), focused);
}

// ---- Focus order ----

using FocusOrder = PlayFixture;

TEST_F(FocusOrder, TabVisitsTheButtonsThenTheTableAndAClickOnTheTableLeavesTheFocus) {
  LayOut(Form(), Mixed);
  // The table has no widget of its own to hold the focus: the window holds it, and the table's
  // Focused tells the two apart. Buttons are found by their widget and named by their caption.
  const auto focused = [this]() -> std::string {
    QWidget* w = QApplication::focusWidget();
    if (w == Window()) return Form().ImageTable->Focused() ? "table" : "window";
    for (TButton* b : {Form().ButtonClose, Form().ButtonStart, Form().ButtonNew, Form().ButtonGiveUp,
                       static_cast<TButton*>(Form().FindComponent("ButtonMenu"))})
      if (w == b->Handle()) return b->Caption();
    return "none";
  };
  Form().ButtonClose->SetFocus();
  std::vector<std::string> forward{focused()};
  // There are six stops, five buttons and the table, so the sixth Tab comes round to the button it
  // began with.
  for (int i = 0; i < 6; ++i) {
    Key(Qt::Key_Tab);
    forward.push_back(focused());
  }
  EXPECT_EQ(forward, (std::vector<std::string>{"終了", "開始", "新しいゲーム", "ギブアップ", "table", "メニュー", "終了"}));
  std::vector<std::string> back;
  for (int i = 0; i < 3; ++i) {
    Key(Qt::Key_Backtab);
    back.push_back(focused());
  }
  EXPECT_EQ(back, (std::vector<std::string>{"メニュー", "table", "ギブアップ"}));
  // A mouse player's Enter still presses the button they clicked last.
  Drag(OnSlot(1, 2), OnSlot(6, 2));
  // A click on an empty column's mark, after a drag that moved cards: neither may take the focus
  // from the button.
  Click(OnSlot(4, 1));
  EXPECT_EQ(focused(), "ギブアップ");
}

TEST_F(FocusOrder, EnterAndSpacePressTheFocusedButton) {
  const struct {
    // A pointer to member, so that a row names a button without needing the form. Start, New and
    // Give up each come twice, once with Enter and once with Space.
    TButton* TFormNelvo::*Button;
    Qt::Key Key;
  } cases[] = {{&TFormNelvo::ButtonStart, Qt::Key_Return}, {&TFormNelvo::ButtonNew, Qt::Key_Space},
               {&TFormNelvo::ButtonGiveUp, Qt::Key_Return}, {&TFormNelvo::ButtonStart, Qt::Key_Space},
               {&TFormNelvo::ButtonGiveUp, Qt::Key_Space}, {&TFormNelvo::ButtonNew, Qt::Key_Return}};
  std::vector<std::string> seen;
  for (const auto& c : cases) {
    (Form().*c.Button)->SetFocus();
    // The boxes and the seed are noted before the key, so what is added to the row's text comes
    // from this press alone.
    const size_t boxes = Boxes.size();
    const std::uint32_t seed = RandSeed;
    Key(c.Key);
    // TimerStart runs during the shower and not during a game, so it tells which of the two the
    // button led to. A changed seed marks a new shuffle, which New makes and Start does not.
    seen.push_back((Form().*c.Button)->Caption() + (Form().TimerStart->Enabled() ? " shower" : " game") +
                   (Boxes.size() > boxes ? " box" : "") + (RandSeed != seed ? " shuffled" : ""));
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"開始 game", "新しいゲーム game shuffled", "ギブアップ shower box",
                                           "開始 game", "ギブアップ shower box", "新しいゲーム game shuffled"}));
  // Close last: it ends the program.
  Form().ButtonClose->SetFocus();
  Key(Qt::Key_Return);
  EXPECT_FALSE(Window()->isVisible());
  EXPECT_TRUE(Application->Terminated());
}

}  // namespace
