// The table's menu, of what has no button: opened by a right press anywhere on the table or round
// it, from the keyboard, or by the bar's メニュー; what would be refused now greyed as it opens; and its own choices,
// the statistics, 番号で配る…, 勝てる配りだけ, 勝てるか表示, 効果音, whose cues it holds, and the deck, the table and
// デスクトップに合わせる under 見た目;
// opening it stops the demo. The other items run the window's actions.
#pragma once

#include "Controls.h"
#include "DealNumberU.h"
#include "Forms.h"
#include "GameRecordsU.h"
#include "HintU.h"
#include "Menus.h"
#include "MoveHistoryU.h"
#include "SoundCuesU.h"
#include "TableLayoutU.h"
#include "TableU.h"

class TTableMenu {
public:
  TTableMenu(TTable& Table, TTableLayout& Layout, const TMoveHistory& History, THint& Hint, TGameRecords& Records,
             TForm& Window, TMenuItem* const& MenuSound)
      : Sound(MenuSound), DealByNumber(Table, Hint, Records), FTable(Table), FLayout(Layout),
        FHistory(History), FHint(Hint), FRecords(Records), FWindow(Window) {}

  // The cues of 効果音, which hear the events as a unit of their own.
  TSoundCues Sound;
  // 番号で配る….
  TDealByNumber DealByNumber;

  // A right press at X, Y on the control opens the menu there, unless a run is picked up.
  void RightPress(const TControl* Control, TMouseButton Button, int X, int Y);
  // From the keyboard, at the first column's slot; or from the bar's メニュー, the Sender, above it.
  void PopupFromKeyboard(const TControl* Table);
  void Asked(const TObject* Sender, const TControl* Table);
  // As it opens.
  void Popping();
  // Each choice, turned on or off, says its new state.
  void ToggleWinnableOnly();
  void ToggleSound();
  void ToggleFullScreen();
  // 標準 shows the original deck; 4色 and 大きな数字 each turn their look on or off, together or
  // alone. The cards show it at once and it is kept.
  void ChooseDeck(const TObject* Item);
  // One of the tables under 場, painted at once and kept; or デスクトップに合わせる, which turns the
  // desktop's look of the bar, boxes and menus on or off, kept too.
  void ChooseLook(const TObject* Item);
  void ToggleVerdict();
  // One of the items of アニメーション was chosen.
  void ChooseGlideSpeed(const TObject* Item);
  // A game of the list chosen is dealt again, after the question on a game with a move.
  void ShowStatistics();

private:
  // At the point of the control, as a right press there opens it.
  void Popup(const TControl* Control, int X, int Y, bool FromKeyboard);
  TMenuItem* Item(const char* Name) const;
  void TellChoice(const char* Name, bool On);

  TTable& FTable;
  TTableLayout& FLayout;
  const TMoveHistory& FHistory;
  THint& FHint;
  TGameRecords& FRecords;
  TForm& FWindow;
};
