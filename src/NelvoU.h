// The main window: the table, the bar of buttons, the idle card shower between games, and the
// game itself with its rules and mouse play.
#pragma once

#include "ExtCtrls.h"
#include "Forms.h"
#include "Ranges.h"
#include "StdCtrls.h"
#include "TrumpU.h"

#include <memory>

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

  static const char* const WonText;
  static const char* const GivenUpText;

protected:
  void Publish(TPublished& P) override;

private:
  void CreateDeck();
  TCard* CardAt(TColumnNo C, TPosition P) { return Trump->Cards[Columns[C][P]]; }
};

extern TFormNelvo* FormNelvo;
