// Mouse play on the real main window: every press, move and release is a real input event sent
// to the window, which the layer routes to the cards and the table as the player's mouse would.
#include "GameBuilder.h"
#include "GameFixture.h"
#include "PlayFixture.h"

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPaintEvent>
#include <QRegion>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <sstream>
#include <string>
#include <vector>

using namespace GameBuilder;
using PlayFixtureParts::Describe;
using PlayFixtureParts::TPaintRecorder;

namespace {

// The left edge of column C's cards and the top edge of position P.
int SlotLeft(int C) { return 80 * C - 40; }
int SlotTop(int P) { return 30 * P; }

// Where the tests press a card: 10 pixels into its top-left corner, inside the 30-pixel band that
// a card shows above the next one.
constexpr int Grab = 10;
QPoint OnSlot(int C, int P) { return {SlotLeft(C) + Grab, SlotTop(P) + Grab}; }

QRect RectOf(const TCard* Card) {
  return {Card->Left(), Card->Top(), Card->Width(), Card->Height()};
}

// Everything that tells one table from another: where each card lies, how it shows, whether a
// run is picked up, and the pixels of the window.
struct TTableView {
  std::vector<std::string> Places;
  QImage Pixels;
};

}  // namespace

class MousePlay : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Losing the focus to another window ends a drag, so the window is made active first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
  }

  QWidget* Window() { return Form().Handle(); }

  // While a button is held, QTest sends the move itself with the held buttons, so the move
  // reaches the pressed card through the layer's capture like a real drag.
  void Press(QPoint At, Qt::MouseButton Button = Qt::LeftButton) {
    QTest::mousePress(Window(), Button, {}, At);
  }
  void MoveTo(QPoint At) { QTest::mouseMove(Window(), At); }
  void Release(QPoint At, Qt::MouseButton Button = Qt::LeftButton) {
    QTest::mouseRelease(Window(), Button, {}, At);
  }
  void Drag(QPoint From, QPoint To) {
    Press(From);
    MoveTo(To);
    Release(To);
  }

  TTableView View() {
    QApplication::processEvents();
    TTableView view;
    for (int c = 1; c <= 10; ++c) {
      for (int p = 1; p <= Form().ColumnCount[c]; ++p) {
        const TCard* card = CardAt(Form(), c, p);
        std::ostringstream place;
        place << "column " << c << " position " << p << ": card " << card->Tag() << " "
              << FaceOf(Form(), card->Tag()) << " at " << card->Left() << "," << card->Top()
              << (card->Visible() ? "" : " hidden") << (card->Highlighted ? " highlighted" : "");
        view.Places.push_back(place.str());
      }
    }
    view.Places.push_back(Form().Picked ? "a run is picked up" : "nothing picked up");
    // The table's pixels: the status line beside the buttons tells the time.
    view.Pixels = Window()->grab(PlayFixtureParts::RectOf(Form().ImageTable)).toImage();
    return view;
  }

  void ExpectSameTable(const TTableView& Before) {
    const TTableView after = View();
    EXPECT_EQ(after.Places, Before.Places);
    EXPECT_TRUE(after.Pixels == Before.Pixels) << "the window shows different pixels";
  }

  // Expects column C to hold these faces with each card plain in its slot.
  void ExpectColumn(int C, const TFaces& Faces) {
    EXPECT_EQ(ColumnFaces(Form(), C), Faces) << "column " << C;
    for (int p = 1; p <= Form().ColumnCount[C]; ++p) {
      const TCard* card = CardAt(Form(), C, p);
      EXPECT_EQ(card->Left(), SlotLeft(C)) << "column " << C << " position " << p;
      EXPECT_EQ(card->Top(), SlotTop(p)) << "column " << C << " position " << p;
      EXPECT_TRUE(card->Visible()) << "column " << C << " position " << p;
      EXPECT_FALSE(card->Highlighted) << "column " << C << " position " << p;
    }
  }

  void ExpectNoErrorBox() {
    for (const TShownBox& box : Boxes) EXPECT_NE(box.Type, TMsgDlgType::mtError) << box.Text;
  }
};

TEST_F(MousePlay, RightButtonDoesNothingAlsoDuringDrag) {
  LayOut(Form(), Mixed);
  const TTableView before = View();
  Press(OnSlot(1, 2), Qt::RightButton);
  MoveTo(OnSlot(4, 1));
  Release(OnSlot(4, 1), Qt::RightButton);
  ExpectSameTable(before);

  TCard* eight = CardAt(Form(), 1, 2);
  TCard* seven = CardAt(Form(), 1, 3);
  Press(OnSlot(1, 2));
  MoveTo(OnSlot(1, 2) + QPoint(100, 100));
  // A right press and release elsewhere neither drop the run nor take a new grip on it.
  Press({400, 300}, Qt::RightButton);
  Release({400, 300}, Qt::RightButton);
  EXPECT_TRUE(Form().Picked);
  EXPECT_TRUE(eight->Highlighted && seven->Highlighted);
  EXPECT_EQ(QPoint(eight->Left(), eight->Top()), QPoint(140, 160));
  MoveTo(OnSlot(1, 2) + QPoint(110, 120));
  EXPECT_EQ(QPoint(eight->Left(), eight->Top()), QPoint(150, 180));
  EXPECT_EQ(QPoint(seven->Left(), seven->Top()), QPoint(150, 210));
  // Over column 2, where the run does not fit: it goes back.
  Release(OnSlot(1, 2) + QPoint(110, 120));
  ExpectSameTable(before);
}

TEST_F(MousePlay, PressOnCardThatStartsNoRunPicksNothing) {
  // The 9 of hearts lies on a club; the 5 of diamonds on the 3 of diamonds.
  for (const QPoint at : {OnSlot(1, 1), OnSlot(2, 1)}) {
    SCOPED_TRACE(testing::Message() << "pressed at " << at.x() << "," << at.y());
    LayOut(Form(), Mixed);
    // A run picked and put back before leaves its first card remembered: the spades from the 6,
    // which would fit onto column 1.
    Press(OnSlot(7, 1));
    Release(OnSlot(7, 1));
    const TTableView before = View();
    Press(at);
    EXPECT_FALSE(Form().Picked);
    // Dragged to the empty column 4, where any run would land.
    MoveTo(OnSlot(4, 1));
    MoveTo(OnSlot(4, 2));
    Release(OnSlot(4, 2));
    ExpectSameTable(before);
  }
}

TEST_F(MousePlay, ClickHighlightsRunAndReleasePutsItBack) {
  LayOut(Form(), Mixed);
  const TTableView before = View();
  const QRgb faceBefore = before.Pixels.pixel(OnSlot(1, 2));
  Press(OnSlot(1, 2));
  EXPECT_TRUE(Form().Picked);
  EXPECT_FALSE(CardAt(Form(), 1, 1)->Highlighted);
  EXPECT_TRUE(CardAt(Form(), 1, 2)->Highlighted);
  EXPECT_TRUE(CardAt(Form(), 1, 3)->Highlighted);
  QApplication::processEvents();
  EXPECT_EQ(Window()->grab().toImage().pixel(OnSlot(1, 2)), faceBefore ^ 0x00FFFFFF);
  Release(OnSlot(1, 2));
  ExpectSameTable(before);
}

TEST_F(MousePlay, DragMovesRunWithPointer) {
  LayOut(Form(), Mixed);
  TCard* eight = CardAt(Form(), 1, 2);
  TCard* seven = CardAt(Form(), 1, 3);
  const QPoint from = OnSlot(1, 2);
  Press(from);
  for (const QPoint to : {QPoint(51, 70), QPoint(300, 400), QPoint(120, 75), QPoint(700, 95)}) {
    SCOPED_TRACE(testing::Message() << "pointer at " << to.x() << "," << to.y());
    MoveTo(to);
    const QPoint shift = to - from;
    EXPECT_EQ(QPoint(eight->Left(), eight->Top()), QPoint(SlotLeft(1), SlotTop(2)) + shift);
    EXPECT_EQ(QPoint(seven->Left(), seven->Top()), QPoint(SlotLeft(1), SlotTop(3)) + shift);
    EXPECT_EQ(to - QPoint(eight->Left(), eight->Top()), QPoint(Grab, Grab))
        << "the pressed point stays under the pointer";
  }
  Release({700, 95});
}

TEST_F(MousePlay, DragAgainstTopLeftCornerStopsEachCardInsideTable) {
  LayOut(Form(), Mixed);
  TCard* eight = CardAt(Form(), 1, 2);
  TCard* seven = CardAt(Form(), 1, 3);
  Press(OnSlot(1, 2));
  // Steps of 15 to the left and 20 up from 40 / 60, 90: a step that would take a card past the
  // left or the top edge is not taken on that axis, for that card alone, so the cards stop short
  // of the edges while still moving on the other axis, and the run closes up from its first card.
  const struct {
    int Left;
    int Tops[2];
  } steps[] = {{25, {40, 70}}, {10, {20, 50}}, {10, {0, 30}}, {10, {0, 10}}, {10, {0, 10}}};
  QPoint pointer = OnSlot(1, 2);
  for (const auto& s : steps) {
    pointer += QPoint(-15, -20);
    SCOPED_TRACE(testing::Message() << "pointer at " << pointer.x() << "," << pointer.y());
    MoveTo(pointer);
    EXPECT_EQ(eight->Left(), s.Left);
    EXPECT_EQ(seven->Left(), s.Left);
    EXPECT_EQ(eight->Top(), s.Tops[0]);
    EXPECT_EQ(seven->Top(), s.Tops[1]);
  }
  Release(pointer);
}

TEST_F(MousePlay, DragDownwardsClosesRunUpFromItsLastCard) {
  LayOut(Form(), Mixed);
  ASSERT_EQ(Form().ImageTable->Height(), 636);
  // The lowest top a card can have: its bottom on the bottom of the table.
  constexpr int Lowest = 636 - 96;
  TCard* run[] = {CardAt(Form(), 7, 1), CardAt(Form(), 7, 2), CardAt(Form(), 7, 3)};
  Press(OnSlot(7, 1));
  // Each step goes ten pixels down and one to the right: the last card stops going down after 45
  // steps, the one above it after 48; after 51 the run lies closed up on the bottom edge. Going
  // right, nothing holds them back.
  const struct {
    int Steps;
    int Tops[3];
  } cases[] = {{45, {480, 510, Lowest}}, {46, {490, 520, Lowest}}, {48, {510, Lowest, Lowest}},
               {51, {Lowest, Lowest, Lowest}}};
  int done = 0;
  for (const auto& c : cases) {
    for (; done < c.Steps; ++done) MoveTo(OnSlot(7, 1) + QPoint(done + 1, 10 * (done + 1)));
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(run[i]->Top(), c.Tops[i]) << "after " << c.Steps << " steps, card " << i + 1;
      EXPECT_EQ(run[i]->Left(), SlotLeft(7) + c.Steps)
          << "after " << c.Steps << " steps, card " << i + 1;
    }
  }
  Release(OnSlot(7, 1) + QPoint(51, 510));
}

TEST_F(MousePlay, KingLandsOnColumnNearestItsLeftEdge) {
  struct TCase {
    int Left;
    int Target;
  };
  std::vector<TCase> cases;
  for (int c = 1; c <= 10; ++c) {
    cases.push_back({80 * c - 80, c});
    cases.push_back({80 * c - 1, c});
    if (c > 1) cases.push_back({80 * c - 81, c - 1});
  }
  for (const TCase& t : cases) {
    SCOPED_TRACE(testing::Message() << "left edge " << t.Left << ", column " << t.Target);
    // The King alone on the table, away from its target.
    const int from = t.Target <= 5 ? 9 : 2;
    TLayout layout;
    layout[from - 1] = {{Spades, 13}};
    LayOut(Form(), layout);
    Drag(OnSlot(from, 1), {t.Left + Grab, 200});
    EXPECT_EQ(Form().ColumnCount[from], 0);
    ExpectColumn(t.Target, {{Spades, 13}});
    EXPECT_FALSE(Form().Picked);
  }
}

TEST_F(MousePlay, KingOverCardsOfColumnOneTargetsColumnTwo) {
  LayOut(Form(), {TFaces{{Hearts, 5}}, TFaces{}, TFaces{}, TFaces{}, TFaces{{Spades, 13}}});
  Drag(OnSlot(5, 1), {100 + Grab, SlotTop(1) + Grab});
  ExpectColumn(1, {{Hearts, 5}});
  ExpectColumn(2, {{Spades, 13}});
  EXPECT_EQ(Form().ColumnCount[5], 0);
}

TEST_F(MousePlay, ReleaseNearColumnWhereRunDoesNotFitPutsItBack) {
  // Near the 5 of hearts, the King of spades, and the run's own column.
  for (const int left : {330, 170, 60}) {
    SCOPED_TRACE(testing::Message() << "left edge " << left);
    LayOut(Form(), Mixed);
    const TTableView before = View();
    Drag(OnSlot(1, 2), {left + Grab, 250});
    ExpectSameTable(before);
  }
  // Where it fits, on the 9 of diamonds, it stays.
  LayOut(Form(), Mixed);
  Drag(OnSlot(1, 2), {SlotLeft(6) + 30 + Grab, 250});
  ExpectColumn(1, {{Hearts, 9}});
  ExpectColumn(6, {{Diamonds, 9}, {Clubs, 8}, {Clubs, 7}});
}

// The table's colour round a zoomed table is the table to a player: a right press there opens
// the table's menu, as it does on the table; a left press there does nothing.
TEST_F(MousePlay, RightPressBesideTheZoomedTableOpensItsMenu) {
  Window()->resize(1200, Window()->height());
  QApplication::processEvents();
  ASSERT_EQ(Form().Zoom().Scale(), 1);
  LayOut(Form(), Mixed);
  const TTableView before = View();
  for (const QPoint at : {QPoint(20, 300), QPoint(1180, 300), QPoint(1180, 20)}) {
    SCOPED_TRACE(testing::Message() << "at " << at.x() << "," << at.y());
    Press(at);
    Release(at);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
    Press(at, Qt::RightButton);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    ASSERT_FALSE(menu->actions().isEmpty());
    EXPECT_EQ(menu->actions().front()->text().toStdString(), "元に戻す");
    menu->close();
    Release(at, Qt::RightButton);
    ExpectSameTable(before);
  }
}

// メニュー, just left of 終了 at every width, opens the table's menu above itself, its right edge
// at the button's, made ready as a right press makes it; from the keyboard as well.
TEST_F(MousePlay, TheBarsMenuButtonOpensTheTableMenuAboveItself) {
  auto* button = static_cast<TButton*>(Form().FindComponent("ButtonMenu"));
  ASSERT_NE(button, nullptr);
  LayOut(Form(), Mixed);
  const TSnapshot before = Snapshot(Form());
  for (const int width : {872, 1200}) {
    SCOPED_TRACE(testing::Message() << "window " << width << " wide");
    Window()->resize(width, Window()->height());
    QApplication::processEvents();
    QWidget* w = button->Handle();
    const QRect shown(w->mapToGlobal(QPoint()), w->size());
    const QRect close(Form().ButtonClose->Handle()->mapToGlobal(QPoint()), Form().ButtonClose->Handle()->size());
    EXPECT_EQ(close.left() - shown.right() - 1, 4) << "the gap to 終了";
    for (const bool byKey : {false, true}) {
      SCOPED_TRACE(byKey ? "by Space" : "by a click");
      if (byKey) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Space);
      } else {
        QTest::mouseClick(w, Qt::LeftButton);
      }
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      ASSERT_NE(menu, nullptr);
      EXPECT_EQ(menu->actions().front()->text().toStdString(), "元に戻す");
      EXPECT_FALSE(menu->actions().front()->isEnabled()) << "no move to take back";
      EXPECT_EQ(menu->geometry().bottom() + 1, shown.top());
      EXPECT_EQ(menu->geometry().right(), shown.right());
      menu->close();
    }
  }
  EXPECT_TRUE(SameState(before, Snapshot(Form())));
}

TEST_F(MousePlay, ReleasePastLastColumnTargetsColumnTen) {
  // The King dragged as far right as the table lets it go: its left edge at 800. A wider window
  // of the same height shows the table at zoom 1 in its middle, the pointer moved by as much.
  const struct {
    int WindowWidth;
    bool ColumnTenEmpty;
  } cases[] = {{872, true}, {872, false}, {1200, true}, {1200, false}};
  for (const auto& t : cases) {
    const int left = 872 - 72, margin = (t.WindowWidth - 872) / 2;
    SCOPED_TRACE(testing::Message() << "window " << t.WindowWidth << " wide"
                                    << (t.ColumnTenEmpty ? ", column 10 empty" : ""));
    Window()->resize(t.WindowWidth, Window()->height());
    QApplication::processEvents();
    ASSERT_EQ(Form().ImageTable->Width(), 872);
    ASSERT_EQ(Form().Zoom().Scale(), 1);
    TLayout layout;
    layout[2] = {{Spades, 13}};
    if (!t.ColumnTenEmpty) layout[9] = {{Hearts, 5}};
    LayOut(Form(), layout);
    const TTableView before = View();
    Press(OnSlot(3, 1) + QPoint(margin, 0));
    MoveTo({margin + left + Grab, 300});
    // The right edge of the table holds the card back.
    MoveTo({margin + left + Grab + 1, 300});
    EXPECT_EQ(CardAt(Form(), 3, 1)->Left(), left);
    Release({margin + left + Grab + 1, 300});
    ExpectNoErrorBox();
    EXPECT_FALSE(Form().Picked);
    if (t.ColumnTenEmpty) {
      EXPECT_EQ(Form().ColumnCount[3], 0);
      ExpectColumn(10, {{Spades, 13}});
    } else {
      ExpectSameTable(before);
    }
  }
}

// In a column closed up to fit the table, a press picks the card drawn under it, and a run
// dropped on the column goes to its end.
TEST_F(MousePlay, PressesAndDropsFollowALongColumnAsDrawn) {
  TLayout layout;
  layout[0] = Cat({SuitRun(Clubs, 13, 2), SuitRun(Diamonds, 13, 8)});  // 18 cards
  layout[1] = {{Hearts, 7}, {Hearts, 6}};
  LayOut(Form(), layout);
  // Dropped onto the 8 of diamonds, the 7 and 6 of hearts make 20 cards at a spacing of 26.
  Drag(OnSlot(2, 1), {SlotLeft(1) + Grab, 400});
  ExpectNoErrorBox();
  ASSERT_EQ(Form().ColumnCount[1], 20);
  for (int p = 1; p <= 20; ++p) ASSERT_EQ(CardAt(Form(), 1, p)->Top(), 30 + 26 * (p - 1)) << "position " << p;
  // 20 pixels into the band of position 19 (at 498): the 7 of hearts, which at the normal
  // spacing would lie 72 pixels lower.
  Press({SlotLeft(1) + Grab, 30 + 26 * 18 + 20});
  EXPECT_TRUE(Form().Picked);
  EXPECT_EQ(Form().PickedCard, CardNoAt(Form(), 1, 19));
  Release({SlotLeft(1) + Grab, 30 + 26 * 18 + 20});
  EXPECT_FALSE(Form().Picked);
  // The last card, low on the table where the normal spacing would not have put it; let go over
  // its own column, it goes back to the column's end.
  const TCard* last = CardAt(Form(), 1, 20);
  Press({SlotLeft(1) + Grab, last->Top() + 80});
  EXPECT_EQ(Form().PickedCard, last->Tag());
  Release({SlotLeft(1) + Grab, last->Top() + 80});
  ExpectColumn(2, {});
  EXPECT_EQ(ColumnFaces(Form(), 1).back(), (TFace{Hearts, 6}));
}

TEST_F(MousePlay, LostCaptureEndsPickThroughRelease) {
  QWidget other;
  other.resize(100, 100);
  for (const bool byAnotherWindow : {false, true}) {
    SCOPED_TRACE(byAnotherWindow ? "another window activated" : "the capture cancelled");
    Window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window()));
    LayOut(Form(), Mixed);
    // The King dragged over the empty column 4, the button still held.
    Press(OnSlot(3, 1));
    MoveTo(OnSlot(4, 1) + QPoint(5, 50));
    if (byAnotherWindow) {
      other.show();
      other.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    } else {
      CancelMouseCapture();
    }
    EXPECT_FALSE(Form().Picked);
    ExpectColumn(3, {});
    ExpectColumn(4, {{Spades, 13}});
    // What the mouse does afterwards, the release included, has nothing to act on.
    const TTableView after = View();
    MoveTo(OnSlot(4, 1) + QPoint(300, 50));
    Release(OnSlot(4, 1) + QPoint(300, 50));
    ExpectSameTable(after);
  }
}

TEST_F(MousePlay, PressOnTableMarkMovesLeftOverPick) {
  // A pick is left over only when a release stops on an error before it ends the pick; the run
  // is left as such a release would leave it: picked up and highlighted. Column 4 is empty, so
  // its mark shows.
  // In every table alike: the mark's place decides, not its pixel, though an outlined mark's
  // middle is the table's own colour.
  const QPoint mark = OnSlot(4, 1) + QPoint(30, 50);
  for (int t = 0; t < TableColoursCount; ++t) {
    Form().Layout.ShowTable(TTableColours(t));
    for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
      SCOPED_TRACE(testing::Message() << "table " << t << ", button " << button);
      LayOut(Form(), Mixed);
      Form().SelectRun(CardNoAt(Form(), 1, 2));
      Press(mark, button);
      Release(mark, button);
      EXPECT_EQ(ColumnFaces(Form(), 1), (TFaces{{Hearts, 9}}));
      EXPECT_EQ(ColumnFaces(Form(), 4), (TFaces{{Clubs, 8}, {Clubs, 7}}));
      // It stays picked up until a release on a card ends the pick.
      EXPECT_TRUE(Form().Picked);
      EXPECT_TRUE(CardAt(Form(), 4, 1)->Highlighted && CardAt(Form(), 4, 2)->Highlighted);
      Press(OnSlot(4, 1));
      Release(OnSlot(4, 1));
      EXPECT_FALSE(Form().Picked);
      ExpectColumn(4, {{Clubs, 8}, {Clubs, 7}});
    }
  }
  Form().Layout.ShowTable(TTableColours::Teal);
}

TEST_F(MousePlay, PressOffAquaMarkDoesNothing) {
  LayOut(Form(), Mixed);
  Form().SelectRun(CardNoAt(Form(), 1, 2));
  const TTableView before = View();
  // The teal table below the marks, between two marks, and right next to the empty mark.
  for (const QPoint at : {QPoint(300, 400), QPoint(276, 50), QPoint(SlotLeft(4) - 1, 60)}) {
    SCOPED_TRACE(testing::Message() << "pressed at " << at.x() << "," << at.y());
    Press(at);
    Release(at);
    ExpectSameTable(before);
  }
}

TEST_F(MousePlay, PressOnMarkOfColumnWhereRunCannotGoDoesNothing) {
  // The whole of column 7 is picked up and left away from its slots, so its own mark shows;
  // the run can never go back onto its own column.
  LayOut(Form(), Mixed);
  Form().SelectRun(CardNoAt(Form(), 7, 1));
  for (int p = 1; p <= 3; ++p) CardAt(Form(), 7, p)->SetTop(SlotTop(p) + 300);
  const TTableView before = View();
  const QPoint mark = OnSlot(7, 1) + QPoint(30, 50);
  ASSERT_EQ(before.Pixels.pixel(mark), qRgb(0, 255, 255));
  Press(mark);
  Release(mark);
  ExpectSameTable(before);
}

TEST_F(MousePlay, DropCompletingSuitLetsItFall) {
  const struct {
    int SuitsLeft;
    bool Won;
  } cases[] = {{2, false}, {1, true}};
  for (const auto& t : cases) {
    SCOPED_TRACE(testing::Message() << t.SuitsLeft << " suits left");
    Boxes.clear();
    LayOut(Form(), {SuitRun(Hearts, 13, 2), TFaces{{Hearts, 1}}, TFaces{{Clubs, 5}}}, t.SuitsLeft);
    // A press while the suit falls, on a card that would be a run of its own, is refused.
    bool pressedDuringFall = false;
    bool pickedDuringFall = true;
    QTimer::singleShot(0, [&] {
      pressedDuringFall = Form().Falling;
      Press(OnSlot(3, 1));
      pickedDuringFall = Form().Picked;
      Release(OnSlot(3, 1));
    });
    Drag(OnSlot(2, 1), OnSlot(1, 13));
    EXPECT_TRUE(pressedDuringFall);
    EXPECT_FALSE(pickedDuringFall);
    EXPECT_EQ(Form().ColumnCount[1], 0);
    EXPECT_EQ(Form().ColumnCount[2], 0);
    for (int k = 0; k <= 12; ++k) {
      const TCard* card = Form().Trump->Cards[k];
      EXPECT_FALSE(card->Visible()) << "card " << k;
      EXPECT_GE(card->Top() + card->Height(), Form().ImageTable->Height()) << "card " << k;
    }
    ExpectColumn(3, {{Clubs, 5}});
    EXPECT_EQ(Form().SuitsLeft, t.SuitsLeft - 1);
    EXPECT_FALSE(Form().Picked);
    ASSERT_EQ(Boxes.size(), t.Won ? 1u : 0u);
    if (t.Won) {
      EXPECT_EQ(Boxes[0].Type, TMsgDlgType::mtInformation);
      EXPECT_EQ(Boxes[0].Text, WonMessage);
    }
  }
}

TEST_F(MousePlay, EachMoveRepaintsOnlyMovedCards) {
  LayOut(Form(), Mixed);
  TCard* run[] = {CardAt(Form(), 7, 1), CardAt(Form(), 7, 2), CardAt(Form(), 7, 3)};
  QPoint pointer = OnSlot(7, 1);
  Press(pointer);
  QApplication::processEvents();
  TPaintRecorder recorder(Window());
  // Every card moves; then none can, being held at the left edge; then the last card is held at
  // the bottom edge while the other two move.
  const struct {
    QPoint Shift;
    int Moved;
  } steps[] = {{{7, 5}, 3}, {{-600, 0}, 0}, {{0, 450}, 2}};
  for (const auto& s : steps) {
    SCOPED_TRACE(testing::Message() << "shift " << s.Shift.x() << "," << s.Shift.y());
    QRect before[3];
    for (int i = 0; i < 3; ++i) before[i] = RectOf(run[i]);
    recorder.Painted = QRegion();
    pointer += s.Shift;
    MoveTo(pointer);
    QApplication::processEvents();
    QRegion expected;
    int moved = 0;
    for (int i = 0; i < 3; ++i) {
      if (RectOf(run[i]) == before[i]) continue;
      ++moved;
      expected += before[i];
      expected += RectOf(run[i]);
    }
    EXPECT_EQ(moved, s.Moved);
    // The card in front moves its pixels on the screen and paints only what it uncovers.
    EXPECT_TRUE((recorder.Painted - expected).isEmpty() && recorder.Painted.isEmpty() == expected.isEmpty())
        << "painted " << Describe(recorder.Painted) << ", within " << Describe(expected);
  }
  Release(pointer);
}
