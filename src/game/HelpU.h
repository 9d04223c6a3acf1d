// The rules and the controls of the game, as the help window shows them.
#pragma once

extern const char* const HelpCaption;
// In Markdown: headings, paragraphs and lists.
extern const char* const HelpText;
