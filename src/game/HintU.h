// The solver's help: the hint, the solver asked, off the main thread, for a win from the table,
// its first move shown by inverting the run and framing where it goes, or a box saying why there
// is none (offering to go back to where the game could still be won); New game's search for a
// deal the solver proves winnable, whose winning line the hint then follows; and the units of the
// solver's other help, the verdict after every move and the demo that plays the proof. The hint
// changes no column; the deal found is dealt through the rules.
#pragma once

#include "DemoU.h"
#include "ExtCtrls.h"
#include "GameEventsU.h"
#include "HintSearchU.h"
#include "Menus.h"
#include "MoveHistoryU.h"
#include "SolverU.h"
#include "TableLayoutU.h"
#include "TableU.h"
#include "VerdictU.h"
#include "WinnableDealU.h"

class THint : public TGameListener {
public:
  // The controls of the hint, and of the other help.
  struct TControls {
    TShape* const& ShapeHint;
    TTimer* const& TimerHint;
    TMenuItem* const& MenuWinnableOnly;
    TMenuItem* const& MenuVerdict;
    TTimer* const& TimerDemo;
  };

  THint(TTable& Table, const TTableLayout& Layout, TMoveHistory& History, const TControls& Controls)
      : Verdict(Table, History, Controls.MenuVerdict),
        Demo(Table, History, Verdict, Controls.TimerDemo),
        FTable(Table),
        FLayout(Layout),
        FHistory(History),
        FShapeHint(Controls.ShapeHint),
        FTimerHint(Controls.TimerHint),
        FMenuWinnableOnly(Controls.MenuWinnableOnly) {}

  // Each hears the events on its own, after the units that show and say what happened.
  TVerdict Verdict;
  TDemo Demo;

  // One search at a time, and none while a hint shows.
  bool CanHint() const;
  // Asks the solver about the table, when a hint may be asked for; while one is shown, tells it again.
  void Ask();
  bool Busy() const { return FSearch.Busy(); }
  bool Shown() const { return FShown; }
  // The move shown, or shown last.
  const TSolverMove& Move() const { return FMove; }
  // The columns' faces, as the solver reads them.
  TSolverPosition TablePosition() const { return PositionOf(FTable); }
  // The solver's answer, back on the main thread for the position it was given: the first move of
  // a win shown, or a box saying why there is none.
  void Answered(const TSolverAnswer& Answer);
  void Show(const TSolverMove& Move);
  void Hide();
  // The answer still to come is not wanted, and the hint shown goes.
  void Stop();
  // A key or a press: the hint shown goes, and the demo stops.
  void Input();
  // 勝てる所まで戻す: moves are taken back to the last position of the game proven winnable.
  void BackToWinnable();

  // 勝てる配りだけ is checked.
  bool WinnableOnly() const { return FMenuWinnableOnly->Checked(); }
  // The game on the table ends as New game ends it, and the shower goes on until a deal the solver
  // proves winnable is found and dealt.
  void NewWinnableGame();
  void CancelDealSearch() { FDealSearch.Cancel(); }

  void PlayerInput() override { Input(); }
  void TableChanging() override { Stop(); }
  void GameEnded(bool) override { Stop(); }

private:
  // The hinted run drawn inverted, as a picked run is; drawn again, it is as before.
  void Invert();
  void TellShown();
  void DealFound(const TDeckFaces& Faces, const TSolverAnswer& Win);
  // No win is left: the box says so, and offers to go back when the game could be won earlier.
  void NoWinLeft();

  TTable& FTable;
  const TTableLayout& FLayout;
  TMoveHistory& FHistory;
  TShape* const& FShapeHint;
  TTimer* const& FTimerHint;
  TMenuItem* const& FMenuWinnableOnly;
  THintSearch FSearch;
  bool FShown = false;
  TSolverMove FMove;
  TWinnableDealSearch FDealSearch;
};
