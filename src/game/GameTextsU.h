// The game's own words, in one place: the boxes it shows, and the names of cards, runs, moves,
// columns and refusals as the status line shows them and a screen reader says them. It reads the
// table; it shows and says nothing itself.
#pragma once

#include "GameEventsU.h"
#include "TableU.h"

#include <string>

// The boxes' texts, translated where they are shown.
extern const char* const WonMessage;
extern const char* const GivenUpMessage;
extern const char* const NoWinMessage;
extern const char* const NoMoveFoundMessage;
extern const char* const LeaveQuestionText;
extern const char* const ResetQuestionText;
extern const char* const SetAsideText;
extern const char* const NotSavedText;
extern const char* const NotSavedAtCloseText;
extern const char* const NoGameText;
// The answers of a question; the letter in brackets answers it from the keyboard.
extern const char* const YesCaption;
extern const char* const NoCaption;

// A translated text of the game's.
std::string GameText(const char* Text);
// A message box with one of the texts above; a screen reader hears Spoken in its place when given.
void ShowGameBox(const char* Text, const std::string& Spoken = "");
// Asks a question with はい and いいえ; true for はい.
bool AskGame(const std::string& Question);

// Card K with the number of cards Count of its run when there are more: ハートの7から3枚.
std::string RunName(const TTable& Table, TCardNo K, int Count);
// The run that starts at card K, as it lies now.
std::string RunName(const TTable& Table, TCardNo K);
// A move: ハートの7から3枚を5列目へ.
std::string MoveInWords(const TTable& Table, const TMove& Move);
// Why a move was refused.
std::string RefusalInWords(const TTable& Table, const TRefusal& Why);
// The refusal in a word or two, for a status line too narrow for even its reason's first sentence:
// what could not be done (置けません).
std::string RefusalInAWord(const TRefusal& Why);
// What is proven of the table, as the status line shows it and a screen reader says it; "" for
// nothing.
std::string VerdictInWords(TVerdictWord Word);
// The demo, as a screen reader is told it starts and stops.
std::string DemoInWords(bool Started);
