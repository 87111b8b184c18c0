#include "shell/SingleInstance.h"

#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

namespace k7 {
namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr char kRaiseRequest[] = "raise";

// One instance per user: the lock and the socket live in the user's own runtime folder, where
// no other user can make them first; without a usable one (another user owns it), in the
// user's cache folder. The name carries the user's id as well.
QString ScopedPath(const QString& name) {
  const QString scoped = name + "-" + QString::number(static_cast<unsigned long>(getuid()));
  QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
  if (folder.isEmpty()) {
    folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    QDir().mkpath(folder);
  }
  return QDir(folder).filePath(scoped);
}

}  // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), serverName_(ScopedPath(name)), lock_(serverName_ + ".lock") {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::Acquire() {
  // A lock left by a process that is gone is taken over.
  if (lock_.tryLock(0)) {
    QLocalServer::removeServer(serverName_);
    server_ = std::make_unique<QLocalServer>();
    connect(server_.get(), &QLocalServer::newConnection, this, [this] {
      while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
          if (socket->readAll().startsWith(kRaiseRequest)) emit RaiseRequested();
          socket->disconnectFromServer();
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      }
    });
    server_->listen(serverName_);
    return true;
  }
  QLocalSocket socket;
  socket.connectToServer(serverName_);
  if (socket.waitForConnected(kConnectTimeoutMs)) {
    socket.write(kRaiseRequest);
    socket.waitForBytesWritten(kConnectTimeoutMs);
    socket.disconnectFromServer();
  }
  return false;
}

}  // namespace k7
