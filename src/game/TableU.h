// The table as the units beside the main window see it: the game's fields, which the window
// holds, read through constant references; the rules' operations the units may call; the events
// they hear; and the few changes that taking a move back or putting a kept game back makes. The
// window fills it in; nothing here knows the window's class.
#pragma once

#include "DealNamesU.h"
#include "ExtCtrls.h"
#include "GameEventsU.h"
#include "Ranges.h"
#include "TrumpU.h"

#include <memory>

// Sets a flag for as long as the scope lasts, however it ends.
struct TFlagScope {
  explicit TFlagScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
  ~TFlagScope() { FFlag = false; }
  TFlagScope(const TFlagScope&) = delete;
  TFlagScope& operator=(const TFlagScope&) = delete;
  bool& FFlag;
};

using TColumns = TArray<TColumnNo, TArray<TPosition, TCardNo>>;
using TColumnCounts = TArray<TColumnNo, TPosition>;
using TCardPlaces = TArray<TCardNo, TCardPlace>;
using TSuitsLeft = TRange<0, 4>;

// The rules' operations, as the main window makes them.
class TRules {
public:
  virtual void AppendCard(TColumnNo C, TCardNo K) = 0;
  virtual void StartGame() = 0;
  virtual void SelectRun(TCardNo K) = 0;
  virtual void ClearSelection() = 0;
  virtual bool CanDrop(TColumnNo D) = 0;
  virtual void MoveRun(TColumnNo D) = 0;
  virtual void SnapBack() = 0;
  virtual void EndGame(bool Won) = 0;

protected:
  ~TRules() = default;
};

// The window's game fields, by reference.
struct TTableFields {
  std::unique_ptr<TTrump>& Trump;
  TColumns& Columns;
  TColumnCounts& ColumnCount;
  TCardPlaces& CardPlace;
  bool& Picked;
  TCardNo& PickedCard;
  TSuitsLeft& SuitsLeft;
  bool& Falling;
  bool& Playing;
  TTimer* const& TimerStart;
};

class TTable {
public:
  TTable(TRules& Rules, TWinControl& Host, const TTableFields& Fields);
  TTable(const TTable&) = delete;
  TTable& operator=(const TTable&) = delete;

  TRules& Rules;
  TGameEvents Events;
  // The window whose controls the cards are.
  TWinControl& Host;

  const std::unique_ptr<TTrump>& Trump;
  const TColumns& Columns;
  const TColumnCounts& ColumnCount;
  const TCardPlaces& CardPlace;
  const bool& Picked;
  const TCardNo& PickedCard;
  const TSuitsLeft& SuitsLeft;
  // A suit is falling off the table; input that could change the columns is refused meanwhile.
  const bool& Falling;
  // A game is dealt and not ended.
  const bool& Playing;
  // The picked run was picked up with keys, not held by the mouse.
  bool KeyPicked = false;

  TCard* Card(TCardNo K) const { return Trump->Cards[K]; }
  // The face of each card, which the deal gave it.
  TDealFaces Faces() const;
  TCard* CardAt(TColumnNo C, TPosition P) const { return Card(Columns[C][P]); }
  // The card at the end of column C; the column is not empty.
  TCard* LastCard(TColumnNo C) const { return CardAt(C, ColumnCount[C]); }
  // A game is on and at rest: no suit falling, no run picked up.
  bool AtRest() const { return Playing && !Falling && !Picked; }
  // A kept game is being made again: nothing of it is shown, told or kept meanwhile.
  bool Replaying() const { return FReplaying; }

  // The game is over or gone: the shower comes back.
  void EndPlay();
  // No card on the table, none picked, no game on.
  void ClearTable();
  void SetColumnCount(TColumnNo C, int Count) { FFields.ColumnCount[C] = Count; }
  void SetSuitsLeft(int Count) { FFields.SuitsLeft = Count; }

  // A kept game is made again for as long as the scope lasts, and no event is told.
  class TReplay {
  public:
    explicit TReplay(TTable& Table) : FTable(Table), FMute(Table.Events) { FTable.FReplaying = true; }
    ~TReplay() { FTable.FReplaying = false; }
    TReplay(const TReplay&) = delete;
    TReplay& operator=(const TReplay&) = delete;

  private:
    TTable& FTable;
    TGameEvents::TMute FMute;
  };

private:
  TTableFields FFields;
  bool FReplaying = false;
};
