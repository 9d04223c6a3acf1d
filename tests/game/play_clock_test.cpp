// A game's clock: nothing until the first move, then only while the window can be played in.
#include "PlayClockU.h"
#include "PlayFixture.h"

#include <gtest/gtest.h>

using namespace GameBuilder;
using namespace PlayFixtureParts;

namespace {

using namespace std::chrono_literals;
const TPlayClock::TClock::time_point T0{};

TEST(PlayClock, RunsFromItsStartAndOnlyWhileNotHeld) {
  TPlayClock clock;
  EXPECT_EQ(clock.Ms(T0 + 5s), 0) << "not started";
  clock.SetHeld(true, T0 + 5s);
  clock.Start(T0 + 6s);
  EXPECT_EQ(clock.Ms(T0 + 9s), 0) << "started while held";
  clock.SetHeld(false, T0 + 10s);
  EXPECT_EQ(clock.Ms(T0 + 12s), 2000);
  clock.Start(T0 + 12s);
  EXPECT_EQ(clock.Ms(T0 + 13s), 3000) << "a second start changes nothing";
  clock.SetHeld(true, T0 + 14s);
  clock.SetHeld(true, T0 + 20s);
  EXPECT_EQ(clock.Ms(T0 + 30s), 4000);
  clock.SetHeld(false, T0 + 30s);
  EXPECT_EQ(clock.Ms(T0 + 30500ms), 4500);
  clock.Reset();
  EXPECT_EQ(clock.Ms(T0 + 40s), 0);
  EXPECT_FALSE(clock.Started());
}

class ClockTest : public PlayFixture {
protected:
  long long Played() { return Form().Records.PlayingTimeMs(); }
};

// The deal starts no clock: the first move does. A window minimised or hidden keeps its time.
TEST_F(ClockTest, RunsFromTheFirstMoveAndNotWhileTheWindowIsAway) {
  // The line is read whole: without the verdict after its figures.
  Form().MenuVerdict->SetChecked(false);
  LayOut(Form(), Mixed);
  QTest::qWait(150);
  EXPECT_EQ(Played(), 0);
  EXPECT_EQ(Form().LabelStatus->Caption(), "手数 0　時間 0:00　そろった組 0/4　符号 000000…");
  Drag(OnSlot(1, 2), OnSlot(6, 2));
  ASSERT_EQ(Form().History.MovesMade(), 1u);
  QTest::qWait(100);
  EXPECT_GE(Played(), 100);
  const struct {
    const char* Name;
    std::function<void()> Away, Back;
  } aways[] = {
      {"minimised", [this] { Window()->showMinimized(); }, [this] { Window()->showNormal(); }},
      {"hidden", [this] { Window()->hide(); }, [this] { Window()->show(); }},
  };
  for (const auto& away : aways) {
    away.Away();
    QApplication::processEvents();
    ASSERT_FALSE(Form().Usable()) << away.Name;
    const long long before = Played();
    QTest::qWait(300);
    EXPECT_LT(Played() - before, 50) << away.Name;
    away.Back();
    QApplication::processEvents();
    ASSERT_TRUE(Form().Usable()) << away.Name;
    QTest::qWait(100);
    EXPECT_GE(Played() - before, 100) << away.Name << ": the clock did not go on";
  }
}

// A modal box over the window holds the clock until it closes.
TEST_F(ClockTest, StopsWhileABoxIsOpen) {
  LayOut(Form(), Mixed);
  Drag(OnSlot(1, 2), OnSlot(6, 2));
  QWidget box;
  box.setWindowModality(Qt::ApplicationModal);
  box.show();
  QApplication::processEvents();
  ASSERT_FALSE(Form().Usable());
  const long long before = Played();
  QTest::qWait(300);
  EXPECT_LT(Played() - before, 50);
  box.hide();
  QApplication::processEvents();
  EXPECT_TRUE(Form().Usable());
}

}  // namespace
