// The rules and the controls of the game, as the help window shows them.
#pragma once

extern const char* const HelpCaption;
// In Markdown: headings, paragraphs and lists.
extern const char* const HelpText;

class TForm;
class THelpWindow;

// Shows the help beside the form: the window is made when first shown, owned by the form, and
// shown again after.
void ShowHelp(TForm& Form);
// The form's help window, or none before it was first shown.
THelpWindow* HelpWindowOf(const TForm& Form);
