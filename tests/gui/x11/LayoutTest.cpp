// The layout on a 1024 x 768 screen: the pages get the room, the help panel and the page tree
// stay within bounds the user can move.
#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTreeWidget>
#include <algorithm>

#include "../ShellTestSupport.h"
#include "X11Support.h"
#include "pages/FrameFeature.h"
#include "pages/FrameFolder.h"
#include "pages/FrameGeneral.h"
#include "shell/CodeplugForm.h"
#include "shell/HelpPanel.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

// The widget's rectangle in the coordinates of another.
QRect RectIn(const QWidget* widget, const QWidget* other) {
  return QRect(widget->mapTo(other, QPoint(0, 0)), widget->size());
}

class LayoutTest : public test::ShellTest {
 protected:
  void SetUp() override {
    test::ShellTest::SetUp();
    ASSERT_TRUE(test::ShowMaximizedAndActive(form));
    ASSERT_TRUE(test::WaitUntil([this] { return form.isMaximized(); }));
    OpenFiles({test::WriteCodeplugFile(dir.path() / "a.cp",
                                       test::ActiveProfileFixture(FixtureKind::Basic))});
    window = form.ActiveCodeplugForm();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(test::WaitUntil([this] {
      return window->isVisible() && window->isMaximized() && test::IsActiveOnDisplay(form);
    })) << "the window is not shown maximized";
  }

  static void Mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, widget->mapToGlobal(at),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
  }

  // Shows the section's page; what its layout would still change (a scroll bar that comes)
  // has come when this returns.
  void ShowSection(int section) {
    TPageTree* tree = form.TreeOf(window);
    tree->setCurrentItem(tree->Section(section));
    EXPECT_TRUE(
        test::WaitUntil([this] { return window->Sheet(window->ShownPage())->isVisible(); }));
    test::Settle(test::kQuietMs);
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
  EXPECT_TRUE(test::WaitUntil([&] { return panel->width() >= before + 40; }))
      << before << " -> " << panel->width();
}

// The Features page's check lists show their captions whole, without a sideways scroll.
TEST_F(LayoutTest, TheFeatureListsShowTheirCaptionsWhole) {
  ShowSection(kFeaturesSection);
  for (const char* name : {"vst1", "vst2"}) {
    auto* list = window->findChild<QTreeWidget*>(name);
    ASSERT_NE(list, nullptr) << name;
    ASSERT_TRUE(list->isVisible()) << name;
    EXPECT_GE(list->viewport()->width(),
              static_cast<const QAbstractItemView*>(list)->sizeHintForColumn(0))
        << name;
  }
}

// Maximized at 1024 x 768, the Features page fits its width: nothing needs a sideways scroll,
// and the decode-error groups and the lists at the top show whole.
TEST_F(LayoutTest, TheFeaturesPageFitsTheWidthOfTheScreen) {
  ASSERT_TRUE(window->isMaximized());
  ShowSection(kFeaturesSection);
  ASSERT_EQ(window->ShownPage(), kPageFeatures);
  QScrollArea* sheet = window->Sheet(kPageFeatures);
  EXPECT_FALSE(sheet->horizontalScrollBar()->isVisible());
  const QWidget* viewport = sheet->viewport();
  int groups = 0;
  for (QWidget* control : window->FrameFeature1->findChildren<QWidget*>()) {
    if (!control->isVisible() || control->objectName().isEmpty()) continue;
    SCOPED_TRACE(control->objectName().toStdString());
    const QRect rect = RectIn(control, viewport);
    EXPECT_GE(rect.left(), 0);
    EXPECT_LE(rect.right(), viewport->rect().right());
    if (qobject_cast<QGroupBox*>(control) != nullptr || qobject_cast<QTreeWidget*>(control)) {
      ++groups;
      EXPECT_TRUE(viewport->rect().contains(rect));
    }
  }
  EXPECT_EQ(groups, 4) << "the two decode-error groups and the two lists";
}

// Tiled, the windows' pages keep most of their height; the help panels give way.
TEST_F(LayoutTest, TiledWindowsGiveTheirHeightToThePages) {
  OpenFiles(
      {test::WriteCodeplugFile(dir.path() / "b.cp", test::ActiveProfileFixture(FixtureKind::Basic)),
       test::WriteCodeplugFile(dir.path() / "c.cp",
                               test::ActiveProfileFixture(FixtureKind::Basic))});
  auto* tile = form.findChild<QAction*>("TntToolButton1");
  ASSERT_NE(tile, nullptr);
  tile->trigger();
  const QList<TFormCodeplug*> windows = form.findChildren<TFormCodeplug*>();
  ASSERT_EQ(windows.size(), 3);
  EXPECT_TRUE(test::WaitUntil([&windows] {
    return std::none_of(windows.begin(), windows.end(),
                        [](const TFormCodeplug* w) { return w->isMaximized(); });
  })) << "not tiled";
  test::SaveScreenshot("tiled-windows");
  for (TFormCodeplug* tiled : windows) {
    ASSERT_FALSE(tiled->isMaximized());
    const int page = tiled->Sheet(tiled->ShownPage())->height();
    const int help = tiled->HelpPanel()->height();
    // Most of the height, and more than half as much again as the help panel has.
    EXPECT_GT(2 * page, 3 * help) << "page " << page << ", help panel " << help;
    EXPECT_GT(help, 0);
  }
  // Maximized again, the help panel has its height back.
  window->parentWidget()->showMaximized();
  EXPECT_TRUE(test::WaitUntil([this] {
    return window->isMaximized() && window->HelpPanel()->height() >= window->height() / 8;
  }));
  EXPECT_GE(window->HelpPanel()->height(), window->height() / 8);
  EXPECT_LE(window->HelpPanel()->height(), window->height() / 4);
}

// With Alert By Folder the Folder page scrolls both ways; the column headings and the folder
// numbers stay in view, each heading over its column.
TEST_F(LayoutTest, TheFolderPageKeepsItsHeadingsAndFolderNumbersInView) {
  auto* alertByFolder =
      window->FrameGeneral1->findChild<QCheckBox*>("ck_cpfFma_Pfc_Mpc_Alert_By_Folder");
  ASSERT_NE(alertByFolder, nullptr);
  if (!alertByFolder->isChecked()) alertByFolder->click();
  ShowSection(kFolderSection);
  ASSERT_EQ(window->ShownPage(), kPageFolder);
  auto* area = window->FrameFolder1->findChild<QScrollArea*>("childScrollBox");
  ASSERT_NE(area, nullptr);
  ASSERT_TRUE(area->horizontalScrollBar()->isVisible()) << "wider than the screen";
  ASSERT_TRUE(area->verticalScrollBar()->isVisible()) << "taller than the screen";
  // The headings follow the rows as they scroll sideways.
  const auto over = [area](const char* heading, const char* column) {
    const auto* top = area->findChild<QWidget*>(heading);
    const auto* below = area->findChild<QWidget*>(column);
    return top != nullptr && below != nullptr &&
           RectIn(top, area).left() == RectIn(below, area).left();
  };
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  EXPECT_TRUE(test::WaitUntil([&] { return over("Panel10", "pl_folder_pagingBacklight"); }));
  test::SaveScreenshot("page-07-folder-alert-by-folder-scrolled");

  // What shows of the page: the strips above and left of the rows, and the rows' viewport.
  const QRect shown(QPoint(0, 0), RectIn(area->viewport(), area).bottomRight());
  const auto inView = [area, &shown](const char* name) {
    auto* widget = area->findChild<QWidget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    if (widget == nullptr) return QRect();
    EXPECT_TRUE(widget->isVisible()) << name;
    const QRect rect = RectIn(widget, area);
    EXPECT_TRUE(shown.contains(rect)) << name << " is out of view";
    return rect;
  };
  // Scrolled to the last folder and the last column: folder 32's number and the last headings.
  inView("ck_cplPsd_Folder_Enable32");
  inView("lb_folder");
  const QRect heading = inView("Panel10");
  const QRect column = RectIn(area->findChild<QWidget*>("pl_folder_pagingBacklight"), area);
  EXPECT_EQ(heading.left(), column.left());
  EXPECT_EQ(heading.width(), column.width());
  inView("lb_folder_pagingBacklight");
  inView("cb_cpbMpc_Message_Paging_backlight31");
  // Folder 32's number beside folder 32's row.
  const QRect number = inView("ck_cplPsd_Folder_Enable32");
  const QRect row = inView("cb_alertPattern32");
  EXPECT_EQ(number.top(), row.top());
  // The first folder and the first columns have scrolled away.
  const QRect first = RectIn(area->findChild<QWidget*>("ed_folderPrompt1"), area);
  EXPECT_FALSE(shown.intersects(first));

  // Back to the top left: the headings sit over their columns again.
  area->horizontalScrollBar()->setValue(0);
  area->verticalScrollBar()->setValue(0);
  EXPECT_TRUE(test::WaitUntil([&] { return over("Panel8", "ed_folderPrompt1"); }));
  EXPECT_EQ(inView("Panel8").left(), inView("ed_folderPrompt1").left());
  EXPECT_EQ(inView("ck_cplPsd_Folder_Enable1").top(), inView("ed_folderPrompt1").top());
}

}  // namespace
}  // namespace k7
