// What the rules did, as plain events: the form's operations and the units that make moves tell
// them, and the units beside the form (what is shown, said, kept and counted) listen. Events say
// what happened, never how it is shown or in which words.
#pragma once

#include "TrumpU.h"

#include <string>
#include <vector>

// A run of Count cards from Position of column From, onto the end of column To; First is its
// first card.
struct TMove {
  TColumnNo From;
  TPosition Position;
  TColumnNo To;
  TPosition Count;
  TCardNo First;
};

enum class TRefusalReason {
  rrFallingPick,  // nothing is picked up while a suit falls
  rrFallingDrop,  // nor put down
  rrNotARun,      // Card starts no run
  rrEmptyColumn,  // the keyboard's cursor is on Column, which is empty
  rrCannotDrop,   // the picked run may not go onto Column
  rrNoTarget,     // no column takes the run of Card, sent by a double click
  rrNoGame,       // a key of play while no game is on
  rrNoWinLeft,    // the demo was asked for on a table proven lost
  rrUndecided,    // or on one the solver could not decide
};

// What is proven of the table as it stands: nothing (looking, undecided, or not to be shown),
// that it can be won, that it cannot, or that it cannot since the move just made.
enum class TVerdictWord { vwNone, vwWinnable, vwLost, vwThrownAway };

struct TRefusal {
  TRefusalReason Reason;
  TCardNo Card{};
  TColumnNo Column{};
};

// Every event, with nothing done by default: a listener overrides what it cares for.
class TGameListener {
public:
  virtual ~TGameListener() = default;

  // The deck's cards are made, as the window first shows.
  virtual void DeckMade() {}
  // A key or a button was pressed in the window, before whatever it does.
  virtual void PlayerInput() {}
  // The game on the table, if one is on, is about to be left for another or for none.
  virtual void GameLeaving() {}
  // A new game is dealt and drawn.
  virtual void Dealt() {}
  // A kept game is on the table again, as it was left.
  virtual void Restored() {}
  // A run was picked up, by the keys or by the mouse.
  virtual void RunPicked(TCardNo /*First*/, bool /*ByKeys*/) {}
  // The picked run went back where it lies, unmoved.
  virtual void RunPutBack(TCardNo /*First*/, bool /*ByKeys*/) {}
  virtual void MoveRefused(const TRefusal& /*Why*/) {}
  // A move, an undo or a redo is about to change the columns.
  virtual void TableChanging() {}
  // The picked run goes onto another column now, as a player's move or one made again.
  virtual void RunMoved(const TMove& /*Move*/) {}
  // Cards were placed anew: a move, a card fallen, a move taken back, a tick of the shower.
  virtual void ColumnsChanged() {}
  // The last 13 cards of the column, one suit, start falling off the table.
  virtual void SuitFalling(TColumnNo /*Column*/) {}
  // They are gone.
  virtual void SuitGone(TSuit /*Suit*/) {}
  // The game ends, won or given up; the game is still on as listeners hear it.
  virtual void GameEnded(bool /*Won*/) {}
  virtual void MoveUndone(const TMove& /*Move*/) {}
  virtual void MoveRedone(const TMove& /*Move*/) {}
  // The hint shows the move.
  virtual void HintShown(const TMove& /*Move*/) {}
  // The keyboard's cursor was moved, or asked for where it stayed.
  virtual void CursorMoved() {}
  // The player asked to hear column C from the top, or the last card of every column.
  virtual void ColumnAsked(TColumnNo /*C*/) {}
  virtual void LastCardsAsked() {}
  // ... or to hear the status line.
  virtual void StatusAsked() {}
  // A choice of the table's menu was turned on or off; Choice is its caption.
  virtual void ChoiceChanged(const std::string& /*Choice*/, bool /*On*/) {}
  // A change has come to rest: a move with its fall, an undo, a redo, a deal, the end.
  virtual void Settled() {}
  // What is proven of the table changed, or was found again after a change.
  virtual void VerdictChanged(TVerdictWord /*Word*/) {}
  // The player took the solver's help in this game: a hint, the demo, or back to where the game
  // could still be won.
  virtual void Helped() {}
  // The demo starts playing the proven line, or stops: at the end, or at the player's input.
  virtual void DemoStarted() {}
  virtual void DemoStopped(bool /*Finished*/) {}
};

// Tells every listener each event, in the order they were added; tells nothing while muted.
class TGameEvents : public TGameListener {
public:
  void Listen(TGameListener& Listener) { FListeners.push_back(&Listener); }
  bool Muted() const { return FMuted; }

  // Nothing is told for as long as the scope lasts: a kept game replayed is no news.
  class TMute {
  public:
    explicit TMute(TGameEvents& Events) : FEvents(Events), FWas(Events.FMuted) { FEvents.FMuted = true; }
    ~TMute() { FEvents.FMuted = FWas; }
    TMute(const TMute&) = delete;
    TMute& operator=(const TMute&) = delete;

  private:
    TGameEvents& FEvents;
    bool FWas;
  };

  void DeckMade() override { Tell(&TGameListener::DeckMade); }
  void PlayerInput() override { Tell(&TGameListener::PlayerInput); }
  void GameLeaving() override { Tell(&TGameListener::GameLeaving); }
  void Dealt() override { Tell(&TGameListener::Dealt); }
  void Restored() override { Tell(&TGameListener::Restored); }
  void RunPicked(TCardNo First, bool ByKeys) override { Tell(&TGameListener::RunPicked, First, ByKeys); }
  void RunPutBack(TCardNo First, bool ByKeys) override { Tell(&TGameListener::RunPutBack, First, ByKeys); }
  void MoveRefused(const TRefusal& Why) override { Tell(&TGameListener::MoveRefused, Why); }
  void TableChanging() override { Tell(&TGameListener::TableChanging); }
  void RunMoved(const TMove& Move) override { Tell(&TGameListener::RunMoved, Move); }
  void ColumnsChanged() override { Tell(&TGameListener::ColumnsChanged); }
  void SuitFalling(TColumnNo Column) override { Tell(&TGameListener::SuitFalling, Column); }
  void SuitGone(TSuit Suit) override { Tell(&TGameListener::SuitGone, Suit); }
  void GameEnded(bool Won) override { Tell(&TGameListener::GameEnded, Won); }
  void MoveUndone(const TMove& Move) override { Tell(&TGameListener::MoveUndone, Move); }
  void MoveRedone(const TMove& Move) override { Tell(&TGameListener::MoveRedone, Move); }
  void HintShown(const TMove& Move) override { Tell(&TGameListener::HintShown, Move); }
  void CursorMoved() override { Tell(&TGameListener::CursorMoved); }
  void ColumnAsked(TColumnNo C) override { Tell(&TGameListener::ColumnAsked, C); }
  void LastCardsAsked() override { Tell(&TGameListener::LastCardsAsked); }
  void StatusAsked() override { Tell(&TGameListener::StatusAsked); }
  void ChoiceChanged(const std::string& Choice, bool On) override { Tell(&TGameListener::ChoiceChanged, Choice, On); }
  void Settled() override { Tell(&TGameListener::Settled); }
  void VerdictChanged(TVerdictWord Word) override { Tell(&TGameListener::VerdictChanged, Word); }
  void Helped() override { Tell(&TGameListener::Helped); }
  void DemoStarted() override { Tell(&TGameListener::DemoStarted); }
  void DemoStopped(bool Finished) override { Tell(&TGameListener::DemoStopped, Finished); }

private:
  template <class... TParams, class... TArgs>
  void Tell(void (TGameListener::*Event)(TParams...), const TArgs&... Args) {
    if (FMuted) return;
    for (TGameListener* listener : FListeners) (listener->*Event)(Args...);
  }

  std::vector<TGameListener*> FListeners;
  bool FMuted = false;
};
