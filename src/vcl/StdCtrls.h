// Push buttons.
#pragma once

#include "Controls.h"

#include <string>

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
// screen reader reads it, and hears when it changes.
class TLabel : public TWinControl {
public:
  explicit TLabel(TComponent* AOwner);

  std::string Caption() const;
  void SetCaption(const std::string& Value);

  bool ReadProperty(const std::string& Name, const TPropertyValue& Value) override;
};
