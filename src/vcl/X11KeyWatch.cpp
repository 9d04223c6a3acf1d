/*
 * Tracks, from the raw X events the application receives, which of three modifier keys are down,
 * and records for each key code whether one of them was held at its last press. The start function
 * builds the one watch and installs it as a native event filter; the query function then reads
 * what the filter has stored, so it has an answer only after a successful start.
 */
#include "X11KeyWatch.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QGuiApplication>

#include <xcb/xcb.h>

#include <bitset>
#include <cstdlib>
#include <memory>

namespace {
constexpr xcb_keysym_t Insert = 0xff63, KeypadInsert = 0xff9e, CapsLock = 0xffe5;

class TX11KeyWatch : public QAbstractNativeEventFilter {
public:
  explicit TX11KeyWatch(xcb_connection_t* C) {
    const xcb_setup_t* setup = xcb_get_setup(C);
    const int first = setup->min_keycode, count = setup->max_keycode - setup->min_keycode + 1;
    // The reply is allocated by xcb and belongs to the caller, hence the free. Without a mapping
    // no code counts as a modifier, and each press is recorded as made without one.
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&std::free)> map(
        xcb_get_keyboard_mapping_reply(C, xcb_get_keyboard_mapping(C, xcb_keycode_t(first), uint8_t(count)), nullptr),
        &std::free);
    if (!map) return;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(map.get());
    const int per = map->keysyms_per_keycode;
    // The keysyms lie in one flat array, a fixed number per key code, beginning at the lowest
    // code. With 7 per code and a lowest code of 8, entry 15 belongs to code 10.
    for (int code = 0; code < count; ++code)
      for (int i = 0; i < per; ++i) {
        const xcb_keysym_t sym = syms[code * per + i];
        if (sym == Insert || sym == KeypadInsert || sym == CapsLock) FModifier.set(size_t(first + code));
      }
  }

  bool nativeEventFilter(const QByteArray& Type, void* Message, qintptr*) override {
    if (Type != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(Message);
    // The top bit only marks an event sent by another client, so it is masked off before the kinds
    // are compared.
    const uint8_t kind = event->response_type & 0x7f;
    if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
    const xcb_keycode_t code = reinterpret_cast<const xcb_key_press_event_t*>(event)->detail;
    // Recorded before the held set is updated, so a modifier's first press does not count itself:
    // Insert down stores false for Insert, and a letter pressed while it is down stores true.
    if (kind == XCB_KEY_PRESS) FWithModifier.set(code, FHeld.any());
    if (FModifier.test(code)) FHeld.set(code, kind == XCB_KEY_PRESS);
    // False lets Qt go on handling the event; the filter only observes.
    return false;
  }

  bool PressedWithModifier(unsigned Code) const { return FWithModifier.test(Code); }

private:
  std::bitset<256> FModifier, FHeld, FWithModifier;
};

TX11KeyWatch* Watch = nullptr;
}  // namespace

void WatchX11ReaderModifiers() {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  if (Watch || !x11 || !x11->connection()) return;
  Watch = new TX11KeyWatch(x11->connection());
  qGuiApp->installNativeEventFilter(Watch);
}

std::optional<bool> X11PressedWithReaderModifier(unsigned KeyCode) {
  // The upper bound keeps the code within the 256 bits, as test() throws beyond them.
  if (!Watch || KeyCode == 0 || KeyCode > 255) return std::nullopt;
  return Watch->PressedWithModifier(KeyCode);
}
