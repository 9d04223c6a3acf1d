// Whether the desktop asks programs to leave their animations out: GNOME's enable-animations off,
// as the desktop's settings portal publishes it, or KDE's AnimationDurationFactor of 0, in its
// kdeglobals or through the same portal.
#pragma once

#include <functional>
#include <memory>

class QObject;

// Asks as it is made: Answer is called with false when the desktop says animations are off, true
// when it says they are on; at once from what KDE keeps in its files, and again when the portal
// replies, if one runs, never once this is gone. Nothing is called where the desktop says nothing.
class TDesktopAnimations {
public:
  explicit TDesktopAnimations(std::function<void(bool On)> Answer);
  ~TDesktopAnimations();
  TDesktopAnimations(const TDesktopAnimations&) = delete;
  TDesktopAnimations& operator=(const TDesktopAnimations&) = delete;

private:
  std::function<void(bool On)> FAnswer;
  // The replies to come are its children.
  std::unique_ptr<QObject> FReplies;
};
