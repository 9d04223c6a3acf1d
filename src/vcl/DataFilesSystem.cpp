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

std::string Letters() {
  static const char Alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  thread_local std::mt19937 random{std::random_device{}()};
  std::string letters;
  for (int i = 0; i < 6; ++i) letters += Alphabet[random() % (sizeof Alphabet - 1)];
  return letters;
}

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
std::string Reason() { return std::strerror(errno); }

// Opens the name only when it is a regular file, without following a link and without waiting
// for a writer, as opening a FIFO would; -1 when there is no such name.
int OpenRegular(const std::string& Path, int Flags) {
  const int fd = open(Path.c_str(), Flags | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return -1;
    if (errno == ELOOP) throw ENotRegular(Path);
    Fail("Cannot open", Path, Reason());
  }
  struct stat st = {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    throw ENotRegular(Path);
  }
  return fd;
}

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
    fd = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno != EEXIST) Fail("Cannot write", Path, Reason());
  }
  std::size_t done = 0;
  bool written = true;
  while (written && done < Text.size()) {
    const ssize_t n = write(fd, Text.data() + done, Text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    written = n > 0;
    if (written) done += std::size_t(n);
  }
  // A full disk may show only at the flush or the close.
  written = written && fsync(fd) == 0;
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

bool RenameNoReplace(const std::string& From, const std::string& To) {
#ifdef __linux__
  if (renameat2(AT_FDCWD, From.c_str(), AT_FDCWD, To.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno == EEXIST) return false;
  if (errno != EINVAL && errno != ENOSYS) Fail("Cannot rename", From, Reason());
#endif
  // Where the file system cannot refuse the target by itself: a new link refuses it.
  if (link(From.c_str(), To.c_str()) == 0) {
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
    if (dash == 0 || dash == std::string::npos || rest.find_first_not_of("0123456789") != dash) continue;
    const long pid = std::strtol(rest.c_str(), nullptr, 10);
    // The writing process is gone: it was killed between the new file and its rename.
    struct stat st = {};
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
  unlink(FPath.c_str());
  close(FImpl->Handle);
}

}  // namespace DataFilesSystem

#else  // Other systems, through Qt: the same steps, less strict about what waits.

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace DataFilesSystem {
namespace {
QString Q(const std::string& S) { return QString::fromStdString(S); }
}  // namespace

std::optional<std::string> ReadRegular(const std::string& Path, long long Limit) {
  const QFileInfo info(Q(Path));
  if (!info.exists() && !info.isSymLink()) return std::nullopt;
  if (info.isSymLink() || !info.isFile()) throw ENotRegular(Path);
  QFile file(Q(Path));
  if (!file.open(QIODevice::ReadOnly)) Fail("Cannot read", Path, file.errorString().toStdString());
  return file.read(Limit).toStdString();
}

std::string WriteNew(const std::string& Path, const std::string& Text) {
  for (;;) {
    const std::string name = Path + ".new-" + std::to_string(QCoreApplication::applicationPid()) + "-" + Letters();
    QFile file(Q(name));
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
      if (file.exists()) continue;
      Fail("Cannot write", Path, file.errorString().toStdString());
    }
    if (file.write(Text.data(), qint64(Text.size())) != qint64(Text.size()) || !file.flush()) {
      file.remove();
      Fail("Cannot write", Path, file.errorString().toStdString());
    }
    return name;
  }
}

void Replace(const std::string& From, const std::string& To) {
  QFile::remove(Q(To));
  if (!QFile::rename(Q(From), Q(To))) Fail("Cannot rename", From, "the folder may not be writable");
}

bool RenameNoReplace(const std::string& From, const std::string& To) {
  if (QFileInfo::exists(Q(To))) return false;
  if (!QDir().rename(Q(From), Q(To))) Fail("Cannot rename", From, "the folder may not be writable");
  return true;
}

void MakeFolders(const std::string& Path) {
  if (!QDir().mkpath(Q(Path))) Fail("Cannot make", Path, "the folder cannot be made");
}

// The folders of other systems keep the access they inherit.
void MakePrivate(const std::string&) {}

void Remove(const std::string& Path) { QFile::remove(Q(Path)); }

void SyncFolder(const std::string&) {}

std::vector<std::string> Leftovers(const std::string&) { return {}; }

struct TLock::TImpl {
  explicit TImpl(const std::string& Path) : Lock(Q(Path)) {}
  QLockFile Lock;
};

TLock::TLock(const std::string& Path, int WaitMs) : FPath(Path), FImpl(std::make_unique<TImpl>(Path)) {
  if (!FImpl->Lock.tryLock(WaitMs)) throw EHeld(Path);
}

TLock::~TLock() = default;

}  // namespace DataFilesSystem

#endif
