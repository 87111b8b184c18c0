#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QMenu>

#include "common/ErrorCodes.h"
#include "common/ProgramState.h"
#include "platform/qt/QtText.h"
#include "shell/MainForm.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

QAction* Action(QObject* root, const char* name) {
  if (auto* menu = root->findChild<QMenu*>(name)) return menu->menuAction();
  return root->findChild<QAction*>(name);
}

class MainFormTest : public ::testing::Test {
 protected:
  test::ProgramEnvironment env{test::SourceDir() / "data"};
  TMainForm form;
};

TEST_F(MainFormTest, StartUpAppliesTheLanguageTexts) {
  ASSERT_TRUE(form.FormShow());
  EXPECT_EQ(State().LanguageId, 1033);
  EXPECT_EQ(form.windowTitle(), "K7 ZEL Version R1.5.5 - 2017/08/31a (Beta)");
  EXPECT_FALSE(Action(&form, "menuFile")->text().isEmpty());
  EXPECT_FALSE(State().ReadStatusText.empty());
  EXPECT_FALSE(State().ProgressCaption.empty());
  EXPECT_EQ(ToWide(form.TreeCaption(10)), u"Self Programming Profile") << "never set by vt.l";
  EXPECT_EQ(State().PageTitles[9], ToWide(form.TreeCaption(12)));
  EXPECT_EQ(State().PageTitles[10], ToWide(form.TreeCaption(9)));
  EXPECT_TRUE(env.sink.plain.empty());
}

TEST_F(MainFormTest, StartUpMenuStates) {
  ASSERT_TRUE(form.FormShow());
  for (const char* name : {"menuFileOpen", "menuRead", "toolBarOpen", "toolBarRead"}) {
    EXPECT_TRUE(Action(&form, name)->isEnabled()) << name;
  }
  for (const char* name : {"menuFileSaveAs", "menuWrite", "menuPrinter", "toolBarSave",
                           "toolBarWrite", "menuUserPowerOn", "menuUserGuide"}) {
    EXPECT_FALSE(Action(&form, name)->isEnabled()) << name;
  }
  for (const char* name : {"menuUserPowerOn", "menuUserGuide", "menuFileNew", "menuTools"}) {
    EXPECT_FALSE(Action(&form, name)->isVisible()) << name;
  }
}

TEST(MainFormStart, MissingLanguageFilesEndTheProgramWithoutTheCloseQuestion) {
  test::TempDir dir;
  test::ProgramEnvironment env{dir.path()};
  TMainForm form;
  EXPECT_FALSE(form.FormShow());
  EXPECT_EQ(env.sink.plain, std::vector<std::u16string>{u"Error: Language file not found."});
  form.show();
  EXPECT_TRUE(form.close());
  EXPECT_TRUE(env.sink.boxes.empty());
}

TEST_F(MainFormTest, ClosingAsksTheCloseQuestion) {
  ASSERT_TRUE(form.FormShow());
  form.show();
  env.sink.answer = kButtonNo;
  EXPECT_FALSE(form.close());
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::YesNo);
  env.sink.answer = kButtonYes;
  EXPECT_TRUE(form.close());
}

}  // namespace
}  // namespace k7
