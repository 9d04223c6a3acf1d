// What the player set, kept between runs: the window's size and whether it was maximised or full
// screen, whether New game deals only winnable deals, whether the sound cues are on, the deck the
// cards are drawn in, whether the verdict is shown, the table, how fast moves glide, and whether the widgets follow the desktop's look.
#pragma once

#include "CardDeckU.h"
#include "TableColoursU.h"

#include <string>

// A window side no screen comes near; a kept size beyond it is not one the program wrote.
constexpr int MaxWindowSide = 100000;

struct TSettings {
  // The window's client size when neither maximised nor full screen; 0 by 0 for the design size.
  int Width = 0;
  int Height = 0;
  bool Maximized = false;
  bool FullScreen = false;
  bool WinnableOnly = false;
  bool Sound = false;
  TCardDeck Deck;
  bool ShowVerdict = true;
  TTableColours Table = TTableColours::Teal;
  // 0 as the desktop says, 1 normal, 2 fast, 3 none.
  int Animation = 0;
  bool DesktopLook = false;
  friend bool operator==(const TSettings&, const TSettings&) = default;
};

std::string WriteSettings(const TSettings& S);
// False, leaving S as it was, when the text is not settings this program wrote.
bool ReadSettings(const std::string& Text, TSettings& S);
