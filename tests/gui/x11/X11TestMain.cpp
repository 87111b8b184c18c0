#include <gtest/gtest.h>

#include <QApplication>

#include "shell/ApplicationSetup.h"

namespace {

// Without a display these tests cannot run: they are skipped, or fail where the test script
// promised a display (K7_REQUIRE_DISPLAY).
class NeedsDisplay : public ::testing::Environment {
 public:
  void SetUp() override {
    if (qEnvironmentVariableIsSet("K7_REQUIRE_DISPLAY")) {
      FAIL() << "no X display: run them through scripts/test.sh or scripts/with-x.sh";
    }
    GTEST_SKIP() << "no X display";
  }
};

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // The build lists the tests: that opens no display, which may be a desktop's or unreachable.
  if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
  const bool display = !qEnvironmentVariableIsEmpty("DISPLAY");
  qputenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
  QApplication app(argc, argv);
  k7::SetUpApplication(app);
  if (!display) ::testing::AddGlobalTestEnvironment(new NeedsDisplay);
  return RUN_ALL_TESTS();
}
