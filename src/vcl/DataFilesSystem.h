// The system's side of the kept files: each call one step that either happens whole or raises
// EInOutError with the system's reason. Only regular files are ever read or locked, and nothing
// here waits on a file that is not one.
#pragma once

#include "SysUtils.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace DataFilesSystem {

// The name is there but is not a regular file (a FIFO, a folder, a link, a device).
class ENotRegular : public EInOutError {
public:
  explicit ENotRegular(const std::string& Path) : EInOutError(Path + ": not a regular file") {}
};

// Another copy of the program holds a lock.
class EHeld : public EInOutError {
public:
  explicit EHeld(const std::string& Path) : EInOutError("Cannot lock " + Path + ": another copy of the program holds it") {}
};

// Makes the folder and every missing folder above it, each with mode 0700: only the user can
// open them. Raises EInOutError when one cannot be made.
void MakeFolders(const std::string& Path);
// Takes away every other user's access to a folder of the user's own (mode 0700). Does nothing
// to a folder that is not there or not the user's.
void MakePrivate(const std::string& Folder);

// The file's first Limit bytes, or nothing when there is no such name.
std::optional<std::string> ReadRegular(const std::string& Path, long long Limit);

// The text under a new name of its own beside Path, made for it alone and flushed to the disk:
// "<Path>.new-<process>-<letters>". Returns the name.
std::string WriteNew(const std::string& Path, const std::string& Text);
// Adds the text at the end of the regular file Path and flushes it to the disk. A text that
// cannot be written whole is taken off again where the system allows.
void Append(const std::string& Path, const std::string& Text);
// Puts From in place of To, whatever To was.
void Replace(const std::string& From, const std::string& To);
// Renames From to To; false, changing nothing, when To is already there.
bool RenameNoReplace(const std::string& From, const std::string& To);
void Remove(const std::string& Path);
// Makes the folder's entries (a rename into it) as lasting as the files' contents.
void SyncFolder(const std::string& Folder);
// The files that WriteNew left for Path in processes that have ended.
std::vector<std::string> Leftovers(const std::string& Path);

// A lock on the regular file Path, made when missing (mode 0600), held until the object goes,
// when the file is removed. A file under that name that is not the user's own is removed first,
// so that no other user can hold the lock. Waits at most WaitMs for another process to let it
// go, then raises EHeld.
class TLock {
public:
  TLock(const std::string& Path, int WaitMs);
  ~TLock();
  TLock(const TLock&) = delete;
  TLock& operator=(const TLock&) = delete;

private:
  std::string FPath;
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
};

}  // namespace DataFilesSystem
