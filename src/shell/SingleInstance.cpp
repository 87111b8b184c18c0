#include "shell/SingleInstance.h"

#include <unistd.h>

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

namespace k7 {
namespace {

constexpr int kConnectTimeoutMs = 1000;
constexpr char kRaiseRequest[] = "raise";

// One instance per user: the name carries the user's id.
QString ScopedName(const QString& name) {
  return name + "-" + QString::number(static_cast<unsigned long>(getuid()));
}

}  // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent),
      serverName_(ScopedName(name)),
      lock_(QDir::temp().filePath(serverName_ + ".lock")) {}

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
