// Modal message boxes.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// What a box is: a screen reader hears a box of information as a plain dialog, and an error or
// a question that asks the player to decide as an alert.
enum class TMsgDlgType { mtInformation, mtError, mtConfirmation };

// A modal box with the text and an OK button, titled with the application title. Carriage
// returns in the text break lines on the screen. A screen reader is told the text's words, without
// the line breaks and spaces that place them in the box, or Spoken in their place when it is
// given.
void ShowMessage(const std::string& Msg, const std::string& Spoken = "");

// Shows a modal box of the given type; ShowMessage and the error handler come here.
void MessageDlg(TMsgDlgType Type, const std::string& Title, const std::string& Text, const std::string& Spoken = "");

// A modal box with the text and a button for each caption, titled with the application title,
// the button Default pressed by Enter. Returns the index of the button pressed; Escape or the
// window's close button give Cancel. A screen reader is told Spoken in place of the text when it
// is given: words it speaks well for what the box shows in short.
int MessageDlgButtons(const std::string& Msg, const std::vector<std::string>& Captions, int Default,
                      int Cancel, TMsgDlgType Type = TMsgDlgType::mtConfirmation, const std::string& Spoken = "");

// A modal box as MessageDlgButtons gives, with a list of Rows below its text, which a screen
// reader hears named ListName. The keys' focus starts on the default button; Tab goes to the
// list, where the arrows choose a row, and Enter or a double click on a row presses RowButton.
// Returns the index of the button pressed (Cancel for Escape or the window's close button) and
// the row chosen then, -1 for none or for Cancel. RowButton is greyed while there is no row. The
// box is a message box as a screen reader reads one, its text the box's description.
struct TListBoxAnswer {
  int Button = 0;
  int Row = -1;
};
TListBoxAnswer MessageDlgList(const std::string& Msg, const std::string& ListName, const std::vector<std::string>& Rows,
                              const std::vector<std::string>& Captions, int Default, int Cancel, int RowButton,
                              const std::string& Spoken = "");

// The session is ending: while Refuse holds, every box open closes as its Cancel would, and a
// box asked for does not open: it returns at once, as if cancelled, and its words go to the
// standard error. BoxOpen says whether a box is still open, its own loop not yet returned.
void RefuseBoxes(bool Refuse);
bool BoxOpen();

// Tests can take each box in place of the player: while a hook is set, it receives the box and
// no window opens. Returns the hook that was in place.
using TMessageBoxHook = std::function<void(TMsgDlgType Type, const std::string& Title,
                                           const std::string& Text)>;
TMessageBoxHook SetMessageBoxHook(TMessageBoxHook Hook);
// Likewise for boxes with buttons: the hook answers with the index of a button.
using TButtonsBoxHook = std::function<int(const std::string& Text, const std::vector<std::string>& Captions)>;
TButtonsBoxHook SetButtonsBoxHook(TButtonsBoxHook Hook);
// Likewise for boxes with a list. While no such hook is set and a buttons hook is, that hook takes
// the box as its text followed by its rows, one a line, and no row is chosen.
using TListBoxHook = std::function<TListBoxAnswer(const std::string& Text, const std::vector<std::string>& Rows,
                                                  const std::vector<std::string>& Captions)>;
TListBoxHook SetListBoxHook(TListBoxHook Hook);

// A modal box with the prompt, one text field and OK and Cancel. OK hands the text to Check,
// which gives the reason it is refused, shown in the box as it stays open, or nothing when it is
// taken. Returns the text taken; Escape or Cancel give nothing.
using TInputCheck = std::function<std::string(const std::string& Text)>;
std::optional<std::string> InputQuery(const std::string& Prompt, const TInputCheck& Check);
// Tests can type in place of the player: the hook receives the prompt and the reason the last
// text was refused (empty at first) and returns the text typed, or nothing for Escape.
using TInputBoxHook = std::function<std::optional<std::string>(const std::string& Prompt, const std::string& Reason)>;
TInputBoxHook SetInputBoxHook(TInputBoxHook Hook);
