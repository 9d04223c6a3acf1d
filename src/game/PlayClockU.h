// The clock of a game's time: it runs from the game's first move, and only while the player can
// play, so that a game left minimised or behind a box gains no time.
#pragma once

#include <chrono>

class TPlayClock {
public:
  using TClock = std::chrono::steady_clock;

  // Stopped at nothing, as a new deal leaves it.
  void Reset();
  // Runs from Now on, whenever it is not held; started again, it goes on as it was.
  void Start(TClock::time_point Now);
  bool Started() const { return FStarted; }
  // Held, it keeps its time until let go.
  void SetHeld(bool Held, TClock::time_point Now);
  long long Ms(TClock::time_point Now) const;

private:
  bool Running() const { return FStarted && !FHeld; }

  bool FStarted = false;
  bool FHeld = false;
  long long FBeforeMs = 0;  // run before the last time it went on
  TClock::time_point FSince;
};
