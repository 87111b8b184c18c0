#pragma once

#include "../ShellTestSupport.h"
#include "X11Support.h"

namespace k7::test {

// A shell test whose main window the window manager shows maximized and active before each
// test, as a user finds it.
class ActiveShellTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(ShowMaximizedAndActive(form))
        << "the window manager never activated the main window";
  }
};

}  // namespace k7::test
