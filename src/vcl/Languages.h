// The program's texts in the player's language.
//
// Texts are written in Japanese, the program's source language, and looked up at run time in the
// one translation the application chose at start (ChooseLanguage). Qt's lupdate gathers them from
// the sources: Translate is its translate() and TRANSLATE_NOOP its QT_TRANSLATE_NOOP under our
// names, so where lupdate is to find a text, its context and source text are string literals.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

// The text in the chosen language, or the source text where the translation has none. With N of
// 0 or more, %n in the text is N and the translation takes the plural form N needs.
std::string Translate(const char* Context, const char* SourceText, const char* Disambiguation = nullptr,
                      int N = -1);

// Marks a text for lupdate where it is written, to be translated (by Translate) where it is used.
#define TRANSLATE_NOOP(Context, SourceText) SourceText

// Text with %1, %2, ... replaced by Args in order, as QString::arg replaces them, so that a
// translation may put them in another order.
std::string FormatText(const std::string& Text, std::initializer_list<std::string> Args);

// Chooses the translation for the languages given, the player's first: the first of them that
// is Japanese, C or POSIX (the source texts) or that has a translation built into the program
// wins, and Qt's own texts follow it; none of them gives the source texts. Empty: the system's
// languages, as Qt reads them from LANGUAGE, LC_ALL, LC_MESSAGES and LANG. Forms created
// afterwards are in the chosen language.
void ChooseLanguage(const std::vector<std::string>& Languages = {});

// The language the texts are in: "ja" for the source texts, else the translation's ("en").
std::string TextLanguage();
