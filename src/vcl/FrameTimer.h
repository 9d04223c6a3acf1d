// A timer for what moves on the screen: while enabled it ticks once a frame of the screen, and
// tells how long it has run. Disabled, it wakes nothing, so a window at rest costs no time.
#pragma once

#include <functional>
#include <memory>

class QElapsedTimer;
class QTimer;

class TFrameTimer {
public:
  TFrameTimer();
  ~TFrameTimer();
  TFrameTimer(const TFrameTimer&) = delete;
  TFrameTimer& operator=(const TFrameTimer&) = delete;

  bool Enabled() const;
  // Enabled, it starts counting from nothing; enabled again while on, it goes on counting.
  void SetEnabled(bool Value);
  // Milliseconds since it was enabled.
  long long ElapsedMs() const;
  std::function<void()> OnFrame;

  // The time between frames: the refresh of the primary screen, or 60 Hz where the screen does not
  // say, and never less than the platform's timer resolution.
  static int FrameMs();

private:
  std::unique_ptr<QTimer> FTimer;
  std::unique_ptr<QElapsedTimer> FSince;
};
