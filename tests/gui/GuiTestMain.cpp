#include <gtest/gtest.h>

#include <QApplication>

#include "GuiTestSupport.h"

namespace k7::test {

// The offscreen platform activates a window at once, as it is asked: Qt's own state is all.
bool IsActiveOnDisplay(const QWidget& window) { return window.isActiveWindow(); }

}  // namespace k7::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The build lists the tests: that opens no display, whatever platform the session names.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
