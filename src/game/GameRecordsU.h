// What the game keeps between runs and counts: the game in progress, kept after every change
// and put back at the next start; the deck and the generator for the deals to come; the
// statistics of the games played, with each game's number and its time of playing; and the
// window's settings. A kept file that cannot be used is set aside and the program starts as if it
// were not there. It shows only the boxes of its own files and figures.
#pragma once

#include "DataFiles.h"
#include "DesktopAnimations.h"
#include "Forms.h"
#include "GameEventsU.h"
#include "GameLogU.h"
#include "GlideU.h"
#include "KeptGameU.h"
#include "KeptGameWriterU.h"
#include "KeptReplayU.h"
#include "Menus.h"
#include "MoveHistoryU.h"
#include "PlayClockU.h"
#include "StatisticsU.h"
#include "StatusLineU.h"
#include "TableLayoutU.h"
#include "TableU.h"
#include "Threads.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TGameRecords : public TGameListener {
public:
  TGameRecords(TTable& Table, TMoveHistory& History, TTableLayout& Layout, TForm& Window,
               TMenuItem* const& MenuWinnableOnly, TMenuItem* const& MenuSound)
      : FTable(Table), FHistory(History), FLayout(Layout), FWindow(Window), FMenuWinnableOnly(MenuWinnableOnly),
        FMenuSound(MenuSound), FGlide(Layout.Glide) {}

  // The time the game on the table was played in earlier runs; its clock adds the time since.
  long long PlayedBeforeMs = 0;

  // Deal N is about to be dealt: the game dealt with its faces is numbered so, and is the deal of
  // the day of DayDeal (YYYYMMDD) when that is not 0.
  void NameDeal(std::uint32_t Number, int DayDeal = 0) {
    FDealNumber = Number;
    FDayDeal = DayDeal;
  }
  // The number of the deal on the table, or of the last one dealt; 0 for a deal without one.
  // Start replays a numbered deal, numbered still; any other deal has other faces and no number.
  std::uint32_t DealNumber() const { return FDealNumber; }
  // The deal's number, or its code when it has none: the name that deals it again in full.
  std::string DealName() const;

  // A game counts in the statistics from its first move.
  bool Counts() const { return FTable.Playing && !FHistory.Empty(); }
  long long PlayingTimeMs() const;
  // The figures of the game on the table: its moves, its time and the suits cleared.
  TGameFigures Figures() const;
  // The figures of the game that ended last, as it ended, and whether it was the fastest or the
  // shortest win so far.
  const TGameFigures& Ended() const { return FEnded; }
  bool WasRecord() const { return FRecord; }
  // Asks before a game that counts is thrown away; true when it may go.
  bool MayLeaveGame();

  // As the window is made, before any input can reach it: the window's size, maximised or full
  // screen, 勝てる配りだけ and 効果音; the statistics' last game counted; the kept game, its moves
  // checked, to be put on the table once the deck is made.
  void ReadKeptFiles();
  // Settings are a convenience: a write that fails leaves the last ones kept, and nothing is said.
  void KeepSettings();
  // Hands what changed to the writer, which keeps it off the main thread: the step of play since
  // the last time, or the whole game when it is a new one or the change is no single step. Not
  // while a kept game is replayed, nor once the program is ending. A game longer than a kept game
  // may be stays kept as it was at that length. The game's time goes to the disk with the next
  // step, or at once when TimeNow.
  void KeepGame(bool TimeNow = false);
  // The glides' speed the player chose, kept; until one is chosen, the desktop's.
  void ChooseGlideSpeed(TGlideSpeed Speed);
  TGlideSpeed GlideSpeed() const { return FGlide.Speed(); }
  // The game is kept one last time, waiting for the disk. Closing while the last suit falls wins
  // the game, as the fall's end would. A write that fails is told before the window goes, and the
  // program then ends with a failure status.
  void Close();
  // Changes the statistics as kept, while no other copy of the program can. A change that cannot
  // be written is kept here and written with the next write of the statistics that succeeds,
  // tried again after every move and at the close; it is made once either way.
  void UpdateStatistics(const std::function<void(TStatistics& S)>& Change);
  // The statistics as counted: the kept ones with the changes not yet written.
  TStatistics Statistics();
  // The record of the games counted, in the order they ended, those not yet written included.
  std::vector<TLoggedGame> GameLog();
  // Waits for the kept game's last write; its error, if it failed.
  std::optional<std::string> FlushKept() { return FGameWriter.Flush(); }
  // The figures in a box, with the last games in a list; its second button clears the figures
  // once the player says yes; its third, or a game of the list chosen, gives that game's deal's
  // number or code, to be dealt again.
  std::optional<std::string> ShowStatistics();

  // A game left for another after a move is lost.
  void GameLeaving() override;
  // The deck's cards exist: the generator and the deck as kept, and the kept game in progress on
  // the table, with Restored told; with none, the cards hidden as the shower keeps them.
  void DeckMade() override;
  void Dealt() override;
  // The clock starts at the game's first move.
  void RunMoved(const TMove&) override;
  // The window was minimised, hidden or given a box, or is back: the clock stops or goes on.
  void UsableChanged();
  void GameEnded(bool Won) override;
  void Settled() override;
  // The game counts as helped, and is kept so at once.
  void Helped() override;

private:
  void ApplyGlideSpeed();
  // The new game's clock and number, and the game kept.
  void GameStarted();
  // 勝てるか表示, kept in the settings.
  TMenuItem* VerdictItem() const;
  TKeptGame KeptState() const;
  TArray<TCardNo, TCardNo> CardOrder() const;
  void KeepWhole();
  void ReadSettings();
  // The kept game's table as its moves left it, its history with it.
  void PutOnTable(TReplayedGame& Game);
  void SetDeck(const TArray<TCardNo, TCardNo>& Deck);
  // Reads the file and hands its text to Use. A file that cannot be read, or whose text Use
  // refuses, is set aside and told. False unless Use took the text.
  bool ReadFile(const TDataFile& File, const std::function<bool(const std::string& Text)>& Use);
  void SetAside(const TDataFile& File, const std::optional<std::string>& Refused);
  void TellSetAside(const std::string& Where);
  void TellNotSaved();
  TStatistics ReadStatisticsFile();
  // True when the game won is the fastest or the shortest so far.
  bool RecordGame(bool Won, long long TimeMs);
  // The changes not yet written, written; false, told, when they cannot be.
  bool WriteUnwritten();
  // The record's file is read when the record is first needed, at a game's end or in the
  // statistics, not at the start: a record of 10,000 games takes milliseconds to read.
  void ReadGameLogFile();
  // The games not yet in the record's file appended to it, or the file written whole with the
  // newest games it may hold.
  void WriteGameLog();
  // The next game's number, after every number known from the kept files.
  void NewSerial();

  TTable& FTable;
  TMoveHistory& FHistory;
  TTableLayout& FLayout;
  TForm& FWindow;
  TMenuItem* const& FMenuWinnableOnly;
  TMenuItem* const& FMenuSound;
  TGlide& FGlide;
  // The speed as kept: 0 for the desktop's, else 1 + the speed chosen.
  int FGlideChoice = 0;
  bool FDesktopAnimates = true;
  std::unique_ptr<TDesktopAnimations> FDesktopAnimations;

  TDataFile FGameFile{"game.txt"};
  TKeptGameWriter FGameWriter{FGameFile};
  // What the kept files gave, from the window's creation until the deck is made. The file can
  // take steps appended when it is of this version and was not cut short.
  struct TKept {
    TKeptGame Game;
    TReplayedGame Table;
    bool Appendable = false;
  };
  std::optional<TKept> FKeptRead;
  // What the writer was last handed: a game in progress of that number, with that history.
  struct THanded {
    bool Playing = false;
    long long Serial = 0;
    std::size_t Made = 0;
    std::size_t Count = 0;
  } FHanded;
  TDataFile FStatisticsFile{"statistics.txt"};
  TDataFile FSettingsFile{"settings.txt"};
  bool FNotSavedTold = false;
  // The window is closing: a write that fails is told by the close.
  bool FClosing = false;
  bool FCloseNotSaved = false;
  TPlayClock FClock;
  // The number of the game on the table or last dealt, and the highest number known.
  long long FGameSerial = 0;
  long long FLastSerial = 0;
  // Changes to the statistics not yet on the disk, in the order they were made.
  std::vector<std::function<void(TStatistics& S)>> FUnwritten;
  TGameFigures FEnded;
  bool FRecord = false;
  // The solver's help was taken in the game on the table.
  bool FHelped = false;
  std::uint32_t FDealNumber = 0;
  int FDayDeal = 0;
  // The record of every game: as the file holds it, and the games not yet written to it. The
  // file is written whole at the next write when it is not known to end with the games read.
  TDataFile FLogFile{"games.txt"};
  std::vector<TLoggedGame> FLog;
  std::vector<TLoggedGame> FUnlogged;
  bool FLogWholeDue = true;
  bool FLogRead = false;
  TThreadQueue FLater;
};
