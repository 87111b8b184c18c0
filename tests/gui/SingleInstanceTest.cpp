#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>

#include "shell/SingleInstance.h"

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

}  // namespace
}  // namespace k7
