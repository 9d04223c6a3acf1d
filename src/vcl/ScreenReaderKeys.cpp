#include "ScreenReaderKeys.h"

#include "Accessibility.h"

#ifdef NELVO_X11
#include "X11KeyWatch.h"
#endif

#include <QCoreApplication>
#include <QKeyEvent>

namespace {
bool IsReaderModifier(int Key) { return Key == Qt::Key_Insert || Key == Qt::Key_CapsLock; }

// The modifiers as the program's own key events show them. Only those the system gives: a key
// the bridge hands on later comes after its release may have, or without its press.
class TModifierWatch : public QObject {
public:
  TModifierWatch() { QCoreApplication::instance()->installEventFilter(this); }
  bool Held = false;

protected:
  bool eventFilter(QObject*, QEvent* Event) override {
    const QEvent::Type type = Event->type();
    if ((type == QEvent::KeyPress || type == QEvent::KeyRelease) && Event->spontaneous() &&
        IsReaderModifier(static_cast<QKeyEvent*>(Event)->key()))
      Held = type == QEvent::KeyPress;
    return false;
  }
};

TModifierWatch* Watch = nullptr;

// Event is read only where the X server tells of the keys.
bool PressedWithReaderModifier([[maybe_unused]] const QKeyEvent& Event) {
#ifdef NELVO_X11
  // The X server's own key events tell what was held when the key went down, however late the
  // key comes here.
  if (const std::optional<bool> held = X11PressedWithReaderModifier(Event.nativeScanCode())) return *held;
#endif
  return Watch && Watch->Held;
}
}  // namespace

void WatchScreenReaderModifiers() {
  if (Watch) return;
  Watch = new TModifierWatch;
#ifdef NELVO_X11
  WatchX11ReaderModifiers();
#endif
}

bool KeptForScreenReader(const QKeyEvent& Event) {
  if (!ScreenReaderListening()) return false;
  const int key = Event.key();
  // Digits on the keypad (with Num Lock on) are typed as any digit; the other keypad keys review.
  const bool digit = key >= Qt::Key_0 && key <= Qt::Key_9;
  if ((Event.modifiers() & Qt::KeypadModifier) && !digit) return true;
  return !IsReaderModifier(key) && PressedWithReaderModifier(Event);
}
