/*
 * Tests TMainForm on its own: start-up loading the language texts, failure when language or help
 * files are missing or over the size cap, the enabled and visible states of menu and toolbar
 * actions, and the modes of SetMenuState. Further tests cover the close question, restoring a
 * minimised window, status texts, shortcuts and tiling of codeplug windows. Each test builds a
 * ProgramEnvironment before the form; its sink records plain errors and message boxes, and its
 * answer field decides the reply to yes/no questions. FormShow runs first and returns false when
 * the start fails.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QToolBar>
#include <filesystem>
#include <string>

#include "ShellTestSupport.h"
#include "common/ErrorCodes.h"
#include "common/ProgramState.h"
#include "common/TextFile.h"
#include "common/qt/QtText.h"
#include "fixtures/CodeplugFixtures.h"
#include "shell/CodeplugForm.h"
#include "shell/MainForm.h"

namespace k7 {
namespace {

// A QMenu with that name wins and yields its menu action; otherwise a QAction is looked up by
// object name. The result is null when neither exists, and callers dereference it unchecked.
QAction* Action(QObject* root, const char* name) {
  if (auto* menu = root->findChild<QMenu*>(name)) return menu->menuAction();
  return root->findChild<QAction*>(name);
}

class MainFormTest : public ::testing::Test {
 protected:
  // Declared before the form, so the environment exists while the form is built and outlives it
  // when members are destroyed in reverse order.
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
  // Tree caption 10 keeps its built-in English text.
  EXPECT_EQ(ToWide(form.TreeCaption(10)), u"Self Programming Profile") << "never set by vt.l";
  // Page title indices and tree caption indices differ: title 9 matches caption 12 and title 10
  // matches caption 9.
  EXPECT_EQ(State().PageTitles[9], ToWide(form.TreeCaption(12)));
  EXPECT_EQ(State().PageTitles[10], ToWide(form.TreeCaption(9)));
  EXPECT_TRUE(env.sink.plain.empty());
}

TEST_F(MainFormTest, StartUpMenuStates) {
  ASSERT_TRUE(form.FormShow());
  for (const char* name : {"menuFileOpen", "menuRead", "toolBarOpen", "toolBarRead"}) {
    EXPECT_TRUE(Action(&form, name)->isEnabled()) << name;
  }
  // Without a codeplug, save, write and print stay off. menuUserPowerOn and menuUserGuide are both
  // disabled and hidden.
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
  // An empty folder holds no language files, so FormShow fails with one plain error line. A later
  // close then asks nothing and succeeds.
  test::ProgramEnvironment env{dir.path()};
  TMainForm form;
  EXPECT_FALSE(form.FormShow());
  EXPECT_EQ(env.sink.plain, std::vector<std::u16string>{u"Error: Language file not found."});
  form.show();
  EXPECT_TRUE(form.close());
  EXPECT_TRUE(env.sink.boxes.empty());
}

// The shipped language and help files in a folder of the test's own, with one of them spoilt.
class OwnLanguageFilesTest : public ::testing::Test {
 protected:
  OwnLanguageFilesTest() {
    // A private copy of the whole folder lets a test spoil one file without touching the source
    // tree.
    std::filesystem::copy(test::SourceDir() / "data/lang", dir.path() / "lang",
                          std::filesystem::copy_options::recursive);
  }
  // Above the loaders' cap: there, yet not readable for the program.
  void MakeUnreadable(const char* file) {
    // One byte over kMaxTextFileSize: the file exists, yet the loaders refuse it.
    test::WriteFile(dir.path() / "lang" / file, std::string(kMaxTextFileSize + 1, '\n'));
  }
  test::TempDir dir;
  test::ProgramEnvironment env{dir.path()};
  TMainForm form;
};

TEST_F(OwnLanguageFilesTest, AHelpFileThatCannotBeReadEndsTheStart) {
  MakeUnreadable("help/english/feature_hlp.l");
  EXPECT_FALSE(form.FormShow());
  EXPECT_EQ(env.sink.plain, std::vector<std::u16string>{u"Error: Language file not found."});
}

TEST_F(OwnLanguageFilesTest, AMessageFileThatCannotBeReadStillLeavesTheCloseQuestion) {
  ASSERT_TRUE(form.FormShow());
  form.show();
  // The message file is spoilt only after start-up; closing still asks with this English text and
  // reports the unreadable file once as plain output.
  MakeUnreadable("english/msg.l");
  env.sink.answer = kButtonNo;
  EXPECT_FALSE(form.close());
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::YesNo);
  EXPECT_EQ(
      env.sink.boxes[0].text,
      u"If a codeplug window holds changes that were not saved, they will be lost. Do you want to "
      u"close K7 ZEL?");
  EXPECT_EQ(env.sink.plain, std::vector<std::u16string>{u"Error: Language file not found."});
  env.sink.answer = kButtonYes;
  EXPECT_TRUE(form.close());
}

TEST_F(MainFormTest, ClosingAsksTheCloseQuestion) {
  ASSERT_TRUE(form.FormShow());
  form.show();
  env.sink.answer = kButtonNo;
  // No keeps the window open; the second attempt with Yes closes it.
  EXPECT_FALSE(form.close());
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::YesNo);
  env.sink.answer = kButtonYes;
  EXPECT_TRUE(form.close());
}

TEST_F(MainFormTest, MenuStateModes) {
  ASSERT_TRUE(form.FormShow());
  // A false first argument disables the whole form and a true one enables it again.
  form.SetMenuState(false, false, 0);
  EXPECT_FALSE(form.isEnabled());
  form.SetMenuState(true, false, 0);
  EXPECT_TRUE(form.isEnabled());
  // In mode 2 the open and read toolbar buttons follow the first argument, and the write, print
  // and save actions follow the second.
  form.SetMenuState(false, true, 2);
  EXPECT_FALSE(Action(&form, "toolBarOpen")->isEnabled());
  EXPECT_FALSE(Action(&form, "toolBarRead")->isEnabled());
  for (const char* name :
       {"menuWrite", "menuPrinter", "menuFileSaveAs", "toolBarSave", "toolBarWrite"}) {
    EXPECT_TRUE(Action(&form, name)->isEnabled()) << name;
  }
  EXPECT_TRUE(Action(&form, "menuFileOpen")->isEnabled()) << "mode 2 leaves the menu items";
  form.SetMenuState(true, false, 1);
  // Mode 1 leaves the toolbar as mode 2 set it.
  EXPECT_FALSE(Action(&form, "toolBarOpen")->isEnabled()) << "other modes change nothing";
}

TEST_F(MainFormTest, MenuStatesKeepTheirActions) {
  ASSERT_TRUE(form.FormShow());
  // The state switches the actions it made, whatever their names read now.
  std::vector<QAction*> actions;
  for (const char* name : {"toolBarOpen", "toolBarRead", "menuWrite", "menuPrinter",
                           "menuFileSaveAs", "toolBarSave", "toolBarWrite"}) {
    actions.push_back(Action(&form, name));
    // Renaming shows that SetMenuState keeps pointers to its actions rather than looking them up
    // by name. With (true, true, 2) all seven are on, and with (false, false, 2) all are off.
    actions.back()->setObjectName(QString("renamed_") + name);
  }
  form.SetMenuState(true, true, 2);
  for (QAction* action : actions)
    EXPECT_TRUE(action->isEnabled()) << action->objectName().toStdString();
  form.SetMenuState(false, false, 2);
  for (QAction* action : actions)
    EXPECT_FALSE(action->isEnabled()) << action->objectName().toStdString();
}

TEST_F(MainFormTest, ToolButtonsHaveIconsAndCaptions) {
  ASSERT_TRUE(form.FormShow());
  for (const char* name : {"toolBarOpen", "toolBarSave", "toolBarRead", "toolBarWrite",
                           "TntToolButton1", "TntToolButton3", "TntToolButton4"}) {
    QAction* action = Action(&form, name);
    EXPECT_FALSE(action->icon().isNull()) << name;
    // The icon must actually render at 16 pixels, not just be set.
    EXPECT_FALSE(action->icon().pixmap(16).isNull()) << name;
    EXPECT_FALSE(action->text().isEmpty()) << name;
  }
  auto* bar = form.findChild<QToolBar*>("TntToolBar1");
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
}

TEST_F(MainFormTest, ASecondStartRestoresAMinimizedWindowAsItWas) {
  ASSERT_TRUE(form.FormShow());
  for (const Qt::WindowStates before :
       {Qt::WindowStates(Qt::WindowMaximized), Qt::WindowStates(Qt::WindowNoState)}) {
    form.setWindowState(before);
    form.show();
    form.setWindowState(form.windowState() | Qt::WindowMinimized);
    ASSERT_TRUE(form.isMinimized());
    form.BringToFront();
    EXPECT_FALSE(form.isMinimized());
    // BringToFront restores a minimised window to maximised or normal, whichever it was before
    // minimising.
    EXPECT_EQ(form.isMaximized(), before == Qt::WindowMaximized);
  }
}

TEST_F(MainFormTest, StatusTexts) {
  ASSERT_TRUE(form.FormShow());
  struct Case {
    int code;
    std::u16string text;
  };
  for (const Case& c : {Case{1, State().ReadStatusText}, Case{2, State().WriteStatusText},
                        Case{5, State().StatusText5}, Case{99, u""}, Case{3, u""}}) {
    // Showing code 1 first means each case must replace an existing message. Codes 99 and 3 leave
    // an empty status text.
    form.ShowStatus(1);
    form.ShowStatus(c.code);
    EXPECT_EQ(form.statusBar()->currentMessage().toStdU16String(), c.text) << c.code;
  }
}

TEST_F(MainFormTest, ShortcutsOfTheCommands) {
  struct Case {
    const char* name;
    QKeySequence key;
  };
  for (const Case& c : {Case{"menuFileOpen", QKeySequence("Ctrl+O")},
                        Case{"menuFileExit", QKeySequence(Qt::Key_F10)},
                        Case{"menuRead", QKeySequence(Qt::Key_F3)}, Case{"Cut1", QKeySequence::Cut},
                        Case{"Copy1", QKeySequence::Copy}, Case{"Paste1", QKeySequence::Paste}}) {
    EXPECT_EQ(Action(&form, c.name)->shortcut(), c.key) << c.name;
  }
  EXPECT_EQ(form.findChild<QAction*>("closeCodeplugWindow")->shortcut(),
            QKeySequence(Qt::CTRL | Qt::Key_F4));
}

TEST(MainFormWindows, ClosingAsksOnlyTheCloseQuestionAndTilesTheWindows) {
  test::TempDir dir;
  test::ProgramEnvironment env{test::SourceDir() / "data"};
  ProgramIdentities() = IdentityState{};
  test::FakePagerDispatcher dispatcher;
  const QString file =
      test::WriteCodeplugFile(dir.path() / "a.cp", test::MakeFixture(test::FixtureKind::Basic));
  // Each readPagerClick has the dispatcher open the fixture file, so two reads give two codeplug
  // windows.
  dispatcher.makeCodeplug = [file] {
    std::unique_ptr<Codeplug> codeplug;
    OpenCodeplugFile(file.toStdString(), CodecContext{}, codeplug);
    return codeplug;
  };
  // Only the dispatcher is passed in; the other three slots stay null.
  TMainForm form({nullptr, nullptr, &dispatcher, nullptr});
  ASSERT_TRUE(form.FormShow());
  form.resize(800, 600);
  form.show();
  form.readPagerClick();
  form.readPagerClick();
  ASSERT_EQ(form.CodeplugForms().size(), 2u);

  form.findChild<QAction*>("TntToolButton1")->trigger();
  const auto subs = form.MdiArea()->subWindowList();
  EXPECT_EQ(subs[0]->width(), subs[1]->width()) << "one above the other";
  EXPECT_LT(subs[0]->y() + subs[0]->height(), subs[1]->y() + 1);
  // TntToolButton3 puts them side by side with equal heights.
  form.findChild<QAction*>("TntToolButton3")->trigger();
  EXPECT_EQ(subs[0]->height(), subs[1]->height()) << "side by side";
  EXPECT_LT(subs[0]->x() + subs[0]->width(), subs[1]->x() + 1);

  env.sink.answer = kButtonNo;
  EXPECT_FALSE(form.close());
  env.sink.answer = kButtonYes;
  EXPECT_TRUE(form.close());
  // Both boxes are the close question, so two windows bring no further questions of their own.
  ASSERT_EQ(env.sink.boxes.size(), 2u);
  EXPECT_EQ(env.sink.boxes[1].text, test::MessageText(kAskCloseProgram));
  // Reset again so the identities made here do not carry into later tests.
  ProgramIdentities() = IdentityState{};
}

}  // namespace
}  // namespace k7
