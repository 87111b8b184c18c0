// Under a window manager: a menu of the menu bar, the edit's own context menu, a message box and
// another program each take the focus from an edit and give it back, and none of them leaves
// the edit; its page acts when the user moves on to another control, once. A click on a list
// of the page is such a move, although the list's drop-down takes the focus at once.
#include <QApplication>
#include <QComboBox>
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
  QApplication::processEvents();
  const QString typed = c.result(window);
  for (const test::Interruption& interruption : test::Interruptions()) {
    SCOPED_TRACE(interruption.what);
    boxes.texts.clear();
    ASSERT_NO_FATAL_FAILURE(interruption.run(&form, control));
    ASSERT_TRUE(test::WaitUntil([this, control] {
      return control->hasFocus() && test::IsActiveOnDisplay(form);
    })) << "back in the edit";
    test::Settle(test::kQuietMs);
    EXPECT_EQ(c.result(window), typed) << "not left yet";
    EXPECT_TRUE(boxes.texts.empty()) << "not left yet";
  }
  boxes.texts.clear();
  QTest::keyClick(control, Qt::Key_Tab);
  ExpectLeft(c, window);
  CloseAll();
}

// A refusal's box comes without the drop-down, which would keep the mouse from it, and the
// focus goes back into the edit; a rewrite leaves the drop-down open for the user's choice.
// Closing the drop-down says nothing.
TEST_P(MenuOverEditTest, AClickOnAListLeavesTheEdit) {
  const test::LeaveCase& c = test::LeaveCases()[GetParam()];
  TFormCodeplug* window = Open(c.kind, "leave.cp");
  ASSERT_NE(window, nullptr);
  QWidget* control = test::TypeIntoCase(form, window, c);
  ASSERT_NE(control, nullptr);
  QComboBox* list = test::ListBeside(control);
  ASSERT_NE(list, nullptr) << "no list beside the edit";
  QApplication::processEvents();
  boxes.texts.clear();

  test::ClickOpen(list);
  EXPECT_TRUE(test::WaitUntil([&] {
    return c.result(window) == c.left && boxes.texts.size() >= c.said.size();
  })) << "the click left nothing";
  EXPECT_TRUE(test::AreMessages(boxes.texts, c.said));
  if (c.said.empty()) {
    test::EscapeDropDown();
    EXPECT_TRUE(test::WaitUntil([list] { return list->hasFocus(); }));
  } else {
    EXPECT_TRUE(test::WaitUntil([control] { return control->hasFocus(); })) << "back in the edit";
  }
  test::Settle(test::kQuietMs);
  if (!c.said.empty()) {
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the drop-down is closed";
  }
  EXPECT_EQ(c.result(window), c.left);
  EXPECT_TRUE(test::AreMessages(boxes.texts, c.said)) << "said once";
  CloseAll();
}

INSTANTIATE_TEST_SUITE_P(EveryLeaveCase, MenuOverEditTest, test::EveryLeaveCase(),
                         test::LeaveCaseName);

}  // namespace
}  // namespace k7
