// The second start's way to the running copy on Windows: a named pipe, through Qt's local
// socket. A pipe's name is the session's and no file, so there is no folder to keep it in and no
// name left behind by a copy that was killed.
#include "SingleCopySocket.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>

#include <chrono>
#include <thread>

namespace {
// Named after the program and the data folder.
QString PipeName(const std::string& Folder) {
  const QByteArray hash = QCryptographicHash::hash(QByteArray::fromStdString(Folder), QCryptographicHash::Sha1);
  return QCoreApplication::applicationName() + "-" + QString::fromLatin1(hash.toHex().left(16));
}
}  // namespace

void ListenForLaterStarts(const std::string& Folder, std::function<void()> OnKnock) {
  auto* server = new QLocalServer(QCoreApplication::instance());
  // Only the user's own processes may knock.
  server->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server->listen(PipeName(Folder))) return;
  QObject::connect(server, &QLocalServer::newConnection, server, [server, OnKnock = std::move(OnKnock)] {
    bool knocked = false;
    while (QLocalSocket* socket = server->nextPendingConnection()) {
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      socket->disconnectFromServer();
      knocked = true;
    }
    if (knocked) OnKnock();
  });
}

void KnockOnRunningCopy(const std::string& Folder) {
  using namespace std::chrono;
  const auto until = steady_clock::now() + milliseconds(KnockForMs);
  constexpr auto again = milliseconds(20);
  const QString name = PipeName(Folder);
  QLocalSocket socket;
  for (;;) {
    // The running copy may be starting, its pipe not yet made.
    socket.connectToServer(name);
    const int left = int(duration_cast<milliseconds>(until - steady_clock::now()).count());
    if (socket.waitForConnected(std::max(left, 0)) || steady_clock::now() + again > until) break;
    std::this_thread::sleep_for(again);
  }
  socket.disconnectFromServer();
}
