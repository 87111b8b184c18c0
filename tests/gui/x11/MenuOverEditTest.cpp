// Under a window manager: a menu of the menu bar, the edit's own context menu, a message box and
// another program each take the focus from an edit and give it back, and none of them leaves
// the edit; its page acts when the user moves on to another control, once.
#include <QApplication>
#include <QTest>

#include "ActiveShellTest.h"
#include "LeaveTestSupport.h"
#include "X11Support.h"
#include "shell/CodeplugForm.h"

namespace k7 {
namespace {

class MenuOverEditTest : public test::BoxShellTest,
                         public ::testing::WithParamInterface<std::size_t> {};

TEST_P(MenuOverEditTest, OnlyMovingOnLeavesTheEdit) {
  const test::LeaveCase& c = test::LeaveCases()[GetParam()];
  TFormCodeplug* window = Open(c.kind, "leave.cp");
  ASSERT_NE(window, nullptr);
  QWidget* control = test::TypeIntoCase(form, window, c);
  ASSERT_NE(control, nullptr);
  test::Settle(100);
  const QString typed = c.result(window);
  for (const test::Interruption& interruption : test::Interruptions()) {
    SCOPED_TRACE(interruption.what);
    boxes.texts.clear();
    interruption.run(&form, control);
    test::Settle(300);
    EXPECT_TRUE(test::WaitUntil([control] { return control->hasFocus(); })) << "back in the edit";
    EXPECT_EQ(c.result(window), typed) << "not left yet";
    EXPECT_TRUE(boxes.texts.empty()) << "not left yet";
  }
  boxes.texts.clear();
  QTest::keyClick(control, Qt::Key_Tab);
  test::Settle(300);
  EXPECT_EQ(c.result(window), c.left);
  EXPECT_TRUE(test::AreMessages(boxes.texts, c.said)) << "said once";
  CloseAll();
}

INSTANTIATE_TEST_SUITE_P(EveryLeaveCase, MenuOverEditTest, test::EveryLeaveCase(),
                         test::LeaveCaseName);

}  // namespace
}  // namespace k7
