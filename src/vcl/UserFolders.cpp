#include "UserFolders.h"

#include <QCoreApplication>
#include <QStandardPaths>

#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN)

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace UserFolders {
namespace {
// A folder named by the environment counts only when absolute, as the XDG rules say.
std::optional<std::string> Absolute(const char* Variable) {
  const char* value = std::getenv(Variable);
  if (!value || value[0] != '/') return std::nullopt;
  return std::string(value);
}

std::string Home() {
  if (const char* home = std::getenv("HOME"); home && *home) return home;
  // With no HOME, the system's record of the user.
  std::vector<char> buffer(16384);
  passwd entry = {};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return "/";
}

std::string ForThisProgram(const char* Variable, const char* UnderHome) {
  std::string folder;
  if (const std::optional<std::string> named = Absolute(Variable)) {
    folder = *named;
  } else {
    folder = Home();
    if (!folder.empty() && folder.back() == '/') folder.pop_back();
    folder += UnderHome;
  }
  return folder + "/" + QCoreApplication::applicationName().toStdString();
}
}  // namespace

std::string AppData() {
  return ForThisProgram(std::getenv("NELVO_DATA_HOME") ? "NELVO_DATA_HOME" : "XDG_DATA_HOME", "/.local/share");
}
std::string AppCache() { return ForThisProgram("XDG_CACHE_HOME", "/.cache"); }

std::optional<std::string> Runtime() {
  const std::optional<std::string> folder = Absolute("XDG_RUNTIME_DIR");
  struct stat st = {};
  if (!folder || lstat(folder->c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != geteuid() ||
      (st.st_mode & 077) != 0)
    return std::nullopt;
  return folder;
}

}  // namespace UserFolders

#else  // Other systems name their folders in their own way, which Qt knows.

namespace UserFolders {

std::string AppData() {
  // Windows keeps an application's data where no variable of the environment moves it.
  const QString home = qEnvironmentVariable("NELVO_DATA_HOME");
  if (!home.isEmpty()) return (home + "/" + QCoreApplication::applicationName()).toStdString();
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toStdString();
}
std::string AppCache() { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString(); }
std::optional<std::string> Runtime() { return std::nullopt; }

}  // namespace UserFolders

#endif
