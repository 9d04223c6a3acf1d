// Files the program keeps between runs, in its own data folder: read whole, replaced whole at
// once, set aside when the program cannot use them, changed under a lock that every copy of the
// program respects, and written on a thread of their own so that the window never waits on the
// disk.
#pragma once

#include "Threads.h"

#include <condition_variable>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// One text file in the program's data folder, by its name there. The folder is the one of the
// moment the object is made.
class TDataFile {
public:
  explicit TDataFile(const std::string& Name);

  // The program's data folder: the platform's standard place for an application's own data
  // (under XDG_DATA_HOME on Linux). It need not exist yet.
  static std::string Folder();
  std::string FileName() const { return FFileName; }

  // The file's text, or nothing when there is no file. A file longer than MaxSize is read only
  // to MaxSize + 1 bytes, enough to tell that it is too long. Raises EInOutError when the file is
  // there but cannot be read.
  std::optional<std::string> Read() const;
  static constexpr long long MaxSize = 4 << 20;

  // Replaces the file whole: the text goes to a new file, which is flushed to the disk and then
  // renamed over the old one, so the file is always the old text or the new, never a mix. The
  // folder is made when missing. Raises EInOutError, leaving the old file as it was.
  void Write(const std::string& Text) const;

  // Renames the file to a name that no file has yet, in the same folder, and returns the new
  // name with its folder. Raises EInOutError when it cannot.
  std::string SetAside() const;

  // Runs Change while holding a lock beside the file, so that another copy of the program reading,
  // changing and writing the same file waits for it. Raises EInOutError when the lock cannot be
  // had.
  void Locked(const std::function<void()>& Change) const;

private:
  void MakeFolder() const;

  std::string FFileName;
};

// Writes the newest text posted for a data file on a thread of its own. A text still waiting
// when a newer one comes is never written. Create and destroy it on the main thread.
class TDataFileWriter {
public:
  explicit TDataFileWriter(TDataFile File);
  // Writes what is still waiting, then ends the thread.
  ~TDataFileWriter();
  TDataFileWriter(const TDataFileWriter&) = delete;
  TDataFileWriter& operator=(const TDataFileWriter&) = delete;

  // Returns at once.
  void Post(std::string Text);
  // Returns once every text posted so far is written or has failed.
  void Flush();

  // Runs on the main thread after a write failed, with the error's message.
  std::function<void(const std::string& Message)> OnError;

private:
  void Run();

  TDataFile FFile;
  TThreadQueue FQueue;
  std::mutex FLock;
  std::condition_variable FChanged;
  std::optional<std::string> FWaiting;
  bool FWriting = false;
  bool FStopping = false;
  std::thread FThread;
};
