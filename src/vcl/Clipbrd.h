// The desktop's clipboard, as text.
#pragma once

#include <string>

// Puts the text on the clipboard, in place of what it held; another program pastes it as text.
void SetClipboardText(const std::string& Text);
// The text the clipboard holds; empty when it holds none.
std::string ClipboardText();
