// The layout on a 1024 x 768 screen: the pages get the room, the help panel and the page tree
// stay within bounds the user can move.
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QTreeWidget>

#include "../ShellTestSupport.h"
#include "X11Support.h"
#include "shell/CodeplugForm.h"
#include "shell/HelpPanel.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

class LayoutTest : public test::ShellTest {
 protected:
  void SetUp() override {
    test::ShellTest::SetUp();
    form.showMaximized();
    ASSERT_TRUE(test::WaitUntil([this] { return form.isActiveWindow() && form.isMaximized(); }));
    OpenFiles({test::WriteCodeplugFile(dir.path() / "a.cp",
                                       test::ActiveProfileFixture(FixtureKind::Basic))});
    window = form.ActiveCodeplugForm();
    ASSERT_NE(window, nullptr);
    test::Settle(300);
  }

  static void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }

  TFormCodeplug* window = nullptr;
};

TEST_F(LayoutTest, TheHelpPanelTakesAtMostAQuarterOfTheWindow) {
  ASSERT_EQ(QGuiApplication::primaryScreen()->size(), QSize(1024, 768));
  EXPECT_GT(window->HelpPanel()->height(), 0);
  EXPECT_LE(window->HelpPanel()->height(), window->height() / 4);
}

TEST_F(LayoutTest, TheTreePanelCanBeWidened) {
  QWidget* panel = form.findChild<QWidget*>("PanelScreen1");
  auto* splitter = form.findChild<QSplitter*>("mainSplitter");
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(splitter, nullptr);
  const int before = panel->width();
  // Drag the divider between the tree and the pages to the right.
  QWidget* divider = splitter->handle(1);
  ASSERT_TRUE(divider->isVisible());
  const QPoint at = divider->rect().center();
  Mouse(divider, QEvent::MouseButtonPress, at, Qt::LeftButton);
  Mouse(divider, QEvent::MouseMove, at + QPoint(60, 0), Qt::LeftButton);
  Mouse(divider, QEvent::MouseButtonRelease, at + QPoint(60, 0), Qt::NoButton);
  test::Settle(300);
  EXPECT_GE(panel->width(), before + 40);
}

// The Features page's check lists show their captions whole, without a sideways scroll.
TEST_F(LayoutTest, TheFeatureListsShowTheirCaptionsWhole) {
  TPageTree* tree = form.TreeOf(window);
  tree->setCurrentItem(tree->Section(6));
  test::Settle(300);
  for (const char* name : {"vst1", "vst2"}) {
    auto* list = window->findChild<QTreeWidget*>(name);
    ASSERT_NE(list, nullptr) << name;
    ASSERT_TRUE(list->isVisible()) << name;
    EXPECT_GE(list->viewport()->width(),
              static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(0))
        << name;
  }
}

}  // namespace
}  // namespace k7
