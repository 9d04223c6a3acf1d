/*
 * Judges the table after each change and tells a verdict only when the word differs from the last
 * one told. TableChanging drops the running search and notes the move count; Settled compares the
 * new count with it, and Look then answers from FKnown, from a lost position one move earlier, or
 * by a search that ends in Answered. Decided turns the answer into a word. FPosition must be the
 * table's position whenever Remember runs, as the entry's key is made from it.
 */
#include "VerdictU.h"

#include <algorithm>
#include <utility>

TSolverPosition PositionOf(const TTable& Table) {
  TSolverPosition position;
  for (int c = 1; c <= 10; ++c)
    for (int p = 1; p <= Table.ColumnCount[c]; ++p) {
      const TCard* card = Table.CardAt(c, p);
      position.Columns[c - 1].push_back({static_cast<std::uint8_t>(card->Suit), static_cast<std::uint8_t>(card->Rank)});
    }
  return position;
}

// Ten length bytes and 52 card bytes fill the 62 at most. The lengths keep apart columns that hold
// the same cards in a row but split differently; unused bytes stay 0.
TVerdict::TKey TVerdict::KeyOf(const TSolverPosition& Position) {
  TKey key{};
  std::size_t i = 0;
  for (const auto& column : Position.Columns) {
    key[i++] = static_cast<std::uint8_t>(column.size());
    for (const TSolverCard& card : column) key[i++] = static_cast<std::uint8_t>(card.Suit * 13 + card.Rank);
  }
  return key;
}

void TVerdict::ShownChanged() {
  if (!FTable.Playing) return;
  if (Shown()) return Look();
  // A search that someone still waits for goes on, though its verdict is no longer shown.
  if (FWaiting.empty()) FSearch.Cancel();
  Tell(TVerdictWord::vwNone);
}

const TSolverAnswer* TVerdict::Known() const {
  return FAnswer && PositionOf(FTable) == FPosition ? &*FAnswer : nullptr;
}

void TVerdict::WhenJudged(TJudged Then) {
  const TSolverAnswer* known = Known();
  // A win recalled from FKnown has no moves, so it does not serve a caller who needs the line, and
  // a search is made.
  if (known && (known->Verdict == TSolverVerdict::NoWin || !known->Moves.empty())) return Then(*known);
  FWaiting.push_back(std::move(Then));
  // A search already under way for this same position will answer the new caller too.
  if (!FSearch.Busy() || PositionOf(FTable) != FPosition) Search();
}

std::optional<std::size_t> TVerdict::LastWinnable() const {
  // With 5 moves made and 6 entries, at runs from 5 down to 0; entries of moves taken back are not
  // looked at.
  for (std::size_t at = std::min(FHistory.MovesMade() + 1, FKnown.size()); at-- > 0;)
    if (Proven(at) == TSolverVerdict::Win) return at;
  return std::nullopt;
}

void TVerdict::Know(const TSolverAnswer& Answer) {
  if (!FTable.Playing || Answer.Verdict != TSolverVerdict::Win) return;
  FSearch.Cancel();
  FPosition = PositionOf(FTable);
  FSearch.Keep(FPosition, Answer.Moves);
  Search();
}

void TVerdict::Restart() {
  FKnown.clear();
  FBefore = 0;
  FRedone = false;
  FFromWinnable = false;
  Look();
}

void TVerdict::Stop() {
  FSearch.Cancel();
  FAnswer.reset();
  FWaiting.clear();
  Tell(TVerdictWord::vwNone);
}

void TVerdict::TableChanging() {
  FBefore = FHistory.MovesMade();
  FSearch.Cancel();
  FWaiting.clear();
}

void TVerdict::Settled() {
  if (!FTable.Playing) return Stop();
  const std::size_t at = FHistory.MovesMade();
  // One more move than before is also what a redo gives, so FRedone tells them apart. Going from 7
  // to 8 by a new move cuts FKnown to 8 entries, 0 to 7, which keeps the entry of FBefore for the
  // next test.
  const bool newMove = at == FBefore + 1 && !FRedone;
  // A new move takes the place of the moves taken back, and of what was proven of them.
  if (newMove) FKnown.resize(std::min(FKnown.size(), at));
  FFromWinnable = newMove && Proven(FBefore) == TSolverVerdict::Win;
  FRedone = false;
  Look();
}

void TVerdict::Look() {
  FSearch.Cancel();
  FAnswer.reset();
  if (!FTable.Playing) return Tell(TVerdictWord::vwNone);
  FPosition = PositionOf(FTable);
  const std::size_t at = FHistory.MovesMade();
  if (const std::optional<TSolverVerdict> proven = Proven(at)) {
    FAnswer = TSolverAnswer{*proven, {}};
    return Decided();
  }
  // Every position reached from one that cannot be won cannot be won either.
  if (at > 0 && Proven(at - 1) == TSolverVerdict::NoWin) {
    // Stored so that the following move finds its predecessor lost in turn, without a search.
    Remember(at, TSolverVerdict::NoWin);
    FAnswer = TSolverAnswer{TSolverVerdict::NoWin, {}};
    return Decided();
  }
  Tell(TVerdictWord::vwNone);
  if (Shown() || !FWaiting.empty()) Search();
}

void TVerdict::Search() {
  FSearch.Cancel();
  FPosition = PositionOf(FTable);
  FSearch.Start(FPosition, Budget, [this](const TSolverAnswer& Answer) { Answered(Answer); });
}

// On the main thread, for the table as it stands: a change cancels the search first.
void TVerdict::Answered(const TSolverAnswer& Answer) {
  // An undecided answer is not remembered, so a later look may search again.
  if (Answer.Verdict == TSolverVerdict::Win || Answer.Verdict == TSolverVerdict::NoWin) {
    Remember(FHistory.MovesMade(), Answer.Verdict);
    FAnswer = Answer;
  }
  Decided();
  // The list is emptied before the calls, so a callback that asks again joins a fresh list.
  for (const TJudged& then : std::exchange(FWaiting, {})) then(Answer);
}

void TVerdict::Decided() {
  TVerdictWord word = TVerdictWord::vwNone;
  if (FAnswer && FAnswer->Verdict == TSolverVerdict::Win) word = TVerdictWord::vwWinnable;
  else if (FAnswer && FAnswer->Verdict == TSolverVerdict::NoWin)
    word = FFromWinnable ? TVerdictWord::vwThrownAway : TVerdictWord::vwLost;
  // Told once: the next change finds it lost, not thrown away.
  if (FAnswer) FFromWinnable = false;
  if (Shown()) Tell(word);
}

void TVerdict::Tell(TVerdictWord Word) {
  if (Word == FTold) return;
  FTold = Word;
  FTable.Events.VerdictChanged(Word);
}

std::optional<TSolverVerdict> TVerdict::Proven(std::size_t MovesMade) const {
  if (MovesMade >= FKnown.size() || !FKnown[MovesMade]) return std::nullopt;
  // Only of the table as it stands can it be checked that the entry is still of its position.
  if (MovesMade == FHistory.MovesMade() && FKnown[MovesMade]->Key != KeyOf(PositionOf(FTable))) return std::nullopt;
  return FKnown[MovesMade]->Verdict;
}

void TVerdict::Remember(std::size_t MovesMade, TSolverVerdict Verdict) {
  if (FKnown.size() <= MovesMade) FKnown.resize(MovesMade + 1);
  FKnown[MovesMade] = TEntry{KeyOf(FPosition), Verdict};
}
