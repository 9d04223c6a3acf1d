/*
 * Runs a Qt timer at the screen's frame time and passes its timeouts to OnFrame, with a clock
 * started alongside it to measure the run.
 */
#include "FrameTimer.h"

#include "ExtCtrls.h"
#include "SysUtils.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include <cmath>

TFrameTimer::TFrameTimer() : FTimer(std::make_unique<QTimer>()), FSince(std::make_unique<QElapsedTimer>()) {
  FTimer->setTimerType(Qt::PreciseTimer);
  QObject::connect(FTimer.get(), &QTimer::timeout, [this] {
    if (OnFrame) CallGuarded(OnFrame);
  });
}

TFrameTimer::~TFrameTimer() = default;

bool TFrameTimer::Enabled() const { return FTimer->isActive(); }

void TFrameTimer::SetEnabled(bool Value) {
  if (Value == Enabled()) return;
  if (!Value) return FTimer->stop();
  FSince->start();
  FTimer->start(FrameMs());
}

long long TFrameTimer::ElapsedMs() const { return Enabled() ? FSince->elapsed() : 0; }

int TFrameTimer::FrameMs() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const double rate = screen ? screen->refreshRate() : 0;
  const double hz = rate >= 24 && rate <= 500 ? rate : 60;
  // Rounding down keeps the ticks from falling behind the screen: 60 Hz is 16.67 ms and gives 16,
  // unless the timer resolution is coarser.
  return std::max(TimerResolutionMs, int(std::floor(1000 / hz)));
}
