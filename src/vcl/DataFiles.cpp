#include "DataFiles.h"

#include "UserFolders.h"

#include <set>
#include <utility>

namespace {
namespace fs = DataFilesSystem;

// Another copy holds the lock for a read, a change and a write: a moment.
constexpr int LockWaitMs = 5000;

TDataFileStepHook StepHook;

// Runs on whichever thread makes the change, a TDataFileWriter's included.
void Step(const char* Name, const std::string& Path) {
  if (StepHook) StepHook(Name, Path);
}

std::string FolderOf(const std::string& Path) { return Path.substr(0, Path.find_last_of('/')); }

// Renames Path to the first free "<Path>.unreadable-<n>", never over a file that is there.
std::string RenameAside(const std::string& Path) {
  for (int n = 1;; ++n) {
    const std::string aside = Path + ".unreadable-" + std::to_string(n);
    Step("set aside", Path);
    if (fs::RenameNoReplace(Path, aside)) {
      fs::SyncFolder(FolderOf(Path));
      return aside;
    }
  }
}
}  // namespace

TDataFileStepHook SetDataFileStepHook(TDataFileStepHook Hook) { return std::exchange(StepHook, std::move(Hook)); }

// ---- TDataFile ----

std::string TDataFile::Folder() { return UserFolders::AppData(); }

TDataFile::TDataFile(const std::string& Name) : FFileName(Folder() + "/" + Name) {}

std::optional<std::string> TDataFile::Read() const {
  static std::mutex lock;
  static std::set<std::string> cleaned;
  {
    // The mutex and the set are shared by all TDataFile objects. The name is entered before the
    // removal, so a removal that fails is not tried again in this run.
    const std::lock_guard held(lock);
    if (cleaned.insert(FFileName).second)
      for (const std::string& leftover : fs::Leftovers(FFileName)) try {
          fs::Remove(leftover);
        } catch (const EInOutError&) {
          // A folder that cannot be changed now keeps them for a later start.
        }
  }
  return fs::ReadRegular(FFileName, MaxSize + 1);
}

void TDataFile::MakeFolder() const { fs::MakeFolders(FolderOf(FFileName)); }

// Does not take the lock itself: a caller that reads, changes and writes has to wrap all three in
// Locked.
void TDataFile::Write(const std::string& Text) const {
  MakeFolder();
  Step("write", FFileName);
  const std::string written = fs::WriteNew(FFileName, Text);
  try {
    Step("rename", FFileName);
    fs::Replace(written, FFileName);
  } catch (...) {
    // The rename failed, so the new file would stay behind as a leftover.
    fs::Remove(written);
    throw;
  }
  Step("sync folder", FFileName);
  fs::SyncFolder(FolderOf(FFileName));
}

void TDataFile::Append(const std::string& Text) const {
  Step("append", FFileName);
  fs::Append(FFileName, Text);
}

std::optional<std::string> TDataFile::SetAside(const std::optional<std::string>& Refused) const {
  std::optional<std::string> aside;
  Locked([&] {
    std::optional<std::string> now;
    bool readable = true;
    try {
      now = Read();
    } catch (const EInOutError&) {
      readable = false;
    }
    // Gone, or written anew by another copy since it was refused: nothing to set aside.
    const bool unchanged = readable ? now && Refused && *now == *Refused : !Refused;
    // Refused "a" and now "a": set aside; now "b": left. Refused empty and the read fails again:
    // set aside; gone or readable by now: left.
    if (unchanged) aside = RenameAside(FFileName);
  });
  return aside;
}

void TDataFile::Locked(const std::function<void()>& Change) const {
  // The locks this thread holds: flock would make a second hold of one lock wait for the first.
  thread_local std::set<std::string> held;
  if (held.count(FFileName)) return Change();
  MakeFolder();
  const std::string lockName = FFileName + ".lock";
  std::optional<fs::TLock> lock;
  try {
    lock.emplace(lockName, LockWaitMs);
  } catch (const ENotRegularFile&) {
    throw ELockSetAside(RenameAside(lockName));
  }
  // Entered only once the lock is had and taken out on both ways out, or a later call on this
  // thread would run Change without a lock.
  held.insert(FFileName);
  try {
    Change();
  } catch (...) {
    held.erase(FFileName);
    throw;
  }
  held.erase(FFileName);
}
