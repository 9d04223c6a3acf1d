// Push buttons.
#pragma once

#include "Controls.h"

#include <string>
#include <vector>

class TButton : public TWinControl {
public:
  explicit TButton(TComponent* AOwner);

  std::string Caption() const;
  void SetCaption(const std::string& Value);
  TNotifyEvent OnClick;
  // Clicks the button as the player would: its OnClick runs.
  void Click();

  bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;
};

// A line of text on its parent, in the form's font, left-aligned and centred top to bottom; a
// screen reader reads it, and hears when it changes. With WordWrap, a caption too long for one line
// in the label's rectangle takes more lines, and a smaller font if it must (never below
// MinimumFontHeight); where it does not fit even so, the first of its shorter forms that does is
// shown instead, and only what does not fit at all is cut short. The screen reader always reads
// the whole caption.
class TLabel : public TWinControl {
public:
  explicit TLabel(TComponent* AOwner);

  std::string Caption() const;
  // Shorter says the caption in fewer words, longest first.
  void SetCaption(const std::string& Value, const std::vector<std::string>& Shorter = {});
  bool WordWrap() const;
  void SetWordWrap(bool Value);
  // The window's status bar to a screen reader, whose command for the status bar reads it; set
  // before the window is first shown.
  bool StatusBar() const;
  void SetStatusBar(bool Value);

  // The least font a caption is drawn in, in pixels, where it can still be read.
  static constexpr int MinimumFontHeight = 9;
  // The caption as the label lays it out: its lines, their font's height in pixels, the rectangle
  // they take in the label's coordinates, and whether an ellipsis had to stand for the rest.
  struct TCaptionLayout {
    std::vector<std::string> Lines;
    int FontHeight = 0;
    TRect Bounds;
    bool Elided = false;
  };
  TCaptionLayout CaptionLayout() const;

  bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;
};
