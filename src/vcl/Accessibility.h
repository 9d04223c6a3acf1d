// What a screen reader sees of the things a windowed control draws itself, graphic controls and
// parts of pictures, which have no widget of their own. The program describes each as an item,
// with a role, a name and a description in its own words and a place; the layer shows the items
// to the platform's accessibility (AT-SPI on Linux) under the host control's widget, after its
// child widgets, and tells it of every change.
#pragma once

#include "Controls.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

enum class TAccessibleRole {
  arPane,          // a surface holding other items
  arList,          // a list of items, such as a column of cards
  arListItem,      // one entry of a list
  arNotification,  // says what just happened (see Announce)
};

// What the layer tells the platform of an item.
enum class TAccessibleNotice { anFocus, anNameChanged, anDescriptionChanged, anChildrenChanged, anShown };

class TAccessibleItem {
public:
  // Lives no longer than its host. It shows once the host or another item lists it.
  TAccessibleItem(TWinControl* Host, TAccessibleRole Role);
  ~TAccessibleItem();
  TAccessibleItem(const TAccessibleItem&) = delete;
  TAccessibleItem& operator=(const TAccessibleItem&) = delete;

  TWinControl* Host() const { return FHost; }
  TAccessibleRole Role() const { return FRole; }
  const std::string& Name() const { return FName; }
  void SetName(const std::string& Value);
  const std::string& Description() const { return FDescription; }
  void SetDescription(const std::string& Value);

  // Its place on the host: that of a control while the control is visible, else the rectangle
  // given, in the host's client coordinates.
  TControl* Control() const { return FControl; }
  void SetControl(TControl* Value) { FControl = Value; }
  void SetBounds(const TRect& Value) { FBounds = Value; }
  TRect BoundsRect() const;

  // The items it holds, in order; an item listed by another item before is taken from it.
  const std::vector<TAccessibleItem*>& Children() const { return FChildren; }
  void SetChildren(const std::vector<TAccessibleItem*>& Value);
  // The item that lists it, or null when the host does or nothing does.
  TAccessibleItem* Parent() const { return FParent; }

  // Makes it what a screen reader reads while the host's widget has the keyboard: a focus
  // notice now, if it has, and each time the widget takes the keyboard.
  void SetFocus();
  bool Focused() const;

  // Its interface's id among the platform's accessible objects.
  unsigned Id() const { return FId; }

private:
  friend class TItemAccessible;
  friend class TAnnouncer;
  void Notify(TAccessibleNotice Notice);

  TWinControl* FHost;
  TAccessibleRole FRole;
  std::string FName;
  std::string FDescription;
  TControl* FControl = nullptr;
  TRect FBounds;
  std::vector<TAccessibleItem*> FChildren;
  TAccessibleItem* FParent = nullptr;
  unsigned FId = 0;
};

// How long a screen reader takes to speak a window that has come to the front, and the control
// with the focus there, before it heeds what the window says.
constexpr std::chrono::milliseconds WindowSpoken{600};

// Says what happens to a screen reader: each text is shown as a notification, with the notice
// a screen reader speaks a notification by when it appears. A screen reader reads the text
// when it gets to the notice, so each of the last few texts keeps a notification of its own:
// one said right after another (a suit cleared, then the won game) is still read as it was.
// A screen reader heeds only the window in front, once it has spoken it: what is said before the
// host's window has been in front for a moment is announced then, in order.
class TAnnouncer {
public:
  explicit TAnnouncer(TWinControl* Host);
  ~TAnnouncer();
  TAnnouncer(const TAnnouncer&) = delete;
  TAnnouncer& operator=(const TAnnouncer&) = delete;

  void Say(const std::string& Text);
  // The text said last, or "".
  const std::string& Last() const { return FItems[FLast]->Name(); }
  // The notifications, for the host to list among its items.
  std::vector<TAccessibleItem*> Items() const;

private:
  class TActivationWatch;
  void Announce(TAccessibleItem& Item);

  static constexpr int Kept = 8;
  TAccessibleItem* FItems[Kept];
  int FLast = 0;
  std::vector<TAccessibleItem*> FWaiting;
  std::unique_ptr<TActivationWatch> FWatch;
};

// Tests can watch the notices items give, which the platform passes on only while a screen
// reader listens: while a watcher is set, it sees each as well. Returns the one that was set.
using TAccessibleWatcher = std::function<void(const TAccessibleItem& Item, TAccessibleNotice Notice)>;
TAccessibleWatcher SetAccessibleWatcher(TAccessibleWatcher Watcher);

// Whether a screen reader listens to the program now. The offscreen platform has none: tests can
// have the layer act as if one listened. Returns what was set before.
bool ScreenReaderListening();
bool SetScreenReaderAssumed(bool Value);

// For the layer's controls: the host's items changed, and its accessible focus is shown now.
void AccessibleChildrenChanged(TWinControl& Host);
void AccessibleFocusShown(TWinControl& Host);
// Shows every host widget with its items, and the program with its open menu among its
// windows; once, before the first host is made.
void InstallHostAccessibility();
