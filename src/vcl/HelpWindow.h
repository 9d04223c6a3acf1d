// A window of text to read beside a form, such as the rules of a game: it opens without holding
// up the form, can be resized and scrolled, and Escape or its close button puts it away. Its text
// is given in Markdown (headings, paragraphs, lists) and a screen reader reads it.
#pragma once

#include "Classes.h"

#include <memory>
#include <string>

class TWinControl;

class THelpWindow : public TComponent {
public:
  // In front of the window of Form, in its font.
  THelpWindow(TComponent* AOwner, TWinControl* Form);
  ~THelpWindow() override;

  void SetCaption(const std::string& Value);
  void SetText(const std::string& Markdown);
  // The text as the window shows it, without the markup.
  std::string PlainText() const;
  // Shows the window, or brings it to the front with the keyboard when it is already shown.
  void Show();
  bool Visible() const;

private:
  struct TWindow;
  std::unique_ptr<TWindow> F;
};
