#pragma once

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>

#include "../LeaveTestSupport.h"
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

  // The codeplug window is the one the user works in: active in the work area, paired with the
  // shown page tree, in the main window the window manager made active.
  bool InFront(const TFormCodeplug* window) {
    const QMdiSubWindow* sub = form.MdiArea()->activeSubWindow();
    return window != nullptr && sub != nullptr && sub->widget() == window &&
           form.ActiveCodeplugForm() == window &&
           form.PageControl()->currentWidget() == form.TreeOf(window) && IsActiveOnDisplay(form);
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
    EXPECT_TRUE(WaitUntil([this, window] { return InFront(window); })) << "not in front";
    return window;
  }

  // Closes every codeplug window, leaving what was not saved, and forgets what was said.
  void CloseAll() {
    boxes.answer = kButtonNo;
    for (TFormCodeplug* window : form.CodeplugForms()) window->parentWidget()->close();
    EXPECT_TRUE(WaitUntil([this] {
      return form.CodeplugForms().empty() && IsActiveOnDisplay(form);
    })) << "a window stayed open, or the main window inactive";
    boxes.texts.clear();
  }

  // Waits until leaving the case's edit in window shows: the result the case reads, and as many
  // messages as it says; then gives a message too many the time to come.
  void ExpectLeft(const LeaveCase& c, TFormCodeplug* window) {
    EXPECT_TRUE(WaitUntil([&] {
      return c.result(window) == c.left && boxes.texts.size() >= c.said.size();
    })) << "the edit was not left";
    Settle(kQuietMs);
    EXPECT_EQ(c.result(window), c.left);
    EXPECT_TRUE(AreMessages(boxes.texts, c.said)) << "said once";
  }

  AnsweringBoxes boxes;
};

}  // namespace k7::test
