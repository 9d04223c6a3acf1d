/*
 * Converts a kept game to text and back, checking its form but not whether its moves obey the
 * rules. WriteKeptGame makes the whole text, and the smaller writers make the lines appended after
 * it. ReadKeptGame takes the fields in the order they were written, passing a game in progress to
 * ReadInProgress and the appended lines to ReadSteps. The helpers report bad text by throwing
 * EKeptText, which ReadKeptGame turns into false. Apply moves the history by one step under the
 * same limits that ReadSteps checks.
 */
#include "KeptGameU.h"

#include "DealNamesU.h"
#include "GameLogU.h"
#include "KeptTextU.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {
// Version 2 adds the game's serial number, version 3 the steps appended after the end, version 4
// the deal's number and whether the game was helped, version 5 the date whose deal of the day it is.
constexpr int Version = 5;
// A letter's place is its suit number, for writing and reading alike, so reordering them would
// change the meaning of files already kept.
const std::string SuitLetters = "CDHS";

std::string FaceText(TCardNo Face) { return SuitLetters[FaceSuit(Face)] + std::to_string(FaceRank(Face)); }

// The reverse of FaceText: "S12" gives suit 3, rank 12. Empty text is refused before substr(1),
// which would throw std::out_of_range, an exception ReadKeptGame doesn't catch.
TCardNo FaceOf(const std::string& Text) {
  const std::size_t suit = Text.empty() ? std::string::npos : SuitLetters.find(Text[0]);
  if (suit == std::string::npos) throw EKeptText();
  return FaceNumber(int(suit), int(TKeptTextReader::ToNumber(Text.substr(1), 1, 13)));
}

// Each card number once: the values are a shuffle of the deck.
bool IsPermutation(const TArray<TCardNo, TCardNo>& Cards) {
  TArray<TCardNo, bool> seen;
  for (int k = 0; k <= 51; ++k) {
    if (seen[Cards[k]]) return false;
    seen[Cards[k]] = true;
  }
  return true;
}

std::vector<std::string> Texts(const TArray<TCardNo, TCardNo>& Cards, bool Faces) {
  std::vector<std::string> texts;
  for (int k = 0; k <= 51; ++k) texts.push_back(Faces ? FaceText(Cards[k]) : std::to_string(Cards[k]));
  return texts;
}

void ReadInProgress(TKeptTextReader& In, TKeptGame& Game) {
  Game.InProgress = true;
  Game.PlayingTimeMs = In.Number("time", 0, MaxKeptTimeMs);
  const long long count = In.Number("moves", 0, MaxKeptMoves);
  Game.MovesMade = std::size_t(In.Number("made", 0, count));
  // The version is tested first, so that no "helped" line is read from a text older than version
  // 4.
  Game.Helped = In.Version() >= 4 && In.Number("helped", 0, 1) == 1;
  Game.Moves.clear();
  Game.Moves.reserve(std::size_t(count));
  for (long long i = 0; i < count; ++i) {
    const std::array<int, 3> m = In.Numbers<3>("move", {1, 1, 1}, {10, 52, 10});
    Game.Moves.push_back({m[0], m[1], m[2]});
  }
  const std::vector<std::string> order = In.Line("order", 52);
  for (int k = 0; k <= 51; ++k) Game.Order[k] = int(TKeptTextReader::ToNumber(order[k], 0, 51));
  if (!IsPermutation(Game.Order)) throw EKeptText();
}

// The steps after the whole text, each one that can be made from the history before it.
void ReadSteps(TKeptTextReader& In, TKeptGame& Game) {
  // Just the two lengths are followed here; Moves and MovesMade stay as the whole text gave them.
  // With 5 moves of which 3 are made, an undo leaves 2 made of 5, and a move then makes it 3 of 3,
  // after which a redo is refused.
  std::size_t made = Game.MovesMade;
  std::size_t count = Game.Moves.size();
  while (!In.AtEnd()) {
    if (In.NextIs("time")) {
      Game.PlayingTimeMs = In.Number("time", 0, MaxKeptTimeMs);
      continue;
    }
    if (In.NextIs("helped")) {
      In.Line("helped", 0);
      Game.Helped = true;
      continue;
    }
    TKeptStep step{TKeptStepKind::ksMove};
    if (In.NextIs("move")) {
      const std::array<int, 3> m = In.Numbers<3>("move", {1, 1, 1}, {10, 52, 10});
      step.Move = {m[0], m[1], m[2]};
      if (made >= std::size_t(MaxKeptMoves)) throw EKeptText();
      count = ++made;
    } else if (In.NextIs("undo")) {
      In.Line("undo", 0);
      step.Kind = TKeptStepKind::ksUndo;
      if (made == 0) throw EKeptText();
      --made;
    } else {
      In.Line("redo", 0);
      step.Kind = TKeptStepKind::ksRedo;
      if (made == count) throw EKeptText();
      ++made;
    }
    Game.Steps.push_back(step);
  }
}
}  // namespace

bool TKeptGame::Apply(const TKeptStep& Step) {
  switch (Step.Kind) {
  case TKeptStepKind::ksMove:
    if (MovesMade >= std::size_t(MaxKeptMoves)) return false;
    // The moves taken back are dropped before the new one goes in: with 5 moves and 3 made, the
    // new move becomes the fourth and last.
    Moves.resize(MovesMade);
    Moves.push_back(Step.Move);
    ++MovesMade;
    return true;
  case TKeptStepKind::ksUndo:
    if (MovesMade == 0) return false;
    --MovesMade;
    return true;
  case TKeptStepKind::ksRedo:
    if (MovesMade == Moves.size()) return false;
    ++MovesMade;
    return true;
  }
  return false;
}

// Moves taken back don't count, since WriteKeptGame can leave them out.
bool Keepable(const TKeptGame& Game) { return static_cast<long long>(Game.MovesMade) <= MaxKeptMoves; }

std::string WriteKeptGame(const TKeptGame& Game) {
  TKeptTextWriter out("game", Version);
  out.Number("seed", Game.Seed).Number("serial", Game.Serial).Number("number", Game.DealNumber);
  // A date without a deal number would be refused on reading, so it is written as 0.
  out.Number("day", Game.DealNumber != 0 ? Game.DayDeal : 0);
  out.Line("deck", Texts(Game.Deck, true));
  if (Game.InProgress) {
    // Moves made are kept in full, and those taken back just up to the limit: with 1000020 moves
    // and 999990 made, 1000000 are written, 10 of them taken back.
    const std::size_t count = std::min(Game.Moves.size(), std::max(Game.MovesMade, std::size_t(MaxKeptMoves)));
    out.Number("time", std::min(Game.PlayingTimeMs, MaxKeptTimeMs)).Number("moves", static_cast<long long>(count));
    out.Number("made", static_cast<long long>(Game.MovesMade)).Number("helped", Game.Helped ? 1 : 0);
    for (std::size_t i = 0; i < count; ++i) {
      const TKeptMove& m = Game.Moves[i];
      out.Line("move", {std::to_string(m.From), std::to_string(m.Position), std::to_string(m.To)});
    }
    out.Line("order", Texts(Game.Order, false));
  }
  return out.End();
}

std::string WriteKeptStep(const TKeptStep& Step) {
  switch (Step.Kind) {
  case TKeptStepKind::ksUndo: return "undo\n";
  case TKeptStepKind::ksRedo: return "redo\n";
  case TKeptStepKind::ksMove: break;
  }
  const TKeptMove& m = Step.Move;
  // The newline marks the step as complete; without it, ReadKeptGame drops the line.
  return "move " + std::to_string(m.From) + " " + std::to_string(m.Position) + " " + std::to_string(m.To) + "\n";
}

std::string WriteKeptHelped() { return "helped\n"; }

std::string WriteKeptTime(long long PlayingTimeMs) {
  return "time " + std::to_string(std::min(PlayingTimeMs, MaxKeptTimeMs)) + "\n";
}

// Text without a newline is read as empty, because npos + 1 wraps to 0. When the result is false,
// Game may already be partly overwritten, so its contents are not to be used.
bool ReadKeptGame(const std::string& Text, TKeptGame& Game) {
  try {
    // What follows the last newline is an append cut short; a whole text cut short has lost its
    // end and is refused below.
    TKeptTextReader in(std::string_view(Text).substr(0, Text.rfind('\n') + 1), "game", Version);
    Game.OlderVersion = in.Version() < Version;
    Game.Steps.clear();
    Game.Seed = std::uint32_t(in.Number("seed", 0, UINT32_MAX));
    Game.Serial = in.Version() >= 2 ? in.Number("serial", 0, MaxSerial) : 0;
    Game.DealNumber = in.Version() >= 4 ? std::uint32_t(in.Number("number", 0, UINT32_MAX)) : 0;
    Game.DayDeal = in.Version() >= 5 ? int(in.Number("day", 0, 99991231)) : 0;
    if (Game.DayDeal != 0 && (Game.DealNumber == 0 || !IsLoggedDate(Game.DayDeal))) return false;
    const std::vector<std::string> deck = in.Line("deck", 52);
    TDealFaces faces{};
    for (int k = 0; k <= 51; ++k) {
      Game.Deck[k] = FaceOf(deck[k]);
      faces[std::size_t(k)] = Game.Deck[k];
    }
    if (!IsPermutation(Game.Deck)) return false;
    // The number is checked against the faces just read, so a changed deck can't keep its deal
    // number.
    if (Game.DealNumber != 0 && !IsNumberedDeal(Game.DealNumber, faces)) return false;
    Game.InProgress = false;
    Game.Helped = false;
    // A "time" line after the deck is what marks a game in progress; WriteKeptGame writes none
    // otherwise.
    if (in.NextIs("time")) ReadInProgress(in, Game);
    // Steps are accepted after a current text alone; in the other cases the text has to finish
    // here.
    if (Game.InProgress && !Game.OlderVersion) {
      in.EndLine();
      ReadSteps(in, Game);
    } else {
      in.End();
    }
    return true;
  } catch (const EKeptText&) {
    return false;
  }
}
