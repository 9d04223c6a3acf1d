// The keys a screen reader keeps for itself. While one listens it has every key before the
// program: the platform's accessibility bridge takes each key as the system gives it and hands it
// on only when the reader leaves it, or when the reader is slow to answer. The reader's review
// keys on the keypad, and every key pressed while its own modifier (Insert, or Caps Lock on a
// laptop) is held, stay the reader's even when they come on late.
#pragma once

class QKeyEvent;

// Starts following the screen reader's modifier keys; once, before the first window is made.
void WatchScreenReaderModifiers();
// A key press the program leaves alone.
bool KeptForScreenReader(const QKeyEvent& Event);
