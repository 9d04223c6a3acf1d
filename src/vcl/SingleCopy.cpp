#include "SingleCopy.h"

#include "Forms.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QWidget>

#include <chrono>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {
// The first copy may still be starting, its socket not yet listening.
constexpr auto AskFor = std::chrono::seconds(5);

// The first copy's socket, in the user's own runtime folder, named after the data folder.
QString SocketName(const std::string& Folder) {
  const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(Folder), QCryptographicHash::Sha1);
  return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + "/" +
         QCoreApplication::applicationName() + "-" + QString::fromLatin1(hash.toHex().left(16));
}

void BringMainFormToFront() {
  TForm* form = Application ? Application->MainForm() : nullptr;
  if (!form) return;
  QWidget* window = form->Handle();
  if (window->isMinimized()) window->showNormal();
  window->raise();
  window->activateWindow();
}

// Listens for later starts; each connection asks for the main window.
void Listen(const QString& Name) {
  auto* server = new QLocalServer(QCoreApplication::instance());
  // A socket left by a copy that was killed.
  QLocalServer::removeServer(Name);
  if (!server->listen(Name)) return;
  QObject::connect(server, &QLocalServer::newConnection, server, [server] {
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      socket->disconnectFromServer();
      BringMainFormToFront();
    }
  });
}

void AskFirstCopy(const QString& Name) {
  const auto until = std::chrono::steady_clock::now() + AskFor;
  QLocalSocket socket;
  for (;;) {
    socket.connectToServer(Name);
    if (socket.waitForConnected(1000) || std::chrono::steady_clock::now() > until) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  socket.disconnectFromServer();
}
}  // namespace

bool ClaimDataFolder(const std::string& Folder) {
#ifdef Q_OS_UNIX
  // A lock on the folder itself: nothing is made in it, and the lock goes with the process.
  if (!QDir().mkpath(QString::fromStdString(Folder))) return true;
  const int fd = open(Folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return true;
  const QString name = SocketName(Folder);
  if (flock(fd, LOCK_EX | LOCK_NB) == 0) {
    // Held open, and so locked, until the process ends.
    Listen(name);
    return true;
  }
  close(fd);
  AskFirstCopy(name);
  return false;
#else
  // Elsewhere every start plays.
  (void)Folder;
  return true;
#endif
}
