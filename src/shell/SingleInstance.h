#pragma once

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

namespace k7 {

// Keeps the program to one instance per user: the first start holds a lock file and listens
// under the instance name, both in the user's runtime folder; a later start asks it to come to
// the front and ends.
class SingleInstance : public QObject {
  Q_OBJECT

 public:
  explicit SingleInstance(const QString& name, QObject* parent = nullptr);
  ~SingleInstance() override;

  // True for the first instance. Otherwise the first one has been asked to come to the front.
  bool Acquire();

 signals:
  // Another start asked this instance to come to the front.
  void RaiseRequested();

 private:
  QString serverName_;
  QLockFile lock_;
  std::unique_ptr<QLocalServer> server_;
};

}  // namespace k7
