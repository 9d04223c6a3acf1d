/*
 * Banks finished stretches in FBeforeMs and adds the running one, counted from FSince.
 */
#include "PlayClockU.h"

void TPlayClock::Reset() {
  FStarted = false;
  FBeforeMs = 0;
}

void TPlayClock::Start(TClock::time_point Now) {
  if (FStarted) return;
  FStarted = true;
  FSince = Now;
}

void TPlayClock::SetHeld(bool Held, TClock::time_point Now) {
  if (Held == FHeld) return;
  // Banked before FHeld and FSince change, since Ms reads both.
  if (Held) FBeforeMs = Ms(Now);
  FHeld = Held;
  FSince = Now;
}

long long TPlayClock::Ms(TClock::time_point Now) const {
  if (!Running()) return FBeforeMs;
  return FBeforeMs + std::chrono::duration_cast<std::chrono::milliseconds>(Now - FSince).count();
}
