// Modal message boxes.
#pragma once

#include <functional>
#include <string>
#include <vector>

enum class TMsgDlgType { mtInformation, mtError };

// A modal box with the text and an OK button, titled with the application title. Carriage
// returns in the text break lines on the screen.
void ShowMessage(const std::string& Msg);

// Shows a modal box of the given type; ShowMessage and the error handler come here.
void MessageDlg(TMsgDlgType Type, const std::string& Title, const std::string& Text);

// A modal box with the text and a button for each caption, titled with the application title,
// the button Default pressed by Enter. Returns the index of the button pressed; Escape or the
// window's close button give Cancel.
int MessageDlgButtons(const std::string& Msg, const std::vector<std::string>& Captions, int Default,
                      int Cancel);

// Tests can take each box in place of the player: while a hook is set, it receives the box and
// no window opens. Returns the hook that was in place.
using TMessageBoxHook = std::function<void(TMsgDlgType Type, const std::string& Title,
                                           const std::string& Text)>;
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook Hook);
// Likewise for boxes with buttons: the hook answers with the index of a button.
using TButtonsBoxHook = std::function<int(const std::string& Text, const std::vector<std::string>& Captions)>;
TButtonsBoxHook SetButtonsBoxHook(TButtonsBoxHook Hook);
