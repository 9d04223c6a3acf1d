// Modal message boxes.
#pragma once

#include <functional>
#include <string>

enum class TMsgDlgType { mtInformation, mtError };

// A modal box with the text and an OK button, titled with the application title. Carriage
// returns in the text break lines on the screen.
void ShowMessage(const std::string& Msg);

// Shows a modal box of the given type; ShowMessage and the error handler come here.
void MessageDlg(TMsgDlgType Type, const std::string& Title, const std::string& Text);

// Tests can take each box in place of the player: while a hook is set, it receives the box and
// no window opens. Returns the hook that was in place.
using TMessageBoxHook = std::function<void(TMsgDlgType Type, const std::string& Title,
                                           const std::string& Text)>;
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook Hook);
