// Moves the eye can follow: a run moved other than by dragging it is drawn on its way from where
// it lay to where the rules have already put it; a dropped run settles, a refused one goes back,
// the deal lays the columns out in turn; any input ends every glide at once, and なし draws every
// state at once.
#include "PlayFixture.h"

#include "Menus.h"

#include <QElapsedTimer>

#include <functional>
#include <vector>

using namespace GameBuilder;
using namespace PlayFixtureParts;

namespace {

class GlideTest : public PlayFixture {
protected:
  void SetUp() override {
    PlayFixture::SetUp();
    Speed("MenuGlideNormal");
    LayOut(Form(), Mixed);
  }
  void Speed(const char* Item) { static_cast<TMenuItem*>(Form().FindComponent(Item))->Click(); }
  void DoubleClick(QPoint At) {
    Press(At);
    Release(At);
    QTest::mouseDClick(Window(), Qt::LeftButton, {}, At);
    Release(At);
  }
  static QPoint Drawn(const TCard* Card) { return {Card->DrawnRect().Left, Card->DrawnRect().Top}; }
  // Where the card is drawn at each turn of the event loop until the glides end, and how long
  // that took.
  struct TWatched {
    std::vector<QPoint> Places;
    long long Ms = 0;
  };
  TWatched Watch(const TCard* Card) {
    TWatched seen;
    QElapsedTimer time;
    time.start();
    seen.Places.push_back(Drawn(Card));
    while (Form().Layout.Glide.Running() && time.elapsed() < 2000) {
      QTest::qWait(4);
      if (Drawn(Card) != seen.Places.back()) seen.Places.push_back(Drawn(Card));
    }
    seen.Ms = time.elapsed();
    return seen;
  }
  // The places strictly between From and To, on the line from one to the other.
  static int Between(const TWatched& Seen, QPoint From, QPoint To) {
    int n = 0;
    for (const QPoint& p : Seen.Places) {
      const bool inX = (p.x() - From.x()) * (p.x() - To.x()) <= 0, inY = (p.y() - From.y()) * (p.y() - To.y()) <= 0;
      if (p != From && p != To && inX && inY) ++n;
    }
    return n;
  }
};

// The table has changed at once; the run is then drawn at two places or more on its way, and lands.
TEST_F(GlideTest, AMoveThatIsNotDraggedGlidesFromItsOldSlotToItsNewOne) {
  TCard* eight = CardAt(Form(), 1, 2);
  const QPoint home(SlotLeft(1), SlotTop(2)), there(SlotLeft(6), SlotTop(2));
  const struct {
    const char* Name;
    std::function<void()> Move;
    QPoint From, To;
  } moves[] = {
      {"a double click", [&] { DoubleClick(OnSlot(1, 2)); }, home, there},
      {"an undo", [&] { Undo(); }, there, home},
      {"a redo", [&] { Redo(); }, home, there},
      {"a drop by keys", [&] {
         Undo();
         Form().Layout.Glide.Finish();
         TabToTable();
         Key(Qt::Key_1);
         Key(Qt::Key_Up);
         Key(Qt::Key_Return);
         Key(Qt::Key_6);
         Key(Qt::Key_Return);
       }, home, there},
  };
  for (const auto& m : moves) {
    m.Move();
    EXPECT_EQ(QPoint(eight->Left(), eight->Top()), m.To) << m.Name << ": the table changes at once";
    const TWatched seen = Watch(eight);
    EXPECT_GE(Between(seen, m.From, m.To), 2) << m.Name;
    EXPECT_EQ(seen.Places.back(), m.To) << m.Name;
    EXPECT_LT(seen.Ms, 600) << m.Name;
  }
}

TEST_F(GlideTest, AKeyOrAPressPutsEveryGlidingCardInItsPlaceAtOnce) {
  TCard* eight = CardAt(Form(), 1, 2);
  const struct {
    const char* Name;
    std::function<void()> Input;
  } inputs[] = {
      {"a key", [&] { Key(Qt::Key_Right); }},
      {"a press", [&] { Click(QPoint(400, 500)); }},
  };
  for (const auto& i : inputs) {
    DoubleClick(OnSlot(eight->Left() == SlotLeft(1) ? 1 : 6, 2));
    QTest::qWait(30);
    ASSERT_TRUE(Form().Layout.Glide.Running()) << i.Name;
    i.Input();
    for (int k = 0; k <= 51; ++k) ASSERT_EQ(Card(k)->DrawOffset(), TPoint{}) << i.Name << ": card " << k;
    EXPECT_FALSE(Form().Layout.Glide.Running()) << i.Name;
  }
}

TEST_F(GlideTest, WithNoneEveryStateIsDrawnAtOnce) {
  Speed("MenuGlideNone");
  TCard* eight = CardAt(Form(), 1, 2);
  DoubleClick(OnSlot(1, 2));
  EXPECT_FALSE(Form().Layout.Glide.Running());
  EXPECT_EQ(Drawn(eight), QPoint(SlotLeft(6), SlotTop(2)));
  Form().ButtonStartClick(nullptr);
  EXPECT_FALSE(Form().Layout.Glide.Running()) << "the deal";
}

// A refused drop goes back from where it was let go; an accepted one settles from there, quicker.
TEST_F(GlideTest, ADroppedRunSettlesAndARefusedOneGoesBackFromWhereItWasLetGo) {
  TCard* eight = CardAt(Form(), 1, 2);
  const struct {
    const char* Name;
    QPoint LetGo;  // where the pressed corner is let go
    QPoint Slot;
    int MostMs;
  } drops[] = {
      {"refused over the five", QPoint(SlotLeft(5) + 30, 300), QPoint(SlotLeft(1), SlotTop(2)), 300},
      {"taken by the nine", QPoint(SlotLeft(6) + 25, 110), QPoint(SlotLeft(6), SlotTop(2)), 250},
  };
  for (const auto& d : drops) {
    Press(OnSlot(1, 2));
    MoveTo(d.LetGo);
    Release(d.LetGo);
    const QPoint from = d.LetGo - QPoint(10, 10);
    EXPECT_EQ(QPoint(eight->Left(), eight->Top()), d.Slot) << d.Name;
    const TWatched seen = Watch(eight);
    EXPECT_GE(Between(seen, from, d.Slot), 1) << d.Name;
    EXPECT_EQ(seen.Places.back(), d.Slot) << d.Name;
    EXPECT_LT(seen.Ms, d.MostMs) << d.Name;
  }
}

TEST_F(GlideTest, FastTakesAboutHalfTheTime) {
  const auto glide = [this](const char* Speed) {
    this->Speed(Speed);
    const TCard* eight = CardAt(Form(), 1, 2);
    DoubleClick(OnSlot(1, 2));
    const long long ms = Watch(eight).Ms;
    Undo();
    Form().Layout.Glide.Finish();
    return ms;
  };
  const long long normal = glide("MenuGlideNormal"), fast = glide("MenuGlideFast");
  EXPECT_GE(normal, 150);
  EXPECT_LT(fast, normal * 3 / 4) << "normal " << normal << " ms";
}

// Column 1 is on its way while column 10 still waits below the table; in under a second all lie
// in their slots.
TEST_F(GlideTest, TheDealLaysTheCardsOutColumnByColumn) {
  Form().ButtonStartClick(nullptr);
  const TCard* first = CardAt(Form(), 1, 1);
  const TCard* last = CardAt(Form(), 10, Form().ColumnCount[10]);
  QTest::qWait(80);
  EXPECT_NE(Drawn(first).y(), Form().ImageTable->Height()) << "column 1 has not left";
  EXPECT_EQ(Drawn(last).y(), Form().ImageTable->Height()) << "column 10 has left already";
  const TWatched seen = Watch(last);
  EXPECT_LT(seen.Ms, 900);
  for (int k = 0; k <= 51; ++k) EXPECT_EQ(Card(k)->DrawOffset(), TPoint{}) << "card " << k;
}

}  // namespace
