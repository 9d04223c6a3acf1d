#include "SingleCopySocket.h"

#include "DataFilesSystem.h"
#include "UserFolders.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QSocketNotifier>
#include <QTimer>

#include <chrono>
#include <optional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {
namespace fs = DataFilesSystem;

bool OnlyTheUsers(const std::string& Folder) {
  struct stat st = {};
  return lstat(Folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == geteuid() && (st.st_mode & 077) == 0;
}

// Named after the program and the data folder, whose bytes alone tell it from another.
std::string SocketName(const std::string& Folder) {
  const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(Folder), QCryptographicHash::Sha1);
  return QCoreApplication::applicationName().toStdString() + "-" + hash.toHex().left(16).toStdString();
}

// Where the socket for Folder lies; nothing when no folder of the user's own can hold it. Make
// makes the folder under the cache when it is needed and missing.
std::optional<std::string> SocketPath(const std::string& Folder, bool Make) {
  std::string place;
  if (const std::optional<std::string> runtime = UserFolders::Runtime()) {
    place = *runtime;
  } else {
    place = UserFolders::AppCache();
    if (Make) try {
        fs::MakeFolders(place);
        fs::MakePrivate(place);
      } catch (const EInOutError&) {
        return std::nullopt;
      }
    if (!OnlyTheUsers(place)) return std::nullopt;
  }
  const std::string path = place + "/" + SocketName(Folder);
  if (path.size() >= sizeof(sockaddr_un::sun_path)) return std::nullopt;
  return path;
}

sockaddr_un Address(const std::string& Path) {
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  Path.copy(address.sun_path, sizeof address.sun_path - 1);
  return address;
}

// Whatever lies under the socket's name belongs to no running copy, since this one holds the data
// folder: a socket or a link is only a name and goes; anything else is kept aside under a new
// name beside it.
void ClearName(const std::string& Path) {
  struct stat st = {};
  if (lstat(Path.c_str(), &st) != 0) return;
  if (S_ISSOCK(st.st_mode) || S_ISLNK(st.st_mode)) {
    unlink(Path.c_str());
    return;
  }
  try {
    for (int n = 1; n < 100 && !fs::RenameNoReplace(Path, Path + ".aside-" + std::to_string(n)); ++n) {
    }
  } catch (const EInOutError&) {
    // Left where it is: the name cannot be listened on until it goes.
  }
}

class TListener : public QObject {
public:
  TListener(std::string Folder, std::function<void()> OnKnock)
      : QObject(QCoreApplication::instance()), FFolder(std::move(Folder)), FOnKnock(std::move(OnKnock)) {
    Bind();
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [this] {
      if (!InPlace()) Bind();
    });
    timer->start(CheckEveryMs);
  }
  ~TListener() override { Unbind(); }

private:
  void Bind() {
    Unbind();
    const std::optional<std::string> path = SocketPath(FFolder, true);
    if (!path) return;
    ClearName(*path);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return;
    const sockaddr_un address = Address(*path);
    struct stat st = {};
    if (bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 || listen(fd, 16) != 0 ||
        lstat(path->c_str(), &st) != 0) {
      close(fd);
      return;
    }
    FSocket = fd;
    FPath = *path;
    FBound = st;
    FNotifier = new QSocketNotifier(fd, QSocketNotifier::Read, this);
    connect(FNotifier, &QSocketNotifier::activated, this, [this] { Answer(); });
  }

  void Unbind() {
    if (FSocket < 0) return;
    delete FNotifier;
    FNotifier = nullptr;
    // A name that another took meanwhile is theirs.
    if (Ours()) unlink(FPath.c_str());
    close(FSocket);
    FSocket = -1;
  }

  bool Ours() const {
    struct stat st = {};
    return lstat(FPath.c_str(), &st) == 0 && S_ISSOCK(st.st_mode) && st.st_dev == FBound.st_dev &&
           st.st_ino == FBound.st_ino;
  }

  // Listening under the name a later start looks for.
  bool InPlace() const { return FSocket >= 0 && Ours() && SocketPath(FFolder, false) == FPath; }

  void Answer() {
    bool knocked = false;
    for (int connection; (connection = accept4(FSocket, nullptr, nullptr, SOCK_CLOEXEC)) >= 0;) {
      close(connection);
      knocked = true;
    }
    if (knocked) FOnKnock();
  }

  std::string FFolder;
  std::function<void()> FOnKnock;
  int FSocket = -1;
  std::string FPath;
  struct stat FBound = {};
  QSocketNotifier* FNotifier = nullptr;
};

bool Knock(const std::string& Path) {
  const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  if (fd < 0) return false;
  const sockaddr_un address = Address(Path);
  const bool reached = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(fd);
  return reached;
}
}  // namespace

void ListenForLaterStarts(const std::string& Folder, std::function<void()> OnKnock) {
  new TListener(Folder, std::move(OnKnock));
}

void KnockOnRunningCopy(const std::string& Folder) {
  using namespace std::chrono;
  const auto until = steady_clock::now() + milliseconds(KnockForMs);
  constexpr auto again = milliseconds(20);
  for (;;) {
    // The running copy may be starting, or making its socket again.
    const std::optional<std::string> path = SocketPath(Folder, false);
    if ((path && Knock(*path)) || steady_clock::now() + again > until) return;
    std::this_thread::sleep_for(again);
  }
}
