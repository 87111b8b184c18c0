/*
 * Checks the single-instance guard: a second SingleInstance of a held name fails Acquire and makes
 * the holder emit RaiseRequested once, the name frees when the holder is destroyed, and the lock
 * file goes in the XDG_RUNTIME_DIR folder as the name plus "-" and the user id. Each name carries
 * the process id, so separate test processes never share one.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLockFile>
#include <filesystem>

#include "shell/SingleInstance.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

TEST(SingleInstance, ASecondStartRaisesTheFirstAndEnds) {
  const QString name = QString("K7 ZEL test %1").arg(QCoreApplication::applicationPid());
  SingleInstance first(name);
  ASSERT_TRUE(first.Acquire());
  int raised = 0;
  QObject::connect(&first, &SingleInstance::RaiseRequested, [&] { ++raised; });

  SingleInstance second(name);
  EXPECT_FALSE(second.Acquire());
  // The request arrives through the first instance's event loop.
  QElapsedTimer waited;
  waited.start();
  while (raised == 0 && waited.elapsed() < 5000) QCoreApplication::processEvents();
  EXPECT_EQ(raised, 1);
}

TEST(SingleInstance, TheNameIsFreeAgainOnceTheFirstHasEnded) {
  const QString name = QString("K7 ZEL again %1").arg(QCoreApplication::applicationPid());
  {
    SingleInstance first(name);
    ASSERT_TRUE(first.Acquire());
  }
  SingleInstance next(name);
  EXPECT_TRUE(next.Acquire());
}

TEST(SingleInstance, TheLockLivesInTheUsersRuntimeFolder) {
  test::TempDir runtime;
  std::filesystem::permissions(runtime.path(), std::filesystem::perms::owner_all);
  // A null value means the variable was unset, so the end unsets it instead of restoring it.
  const QByteArray before = qgetenv("XDG_RUNTIME_DIR");
  qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime.path().string()));
  const QString name = QString("K7 ZEL runtime %1").arg(QCoreApplication::applicationPid());
  const QString scoped = name + "-" + QString::number(getuid());
  // Someone holds a lock of that name in the shared temporary folder.
  QLockFile squatter(QDir::temp().filePath(scoped + ".lock"));
  // A timeout of 0 fails at once instead of waiting for the lock.
  ASSERT_TRUE(squatter.tryLock(0));
  {
    SingleInstance first(name);
    EXPECT_TRUE(first.Acquire()) << "a lock elsewhere does not keep the program from starting";
    EXPECT_TRUE(QFileInfo::exists(
        QDir(QString::fromStdString(runtime.path().string())).filePath(scoped + ".lock")));
    SingleInstance second(name);
    EXPECT_FALSE(second.Acquire());
  }
  squatter.unlock();
  if (before.isNull()) {
    qunsetenv("XDG_RUNTIME_DIR");
  } else {
    qputenv("XDG_RUNTIME_DIR", before);
  }
}

}  // namespace
}  // namespace k7
