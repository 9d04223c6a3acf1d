#include "KeptGameU.h"

#include "KeptTextU.h"

#include <algorithm>

namespace {
// Version 2 adds the game's serial number.
constexpr int Version = 2;
const std::string SuitLetters = "CDHS";

std::string FaceText(TCardNo Face) { return SuitLetters[FaceSuit(Face)] + std::to_string(FaceRank(Face)); }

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
  Game.Moves.clear();
  for (long long i = 0; i < count; ++i) {
    const std::vector<std::string> m = In.Line("move", 3);
    Game.Moves.push_back({int(TKeptTextReader::ToNumber(m[0], 1, 10)), int(TKeptTextReader::ToNumber(m[1], 1, 52)),
                          int(TKeptTextReader::ToNumber(m[2], 1, 10))});
  }
  const std::vector<std::string> order = In.Line("order", 52);
  for (int k = 0; k <= 51; ++k) Game.Order[k] = int(TKeptTextReader::ToNumber(order[k], 0, 51));
  if (!IsPermutation(Game.Order)) throw EKeptText();
}
}  // namespace

bool Keepable(const TKeptGame& Game) { return static_cast<long long>(Game.MovesMade) <= MaxKeptMoves; }

std::string WriteKeptGame(const TKeptGame& Game) {
  TKeptTextWriter out("game", Version);
  out.Number("seed", Game.Seed).Number("serial", Game.Serial).Line("deck", Texts(Game.Deck, true));
  if (Game.InProgress) {
    const std::size_t count = std::min(Game.Moves.size(), std::max(Game.MovesMade, std::size_t(MaxKeptMoves)));
    out.Number("time", std::min(Game.PlayingTimeMs, MaxKeptTimeMs)).Number("moves", static_cast<long long>(count));
    out.Number("made", static_cast<long long>(Game.MovesMade));
    for (std::size_t i = 0; i < count; ++i) {
      const TKeptMove& m = Game.Moves[i];
      out.Line("move", {std::to_string(m.From), std::to_string(m.Position), std::to_string(m.To)});
    }
    out.Line("order", Texts(Game.Order, false));
  }
  return out.End();
}

bool ReadKeptGame(const std::string& Text, TKeptGame& Game) {
  try {
    TKeptTextReader in(Text, "game", Version);
    Game.Seed = std::uint32_t(in.Number("seed", 0, UINT32_MAX));
    Game.Serial = in.Version() >= 2 ? in.Number("serial", 0, MaxSerial) : 0;
    const std::vector<std::string> deck = in.Line("deck", 52);
    for (int k = 0; k <= 51; ++k) Game.Deck[k] = FaceOf(deck[k]);
    if (!IsPermutation(Game.Deck)) return false;
    Game.InProgress = false;
    if (in.NextIs("time")) ReadInProgress(in, Game);
    in.End();
    return true;
  } catch (const EKeptText&) {
    return false;
  }
}
