#include "DataFilesSystem.h"

#include <QtGlobal>

#include <chrono>
#include <random>
#include <thread>

namespace DataFilesSystem {
namespace {
[[noreturn]] void Fail(const std::string& What, const std::string& Path, const std::string& Why) {
  throw EInOutError(What + " " + Path + ": " + Why);
}

// Six characters out of 36; the - 1 leaves out the string's closing null. Each thread has its own
// generator, so none is shared without a lock. The result need not be unique, as WriteNew tries
// again when a name is taken.
std::string Letters() {
  static const char Alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  std::string letters;
  for (int i = 0; i < 6; ++i) letters += Alphabet[random() % (sizeof Alphabet - 1)];
  return letters;
}

// Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is the base
// name.
std::string Base(const std::string& Path) { return Path.substr(Path.find_last_of('/') + 1); }
std::string FolderOf(const std::string& Path) { return Path.substr(0, Path.find_last_of('/')); }
}  // namespace
}  // namespace DataFilesSystem

#ifdef Q_OS_UNIX

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace DataFilesSystem {
namespace {
// Reads errno, so call it before any other call that may change it, such as close.
std::string Reason() { return std::strerror(errno); }

// Opens the name only when it is a regular file, without following a link and without waiting
// for a writer, as opening a FIFO would; -1 when there is no such name.
int OpenRegular(const std::string& Path, int Flags) {
  // O_CLOEXEC matters for locks too: a child process that inherited the descriptor would keep the
  // flock alive after this process closed its own.
  const int fd = open(Path.c_str(), Flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    // ENOTDIR means that a part of the path before the name is not a folder, so there can be no
    // such file either.
    if (errno == ENOENT || errno == ENOTDIR) return -1;
    if (errno == ELOOP) throw ENotRegular(Path);
    Fail("Cannot open", Path, Reason());
  }
  struct stat st = {};
  // Checked on the open descriptor, not on the name, so the answer is about the very file that
  // will be read even if the name changes hands meanwhile.
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    throw ENotRegular(Path);
  }
  return fd;
}

// Leftovers parses this form, so the two must change together: "a.txt" written by process 1234
// gives "a.txt.new-1234-" and six characters.
std::string NewName(const std::string& Path) {
  return Path + ".new-" + std::to_string(getpid()) + "-" + Letters();
}
}  // namespace

void MakeFolders(const std::string& Path) {
  struct stat st = {};
  if (Path.empty() || stat(Path.c_str(), &st) == 0) return;
  const std::size_t slash = Path.find_last_of('/');
  if (slash != std::string::npos && slash > 0) MakeFolders(Path.substr(0, slash));
  if (mkdir(Path.c_str(), 0700) != 0 && errno != EEXIST) Fail("Cannot make", Path, Reason());
}

void MakePrivate(const std::string& Folder) {
  const int fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  struct stat st = {};
  // Where it cannot be changed, the files in it still keep their own modes.
  if (fstat(fd, &st) == 0 && st.st_uid == geteuid() && (st.st_mode & 077) != 0) fchmod(fd, 0700);
  close(fd);
}

std::optional<std::string> ReadRegular(const std::string& Path, long long Limit) {
  const int fd = OpenRegular(Path, O_RDONLY);
  if (fd < 0) return std::nullopt;
  std::string text;
  char buffer[65536];
  while (static_cast<long long>(text.size()) < Limit) {
    // Asks for no more than is left up to Limit: with a Limit of 100000, at most 65536 bytes first
    // and, if all came, at most 34464 next.
    const ssize_t n = read(fd, buffer, std::min<long long>(sizeof buffer, Limit - static_cast<long long>(text.size())));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      const std::string why = Reason();
      close(fd);
      Fail("Cannot read", Path, why);
    }
    if (n == 0) break;
    text.append(buffer, std::size_t(n));
  }
  close(fd);
  return text;
}

std::string WriteNew(const std::string& Path, const std::string& Text) {
  std::string name;
  int fd = -1;
  while (fd < 0) {
    name = NewName(Path);
    // O_EXCL makes the open fail with EEXIST when the name is taken, and the loop then draws new
    // letters; any other error ends it.
    fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) Fail("Cannot write", Path, Reason());
  }
  std::size_t done = 0;
  bool written = true;
  while (written && done < Text.size()) {
    // One write may take just part of the text, so done moves on by what was taken and the next
    // round starts there.
    const ssize_t n = write(fd, Text.data() + done, Text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += std::size_t(n);
  }
  // A full disk may show only at the flush or the close.
  written = written && fsync(fd) == 0;
  // close stands on the left of && so that the descriptor is closed even when an earlier step
  // failed.
  written = close(fd) == 0 && written;
  if (!written) {
    const std::string why = Reason();
    unlink(name.c_str());
    Fail("Cannot write", Path, why);
  }
  return name;
}

void Replace(const std::string& From, const std::string& To) {
  if (rename(From.c_str(), To.c_str()) != 0) Fail("Cannot rename", From, Reason());
}

void Append(const std::string& Path, const std::string& Text) {
  const int fd = OpenRegular(Path, O_WRONLY | O_APPEND);
  if (fd < 0) Fail("Cannot append to", Path, "the file is not there");
  struct stat st = {};
  bool written = fstat(fd, &st) == 0;
  std::size_t done = 0;
  while (written && done < Text.size()) {
    const ssize_t n = write(fd, Text.data() + done, Text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += std::size_t(n);
  }
  written = written && fdatasync(fd) == 0;
  const std::string why = Reason();
  // What was appended of a text that failed goes again, where the disk lets it.
  if (!written && ftruncate(fd, st.st_size) == 0) fdatasync(fd);
  written = close(fd) == 0 && written;
  if (!written) Fail("Cannot append to", Path, why);
}


bool RenameNoReplace(const std::string& From, const std::string& To) {
#ifdef __linux__
  if (renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  // EINVAL and ENOSYS say that the file system or the kernel does not offer this kind of rename;
  // these go on to the link below.
  if (errno != EINVAL && errno != ENOSYS) Fail("Cannot rename", From, Reason());
#endif
  // Where the file system cannot refuse the target by itself: a new link refuses it.
  if (link(From.c_str(), To.c_str()) == 0) {
    // The file has both names for a moment, but is never without one.
    unlink(From.c_str());
    return true;
  }
  if (errno == EEXIST) return false;
  // A folder has no second link: renamed when the target is not there the moment before.
  struct stat st = {};
  if (lstat(To.c_str(), &st) == 0) return false;
  if (rename(From.c_str(), To.c_str()) != 0) Fail("Cannot rename", From, Reason());
  return true;
}

void Remove(const std::string& Path) {
  // A name that is already gone counts as removed, as when another copy cleaned up first.
  if (unlink(Path.c_str()) != 0 && errno != ENOENT) Fail("Cannot remove", Path, Reason());
}

void SyncFolder(const std::string& Folder) {
  const int fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) Fail("Cannot open", Folder, Reason());
  // Some file systems cannot flush a folder, and say so: there is nothing more to do there.
  const bool flushed = fsync(fd) == 0 || errno == EINVAL;
  const std::string why = Reason();
  close(fd);
  if (!flushed) Fail("Cannot flush", Folder, why);
}

std::vector<std::string> Leftovers(const std::string& Path) {
  std::vector<std::string> found;
  const std::string folder = FolderOf(Path);
  const std::string prefix = Base(Path) + ".new-";
  DIR* dir = opendir(folder.c_str());
  if (!dir) return found;
  while (const dirent* entry = readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    // The rest must be digits up to its first dash. "1234-ab3x9z" passes, with both positions 4;
    // "12x4-a" has its first non-digit at 2 but its dash at 4, and "-a" has no digits, so both are
    // skipped.
    if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789") != dash) continue;
    const long pid = std::strtol(rest.c_str(), nullptr, 10);
    // The writing process is gone: it was killed between the new file and its rename.
    struct stat st = {};
    // Signal 0 sends nothing and just tests whether the process exists. Only ESRCH means it is
    // gone; EPERM means it runs under another user, and its file is left alone.
    if (kill(pid_t(pid), 0) != 0 && errno == ESRCH && lstat((folder + "/" + name).c_str(), &st) == 0 &&
        S_ISREG(st.st_mode))
      found.push_back(folder + "/" + name);
  }
  closedir(dir);
  return found;
}

struct TLock::TImpl {
  int Handle = -1;
};

TLock::TLock(const std::string& Path, int WaitMs) : FPath(Path), FImpl(std::make_unique<TImpl>()) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitMs);
  for (;;) {
    int fd = OpenRegular(Path, O_RDONLY);
    if (fd < 0) {
      fd = open(Path.c_str(), O_RDONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
      if (fd < 0 && errno == EEXIST) continue;
      if (fd < 0) Fail("Cannot lock", Path, Reason());
    }
    // Another user's file, which that user may hold: the lock is taken on one of the user's own.
    struct stat owned = {};
    if (fstat(fd, &owned) == 0 && owned.st_uid != geteuid()) {
      close(fd);
      if (unlink(Path.c_str()) != 0 && errno != ENOENT) Fail("Cannot lock", Path, Reason());
      continue;
    }
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if ((errno != EWOULDBLOCK && errno != EINTR) || std::chrono::steady_clock::now() >= until) {
        const bool held = errno == EWOULDBLOCK || errno == EINTR;
        const std::string why = Reason();
        close(fd);
        if (held) throw EHeld(Path);
        Fail("Cannot lock", Path, why);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The copy that held it removes the name as it lets go: the lock counts only while the name
    // is still this file.
    struct stat held = {}, named = {};
    if (fstat(fd, &held) == 0 && lstat(Path.c_str(), &named) == 0 && held.st_dev == named.st_dev &&
        held.st_ino == named.st_ino) {
      FImpl->Handle = fd;
      return;
    }
    close(fd);
  }
}

TLock::~TLock() {
  // Unlinked while still locked. Closed first, another copy could take the lock and then lose its
  // name to this unlink, letting a third create and lock a new file.
  unlink(FPath.c_str());
  close(FImpl->Handle);
}

}  // namespace DataFilesSystem

#elif defined(Q_OS_WIN)

#include <QDir>
#include <QString>

#include <windows.h>

namespace DataFilesSystem {
namespace {
std::wstring W(const std::string& S) { return QString::fromStdString(S).toStdWString(); }

std::string Reason(DWORD Error = GetLastError()) {
  wchar_t* text = nullptr;
  const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                          FORMAT_MESSAGE_IGNORE_INSERTS,
                                      nullptr, Error, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string reason = length ? QString::fromWCharArray(text, int(length)).trimmed().toStdString()
                              : "error " + std::to_string(Error);
  LocalFree(text);
  return reason;
}

bool Missing(DWORD Error) { return Error == ERROR_FILE_NOT_FOUND || Error == ERROR_PATH_NOT_FOUND; }
// Another process has the file open in a way that keeps it from being replaced or removed for
// now: the other copy of the program reading it, or a virus scanner or an indexer looking at it.
bool Busy(DWORD Error) { return Error == ERROR_SHARING_VIOLATION || Error == ERROR_ACCESS_DENIED || Error == ERROR_LOCK_VIOLATION; }
constexpr auto BusyFor = std::chrono::seconds(2);

// Opens the name only when it is a plain file on a disk, never following a link (a reparse
// point) and never opening a pipe or a device; INVALID_HANDLE_VALUE when there is no such name.
// Others may read, write and replace the file while it is open, as on POSIX systems.
HANDLE OpenRegular(const std::string& Path, DWORD Access, DWORD Disposition) {
  const HANDLE handle = CreateFileW(W(Path).c_str(), Access, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, Disposition, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_OPEN_REPARSE_POINT |
                                    FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    const DWORD error = GetLastError();
    if (Missing(error)) return handle;
    Fail("Cannot open", Path, Reason(error));
  }
  BY_HANDLE_FILE_INFORMATION info = {};
  if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
      (info.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT))) {
    CloseHandle(handle);
    throw ENotRegular(Path);
  }
  return handle;
}

std::string NewName(const std::string& Path) {
  return Path + ".new-" + std::to_string(GetCurrentProcessId()) + "-" + Letters();
}

bool ProcessEnded(DWORD Id) {
  const HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, Id);
  if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
  const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0;
  CloseHandle(process);
  return ended;
}
}  // namespace

void MakeFolders(const std::string& Path) {
  if (!QDir().mkpath(QString::fromStdString(Path))) Fail("Cannot make", Path, "the folder cannot be made");
}

// A folder made in the user's profile takes its access from there: the user's alone.
void MakePrivate(const std::string&) {}

std::optional<std::string> ReadRegular(const std::string& Path, long long Limit) {
  const HANDLE handle = OpenRegular(Path, GENERIC_READ, OPEN_EXISTING);
  if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
  std::string text;
  char buffer[65536];
  while (static_cast<long long>(text.size()) < Limit) {
    DWORD n = 0;
    const DWORD want = DWORD(std::min<long long>(sizeof buffer, Limit - static_cast<long long>(text.size())));
    if (!ReadFile(handle, buffer, want, &n, nullptr)) {
      const std::string why = Reason();
      CloseHandle(handle);
      Fail("Cannot read", Path, why);
    }
    if (n == 0) break;
    text.append(buffer, n);
  }
  CloseHandle(handle);
  return text;
}

std::string WriteNew(const std::string& Path, const std::string& Text) {
  std::string name;
  HANDLE handle = INVALID_HANDLE_VALUE;
  while (handle == INVALID_HANDLE_VALUE) {
    name = NewName(Path);
    handle = CreateFileW(W(name).c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS) Fail("Cannot write", Path, Reason());
  }
  std::size_t done = 0;
  bool written = true;
  while (written && done < Text.size()) {
    DWORD n = 0;
    written = WriteFile(handle, Text.data() + done, DWORD(std::min<std::size_t>(Text.size() - done, 1 << 30)), &n, nullptr) && n > 0;
    done += n;
  }
  // A full disk may show only at the flush.
  written = written && FlushFileBuffers(handle);
  const DWORD error = GetLastError();
  CloseHandle(handle);
  if (!written) {
    DeleteFileW(W(name).c_str());
    Fail("Cannot write", Path, Reason(error));
  }
  return name;
}

void Append(const std::string& Path, const std::string& Text) {
  const QString path = QString::fromStdString(Path);
  QFile file(path);
  if (!QFileInfo(path).isFile() || !file.open(QIODevice::WriteOnly | QIODevice::Append))
    Fail("Cannot append to", Path, "the file is not there");
  const qint64 size = file.size();
  if (file.write(Text.data(), qint64(Text.size())) != qint64(Text.size()) || !file.flush()) {
    file.resize(size);
    Fail("Cannot append to", Path, file.errorString().toStdString());
  }
}

void Replace(const std::string& From, const std::string& To) {
  // One step that leaves either file whole, and does not return before it is on the disk. While
  // another process has the old file open the system refuses; that lasts moments.
  const auto until = std::chrono::steady_clock::now() + BusyFor;
  while (!MoveFileExW(W(From).c_str(), W(To).c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    const DWORD error = GetLastError();
    if (!Busy(error) || std::chrono::steady_clock::now() > until) Fail("Cannot rename", From, Reason(error));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

bool RenameNoReplace(const std::string& From, const std::string& To) {
  if (MoveFileExW(W(From).c_str(), W(To).c_str(), MOVEFILE_WRITE_THROUGH)) return true;
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return false;
  Fail("Cannot rename", From, Reason(error));
}

void Remove(const std::string& Path) {
  const auto until = std::chrono::steady_clock::now() + BusyFor;
  while (!DeleteFileW(W(Path).c_str())) {
    const DWORD error = GetLastError();
    if (Missing(error)) return;
    if (!Busy(error) || std::chrono::steady_clock::now() > until) Fail("Cannot remove", Path, Reason(error));
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

// MOVEFILE_WRITE_THROUGH has already made each rename lasting.
void SyncFolder(const std::string&) {}

std::vector<std::string> Leftovers(const std::string& Path) {
  std::vector<std::string> found;
  const std::string folder = FolderOf(Path);
  const std::string prefix = Base(Path) + ".new-";
  WIN32_FIND_DATAW entry;
  const HANDLE search = FindFirstFileW(W(folder + "/" + prefix + "*").c_str(), &entry);
  if (search == INVALID_HANDLE_VALUE) return found;
  do {
    const std::string name = QString::fromWCharArray(entry.cFileName).toStdString();
    const std::string rest = name.substr(prefix.size());
    const std::size_t dash = rest.find('-');
    if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789") != dash) continue;
    if (entry.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
    // The writing process is gone: it was killed between the new file and its rename.
    if (ProcessEnded(DWORD(std::strtoul(rest.c_str(), nullptr, 10)))) found.push_back(folder + "/" + name);
  } while (FindNextFileW(search, &entry));
  FindClose(search);
  return found;
}

struct TLock::TImpl {
  HANDLE Handle = INVALID_HANDLE_VALUE;
};

TLock::TLock(const std::string& Path, int WaitMs) : FPath(Path), FImpl(std::make_unique<TImpl>()) {
  // Opened shared with no one: while this handle is open no other process opens the file, and
  // the system closes it, and removes the file, when this process ends however it ends.
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitMs);
  for (;;) {
    const HANDLE handle = CreateFileW(W(Path).c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT,
                                      nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      BY_HANDLE_FILE_INFORMATION info = {};
      if (GetFileType(handle) != FILE_TYPE_DISK || !GetFileInformationByHandle(handle, &info) ||
          (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
        CloseHandle(handle);
        throw ENotRegular(Path);
      }
      FImpl->Handle = handle;
      return;
    }
    const DWORD error = GetLastError();
    const DWORD attributes = GetFileAttributesW(W(Path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY)) throw ENotRegular(Path);
    if (!Busy(error)) Fail("Cannot lock", Path, Reason(error));
    if (std::chrono::steady_clock::now() > until) throw EHeld(Path);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TLock::~TLock() { CloseHandle(FImpl->Handle); }

}  // namespace DataFilesSystem

#endif
