// Keeps the game in its file on a thread of its own, so that the window never waits on the disk
// and a move costs the same however long the game is: each step of play is appended to the file
// as a line, and the whole text is written again only for a new game, after a write that failed,
// or once the appended steps grow long beside the game, from a copy of the game that this thread
// keeps up to date by the same steps.
#pragma once

#include "DataFiles.h"
#include "KeptGameU.h"
#include "Threads.h"

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class TKeptGameWriter {
public:
  explicit TKeptGameWriter(TDataFile File);
  // Writes what is still waiting, then ends the thread.
  ~TKeptGameWriter();
  TKeptGameWriter(const TKeptGameWriter&) = delete;
  TKeptGameWriter& operator=(const TKeptGameWriter&) = delete;

  // Each returns at once. The game as it stands, written whole.
  void Whole(TKeptGame Game);
  // The game as the file holds it, with Steps appended after its whole text; what comes after
  // is appended to it. Game has its steps applied.
  void Adopt(TKeptGame Game, std::size_t Steps);
  // A step of play, with the game's time and the cards' order after it.
  void Step(const TKeptStep& Step, long long PlayingTimeMs, const TArray<TCardNo, TCardNo>& Order);
  // The game's time, kept with the next step unless Now.
  void Time(long long PlayingTimeMs, bool Now);
  // The game was helped, which it is from then on.
  void Helped();

  // Returns once everything handed over so far is on the disk or has failed: the error's message
  // when the last write failed, nothing when it is on the disk.
  std::optional<std::string> Flush();

  // Runs on the main thread after a write failed, with the error's message.
  std::function<void(const std::string& Message)> OnError;

private:
  struct TJob {
    enum TKind { jWhole, jAdopt, jStep, jTime, jHelped } Kind = jTime;
    TKeptGame Game;
    std::size_t Steps = 0;
    TKeptStep Step{};
    TArray<TCardNo, TCardNo> Order;
    long long TimeMs = 0;
    bool Now = false;
  };
  void Hand(TJob Job);
  void Run();
  // The jobs applied to the game kept here, then the file brought up to it: the lines appended,
  // or the whole text written.
  void Write(std::vector<TJob>& Jobs);

  TDataFile FFile;
  TThreadQueue FQueue;
  std::mutex FLock;
  std::condition_variable FChanged;
  std::vector<TJob> FWaiting;
  std::optional<std::string> FLastError;
  bool FWriting = false;
  bool FStopping = false;

  // The writer thread's own: the game as the file is to hold it, once one has been handed over.
  TKeptGame FGame;
  bool FHasGame = false;
  // Steps appended since the whole text; the whole text is due when the file is not known to
  // hold the game before them.
  std::size_t FSteps = 0;
  bool FWholeDue = true;
  long long FTimeKeptMs = 0;

  std::thread FThread;
};
