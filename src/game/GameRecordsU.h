// What the game keeps between runs and counts: the game in progress, kept after every change
// and put back at the next start; the deck and the generator for the deals to come; the
// statistics of the games played, with each game's number and its time of playing; and the
// window's settings. A kept file that cannot be used is set aside and the program starts as if it
// were not there. It shows only the boxes of its own files and figures.
#pragma once

#include "DataFiles.h"
#include "Forms.h"
#include "GameEventsU.h"
#include "KeptGameU.h"
#include "Menus.h"
#include "MoveHistoryU.h"
#include "PlayClockU.h"
#include "StatisticsU.h"
#include "StatusLineU.h"
#include "TableU.h"
#include "Threads.h"

#include <functional>
#include <optional>
#include <string>

class TGameRecords : public TGameListener {
public:
  TGameRecords(TTable& Table, TMoveHistory& History, TForm& Window, TMenuItem* const& MenuWinnableOnly,
               TMenuItem* const& MenuSound)
      : FTable(Table), FHistory(History), FWindow(Window), FMenuWinnableOnly(MenuWinnableOnly), FMenuSound(MenuSound) {}

  // The time the game on the table was played in earlier runs; its clock adds the time since.
  long long PlayedBeforeMs = 0;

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

  // At the window's creation: its size, maximised or full screen, 勝てる配りだけ and 効果音.
  void ReadSettings();
  // Settings are a convenience: a write that fails leaves the last ones kept, and nothing is said.
  void KeepSettings();
  // Once the deck exists: what the last run kept. True when a game in progress is on the table
  // again, and Restored told.
  bool ReadKeptFiles();
  // Hands the state to the writer, which keeps it off the main thread; not while a kept game is
  // replayed, nor once the program is ending. A game longer than a kept game may be stays kept as
  // it was at that length.
  void KeepGame();
  // The game is kept one last time, waiting for the disk. Closing while the last suit falls wins
  // the game, as the fall's end would. A write that fails is told before the window goes, and the
  // program then ends with a failure status.
  void Close();
  // Changes the statistics as kept, while no other copy of the program can.
  void UpdateStatistics(const std::function<void(TStatistics& S)>& Change);
  // Waits for the kept game's last write; its error, if it failed.
  std::optional<std::string> FlushKept() { return FGameWriter.Flush(); }
  // The figures in a box; its second button clears them once the player says yes.
  void ShowStatistics();

  // A game left for another after a move is lost.
  void GameLeaving() override;
  void Dealt() override { GameStarted(); }
  // The clock starts at the game's first move.
  void RunMoved(const TMove&) override;
  // The window was minimised, hidden or given a box, or is back: the clock stops or goes on.
  void UsableChanged();
  void GameEnded(bool Won) override;
  void Settled() override { KeepGame(); }

private:
  // The new game's clock and number, and the game kept.
  void GameStarted();
  TKeptGame KeptState() const;
  bool RestoreGame(const TKeptGame& Kept);
  void SetDeck(const TArray<TCardNo, TCardNo>& Deck);
  bool ReplayMove(const TKeptMove& Move);
  bool InFrontOrder(const TArray<TCardNo, TCardNo>& Order) const;
  void ForgetTable();
  // Reads the file and hands its text to Use. A file that cannot be read, or whose text Use
  // refuses, is set aside and told. False unless Use took the text.
  bool ReadFile(const TDataFile& File, const std::function<bool(const std::string& Text)>& Use);
  void SetAside(const TDataFile& File, const std::optional<std::string>& Refused);
  void TellSetAside(const std::string& Where);
  void TellNotSaved();
  TStatistics ReadStatisticsFile();
  // True when the game won is the fastest or the shortest so far.
  bool RecordGame(bool Won, long long TimeMs);
  // The next game's number, after every number known from the kept files.
  void NewSerial();

  TTable& FTable;
  TMoveHistory& FHistory;
  TForm& FWindow;
  TMenuItem* const& FMenuWinnableOnly;
  TMenuItem* const& FMenuSound;

  TDataFile FGameFile{"game.txt"};
  TDataFileWriter FGameWriter{FGameFile};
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
  TGameFigures FEnded;
  bool FRecord = false;
  TThreadQueue FLater;
};
