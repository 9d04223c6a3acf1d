// What the status line in the button bar says: while a game is on, its moves, its time and the
// suits cleared, and after them what is proven of the table; between games how to deal and where
// the menu is, or after a win that game's time and moves, marked when either is a record; and for
// a few seconds after a refused move, why it was refused. Each line has shorter forms for a bar
// too narrow for it: the figures without the verdict, then without their names; the reason's first
// sentence, then the refusal in a word; the way to deal's first sentence.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct TGameFigures {
  long long Moves = 0;  // on the table, as undo leaves them
  long long TimeMs = 0;
  int SuitsCleared = 0;
};

class TStatusLine {
public:
  using TClock = std::chrono::steady_clock;
  static constexpr std::chrono::milliseconds RefusalShown{3000};

  // The line for now: Figures while a game is on, none between games.
  std::string Text(const std::optional<TGameFigures>& Figures, TClock::time_point Now) const;
  // Its shorter forms, longest first.
  std::vector<std::string> Shorter(const std::optional<TGameFigures>& Figures, TClock::time_point Now) const;
  // Why a move was refused, shown in place of the figures for a while; InAWord is the shortest
  // form of all, for a line too narrow for the reason's first sentence.
  void Refuse(const std::string& Why, TClock::time_point Now, const std::string& InAWord = {});
  // What is proven of the table, in words, shown after the figures; "" for nothing.
  void Judge(const std::string& Verdict) { FVerdict = Verdict; }
  // The deal's number in words, shown after the figures and the verdict; "" for none.
  void Name(const std::string& DealName) { FName = DealName; }
  // The game just won, shown until the next game starts.
  void Won(const TGameFigures& Figures, bool Record);
  // A game started: the last one's result goes, and so does a refusal.
  void GameStarted();

private:
  std::string FRefusal;
  std::string FRefusalWord;
  TClock::time_point FRefusalEnds;
  std::string FWonLine;
  std::string FVerdict;
  std::string FName;
};

// The words of the line, one place for them all.
std::string PlayingText(const TGameFigures& Figures);
// The figures, then the verdict when there is one.
std::string PlayingText(const TGameFigures& Figures, const std::string& Verdict);
std::string FiguresText(const TGameFigures& Figures);
// 番号 1234.
std::string DealNameText(std::uint32_t Number);
// The first characters of a deal's code: 符号 aB3xK9….
std::string DealCodeText(const std::string& Code);
std::string WonText(const TGameFigures& Figures, bool Record);
// Between games: how to deal, and how to open the menu.
std::string GuideText();
