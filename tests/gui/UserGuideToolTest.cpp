// Options > User Guide Tools with a fake pager dispatcher, then through the program's own
// dispatcher, port and link against the simulated pager.
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>

#include "ToolTestSupport.h"
#include "common/ErrorCodes.h"
#include "link/LinkProtocol.h"
#include "link/ui/UserGuideTool.h"

namespace k7 {
namespace {

using test::WithModalTool;

// Shown both for an empty path and for a file that has gone, so these cases differ only in whether
// the paths stay.
constexpr char16_t kFileNameNotFound[] = u"File name not found. \nPlease select a file again.";
constexpr char16_t kWritten[] = u"Write user guide successfully.";
// The number of leading guide-image bytes expected to reach the simulated pager.
constexpr std::size_t kGuideBytesSent = 49920;

// Each test starts with two guide files in the test folder: English written with digit '0', German
// with '1', and their paths stored in the program state.
class UserGuideToolTest : public test::ShellTest {
 protected:
  UserGuideToolTest() {
    State().UserGuideFileEnglish =
        test::WriteUserGuideFile(dir.path() / "english.cp", test::MakeUserGuide('0')).toStdString();
    State().UserGuideFileGerman =
        test::WriteUserGuideFile(dir.path() / "german.cp", test::MakeUserGuide('1')).toStdString();
  }

  // Options > User Guide Tools, with act working on the tool while it is shown.
  void RunTool(const std::function<void(TForm2&)>& act) {
    // Opens the tool from its menu handler and runs act while the modal tool is shown; the ASSERT
    // fails if the tool never appeared.
    ASSERT_TRUE(WithModalTool<TForm2>([this] { form.menuUserGuideClick(); }, act));
  }

  // The mode label lives on the main form, so it can be checked after the tool has closed.
  QLabel* ModeLabel() { return form.findChild<QLabel*>("lb_uge_status"); }
};

// Without a window the text reads NULL and PromptCharset becomes 99; set 3 also reads NULL but is
// stored as 3.
TEST_F(UserGuideToolTest, ShowsThePathsTheModeAndTheActiveWindowsCharacterSet) {
  struct Case {
    std::optional<std::uint16_t> charset;  // none: no codeplug window
    std::int32_t promptCharset;
    QString shown;
  };
  const std::vector<Case> cases = {{std::nullopt, 99, "Prompt Character Set : NULL"},
                                   {0, 0, "Prompt Character Set : English"},
                                   {1, 1, "Prompt Character Set : German"},
                                   {3, 3, "Prompt Character Set : NULL"}};
  // Program mode 1 is expected to show as a ticked CheckBox1.
  State().UserGuideProgramMode = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.promptCharset);
    // All codeplug windows are closed through their parent widgets, so each case sees only its own
    // window or none.
    for (TFormCodeplug* window : form.CodeplugForms()) window->parentWidget()->close();
    if (c.charset) {
      ASSERT_NE(test::OpenWithCharset(form, dir.path(), *c.charset), nullptr);
    }
    RunTool([&](TForm2& tool) {
      EXPECT_EQ(tool.Panel2->text(), c.shown);
      EXPECT_EQ(tool.ed_archPath1->text().toStdString(), State().UserGuideFileEnglish);
      EXPECT_EQ(tool.ed_archPath2->text().toStdString(), State().UserGuideFileGerman);
      EXPECT_TRUE(tool.CheckBox1->isChecked());
      EXPECT_EQ(tool.windowTitle(), "User Guide Tools");
    });
    // The tool stores the character set it found in the state while it opens.
    EXPECT_EQ(State().PromptCharset, c.promptCharset);
  }
}

// Character set 0 must send the guide built with '0', and 1 the guide built with '1'.
TEST_F(UserGuideToolTest, TheCodeplugsCharacterSetChoosesTheFileSent) {
  struct Case {
    std::uint16_t charset;
    char digit;
  };
  for (const Case& c : {Case{0, '0'}, Case{1, '1'}}) {
    SCOPED_TRACE(c.charset);
    for (TFormCodeplug* window : form.CodeplugForms()) window->parentWidget()->close();
    ASSERT_NE(test::OpenWithCharset(form, dir.path(), c.charset), nullptr);
    // The sink and the dispatcher's records are cleared, so only this case's box and calls are
    // counted.
    env.sink.boxes.clear();
    dispatcher.calls.clear();
    dispatcher.guides.clear();
    RunTool([](TForm2& tool) { tool.BitBtn3Click(); });
    ASSERT_EQ(dispatcher.calls.size(), 1u);
    EXPECT_EQ(dispatcher.calls[0].operation, kOpWriteUserGuide);
    // The main window is disabled while the dispatcher call runs, and enabled again once it
    // returns.
    EXPECT_FALSE(dispatcher.calls[0].mainWindowEnabled);
    ASSERT_EQ(dispatcher.guides.size(), 1u);
    EXPECT_EQ(dispatcher.guides[0], test::MakeUserGuide(c.digit));
    // The language digit of the file sent is also kept in the state, as a one-character string.
    EXPECT_EQ(State().UserGuideLanguageDigit, std::string(1, c.digit));
    ASSERT_EQ(env.sink.boxes.size(), 1u);
    EXPECT_EQ(env.sink.boxes[0].text, kWritten);
    EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::Information);
    EXPECT_TRUE(form.isEnabled());
  }
}

// Each case ends in one error box and no dispatcher call; pathsKept says whether the stored paths
// survive.
TEST_F(UserGuideToolTest, RefusalsSendNothing) {
  struct Case {
    const char* name;
    std::optional<std::uint16_t> charset;  // none: no codeplug window
    std::function<void()> setUp;
    std::u16string message;
    bool pathsKept;
  };
  // Kept so that every case rewrites both files at the same paths, since earlier cases delete or
  // overwrite them.
  const std::string english = State().UserGuideFileEnglish;
  const std::string german = State().UserGuideFileGerman;
  const std::vector<Case> cases = {
      {"English path empty", 0, [] { State().UserGuideFileEnglish.clear(); }, kFileNameNotFound,
       true},
      {"German path empty", 1, [] { State().UserGuideFileGerman.clear(); }, kFileNameNotFound,
       true},
      {"no codeplug window", std::nullopt, [] {},
       u"A codeplug must be open to program the user guide: its prompt character set chooses the "
       u"guide.\nOpen or read a codeplug first.",
       true},
      {"no guide for the character set", 2, [] {},
       u"There is no user guide for the prompt character set of this codeplug.\nUser guides "
       u"exist in English and German only.",
       true},
      {"file gone", 1, [&] { std::filesystem::remove(german); }, kFileNameNotFound, false},
      {"not a user-guide file", 0,
       [&] { test::WriteCodeplugFile(english, test::MakeFixture(test::FixtureKind::Basic)); },
       u"Invalid User Guide file.", false},
      {"the other language's guide", 0,
       [&] { test::WriteUserGuideFile(english, test::MakeUserGuide('1')); },
       u"Invalid User Guide file. (Language mismatch)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (TFormCodeplug* window : form.CodeplugForms()) window->parentWidget()->close();
    if (c.charset) {
      ASSERT_NE(test::OpenWithCharset(form, dir.path(), *c.charset), nullptr);
    }
    // Both files are written fresh before setUp breaks one thing.
    State().UserGuideFileEnglish =
        test::WriteUserGuideFile(english, test::MakeUserGuide('0')).toStdString();
    State().UserGuideFileGerman =
        test::WriteUserGuideFile(german, test::MakeUserGuide('1')).toStdString();
    // setUp runs after the rewrite, so its change is the only fault in the case.
    c.setUp();
    // Taken after setUp, so an emptied path counts as the value to keep.
    const std::string englishBefore = State().UserGuideFileEnglish;
    const std::string germanBefore = State().UserGuideFileGerman;
    env.sink.boxes.clear();
    RunTool([&](TForm2& tool) {
      tool.BitBtn3Click();
      // The English box is empty when paths are dropped or were empty already: for "English path
      // empty" pathsKept is true but englishBefore is "", so empty is expected.
      EXPECT_EQ(tool.ed_archPath1->text().isEmpty(), !c.pathsKept || englishBefore.empty());
      // After a refusal the controls are usable again.
      EXPECT_TRUE(tool.GroupBox1->isEnabled());
    });
    EXPECT_TRUE(dispatcher.calls.empty());
    ASSERT_EQ(env.sink.boxes.size(), 1u);
    EXPECT_EQ(env.sink.boxes[0].text, c.message);
    EXPECT_EQ(env.sink.boxes[0].caption, u"Error");
    EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::Error);
    EXPECT_EQ(State().UserGuideFileEnglish, c.pathsKept ? englishBefore : "");
    EXPECT_EQ(State().UserGuideFileGerman, c.pathsKept ? germanBefore : "");
  }
}

TEST_F(UserGuideToolTest, WhileTheGuideGoesOutTheGaugeFollowsAndNothingClosesTheTool) {
  ASSERT_NE(test::OpenWithCharset(form, dir.path(), 1), nullptr);
  // The fake reports 12 and then 57 before calling during, so the gauge must show the last step.
  dispatcher.progressSteps = {12, 57};
  bool checked = false;
  RunTool([&](TForm2& tool) {
    // Runs inside the transfer, while the tool is still busy.
    dispatcher.during = [&] {
      checked = true;
      EXPECT_EQ(tool.CGauge1->value(), 57);
      EXPECT_TRUE(tool.TransferRunning());
      EXPECT_FALSE(tool.close()) << "the close box is refused";
      // reject() is what Escape calls; the tool must stay visible afterwards.
      tool.reject();
      EXPECT_TRUE(tool.isVisible()) << "Escape is refused";
      for (QWidget* control : std::initializer_list<QWidget*>{tool.GroupBox1, tool.GroupBox2,
                                                              tool.BitBtn1, tool.BitBtn5}) {
        EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
      }
      EXPECT_TRUE(tool.isEnabled()) << "the tool stays usable while the main window is disabled";
      EXPECT_FALSE(form.isEnabled());
    };
    tool.BitBtn3Click();
    // After the transfer the gauge is back at 0 and the controls are enabled again.
    EXPECT_EQ(tool.CGauge1->value(), 0);
    EXPECT_TRUE(tool.GroupBox1->isEnabled());
    EXPECT_TRUE(tool.BitBtn5->isEnabled());
    EXPECT_TRUE(tool.isVisible()) << "the tool stays open after the transfer";
    EXPECT_TRUE(tool.close());
  });
  // Proves that during ran, so its checks were not skipped.
  EXPECT_TRUE(checked);
}

// The program's own close request made during the transfer (the password dialog's, when the
// language files have gone) waits for the tool: it is the command, and nothing may close the
// program under it. Once the tool has closed, the close question comes.
TEST_F(UserGuideToolTest, TheProgramsOwnCloseRequestWaitsForTheToolToClose) {
  ASSERT_NE(test::OpenWithCharset(form, dir.path(), 0), nullptr);
  form.show();
  // No is the answer to the close question, so the program stays open.
  env.sink.answer = kButtonNo;
  // The close request is made inside the transfer, while the tool is busy.
  dispatcher.during = [this] { form.RequestClose(); };
  RunTool([this](TForm2& tool) {
    tool.BitBtn3Click();
    // Several event rounds give any queued close a chance to show too early.
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{kWritten}) << "no question yet";
    EXPECT_TRUE(tool.close());
  });
  // After the tool has closed and the command returned, still only the success box.
  EXPECT_EQ(BoxTexts().size(), 1u) << "nor while the command returns";
  // One more round lets the waiting close request show its question.
  QApplication::processEvents();
  EXPECT_EQ(BoxTexts(),
            (std::vector<std::u16string>{kWritten, test::MessageText(kAskCloseProgram)}));
  EXPECT_TRUE(form.isVisible()) << "No keeps the program";
}

TEST_F(UserGuideToolTest, AFailedWriteShowsNoSuccess) {
  ASSERT_NE(test::OpenWithCharset(form, dir.path(), 0), nullptr);
  // Three failure results from the fake dispatcher; the tool must add no success box for any of
  // them.
  for (const int result : {int{kErrRequestDenied}, int{kErrLinkNoData}, int{kErrNotPagerPort}}) {
    dispatcher.results = {result};
    env.sink.boxes.clear();
    RunTool([](TForm2& tool) { tool.BitBtn3Click(); });
    EXPECT_TRUE(env.sink.boxes.empty()) << result;
  }
}

// Ticked gives mode 1 and unticked mode 0, each with its own label text and colour on the main
// form.
TEST_F(UserGuideToolTest, ApplySetsTheProgramModeAndItsLabel) {
  struct Case {
    bool checked;
    std::int32_t mode;
    QString text;
    QColor colour;
  };
  for (const Case& c : {Case{true, 1, "Program Mode : Codeplug + User Guide", QColor(0x800000)},
                        Case{false, 0, "Program Mode : Codeplug Only", QColor(0x000080)}}) {
    bool closed = false;
    RunTool([&](TForm2& tool) {
      tool.CheckBox1->setChecked(c.checked);
      tool.BitBtn5Click();
      // Apply closes the tool once it accepts the mode.
      closed = !tool.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(State().UserGuideProgramMode, c.mode);
    EXPECT_EQ(ModeLabel()->text(), c.text);
    EXPECT_EQ(ModeLabel()->palette().color(QPalette::WindowText), c.colour);
  }

  // Without both paths nothing changes.
  State().UserGuideFileGerman.clear();
  // With the German path cleared, Apply stays open, leaves mode 0 from the case before, and shows
  // one not-found box.
  env.sink.boxes.clear();
  RunTool([](TForm2& tool) {
    tool.CheckBox1->setChecked(true);
    tool.BitBtn5Click();
    EXPECT_TRUE(tool.isVisible());
  });
  EXPECT_EQ(State().UserGuideProgramMode, 0);
  EXPECT_EQ(ModeLabel()->text(), "Program Mode : Codeplug Only");
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].text, kFileNameNotFound);
}

// toolDialogs.userGuideName is what the fake file dialog returns: an existing file is taken, while
// an empty name or a missing file empties both the box and the state.
TEST_F(UserGuideToolTest, BrowseTakesAnExistingFileAndForgetsThePathOtherwise) {
  const std::string other =
      test::WriteUserGuideFile(dir.path() / "other.cp", test::MakeUserGuide('1')).toStdString();
  struct Case {
    QString chosen;
    std::string path;
  };
  for (const Case& c : {Case{QString::fromStdString(other), other}, Case{"", ""},
                        Case{QString::fromStdString((dir.path() / "gone.cp").string()), ""}}) {
    SCOPED_TRACE(c.chosen.toStdString());
    toolDialogs.userGuideName = c.chosen;
    RunTool([&](TForm2& tool) {
      // The German browse fills ed_archPath2 and the English one fills ed_archPath1; both get the
      // same chosen name.
      tool.BitBtn4Click();
      EXPECT_EQ(tool.ed_archPath2->text().toStdString(), c.path);
      tool.BitBtn2Click();
      EXPECT_EQ(tool.ed_archPath1->text().toStdString(), c.path);
    });
    EXPECT_EQ(State().UserGuideFileGerman, c.path);
    EXPECT_EQ(State().UserGuideFileEnglish, c.path);
  }
}

TEST_F(UserGuideToolTest, TheMenuItemIsHiddenAndStartsTheTool) {
  auto* item = form.findChild<QAction*>("menuUserGuide");
  ASSERT_NE(item, nullptr);
  // Hidden and disabled from the start, so the test enables the item before it triggers it.
  EXPECT_FALSE(item->isVisible());
  EXPECT_FALSE(item->isEnabled());
  item->setEnabled(true);
  EXPECT_TRUE(WithModalTool<TForm2>([&] { item->trigger(); }, [](TForm2&) {}));
}

// ---------------------------------------------------------------------------------------------
// The simulated pager.

class UserGuideToPagerTest : public test::SimulatedPagerShellTest {
 protected:
  // The simulated-pager shell gets the same two guide files as the fake-dispatcher tests.
  void SetUp() override {
    SimulatedPagerShellTest::SetUp();
    State().UserGuideFileEnglish =
        test::WriteUserGuideFile(dir.path() / "english.cp", test::MakeUserGuide('0')).toStdString();
    State().UserGuideFileGerman =
        test::WriteUserGuideFile(dir.path() / "german.cp", test::MakeUserGuide('1')).toStdString();
  }

  // Programs the guide; the highest gauge value seen meanwhile.
  int Program() {
    // Tracks the highest gauge value through valueChanged, because the gauge goes back to 0 once
    // the transfer ends.
    int highest = 0;
    EXPECT_TRUE(test::WithModalTool<TForm2>([this] { form.menuUserGuideClick(); },
                                            [&](TForm2& tool) {
                                              QObject::connect(
                                                  tool.CGauge1, &QProgressBar::valueChanged,
                                                  [&](int v) { highest = std::max(highest, v); });
                                              tool.BitBtn3Click();
                                            }));
    return highest;
  }
};

TEST_F(UserGuideToPagerTest, ThePagerHoldsTheGuideOfTheCodeplugsLanguage) {
  for (const auto& [charset, digit] : {std::pair{1, '1'}, std::pair{0, '0'}}) {
    SCOPED_TRACE(charset);
    for (TFormCodeplug* window : form.CodeplugForms()) window->parentWidget()->close();
    ASSERT_NE(test::OpenWithCharset(form, dir.path(), static_cast<std::uint16_t>(charset)),
              nullptr);
    // A fresh simulated pager with no options behaves normally; Connect points the program at it.
    test::SimulatedPager pager(dir.path(), test::MakeFixture(test::FixtureKind::Basic), {});
    Connect(pager);
    env.sink.boxes.clear();
    EXPECT_EQ(Program(), 100) << "the gauge follows the transfer to its end";
    // Finish ends the pager, so its received guide can be read.
    pager.Finish();
    const UserGuideImage guide = test::MakeUserGuide(digit);
    // Only the first kGuideBytesSent bytes of the image are compared, and its language byte must
    // be the character set's digit.
    EXPECT_EQ(pager.guide(), std::string(guide.begin(), guide.begin() + kGuideBytesSent));
    EXPECT_EQ(pager.guide()[kUserGuideLanguageOffset], digit);
    ASSERT_EQ(env.sink.boxes.size(), 1u);
    EXPECT_EQ(env.sink.boxes[0].text, kWritten);
    EXPECT_TRUE(form.isEnabled());
  }
}

TEST_F(UserGuideToPagerTest, LinkFailuresAreShownOnceAndNeverAsSuccess) {
  ASSERT_NE(test::OpenWithCharset(form, dir.path(), 0), nullptr);
  struct Case {
    const char* name;
    std::vector<std::string> options;
    bool pagersPort;
    int code;
  };
  // Two pager faults and one wrong port; each must give exactly one error box with its code's
  // message.
  const std::vector<Case> cases = {
      {"silent pager", {"--fault", "silence"}, true, kErrHandshake},
      {"refused", {"--fault", "answer:D"}, true, kErrRequestDenied},
      {"not the pager's port", {}, false, kErrNotPagerPort},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::SimulatedPager pager(dir.path(), test::MakeFixture(test::FixtureKind::Basic), c.options);
    Connect(pager);
    // Pointed at a path that does not exist after Connect, so the program does not reach the
    // pager's port.
    if (!c.pagersPort) State().CommPortPath = (dir.path() / "no-such-port").string();
    env.sink.boxes.clear();
    // The gauge value returned is not checked here, only the box.
    Program();
    pager.Finish();
    ASSERT_EQ(env.sink.boxes.size(), 1u);
    EXPECT_EQ(env.sink.boxes[0].text, test::MessageText(c.code));
    EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::Error);
    EXPECT_TRUE(form.isEnabled());
  }
}

}  // namespace
}  // namespace k7
