// The main window's settings between runs: its size, maximised or full screen, and 勝てる配りだけ,
// read as the window is made and kept as it closes, 勝てる配りだけ also as soon as it changes. A
// settings file that cannot be used is set aside and the window opens as designed.
#include "NelvoU.h"

#include "SettingsU.h"

void TFormNelvo::FormCreate(TObject*) {
  TSettings s;
  try {
    const std::optional<std::string> text = SettingsFile.Read();
    if (text && !ReadSettings(*text, s)) SetAside(SettingsFile, text);
  } catch (const EInOutError&) {
    SetAside(SettingsFile, std::nullopt);
  }
  if (s.Width > 0) SetRestoredClientSize(s.Width, s.Height);
  SetMaximized(s.Maximized);
  SetFullScreen(s.FullScreen);
  MenuWinnableOnly->SetChecked(s.WinnableOnly);
}

// Settings are a convenience: a write that fails leaves the last ones kept, and nothing is said.
void TFormNelvo::KeepSettings() {
  const TPoint size = RestoredClientSize();
  // The design size is kept as none: each start opens it as designed, fitted to a screen too small
  // for it.
  const bool designed = size.X == ClientWidth() && size.Y == ClientHeight();
  const TSettings s{designed ? 0 : size.X, designed ? 0 : size.Y, Maximized(), FullScreen(), MenuWinnableOnly->Checked()};
  try {
    SettingsFile.Write(WriteSettings(s));
  } catch (const EInOutError&) {
  }
}

void TFormNelvo::ActionFullScreenExecute(TObject*) { SetFullScreen(!FullScreen()); }
