// The screen reader's modifier keys (Insert, the keypad's Insert, Caps Lock) as the X server
// reports them, ahead of everything the platform does with a key.
#pragma once

#include <optional>

// Starts following them, when the program runs on an X display.
void WatchX11ReaderModifiers();
// Whether one of them was held when the key of the X key code went down last; none when they
// are not followed or the code is none.
std::optional<bool> X11PressedWithReaderModifier(unsigned KeyCode);
