#include <QAction>
#include <QStatusBar>

#include "ShellTestSupport.h"
#include "common/ErrorCodes.h"
#include "pages/FrameGeneral.h"
#include "shell/CodeplugForm.h"

namespace k7 {
namespace {

using test::FixtureKind;

class PagerCommandsTest : public test::ShellTest {
 protected:
  PagerCommandsTest() {
    const QString file = test::WriteCodeplugFile(dir.path() / "pager.cp",
                                                 test::ActiveProfileFixture(FixtureKind::Basic));
    dispatcher.makeCodeplug = [this, file] { return Decode(file); };
  }

  QAction* Action(const char* name) { return form.findChild<QAction*>(name); }

  std::vector<QString> Captions() const {
    std::vector<QString> captions;
    for (TFormCodeplug* window : form.CodeplugForms()) captions.push_back(form.CaptionOf(window));
    return captions;
  }
};

TEST_F(PagerCommandsTest, ReadsOpenNumberedWindowsThatNeverShareAName) {
  form.readPagerClick();
  form.readPagerClick();
  EXPECT_EQ(Captions(), (std::vector<QString>{"NONAME1", "NONAME2"}));
  EXPECT_EQ(State().CurrentFileName, "NONAME2");
  EXPECT_TRUE(env.sink.boxes.empty());
  ASSERT_EQ(dispatcher.calls.size(), 2u);
  EXPECT_EQ(dispatcher.calls[0].operation, kOpReadPager);
  EXPECT_FALSE(dispatcher.calls[0].mainWindowEnabled) << "no command while the pager is busy";
  EXPECT_TRUE(form.isEnabled());

  form.CodeplugForms()[0]->parentWidget()->close();
  form.readPagerClick();
  EXPECT_EQ(Captions(), (std::vector<QString>{"NONAME2", "NONAME3"}));
  EXPECT_TRUE(Action("menuWrite")->isEnabled());
  EXPECT_FALSE(Action("toolBarRead")->isEnabled());
  EXPECT_TRUE(form.statusBar()->currentMessage().isEmpty());
}

// The operation shows its own failure, so the command adds none; only a read that claims
// success without a codeplug is said here.
TEST_F(PagerCommandsTest, AFailedReadOpensNothing) {
  struct Case {
    int result;
    bool shown;
  };
  const auto makeCodeplug = dispatcher.makeCodeplug;
  for (const Case& c :
       {Case{kErrNotPagerPort, false}, Case{kErrPasswordCancelled, false}, Case{kOk, true}}) {
    env.sink.boxes.clear();
    ProgramIdentities().FirstIdentity = TPagerIdentity{0, 2, 0x30};
    dispatcher.results = {c.result};
    // A read that claims success without a codeplug has read nothing.
    if (c.result == kOk) dispatcher.makeCodeplug = nullptr;
    form.readPagerClick();
    EXPECT_TRUE(form.CodeplugForms().empty());
    EXPECT_FALSE(ProgramIdentities().FirstIdentity);
    EXPECT_EQ(env.sink.boxes.size(), c.shown ? 1u : 0u) << c.result;
    if (c.shown) {
      // Code 0 shows the first line, as -1 does.
      EXPECT_EQ(BoxTexts()[0], test::MessageText(-1));
    }
    // With no window open the menus and tool buttons are those of no window: Open and Read
    // stay usable, the commands that need a codeplug window do not.
    for (const char* name : {"toolBarOpen", "toolBarRead", "menuRead", "menuFileOpen"}) {
      EXPECT_TRUE(Action(name)->isEnabled()) << name;
    }
    for (const char* name :
         {"menuWrite", "menuPrinter", "menuFileSaveAs", "toolBarSave", "toolBarWrite"}) {
      EXPECT_FALSE(Action(name)->isEnabled()) << name;
    }
  }

  // With a window open a failed read disables the two tool buttons as a good one does; the
  // menu items stay.
  dispatcher.makeCodeplug = makeCodeplug;
  dispatcher.results = {kOk, kErrNotPagerPort};
  form.readPagerClick();
  form.readPagerClick();
  ASSERT_EQ(form.CodeplugForms().size(), 1u);
  EXPECT_FALSE(Action("toolBarOpen")->isEnabled());
  EXPECT_FALSE(Action("toolBarRead")->isEnabled());
  EXPECT_TRUE(Action("menuRead")->isEnabled());
  EXPECT_TRUE(Action("toolBarWrite")->isEnabled());
}

TEST_F(PagerCommandsTest, WriteSendsTheActiveWindowsCodeplug) {
  form.writePagerClick();
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kErrNothingToWrite)});
  EXPECT_TRUE(dispatcher.calls.empty());

  env.sink.boxes.clear();
  form.readPagerClick();
  form.readPagerClick();
  TFormCodeplug* active = form.ActiveCodeplugForm();
  ASSERT_EQ(active, form.CodeplugForms()[1]);
  dispatcher.calls.clear();
  active->codeplug().image.LogoPending = true;
  form.writePagerClick();
  ASSERT_EQ(dispatcher.calls.size(), 1u);
  EXPECT_EQ(dispatcher.calls[0].operation, kOpWritePager);
  EXPECT_EQ(dispatcher.calls[0].writeCodeplug, &active->codeplug());
  EXPECT_EQ(dispatcher.calls[0].identity, active->FrameGeneral1->GetIdentity());
  EXPECT_FALSE(dispatcher.calls[0].mainWindowEnabled);
  EXPECT_EQ(State().EncodeTarget, 1);
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].text, test::MessageText(kMsgWritten));
  EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::Information);
  EXPECT_EQ(form.statusBar()->currentMessage().toStdU16String(), State().WriteStatusText);
  EXPECT_FALSE(active->codeplug().image.LogoPending);

  // A failed write is reported by the operation, not again here.
  env.sink.boxes.clear();
  dispatcher.results = {kErrHandshake};
  form.writePagerClick();
  EXPECT_TRUE(env.sink.boxes.empty());
}

}  // namespace
}  // namespace k7
