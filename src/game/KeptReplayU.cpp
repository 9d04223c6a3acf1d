#include "KeptReplayU.h"

#include "DealU.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

class TReplay {
public:
  TReplay(const TKeptGame& Kept, TReplayedGame& Game) : FGame(Game) {
    for (int k = 0; k <= 51; ++k) {
      FSuit[k] = FaceSuit(Kept.Deck[k]);
      FRank[k] = FaceRank(Kept.Deck[k]);
    }
  }

  // As StartGame deals and draws the table: every card in front of those dealt before it.
  void Deal() {
    FGame.ColumnCount.Fill(0);
    DealPasses([this](int C, int K) { Append(C, K); });
    for (int c = 1; c <= 10; ++c)
      for (int p = 1; p <= FGame.ColumnCount[c]; ++p) BringToFront(FGame.Columns[c][p]);
  }

  // A player's move, written down in place of the moves taken back.
  bool Play(const TKeptMove& M) {
    TMoveRecord record;
    if (!Move(M, record)) return false;
    FGame.Records.resize(FGame.MovesMade++);
    FGame.Records.push_back(record);
    return true;
  }

  bool Undo() {
    if (FGame.MovesMade == 0) return false;
    const TMoveRecord& record = FGame.Records[--FGame.MovesMade];
    if (record.Cleared) {
      for (int n = 1; n <= 13; ++n) PutBack(record.To, record.Fallen[n]);
      ++FGame.SuitsLeft;
    }
    const int first = FGame.ColumnCount[record.To] - record.Count + 1;
    for (int q = first; q < first + record.Count; ++q) PutBack(record.From, FGame.Columns[record.To][q]);
    FGame.ColumnCount[record.To] = first - 1;
    return true;
  }

  bool Redo() {
    if (FGame.MovesMade == FGame.Records.size()) return false;
    const TMoveRecord& record = FGame.Records[FGame.MovesMade++];
    TMoveRecord again;
    return Move({record.From, record.Position, record.To}, again);
  }

  // The kept order in place of the one play left, when every column's cards lie in it as play
  // leaves them.
  bool SetOrder(const TArray<TCardNo, TCardNo>& Order) {
    TArray<TCardNo, std::uint64_t> depth;
    for (int i = 0; i <= 51; ++i) depth[Order[i]] = i;
    for (int c = 1; c <= 10; ++c)
      for (int p = 2; p <= FGame.ColumnCount[c]; ++p)
        if (depth[FGame.Columns[c][p]] < depth[FGame.Columns[c][p - 1]]) return false;
    FFront = depth;
    FLastFront = 52;
    return true;
  }

  void TakeOrder() {
    // The cards by when each last came to the front.
    std::vector<std::pair<std::uint64_t, int>> cards;
    for (int k = 0; k <= 51; ++k) cards.push_back({FFront[k], k});
    std::sort(cards.begin(), cards.end());
    for (int i = 0; i <= 51; ++i) FGame.Order[i] = cards[i].second;
  }

private:
  // SelectRun, MoveRun and CheckComplete as the rules make them.
  bool Move(const TKeptMove& M, TMoveRecord& Record) {
    const TColumnNo s = M.From;
    const TColumnNo d = M.To;
    const int n = FGame.ColumnCount[s] - M.Position + 1;
    if (n <= 0 || s == d || !PickRun(s, M.Position)) return false;
    const TCardNo first = FGame.Columns[s][M.Position];
    if (FGame.ColumnCount[d] > 0 && Rank(LastCard(d)) != Rank(first) + 1) return false;
    static_cast<TMove&>(Record) = {s, M.Position, d, n, first};
    for (int q = M.Position; q < M.Position + n; ++q) Append(d, FGame.Columns[s][q]);
    FGame.ColumnCount[s] -= n;
    const int count = FGame.ColumnCount[d];
    Record.Cleared = count >= 13 && PickRun(d, count - 12);
    if (!Record.Cleared) return true;
    for (int i = 1; i <= 13; ++i) Record.Fallen[i] = FGame.Columns[d][count - 13 + i];
    FGame.ColumnCount[d] = count - 13;
    return --FGame.SuitsLeft > 0;
  }

  // SelectRun: the cards from P to the end of column C are one suit, each one rank lower than
  // the card above it; they come to the front.
  bool PickRun(TColumnNo C, int P) {
    const int n = FGame.ColumnCount[C];
    for (int i = P; i < n; ++i) {
      const TCardNo above = FGame.Columns[C][i];
      const TCardNo below = FGame.Columns[C][i + 1];
      if (FSuit[below] != FSuit[above] || Rank(below) != Rank(above) - 1) return false;
    }
    for (int i = P; i <= n; ++i) BringToFront(FGame.Columns[C][i]);
    return true;
  }

  void PutBack(TColumnNo C, TCardNo K) {
    Append(C, K);
    BringToFront(K);
  }
  void Append(TColumnNo C, TCardNo K) {
    FGame.ColumnCount[C] += 1;
    FGame.Columns[C][FGame.ColumnCount[C]] = K;
  }
  TCardNo LastCard(TColumnNo C) const { return FGame.Columns[C][FGame.ColumnCount[C]]; }
  int Rank(TCardNo K) const { return FRank[K]; }
  void BringToFront(TCardNo K) { FFront[K] = ++FLastFront; }

  TReplayedGame& FGame;
  TArray<TCardNo, TSuit> FSuit;
  TArray<TCardNo, TRank> FRank;
  // When each card last came to the front of the others.
  TArray<TCardNo, std::uint64_t> FFront;
  std::uint64_t FLastFront = 0;
};

}  // namespace

bool ReplayKeptGame(const TKeptGame& Kept, TReplayedGame& Game) {
  Game = TReplayedGame();
  TReplay replay(Kept, Game);
  replay.Deal();
  for (const TKeptMove& move : Kept.Moves)
    if (!replay.Play(move)) return false;
  for (std::size_t i = Kept.MovesMade; i < Kept.Moves.size(); ++i) replay.Undo();
  if (!replay.SetOrder(Kept.Order)) return false;
  for (const TKeptStep& step : Kept.Steps) {
    const bool made = step.Kind == TKeptStepKind::ksMove ? replay.Play(step.Move)
                      : step.Kind == TKeptStepKind::ksUndo ? replay.Undo()
                                                             : replay.Redo();
    if (!made) return false;
  }
  replay.TakeOrder();
  return true;
}
