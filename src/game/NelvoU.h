// The main window: the table, the bar of buttons, the idle card shower between games, and the
// game itself with its rules and mouse play.
#pragma once

#include "ActnList.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "HintSearchU.h"
#include "Ranges.h"
#include "StdCtrls.h"
#include "TrumpU.h"

#include <cstddef>
#include <memory>
#include <vector>

class TFormNelvo : public TForm {
public:
  using TForm::TForm;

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

  // Published handlers.
  void ButtonCloseClick(TObject* Sender);
  void TimerStartTimer(TObject* Sender);
  void CardMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void CardMouseUp(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void CardMouseMove(TObject* Sender, TShiftState Shift, int X, int Y);
  void ButtonStartClick(TObject* Sender);
  void ButtonNewClick(TObject* Sender);
  void ImageTableMouseDown(TObject* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);
  void ButtonGiveUpClick(TObject* Sender);
  void ActionUndoExecute(TObject* Sender);
  void ActionRedoExecute(TObject* Sender);
  void ActionHintExecute(TObject* Sender);
  void TimerHintTimer(TObject* Sender);

  // The game.
  std::unique_ptr<TTrump> Trump;  // created by the first timer tick
  TArray<TColumnNo, TArray<TPosition, TCardNo>> Columns;
  TArray<TColumnNo, TPosition> ColumnCount;
  TArray<TCardNo, TCardPlace> CardPlace;
  bool Picked = false;
  TCardNo PickedCard;
  TRange<0, 4> SuitsLeft;
  int GrabX = 0;
  int GrabY = 0;
  // A suit is falling off the table; input that could change the columns is refused meanwhile.
  bool Falling = false;

  // A move of the game as it was made, enough to take it back and make it again.
  struct TMoveRecord {
    TColumnNo From;
    TPosition Position;  // of the run's first card in From
    TColumnNo To;
    TPosition Count;  // cards in the run
    bool Cleared = false;  // the move completed a suit, which fell off
    TArray<TRange<1, 13>, TCardNo> Fallen;  // that suit's cards, from the first that lay in To
  };
  // The moves of the game so far; the first MovesMade are on the table, the rest were taken back
  // and can be made again. A game may run to any number of moves.
  std::vector<TMoveRecord> History;
  std::size_t MovesMade = 0;

  // The hint: the search for it, and the move it shows while TimerHint runs.
  THintSearch HintSearch;
  bool HintShown = false;
  TSolverMove HintMove;

  // Table and deal.
  void AppendCard(TColumnNo C, TCardNo K);
  void Deal();
  void DrawTable();
  void StartGame();

  // Runs, moves, cleared suits and the end of a game.
  void SelectRun(TCardNo K);
  void ClearSelection();
  bool CanDrop(TColumnNo D);
  void MoveRun(TColumnNo D);
  void SnapBack();
  void CheckComplete(TColumnNo C);
  void RemoveSuit(TColumnNo C);
  void EndGame(bool Won);

  // Taking moves back and making them again.
  bool AtRest();
  void PlayMove(TColumnNo D);
  void UndoMove();
  void RedoMove();
  void PutBack(TColumnNo C, TCardNo K);
  void ClearHistory();

  // The hint.
  TSolverPosition TablePosition();
  void HintAnswered(const TSolverAnswer& Answer);
  void ShowHint(const TSolverMove& Move);
  void HideHint();
  void InvertHint();
  void StopHint();

  static const char* const WonText;
  static const char* const GivenUpText;
  static const char* const NoWinText;
  static const char* const NoMoveFoundText;

protected:
  void Publish(TPublished& P) override;

private:
  void CreateDeck();
  TCard* CardAt(TColumnNo C, TPosition P) { return Trump->Cards[Columns[C][P]]; }
};

extern TFormNelvo* FormNelvo;
