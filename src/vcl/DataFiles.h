// Files the program keeps between runs, in its own data folder: read whole, replaced whole at
// once and lasting once replaced, set aside when the program cannot use them, changed under a
// lock that every copy of the program respects, and written on a thread of their own so that the
// window never waits on the disk. Only regular files are read or locked: any other kind of file
// under a kept name is refused at once, without waiting on it.
#pragma once

#include "DataFilesSystem.h"

#include <functional>
#include <optional>
#include <string>

using ENotRegularFile = DataFilesSystem::ENotRegular;

// The lock beside a kept file was not a regular file; it is set aside under the name Where and
// the change did not happen.
class ELockSetAside : public EInOutError {
public:
  explicit ELockSetAside(const std::string& Where)
      : EInOutError("The lock was set aside as " + Where), FWhere(Where) {}
  const std::string& Where() const { return FWhere; }

private:
  std::string FWhere;
};

// One text file in the program's data folder, by its name there. The folder is the one of the
// moment the object is made.
class TDataFile {
public:
  explicit TDataFile(const std::string& Name);

  // The program's data folder: the platform's standard place for an application's own data
  // (under XDG_DATA_HOME on Linux), as the system's bytes. It need not exist yet; the program
  // makes it, and every folder above it that is missing, with mode 0700.
  static std::string Folder();
  std::string FileName() const { return FFileName; }

  // The file's text, or nothing when there is no file. A file longer than MaxSize is read only
  // to MaxSize + 1 bytes, enough to tell that it is too long. Raises ENotRegularFile when the
  // name is not a regular file, EInOutError when the file is there but cannot be read. The first
  // read in a run removes what writes killed before their end left behind.
  std::optional<std::string> Read() const;
  static constexpr long long MaxSize = 16 << 20;

  // Replaces the file whole: the text goes to a new file, which is flushed to the disk and then
  // renamed over the old one, and the folder is flushed, so the file is always the old text or
  // the new, never a mix, and stays the new once this returns. The folder is made when missing.
  // Raises EInOutError, leaving the old file as it was.
  void Write(const std::string& Text) const;

  // Adds the text at the end of the file, which must be there, and flushes it to the disk. A
  // crash meanwhile leaves the file as it was or with a first part of the text at its end.
  // Raises EInOutError.
  void Append(const std::string& Text) const;

  // Under the lock, reads the file again; unless it has changed from Refused (the text that was
  // refused, or nothing when it could not be read), renames it to the first name
  // "<name>.unreadable-<n>" that no file has, never replacing one. Returns the new name with its
  // folder; nothing when the file changed meanwhile and was left in place. Raises EInOutError
  // when it cannot be renamed.
  std::optional<std::string> SetAside(const std::optional<std::string>& Refused) const;

  // Runs Change while holding a lock beside the file, so that another copy of the program
  // reading, changing and writing the same file waits for it. A thread that holds it already
  // just runs Change. Raises EInOutError when the lock cannot be had, ELockSetAside when what
  // lay under its name was not a regular file.
  void Locked(const std::function<void()>& Change) const;

private:
  void MakeFolder() const;

  std::string FFileName;
};

// Tests may watch each step that changes the disk, just before it happens: Step names it
// ("write", "rename", "sync folder", "append", "set aside") and Path the file it is for. Returns the hook
// that was in place.
using TDataFileStepHook = std::function<void(const std::string& Step, const std::string& Path)>;
TDataFileStepHook SetDataFileStepHook(TDataFileStepHook Hook);
