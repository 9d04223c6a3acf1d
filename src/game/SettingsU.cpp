#include "SettingsU.h"

#include "KeptTextU.h"

namespace {
// Version 2 adds the sound's line, version 3 the deck's, version 4 whether the verdict is shown; a
// file of an earlier version reads with the sound off, the original deck and the verdict shown;
// version 5 adds the table's, read from earlier ones as the original table; version 6 the
// animations' speed, read from earlier ones as the desktop's; version 7 whether the widgets follow
// the desktop's look, read from earlier ones as the classic look.
constexpr int Version = 7;
}  // namespace

std::string WriteSettings(const TSettings& S) {
  return TKeptTextWriter("settings", Version)
      .Line("size", {std::to_string(S.Width), std::to_string(S.Height)})
      .Number("maximised", S.Maximized)
      .Number("fullscreen", S.FullScreen)
      .Number("winnable", S.WinnableOnly)
      .Number("sound", S.Sound)
      .Number("fourcolours", S.Deck.FourColours)
      .Number("largeindex", S.Deck.LargeIndex)
      .Number("verdict", S.ShowVerdict)
      .Number("table", int(S.Table))
      .Number("animation", S.Animation)
      .Number("desktoplook", S.DesktopLook)
      .End();
}

bool ReadSettings(const std::string& Text, TSettings& S) {
  try {
    TKeptTextReader in(Text, "settings", Version);
    TSettings read;
    const std::vector<std::string> size = in.Line("size", 2);
    read.Width = int(TKeptTextReader::ToNumber(size[0], 0, MaxWindowSide));
    read.Height = int(TKeptTextReader::ToNumber(size[1], 0, MaxWindowSide));
    read.Maximized = in.Number("maximised", 0, 1);
    read.FullScreen = in.Number("fullscreen", 0, 1);
    read.WinnableOnly = in.Number("winnable", 0, 1);
    if (in.Version() >= 2) read.Sound = in.Number("sound", 0, 1);
    if (in.Version() >= 3) {
      read.Deck.FourColours = in.Number("fourcolours", 0, 1);
      read.Deck.LargeIndex = in.Number("largeindex", 0, 1);
    }
    if (in.Version() >= 4) read.ShowVerdict = in.Number("verdict", 0, 1);
    if (in.Version() >= 5) read.Table = TTableColours(in.Number("table", 0, TableColoursCount - 1));
    if (in.Version() >= 6) read.Animation = int(in.Number("animation", 0, 3));
    if (in.Version() >= 7) read.DesktopLook = in.Number("desktoplook", 0, 1);
    in.End();
    // A size is both sides or neither.
    if ((read.Width == 0) != (read.Height == 0)) return false;
    S = read;
    return true;
  } catch (const EKeptText&) {
    return false;
  }
}
