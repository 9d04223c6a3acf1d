// The main window: the table, the bar of buttons, the idle card shower between games, and the
// game itself with its rules and mouse play. What the program adds to the game (undo, the hint,
// the keyboard, what a screen reader is told, what is kept and counted, the status line, the
// table's menu and its sound cues, the verdict and the demo) is in units of their own beside it,
// each hearing what the rules did as events;
// the window holds one of each and hands each added control's events to its unit.
#pragma once

#include "ActnList.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "GameRecordsU.h"
#include "HintU.h"
#include "KeyboardPlayU.h"
#include "Menus.h"
#include "MoveHistoryU.h"
#include "SpeakerU.h"
#include "StatusBarU.h"
#include "StdCtrls.h"
#include "TableLayoutU.h"
#include "TableMenuU.h"
#include "TableU.h"
#include "TrumpU.h"

#include <memory>

class TFormNelvo : public TForm, private TRules {
public:
  explicit TFormNelvo(TComponent* AOwner);

  // Published controls, from the form resource.
  TPanel* PanelMain = nullptr;
  TButton* ButtonClose = nullptr;
  TImage* ImageTable = nullptr;
  TTimer* TimerStart = nullptr;
  TButton* ButtonStart = nullptr;
  TButton* ButtonNew = nullptr;
  TButton* ButtonGiveUp = nullptr;
  TActionList* ActionList = nullptr;
  TAction* ActionUndo = nullptr;
  TAction* ActionRedo = nullptr;
  TAction* ActionHint = nullptr;
  TTimer* TimerHint = nullptr;
  TAction* ActionMenu = nullptr;
  TPopupMenu* PopupMenuTable = nullptr;
  TMenuItem* MenuUndo = nullptr;
  TMenuItem* MenuRedo = nullptr;
  TMenuItem* MenuHint = nullptr;
  TMenuItem* MenuStatistics = nullptr;
  TMenuItem* MenuWinnableOnly = nullptr;
  TLabel* LabelStatus = nullptr;
  TAction* ActionNew = nullptr;
  TAction* ActionClose = nullptr;
  TAction* ActionHelp = nullptr;
  TMenuItem* MenuStart = nullptr;
  TMenuItem* MenuNew = nullptr;
  TMenuItem* MenuGiveUp = nullptr;
  TMenuItem* MenuHelp = nullptr;
  TMenuItem* MenuClose = nullptr;
  TShape* ShapeHint = nullptr;
  TTimer* TimerStatus = nullptr;
  TAction* ActionFullScreen = nullptr;
  TMenuItem* MenuFullScreen = nullptr;
  TMenuItem* MenuSound = nullptr;
  TAction* ActionSolve = nullptr;
  TMenuItem* MenuSolve = nullptr;
  TMenuItem* MenuVerdict = nullptr;
  TTimer* TimerDemo = nullptr;
  TMenuItem* MenuDealNumber = nullptr;
  TMenuItem* MenuDealToday = nullptr;

  // Published handlers.
  void ButtonCloseClick(TObject* Sender);
  void TimerStartTimer(TObject* Sender);
  void CardMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void CardMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void CardMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void ButtonStartClick(TObject* Sender);
  void ButtonNewClick(TObject* Sender);
  void ImageTableMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void FormMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ButtonGiveUpClick(TObject* Sender);
  void ActionUndoExecute(TObject* Sender);
  void ActionRedoExecute(TObject* Sender);
  void ActionHintExecute(TObject* Sender);
  void TimerHintTimer(TObject* Sender);
  void FormClose(TObject* Sender);
  void ActionMenuExecute(TObject* Sender);
  void PopupMenuTablePopup(TObject* Sender);
  void MenuStatisticsClick(TObject* Sender);
  void MenuWinnableOnlyClick(TObject* Sender);
  void MenuDeckClick(TObject* Sender);
  void MenuLookClick(TObject* Sender);
  void ImageTableKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
  void FormKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
  void ActionHelpExecute(TObject* Sender);
  void TimerStatusTimer(TObject* Sender);
  void FormInput(TObject* Sender);
  void CardDblClick(TObject* Sender);
  void FormCreate(TObject* Sender);
  void FormShow(TObject* Sender);
  void ActionFullScreenExecute(TObject* Sender);
  void FormUsableChange(TObject* Sender);
  void MenuSoundClick(TObject* Sender);
  void ActionListExecute(TObject* Sender);
  void ActionSolveExecute(TObject* Sender);
  void MenuSolveClick(TObject* Sender);
  void MenuVerdictClick(TObject* Sender);
  void TimerDemoTimer(TObject* Sender);
  void MenuDealNumberClick(TObject* Sender);
  void MenuDealClick(TObject* Sender);
  void MenuGlideClick(TObject* Sender);

  // The game.
  std::unique_ptr<TTrump> Trump;  // created as the window first shows
  TColumns Columns;
  TColumnCounts ColumnCount;
  TCardPlaces CardPlace;
  bool Picked = false;
  TCardNo PickedCard;
  TSuitsLeft SuitsLeft;
  int GrabX = 0;
  int GrabY = 0;
  // A suit is falling off the table; input that could change the columns is refused meanwhile.
  bool Falling = false;
  // A game is dealt and not ended.
  bool Playing = false;

  // Table and deal.
  void AppendCard(TColumnNo C, TCardNo K) override;
  void Deal();
  void DrawTable();
  void StartGame() override;

  // Runs, moves, cleared suits and the end of a game.
  void SelectRun(TCardNo K) override;
  void ClearSelection() override;
  bool CanDrop(TColumnNo D) override;
  void MoveRun(TColumnNo D) override;
  void SnapBack() override;
  void CheckComplete(TColumnNo C);
  void RemoveSuit(TColumnNo C);
  void EndGame(bool Won) override;

  // The units beside the window. Each hears the events in the order the constructor adds them.
  TTable Table;
  TTableLayout Layout{Table, ImageTable};
  TMoveHistory History{Table, Layout};
  TGameRecords Records{Table, History, Layout, *this, MenuWinnableOnly, MenuSound};
  THint Hint{Table, Layout, History, {ShapeHint, TimerHint, MenuWinnableOnly, MenuVerdict, TimerDemo}};
  TKeyboardPlay Keyboard{Table, Layout, History, Hint, ImageTable};
  TStatusBar Status{Table, Records, LabelStatus};
  TSpeaker Speaker{Table, Layout, Keyboard, Status, Records, ImageTable};
  TTableMenu Menu{Table, Layout, History, Hint, Records, *this, MenuSound};

protected:
  void Publish(TPublished& P) override;

private:
  void CreateDeck();
};

extern TFormNelvo* FormNelvo;
