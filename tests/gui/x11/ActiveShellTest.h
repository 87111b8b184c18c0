#pragma once

#include "../ShellTestSupport.h"
#include "X11Support.h"
#include "shell/CodeplugForm.h"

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

// The same, with the program's own message boxes shown and answered (AnsweringBoxes), as the
// window manager makes each the active window.
class BoxShellTest : public ActiveShellTest {
 protected:
  void SetUp() override {
    ActiveShellTest::SetUp();
    Services().messages = &boxes;
  }

  // A codeplug window over the kind's fixture, opened through File > Open as name.
  TFormCodeplug* Open(FixtureKind kind, const std::string& name) {
    TFormCodeplug* window = OpenImage(ActiveProfileFixture(kind), name);
    EXPECT_NE(window, nullptr);
    Settle(200);
    return window;
  }

  // Closes every codeplug window, leaving what was not saved, and forgets what was said.
  void CloseAll() {
    boxes.answer = kButtonNo;
    for (TFormCodeplug* window : form.CodeplugForms()) window->parentWidget()->close();
    Settle(200);
    boxes.texts.clear();
  }

  AnsweringBoxes boxes;
};

}  // namespace k7::test
