// The animation timer: a tick a frame while on, none at all while off.
#include "FrameTimer.h"

#include <QElapsedTimer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

TEST(LayerFrameTimer, TicksEveryFrameWhileOnAndNeverWhileOff) {
  TFrameTimer timer;
  int ticks = 0;
  timer.OnFrame = [&] { ++ticks; };
  EXPECT_GE(TFrameTimer::FrameMs(), 10);
  EXPECT_LE(TFrameTimer::FrameMs(), 17);
  timer.SetEnabled(true);
  QTest::qWait(200);
  EXPECT_GE(ticks, 10) << "in 200 ms at " << TFrameTimer::FrameMs() << " ms a frame";
  EXPECT_GE(timer.ElapsedMs(), 200);
  timer.SetEnabled(false);
  const int stopped = ticks;
  QTest::qWait(100);
  EXPECT_EQ(ticks, stopped);
  EXPECT_EQ(timer.ElapsedMs(), 0);
}

}  // namespace
