// The main window: the table, the bar of buttons, the idle card shower between games, and the
// game itself with its rules and mouse play.
#pragma once

#include "Accessibility.h"
#include "ActnList.h"
#include "DataFiles.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "HelpWindow.h"
#include "HintSearchU.h"
#include "Menus.h"
#include "KeptGameU.h"
#include "Ranges.h"
#include "StatisticsU.h"
#include "StatusLineU.h"
#include "StdCtrls.h"
#include "Threads.h"
#include "TrumpU.h"
#include "WinnableDealU.h"

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Sets a flag for as long as the scope lasts, however it ends.
struct TFlagScope {
  explicit TFlagScope(bool& Flag) : FFlag(Flag) { FFlag = true; }
  ~TFlagScope() { FFlag = false; }
  bool& FFlag;
};

// The table's layout: a card's size, where the cards of column C lie across the table, and the
// top of a column's first card or empty mark (CardTop: of each card, at its column's spacing).
constexpr int CardWidth = 72;
constexpr int CardHeight = 96;
constexpr int ColumnLeft(int C) { return 80 * C - 40; }
constexpr int ColumnTop = 30;

class TFormNelvo : public TForm {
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
  void ImageTableKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
  void FormKeyDown(TObject* Sender, unsigned short& Key, TShiftState Shift);
  void ActionHelpExecute(TObject* Sender);
  void TimerStatusTimer(TObject* Sender);
  void FormInput(TObject* Sender);
  void CardDblClick(TObject* Sender);
  void FormCreate(TObject* Sender);
  void ActionFullScreenExecute(TObject* Sender);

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

  // New game's search for a deal the solver proves winnable, while 勝てる配りだけ is checked.
  TWinnableDealSearch DealSearch;

  // Keyboard play: the cursor's column and its position there, 0 on an empty column's mark; and
  // whether the run picked up was picked with keys, not held by the mouse.
  TColumnNo CursorColumn = 1;
  TPosition CursorPosition;
  bool KeyPicked = false;

  // What a screen reader sees of the table: the table, its ten columns with their cards, and the
  // notification that says what happens.
  std::unique_ptr<TAccessibleItem> TableItem;
  TArray<TColumnNo, std::unique_ptr<TAccessibleItem>> ColumnItems;
  std::unique_ptr<TAnnouncer> Announcer;

  // Table and deal.
  int Spacing(TColumnNo C);
  int CardTop(TColumnNo C, int P);
  // Every card of column C at its place for the column's spacing now.
  void PlaceColumn(TColumnNo C);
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
  void FallOff(TCard* Card);
  void EndGame(bool Won);

  // Taking moves back and making them again.
  bool AtRest();
  bool CanUndo();
  bool CanRedo();
  void PlayMove(TColumnNo D);
  void UndoMove();
  void RedoMove();
  void PutBack(TColumnNo C, TCardNo K);
  void ClearHistory();

  // The hint.
  bool CanHint();
  TSolverPosition TablePosition();
  void HintAnswered(const TSolverAnswer& Answer);
  void ShowHint(const TSolverMove& Move);
  void HideHint();
  void InvertHint();
  void StopHint();

  // Only winnable deals.
  void NewWinnableGame();
  void DealFound(const TDeckFaces& Faces, const TSolverAnswer& Win);

  // Keeping the game and the statistics between runs.
  TDataFile GameFile{"game.txt"};
  TDataFileWriter GameWriter{GameFile};
  TDataFile StatisticsFile{"statistics.txt"};
  TDataFile SettingsFile{"settings.txt"};
  void KeepSettings();
  // A kept game is being replayed: no fall is shown and nothing is kept meanwhile.
  bool Restoring = false;
  bool NotSavedTold = false;
  // The window is closing: a write that fails is told by the close.
  bool Closing = false;
  bool CloseNotSaved = false;
  long long PlayedBeforeMs = 0;  // in earlier runs
  std::chrono::steady_clock::time_point PlayStart;
  // The serial number of the game on the table or last dealt, and the highest number known.
  long long GameSerial = 0;
  long long LastSerial = 0;
  TThreadQueue Later;

  bool GameInProgress();
  bool GameCounts();
  long long PlayingTimeMs();
  TKeptGame KeptState();
  void KeepGame();
  bool ReadKeptFiles();
  bool RestoreGame(const TKeptGame& Kept);
  void SetDeck(const TArray<TCardNo, TCardNo>& Deck);
  bool ReplayMove(const TKeptMove& Move);
  bool InFrontOrder(const TArray<TCardNo, TCardNo>& Order);
  void ForgetTable();
  void SetAside(const TDataFile& File, const std::optional<std::string>& Refused);
  void TellSetAside(const std::string& Where);
  void TellNotSaved();
  TStatistics ReadStatisticsFile();
  // True when the game won is the fastest or the shortest so far.
  bool RecordGame(bool Won, long long TimeMs);
  void UpdateStatistics(const std::function<void(TStatistics& S)>& Change);
  void NewSerial();
  void ShowStatistics();

  // The menu of what has no button.
  void PopupTableMenu(const TControl* Control, int X, int Y, bool FromKeyboard = false);
  // Asks before a game that counts is thrown away; true when it may go.
  bool MayLeaveGame();
  THelpWindow* HelpWindow = nullptr;  // made when first shown, owned by the form

  // The status line: what it says, shown now; and a move refused, said and shown with its reason.
  TStatusLine StatusLine;
  std::optional<TGameFigures> Figures();
  void ShowStatus();
  void Refuse(const std::string& Why);
  // The column a double click sends the run of card K to, or 0.
  int DoubleClickTarget(TCardNo K);
  // Keyboard play.
  void CursorToColumn(int C);
  void CursorToPosition(int P);
  void PickAtCursor();
  void DropAtCursor();
  void PutBackPick();

  // The cursor and what a screen reader is told.
  void TableChanged();
  void PlaceCursor();
  void ShowCursor();
  TAccessibleItem* CursorItem();
  void DescribeTable();
  void Say(const std::string& Text);
  void ShowBox(const char* Text);
  std::string RunName(TCardNo K);
  std::string CursorInWords();
  std::string ColumnInWords(TColumnNo C);
  std::string LastCardsInWords();
  std::string MoveInWords(TCardNo K, TColumnNo D);
  std::string WhyNotDrop(TColumnNo D);
  std::string NotARunText(TCardNo K);
  std::string NoTargetText(TCardNo K);

  static const char* const WonText;
  static const char* const GivenUpText;
  static const char* const NoWinText;
  static const char* const NoMoveFoundText;
  static const char* const SetAsideText;
  static const char* const NotSavedText;
  static const char* const NotSavedAtCloseText;
  static const char* const ResetQuestionText;
  static const char* const LeaveQuestionText;
  static const char* const FallingPickText;
  static const char* const FallingDropText;
  static const char* const NoGameText;
  static const char* const YesCaption;
  static const char* const NoCaption;

protected:
  void Publish(TPublished& P) override;

private:
  void CreateDeck();
  TCard* CardAt(TColumnNo C, TPosition P) { return Trump->Cards[Columns[C][P]]; }
};

extern TFormNelvo* FormNelvo;
