/*
 * Drives the main shell window through its codeplug windows: images are written into a temporary
 * folder, opened as MDI windows, and each window is paired with a page tree shown on a tab of the
 * left panel. The tests cover opening, switching, closing, Save As and Write Pager. They also
 * cover how the check of the page in front can refuse a focus move, a tab change, a save or a
 * write. A recording message sink collects every box and supplies the Yes/No answer, a dialogs
 * stub supplies the Save As name, and a dispatcher stub records pager writes, so each test reads
 * those after acting. Fixtures start from an active-profile image per pager kind and are edited in
 * bytes or decoded fields, with checksums recomputed before they are written.
 */
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include "ShellTestSupport.h"
#include "codeplug/Codec.h"
#include "codeplug/Frequency.h"
#include "codeplug/Identity.h"
#include "common/ErrorCodes.h"
#include "common/PageRules.h"
#include "pages/FrameCannedMsg.h"
#include "pages/FrameFeature.h"
#include "pages/FrameFolder.h"
#include "pages/FrameGeneral.h"
#include "pages/FrameGsm.h"
#include "pages/FrameProfile.h"
#include "pages/FrameProfileEnable.h"
#include "pages/FrameRapid.h"
#include "pages/FrameRic.h"
#include "pages/FrameRicEnable.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"
#include "support/ParamNames.h"

namespace k7 {
namespace {

using test::FixtureKind;

// A Basic codeplug with other capcodes, so two windows can be told apart.
ImageBytes SecondBasicFixture() {
  // Starts from the plain Basic fixture and rewrites only the first two capcode words, so the RIC
  // table is the one thing that tells the two windows apart.
  ImageBytes image = test::ActiveProfileFixture(FixtureKind::Basic);
  // Each capcode sits in a 24-bit big-endian word as capcode*8+1: 654321 gives 5234569, which is
  // below 2^24 (16777215); the tree then shows it zero-padded to seven digits, "0654321".
  Write24BE(&image[test::kFixtureRicOffset], 654321u * 8 + 1);
  // The word three bytes on is the second capcode: 42 gives 337 and shows as "0000042", where the
  // plain fixture leaves that slot empty.
  Write24BE(&image[test::kFixtureRicOffset + 3], 42u * 8 + 1);
  // Recomputed after the edits so the written image carries checksums that match its new bytes.
  test::RecomputeChecksums(image);
  return image;
}

// A Basic codeplug whose first channel frequency no synthesizer setting gives.
ImageBytes OutOfBandFixture() {
  ImageBytes image = test::ActiveProfileFixture(FixtureKind::Basic);
  // Clears the six bytes of the first channel's synthesizer setting; the frequency text the shell
  // derives from them then fails the page check, as the band tests below rely on.
  std::fill_n(&image[kFreq1PllOffset], 6, 0);
  test::RecomputeChecksums(image);
  return image;
}

// Shell fixture with path helpers for the test's temporary folder; form is the main window, and
// the sink, dialogs and dispatcher of the base record what the shell shows and does.
class CodeplugWindowsTest : public test::ShellTest {
 protected:
  // Writes the image under the temporary folder and returns the path the shell is then asked to
  // open.
  QString Fixture(const std::string& name, const ImageBytes& image) {
    return test::WriteCodeplugFile(dir.path() / name, image);
  }
  // Only builds a path and creates nothing, so it can name files that do not exist, such as
  // missing.cp, or links and dotted spellings of existing ones.
  QString PathIn(const std::string& name) const {
    return QString::fromStdString((dir.path() / name).string());
  }
  // Moves the focus of a window's tree as a click would.
  void Focus(TFormCodeplug* window, QTreeWidgetItem* item) {
    // Setting the current item runs the same handling a click would, including the page check that
    // can refuse the move and leave no current item.
    form.TreeOf(window)->setCurrentItem(item);
  }
  // The shell state's key for the active window, which equals the caption text of the node last
  // focused.
  std::string Key() const { return State().CurrentPageKey; }
};

// Two Basic files opened together each get their own window, caption, tab and tree, and the later
// one ends up active.
TEST_F(CodeplugWindowsTest, TwoWindowsKeepTheirOwnCodeplugsAndTrees) {
  const QString first = Fixture("first.cp", test::ActiveProfileFixture(FixtureKind::Basic));
  const QString second = Fixture("second.cp", SecondBasicFixture());
  OpenFiles({first, second});
  const auto windows = form.CodeplugForms();
  ASSERT_EQ(windows.size(), 2u);
  EXPECT_EQ(form.CaptionOf(windows[0]), first);
  EXPECT_EQ(form.CaptionOf(windows[1]), second);
  // The last file opened becomes the active window, and the shell state's file name follows it.
  EXPECT_EQ(form.ActiveCodeplugForm(), windows[1]);
  EXPECT_EQ(State().CurrentFileName, second.toStdString());
  EXPECT_EQ(form.PageControl()->count(), 2);
  // Tabs carry the bare file name, while the window caption keeps the full path.
  EXPECT_EQ(form.PageControl()->tabText(1), "second.cp");
  EXPECT_EQ(form.PageControl()->currentWidget(), form.TreeOf(windows[1]));

  // Each window decodes its own image: the first keeps the fixture's capcode, the second shows the
  // rewritten ones.
  EXPECT_EQ(windows[0]->FrameRic1->GetRicTable().texts[0], "1234567");
  EXPECT_EQ(windows[1]->FrameRic1->GetRicTable().texts[0], "654321");
  // An empty capcode slot stays an empty string in the fields, and its tree node ends in "= " with
  // no digits.
  EXPECT_EQ(windows[0]->codeplug().fields.cpbPsd_Capcode[1], "");
  EXPECT_EQ(windows[1]->codeplug().fields.cpbPsd_Capcode[1], "42");
  // 1234567 already has seven digits so it shows as is, while 654321 in the other tree is padded
  // to 0654321.
  EXPECT_EQ(form.TreeOf(windows[0])->RicNode(0)->text(0), "RIC 01= 1234567");
  EXPECT_EQ(form.TreeOf(windows[1])->RicNode(0)->text(0), "RIC 01= 0654321");
  EXPECT_EQ(form.TreeOf(windows[1])->RicNode(1)->text(0), "RIC 02= 0000042");
  EXPECT_EQ(form.TreeOf(windows[0])->RicNode(1)->text(0), "RIC 02= ");
  EXPECT_TRUE(env.sink.boxes.empty());

  // Switching back by the sheet brings the first window back with its own page key.
  form.PageControl()->setCurrentIndex(0);
  // Changing the tab switches the active window and the state's file name, and the key is the
  // first window's own, not the one the second window left.
  EXPECT_EQ(form.ActiveCodeplugForm(), windows[0]);
  EXPECT_EQ(State().CurrentFileName, first.toStdString());
  EXPECT_EQ(Key(), "Gene");
}

// Section and RIC node counts per pager kind: only the GSM kind adds the GSM and Canned Message
// sections, and each kind has its own RIC count, from 16 to 128.
TEST_F(CodeplugWindowsTest, TreeShapeFollowsThePagerKind) {
  struct Case {
    FixtureKind kind;
    int sections;
    int rics;
  };
  // Each case opens one file and closes its window before the next, so the window list and the
  // program identity start empty every time.
  for (const Case& c :
       {Case{FixtureKind::Basic, 8, 64}, Case{FixtureKind::Gsm, 10, 128},
        Case{FixtureKind::DualFrequency, 8, 96}, Case{FixtureKind::VivudEviv, 8, 16}}) {
    OpenFiles({Fixture("kind.cp", test::ActiveProfileFixture(c.kind))});
    ASSERT_EQ(form.CodeplugForms().size(), 1u);
    TFormCodeplug* window = form.CodeplugForms()[0];
    const TPageTree* tree = form.TreeOf(window);
    EXPECT_EQ(tree->Root()->text(0), "Main Configuration");
    ASSERT_EQ(tree->Root()->childCount(), c.sections);
    EXPECT_EQ(tree->Section(kCodeSection)->childCount(), c.rics);
    EXPECT_EQ(tree->Section(0)->text(0), "General");
    if (c.sections == 10) {
      EXPECT_EQ(tree->Section(8)->text(0), "GSM");
      EXPECT_EQ(tree->Section(9)->text(0), "Canned Message");
    }
    // No profile is enabled: the only profile node is the reserved OTA profile, disabled.
    const QTreeWidgetItem* profiles = tree->Section(kProfileSection);
    ASSERT_EQ(profiles->childCount(), 1);
    EXPECT_FALSE(profiles->child(0)->flags() & Qt::ItemIsEnabled);
    EXPECT_EQ(profiles->child(0)->text(0), "P1 - ");
    // Closing the MDI subwindow that holds the form drops the window from the list, checked right
    // away without processing events.
    window->parentWidget()->close();
    EXPECT_TRUE(form.CodeplugForms().empty());
    // Clearing the identity with the last window is what lets the next case open a file of another
    // pager kind.
    EXPECT_FALSE(ProgramIdentities().FirstIdentity) << "forgotten with the last window";
  }
}

// Open and Read stay enabled while no window is open, and Save stays disabled; after the refusal
// of another pager kind the tool bar's Open and Read are off while the menu's Open and Save As
// stay on.
TEST_F(CodeplugWindowsTest, OpenSkipsFilesAlreadyOpenAndRefusesAnotherPagerKind) {
  const QString first = Fixture("first.cp", test::ActiveProfileFixture(FixtureKind::Basic));
  const QString second = Fixture("second.cp", SecondBasicFixture());
  const QString gsm = Fixture("gsm.cp", test::ActiveProfileFixture(FixtureKind::Gsm));
  // Opening nothing leaves Open and Read usable on the tool bar.
  OpenFiles({PathIn("missing.cp")});
  EXPECT_TRUE(form.findChild<QAction*>("toolBarOpen")->isEnabled());
  EXPECT_TRUE(form.findChild<QAction*>("toolBarRead")->isEnabled());
  EXPECT_FALSE(form.findChild<QAction*>("toolBarSave")->isEnabled());
  OpenFiles({first});
  // first is already open and missing.cp does not exist, so only second adds a window, giving two.
  OpenFiles({first, PathIn("missing.cp"), second});
  EXPECT_EQ(form.CodeplugForms().size(), 2u);
  EXPECT_TRUE(env.sink.boxes.empty()) << "an open file and a missing one are skipped silently";
  OpenFiles({gsm});
  EXPECT_EQ(form.CodeplugForms().size(), 2u);
  // The single refusal names the GSM file's path.
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kFileOfAnotherPager, {ToWide(gsm)})});
  EXPECT_FALSE(form.findChild<QAction*>("toolBarOpen")->isEnabled());
  EXPECT_FALSE(form.findChild<QAction*>("toolBarRead")->isEnabled());
  EXPECT_TRUE(form.findChild<QAction*>("menuFileOpen")->isEnabled());
  EXPECT_TRUE(form.findChild<QAction*>("menuFileSaveAs")->isEnabled());
}

// Windows are unpaired from their trees by object, so after the first window closes the second's
// tree, which was on tab 1, is the only tab left.
TEST_F(CodeplugWindowsTest, ClosingWindowsUnpairsByObject) {
  OpenFiles({Fixture("first.cp", test::ActiveProfileFixture(FixtureKind::Basic)),
             Fixture("second.cp", SecondBasicFixture())});
  auto windows = form.CodeplugForms();
  TPageTree* secondTree = form.TreeOf(windows[1]);
  windows[0]->parentWidget()->close();
  // Events are processed so the close has fully run before the counts are read.
  QApplication::processEvents();
  ASSERT_EQ(form.CodeplugForms().size(), 1u);
  EXPECT_EQ(form.PageControl()->count(), 1);
  EXPECT_EQ(form.PageControl()->widget(0), secondTree);
  EXPECT_TRUE(form.findChild<QAction*>("menuWrite")->isEnabled());
  // With one window left the identity is kept, so another pager kind is still refused.
  EXPECT_TRUE(ProgramIdentities().FirstIdentity);
  form.CodeplugForms()[0]->parentWidget()->close();
  QApplication::processEvents();
  EXPECT_EQ(form.PageControl()->count(), 0);
  EXPECT_EQ(form.ActiveCodeplugForm(), nullptr);
  // With no window left, each action that needs a codeplug is disabled, while Open on the tool bar
  // is enabled.
  for (const char* name :
       {"menuWrite", "menuPrinter", "menuFileSaveAs", "toolBarSave", "toolBarWrite"}) {
    EXPECT_FALSE(form.findChild<QAction*>(name)->isEnabled()) << name;
  }
  EXPECT_TRUE(form.findChild<QAction*>("toolBarOpen")->isEnabled());
  EXPECT_FALSE(ProgramIdentities().FirstIdentity);
}

// Focusing each node shows the page it maps to and sets both the shell key and the window key to
// the node's caption text.
TEST_F(CodeplugWindowsTest, FocusingNodesShowsTheirPages) {
  OpenFiles({Fixture("a.cp", test::ActiveProfileFixture(FixtureKind::Gsm))});
  TFormCodeplug* window = form.ActiveCodeplugForm();
  TPageTree* tree = form.TreeOf(window);
  // No node has the focus after open, so the first focus change in the table always takes effect.
  EXPECT_EQ(tree->currentItem(), nullptr) << "no node has the focus before the user gives it";
  struct Case {
    QTreeWidgetItem* node;
    int page;
  };
  // Sections 1 to 9 each have their own page, and both the first and the last RIC node of the GSM
  // tree (0 and 127) show the code page.
  const std::vector<Case> cases = {
      {tree->RicNode(0), kPageCode},     {tree->Section(1), kPageRicOption},
      {tree->Section(2), kPageFolder},   {tree->Section(3), kPageProfileOption},
      {tree->Section(4), kPageAlert},    {tree->Section(5), kPagePassword},
      {tree->Section(6), kPageFeatures}, {tree->Section(7), kPageRapidCall},
      {tree->Section(8), kPageGsm},      {tree->Section(9), kPageCannedMsg},
      {tree->RicNode(127), kPageCode},   {tree->Section(0), kPageGeneral},
  };
  for (const Case& c : cases) {
    Focus(window, c.node);
    EXPECT_EQ(window->ShownPage(), c.page) << c.node->text(0).toStdString();
    EXPECT_EQ(Key(), c.node->text(0).toStdString());
    EXPECT_EQ(window->PageKey(), Key());
  }
  // Focusing the fifth RIC node gives the code page the caption "RIC 05", its index counted from 1
  // and padded to two digits.
  Focus(window, tree->RicNode(4));
  EXPECT_EQ(window->FrameRic1->CodeCaption(), "RIC 05");
  // The root shows no page: the page shown keeps its key for its next check.
  Focus(window, tree->Root());
  EXPECT_EQ(window->ShownPage(), kPageCode);
  EXPECT_EQ(Key(), "RIC 05= ");
  EXPECT_TRUE(env.sink.boxes.empty());
}

// With a bad frequency, the first move away from General fails its check: the tree keeps no
// current or selected item, General stays shown, and one error box explains why.
TEST_F(CodeplugWindowsTest, APageThatFailsItsCheckKeepsTheFocus) {
  OpenFiles({Fixture("band.cp", OutOfBandFixture())});
  TFormCodeplug* window = form.ActiveCodeplugForm();
  TPageTree* tree = form.TreeOf(window);
  Focus(window, tree->RicNode(0));
  EXPECT_EQ(tree->currentItem(), nullptr);
  EXPECT_TRUE(tree->selectedItems().isEmpty());
  EXPECT_EQ(window->ShownPage(), kPageGeneral);
  EXPECT_EQ(Key(), "Gene");
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_TRUE(test::IsMessage(env.sink.boxes[0].text, kErrFrequencyText));
  EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::Error);

  // The same check refuses Save As, which says why once, and writes nothing.
  dialogs.saveName = PathIn("saved.cp");
  // Save As runs the same check before asking for a name, so the dialog is never opened and no
  // file appears.
  form.menuFileSaveAs2Click();
  EXPECT_EQ(env.sink.boxes.size(), 2u);
  EXPECT_TRUE(test::IsMessage(env.sink.boxes.back().text, kErrFrequencyText));
  EXPECT_EQ(dialogs.saveCalls, 0);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "saved.cp"));

  // And Write Pager, which says the same, once.
  form.writePagerClick();
  EXPECT_EQ(env.sink.boxes.size(), 3u);
  EXPECT_TRUE(test::IsMessage(env.sink.boxes.back().text, kErrFrequencyText));
  EXPECT_TRUE(dispatcher.calls.empty());
}

// The band window's General page is not checked at open; opening a second file leaves it, and only
// then is the bad frequency reported.
TEST_F(CodeplugWindowsTest, LeavingAWindowForAnotherChecksItsPage) {
  OpenFiles({Fixture("band.cp", OutOfBandFixture())});
  EXPECT_TRUE(env.sink.boxes.empty());
  OpenFiles({Fixture("second.cp", SecondBasicFixture())});
  // The bad frequency text is reported when its window is left, and only then.
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_TRUE(test::IsMessage(env.sink.boxes[0].text, kErrFrequencyText));
  // Back to it by its sheet: the second window's page passes, so the sheet changes.
  form.PageControl()->setCurrentIndex(0);
  EXPECT_EQ(form.ActiveCodeplugForm(), form.CodeplugForms()[0]);
  // Away again: now its check refuses the sheet change.
  form.PageControl()->setCurrentIndex(1);
  EXPECT_EQ(form.PageControl()->currentIndex(), 0);
  EXPECT_EQ(form.ActiveCodeplugForm(), form.CodeplugForms()[0]);
  EXPECT_EQ(env.sink.boxes.size(), 2u);
}

// Three enabled profiles give four profile nodes, the reserved OTA node last and disabled; without
// Multi-Profile they act as radio buttons.
TEST_F(CodeplugWindowsTest, ProfileNodesFollowTheProfileStates) {
  OpenFiles({Fixture("a.cp", test::ActiveProfileFixture(FixtureKind::Basic))});
  TFormCodeplug* window = form.ActiveCodeplugForm();
  // Three profiles enabled, as the Profile Option page would ask.
  form.RebuildCodeplugTree("a.cp", 64, 3, kBasic, 1);
  TPageTree* tree = form.TreeOf(window);
  ASSERT_EQ(tree->Section(kProfileSection)->childCount(), 4);
  EXPECT_EQ(window->FrameProfileEnable1->GetProfileCount(), 3);
  EXPECT_EQ(TPageTree::RoleOf(tree->ProfileNode(3)), TProfileNodeRole::Ota);
  EXPECT_FALSE(tree->ProfileNode(3)->flags() & Qt::ItemIsEnabled);
  // The fixture's active profile is P1, so only its node starts checked.
  EXPECT_EQ(tree->ProfileNode(0)->checkState(0), Qt::Checked);
  EXPECT_EQ(tree->ProfileNode(1)->checkState(0), Qt::Unchecked);
  EXPECT_TRUE(TPageTree::IsRadio(tree->ProfileNode(1)));

  // Without Multi-Profile the nodes are radio buttons: checking P2 unchecks P1.
  Focus(window, tree->ProfileNode(1));
  EXPECT_EQ(window->ShownPage(), kPageProfile);
  // Checking P2 in radio mode unchecks P1 and moves the active state in the profile page from
  // index 0 to index 1.
  tree->ProfileNode(1)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(tree->ProfileNode(0)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(window->FrameProfile1->GetProfileStates()[1], kProfileActive);
  EXPECT_EQ(window->FrameProfile1->GetProfileStates()[0], 0);
  // Unchecking the only active profile is refused.
  tree->ProfileNode(1)->setCheckState(0, Qt::Unchecked);
  EXPECT_EQ(tree->ProfileNode(1)->checkState(0), Qt::Checked);
  // A mark changes only on the focused node.
  tree->ProfileNode(2)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(tree->ProfileNode(2)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(window->FrameProfile1->GetProfileStates()[2], 0);

  // The new state is what Save As writes.
  dialogs.saveName = PathIn("saved.cp");
  // Save As writes the new state: the test checks the window's encoded image byte and a decode of
  // the saved file.
  form.menuFileSaveAs2Click();
  EXPECT_EQ(window->codeplug().image.bytes[0x17E4], 0x02);
  EXPECT_EQ(Decode(dialogs.saveName)->fields.ProfileStates[1], kProfileActive);
}

// The tree takes its shape from the arguments, not from the loaded file: a Basic file rebuilt as
// GSM with 32 RICs gets ten sections and 32 RIC nodes, keeps one tab and has no focused node.
TEST_F(CodeplugWindowsTest, RebuildFollowsTheRequestedShape) {
  OpenFiles({Fixture("a.cp", test::ActiveProfileFixture(FixtureKind::Basic))});
  TFormCodeplug* window = form.ActiveCodeplugForm();
  form.RebuildCodeplugTree("a.cp", 32, 0, kGsm, 0);
  const TPageTree* tree = form.TreeOf(window);
  EXPECT_EQ(tree->Root()->childCount(), 10);
  EXPECT_EQ(tree->Section(kCodeSection)->childCount(), 32);
  EXPECT_EQ(form.PageControl()->count(), 1);
  EXPECT_EQ(tree->currentItem(), nullptr);
}

// Runs the Save As test once for each fixture kind.
class SaveAsTest : public CodeplugWindowsTest, public ::testing::WithParamInterface<FixtureKind> {};

// Save As must write byte for byte what SaveCodeplugFile writes for a fresh decode of the same
// file, then rename the window, its tab, the shell state and the General page's file fields.
TEST_P(SaveAsTest, WritesWhatTheCoreWritesAndRenamesTheWindow) {
  const QString file = Fixture("a.cp", test::ActiveProfileFixture(GetParam()));
  OpenFiles({file});
  ASSERT_EQ(form.CodeplugForms().size(), 1u);
  TFormCodeplug* window = form.CodeplugForms()[0];
  dialogs.saveName = PathIn("saved.cp");
  form.menuFileSaveAs2Click();
  EXPECT_TRUE(env.sink.boxes.empty());
  auto expected = Decode(file);
  const QString core = PathIn("core.cp");
  // Here SaveCodeplugFile is expected to return 1, where the other codec calls in these tests are
  // compared with 0 or kOk.
  ASSERT_EQ(SaveCodeplugFile(core.toStdString(), *expected, CodecContext{}), 1);
  const std::string saved = test::ReadFileText(dialogs.saveName);
  // Checked for content first, so two empty files cannot pass as equal.
  EXPECT_FALSE(saved.empty());
  EXPECT_EQ(saved, test::ReadFileText(core));
  EXPECT_EQ(form.CaptionOf(window), dialogs.saveName);
  EXPECT_EQ(window->windowTitle(), dialogs.saveName);
  EXPECT_EQ(form.PageControl()->tabText(0), "saved.cp");
  EXPECT_EQ(State().CurrentFileName, dialogs.saveName.toStdString());
  EXPECT_EQ(window->FrameGeneral1->FilePath(), dialogs.saveName);
  EXPECT_EQ(window->FrameGeneral1->ShortFileName(), "saved.cp");
  EXPECT_EQ(window->FrameGeneral1->CodeplugVersionText(), "R1.5.5");
}

INSTANTIATE_TEST_SUITE_P(AllKinds, SaveAsTest, ::testing::ValuesIn(test::kAllFixtureKinds),
                         test::KindCaseName);

// Under a German locale the frequency texts use a comma as the decimal separator, and Save As must
// read them with that separator so its file still matches the core save.
TEST_F(CodeplugWindowsTest, SaveAsReadsFrequenciesWithTheLocalesSeparator) {
  // Kept so the default locale can be restored once Save As is done.
  const QLocale before;
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  const QString file = Fixture("a.cp", test::ActiveProfileFixture(FixtureKind::DualFrequency));
  OpenFiles({file});
  TFormCodeplug* window = form.ActiveCodeplugForm();
  ASSERT_NE(window, nullptr);
  EXPECT_NE(window->codeplug().fields.FrequencyTexts[0].find(u','), std::u16string::npos);
  dialogs.saveName = PathIn("saved.cp");
  form.menuFileSaveAs2Click();
  // Restored before the reference decode, so that decode and the core save run under the usual
  // locale.
  QLocale::setDefault(before);
  EXPECT_TRUE(env.sink.boxes.empty());
  auto expected = Decode(file);
  const QString core = PathIn("core.cp");
  ASSERT_EQ(SaveCodeplugFile(core.toStdString(), *expected, CodecContext{}), 1);
  EXPECT_EQ(test::ReadFileText(dialogs.saveName), test::ReadFileText(core));
}

// Save As onto a file open in another window is refused without asking; onto the window's own file
// it asks to overwrite, and only Yes writes.
TEST_F(CodeplugWindowsTest, SaveAsOverAnOpenFile) {
  const QString first = Fixture("first.cp", test::ActiveProfileFixture(FixtureKind::Basic));
  const QString second = Fixture("second.cp", SecondBasicFixture());
  OpenFiles({first, second});
  const std::string before = test::ReadFileText(first);

  // Another window's file: refused without a question.
  dialogs.saveName = first;
  form.menuFileSaveAs2Click();
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kErrFileOpenElsewhere)});
  EXPECT_EQ(test::ReadFileText(first), before);

  // Its own file: the overwrite question; No keeps the file.
  env.sink.boxes.clear();
  dialogs.saveName = second;
  env.sink.answer = kButtonNo;
  const std::string secondBefore = test::ReadFileText(second);
  form.menuFileSaveAs2Click();
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].text, test::MessageText(kAskOverwriteCodeplug));
  EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::YesNo);
  EXPECT_EQ(test::ReadFileText(second), secondBefore);
  env.sink.answer = kButtonYes;
  form.menuFileSaveAs2Click();
  // The file changes although its content came from it, since the save adds the program's stamps.
  EXPECT_NE(test::ReadFileText(second), secondBefore) << "saved with the program's stamps";
}

// A symlink and spellings with "." or ".." of an open file count as the same file, so none opens a
// second window and none shows a box.
TEST_F(CodeplugWindowsTest, OtherSpellingsOfAnOpenFileOpenNoSecondWindow) {
  const QString file = Fixture("a.cp", test::ActiveProfileFixture(FixtureKind::Basic));
  std::filesystem::create_directory(dir.path() / "dir");
  std::filesystem::create_symlink(dir.path() / "a.cp", dir.path() / "dir" / "link.cp");
  OpenFiles({file});
  OpenFiles(
      {PathIn("dir/link.cp"), PathIn("dir/../a.cp"), PathIn("./a.cp"), PathIn("dir/./link.cp")});
  EXPECT_EQ(form.CodeplugForms().size(), 1u);
  EXPECT_TRUE(env.sink.boxes.empty()) << "an open file is skipped silently";
}

// Save As compares the files the names lead to: a link or dotted path to the other window's file
// is refused, and a link to the window's own file asks to overwrite.
TEST_F(CodeplugWindowsTest, SaveAsComparesFilesNotSpellings) {
  const QString first = Fixture("first.cp", test::ActiveProfileFixture(FixtureKind::Basic));
  const QString second = Fixture("second.cp", SecondBasicFixture());
  std::filesystem::create_symlink(dir.path() / "first.cp", dir.path() / "first-link.cp");
  std::filesystem::create_symlink(dir.path() / "second.cp", dir.path() / "second-link.cp");
  OpenFiles({first, second});
  const std::string before = test::ReadFileText(first);

  // Another window's file under another name: refused without a question.
  for (const QString& name : {PathIn("first-link.cp"), PathIn("sub/../first.cp")}) {
    env.sink.boxes.clear();
    // The sub folder must exist for sub/../first.cp to resolve to first.cp.
    std::filesystem::create_directories(dir.path() / "sub");
    dialogs.saveName = name;
    form.menuFileSaveAs2Click();
    EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kErrFileOpenElsewhere)})
        << name.toStdString();
    EXPECT_EQ(test::ReadFileText(first), before);
  }

  // Its own file under another name: the overwrite question.
  env.sink.boxes.clear();
  env.sink.answer = kButtonNo;
  dialogs.saveName = PathIn("second-link.cp");
  form.menuFileSaveAs2Click();
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kAskOverwriteCodeplug)});
}

// A page that would refuse to be left does not keep an untouched window open.
TEST_F(CodeplugWindowsTest, CtrlF4ClosesTheActiveWindowWithoutCheckingItsPage) {
  // Both windows hold a bad frequency, so any page check on the way out would show a box.
  OpenFiles({Fixture("band.cp", OutOfBandFixture())});
  OpenFiles({Fixture("second.cp", OutOfBandFixture())});
  ASSERT_EQ(form.CodeplugForms().size(), 2u);
  env.sink.boxes.clear();
  // The action closes the active window, the one opened last, which leaves band.cp active.
  QAction* close = form.findChild<QAction*>("closeCodeplugWindow");
  ASSERT_NE(close, nullptr);
  close->trigger();
  QApplication::processEvents();
  ASSERT_EQ(form.CodeplugForms().size(), 1u);
  EXPECT_EQ(form.CaptionOf(form.CodeplugForms()[0]), PathIn("band.cp"));
  EXPECT_EQ(form.ActiveCodeplugForm(), form.CodeplugForms()[0]);
  close->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(form.CodeplugForms().empty());
  // No box at all over both closes: closing runs no page check.
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{});
}

// Save As and Write Pager check the page in front, not every page: a GSM pager ID left empty
// in the file, which the GSM page refuses, is saved and written while the General page is shown.
TEST_F(CodeplugWindowsTest, SaveAsAndWritePagerCheckThePageInFront) {
  // Builds a GSM codeplug in memory, empties its GSM pager ID and encodes it, then opens the image
  // directly without a file on disk.
  auto codeplug = test::MakeFixtureCodeplug(FixtureKind::Gsm);
  ASSERT_EQ(DecodeCodeplug(*codeplug, CodecContext{}), 0);
  SetText(codeplug->fields.cpbGsc_Msg_PagerID, "");
  ASSERT_EQ(EncodeCodeplugForFile(*codeplug, CodecContext{}), kOk);
  TFormCodeplug* gsm = OpenImage(codeplug->image.bytes, "gsm.cp");
  ASSERT_NE(gsm, nullptr);
  // General is shown at open, so the GSM page, which would refuse the empty ID, is not the page in
  // front.
  ASSERT_EQ(gsm->ShownPage(), kPageGeneral);

  dialogs.saveName = PathIn("saved.cp");
  form.menuFileSaveAs2Click();
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "saved.cp"));
  form.writePagerClick();
  EXPECT_EQ(dispatcher.calls.size(), 1u);
  // One dispatcher call and a single written message.
  EXPECT_TRUE(test::AreMessages(BoxTexts(), {kMsgWritten}));

  // In front, the GSM page refuses the same ID.
  env.sink.boxes.clear();
  FocusSection(gsm, kGsmSection);
  ASSERT_EQ(gsm->ShownPage(), kPageGsm);
  // With the GSM page shown, leaving it reports the empty ID.
  EXPECT_EQ(LeavePage(gsm, kPageGsm, {kErrGsmPagerIdEmpty}), kErrGsmPagerIdEmpty);
}

// Each stacked page has a sheet named TabSheetN, with N taken from numbers in page order (page 2
// is TabSheet6, page 4 is TabSheet5), and each sheet holds its page's frame.
TEST_F(CodeplugWindowsTest, EachPageHasItsSheet) {
  OpenFiles({Fixture("a.cp", test::ActiveProfileFixture(FixtureKind::Gsm))});
  TFormCodeplug* window = form.ActiveCodeplugForm();
  const int numbers[kPageCount] = {1, 2, 6, 7, 5, 3, 4, 8, 9, 10, 11, 12};
  auto* stack = window->findChild<QStackedWidget*>("cpPageControl");
  ASSERT_NE(stack, nullptr);
  ASSERT_EQ(stack->count(), kPageCount);
  for (int page = 0; page < kPageCount; ++page) {
    const QString name = QStringLiteral("TabSheet%1").arg(numbers[page]);
    auto* sheet = window->findChild<QWidget*>(name);
    ASSERT_NE(sheet, nullptr) << name.toStdString();
    EXPECT_EQ(stack->widget(page), sheet);
    EXPECT_TRUE(sheet->isAncestorOf(window->Frame(page))) << name.toStdString();
  }
  // The shown sheet takes the key of the page the tree chose.
  form.TreeOf(window)->setCurrentItem(form.TreeOf(window)->Section(4));
  EXPECT_EQ(stack->currentWidget()->windowTitle(), form.TreeCaption(5));
}

// The RIC count list is filled when the window first activates, one entry per RIC with the last
// chosen: 64 entries at index 63 for Basic, 16 at index 15 for VivudEviv.
TEST_F(CodeplugWindowsTest, TheRicCountListIsFilledAtFirstActivation) {
  for (const auto& [kind, rics] :
       {std::pair{FixtureKind::Basic, 64}, std::pair{FixtureKind::VivudEviv, 16}}) {
    OpenFiles({Fixture("a.cp", test::ActiveProfileFixture(kind))});
    TFormCodeplug* window = form.ActiveCodeplugForm();
    auto* list = window->FrameRicEnable1->findChild<QComboBox*>("cb_show_capcode_count");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), rics);
    EXPECT_EQ(list->currentIndex(), rics - 1);
    window->parentWidget()->close();
  }
}

// Read-only line edits leave the Tab chain and editable ones stay in it; edits inside spin boxes
// and combo boxes are left out of the count.
TEST_F(CodeplugWindowsTest, ReadOnlyEditsAreNoTabStops) {
  OpenFiles({Fixture("a.cp", test::ActiveProfileFixture(FixtureKind::Basic))});
  TFormCodeplug* window = form.ActiveCodeplugForm();
  int readOnly = 0;
  for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
    if (qobject_cast<QAbstractSpinBox*>(edit->parentWidget())) continue;
    if (qobject_cast<QComboBox*>(edit->parentWidget())) continue;
    if (edit->isReadOnly()) ++readOnly;
    EXPECT_EQ(bool(edit->focusPolicy() & Qt::TabFocus), !edit->isReadOnly())
        << edit->objectName().toStdString();
  }
  EXPECT_GE(readOnly, 1) << "the help panel's title at least";
  // An edit a page makes read-only later leaves the Tab order then, and comes back.
  auto* edit = new QLineEdit(window->FrameGeneral1);
  QApplication::processEvents();
  edit->setReadOnly(true);
  EXPECT_FALSE(edit->focusPolicy() & Qt::TabFocus);
  edit->setReadOnly(false);
  EXPECT_TRUE(edit->focusPolicy() & Qt::TabFocus);
}

// From the tab bar of the left panel, the next Tab stop must lie inside the General page's frame,
// not on a hidden widget.
TEST_F(CodeplugWindowsTest, TabGoesFromTheSheetTabToThePagesFirstControl) {
  form.resize(1024, 768);
  form.show();
  OpenFiles({Fixture("a.cp", test::ActiveProfileFixture(FixtureKind::Basic))});
  TFormCodeplug* window = form.ActiveCodeplugForm();
  // The next stop of Tab, by the rules Tab follows.
  const auto next = [](QWidget* w) {
    do {
      w = w->nextInFocusChain();
    } while (!((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled() &&
               w->focusProxy() == nullptr));
    return w;
  };
  QWidget* stop = next(form.PageControl()->tabBar());
  EXPECT_TRUE(window->Frame(kPageGeneral)->isAncestorOf(stop))
      << "an invisible stop: " << stop->metaObject()->className() << " "
      << stop->objectName().toStdString();
}

// The link leads into a folder that does not exist, so the write fails; Yes answers any overwrite
// question; the window keeps its old caption and the state its old file name.
TEST_F(CodeplugWindowsTest, AFailedSaveSaysSoAndKeepsTheNames) {
  const QString file = Fixture("a.cp", test::ActiveProfileFixture(FixtureKind::Basic));
  OpenFiles({file});
  // A link to a file in a folder that is not there: the write itself fails.
  std::filesystem::create_symlink("missing/taken.cp", dir.path() / "taken.cp");
  dialogs.saveName = PathIn("taken.cp");
  env.sink.answer = kButtonYes;
  form.menuFileSaveAs2Click();
  ASSERT_FALSE(env.sink.boxes.empty());
  EXPECT_EQ(env.sink.boxes.back().text, test::MessageText(kErrSaveFailed));
  EXPECT_EQ(form.CaptionOf(form.ActiveCodeplugForm()), file);
  EXPECT_EQ(State().CurrentFileName, file.toStdString());
}

// At activation the profile and profile-enable pages get the RIC data, but the Rapid Call page
// gets its RIC table only at the first page check.
TEST_F(CodeplugWindowsTest, ExchangeReachesThePagesAtActivationAndChecks) {
  OpenFiles({Fixture("a.cp", test::ActiveProfileFixture(FixtureKind::Basic))});
  TFormCodeplug* window = form.ActiveCodeplugForm();
  // The fixture fills only the first RIC, so FilledRics marks index 0 and not 1.
  EXPECT_EQ(window->FrameProfile1->FilledRics()[0], 1);
  EXPECT_EQ(window->FrameProfile1->FilledRics()[1], 0);
  EXPECT_EQ(window->FrameProfileEnable1->ShownRicCount(), 64);
  EXPECT_TRUE(window->FrameRapid1->KeptRicTable().texts[0].empty())
      << "the Rapid Call page gets the RIC table at the first check";
  EXPECT_EQ(window->CheckCurrentPage(), kOk);
  EXPECT_EQ(window->FrameRapid1->KeptRicTable().texts[0], "1234567");
}

// Fields set before the window opens reach every page that shares them: folder enables, lead codes
// and prompts reach the GSM page, the ACK lead code the folder page, and so on.
TEST_F(CodeplugWindowsTest, SharedValuesGoFromPageToPage) {
  auto codeplug = Decode(Fixture("a.cp", test::ActiveProfileFixture(FixtureKind::Basic)));
  CodeplugFields& f = codeplug->fields;
  f.cplPsd_Folder_Enable = {1, 2, 3, 4};
  f.cpbPsd_Dynamic_Folder_Leadcode[0] = 'A';
  SetText(f.cpbZel_Folder_Prompt_Text[2], "Third");
  f.cpwFma_Customer_ACK_Leading_Code[0] = 'Z';
  f.cpbDis_Character_set = 3;
  f.cpfPfc_Multi_Profile_Active = 1;
  f.cpfUif_Self_Prgm_Option = 1;
  f.cpbPsd_Capcode[1] = "99";
  // Only the second RIC is flagged for self-programming, so SelfProgRics marks index 1 and not 0.
  f.cpbPsd_Capcode_Flags[1] = kRicFlagSelfProg | kRicFlagFrequency1;
  TFormCodeplug* window = form.OpenCodeplugWindow("NONAME1", std::move(codeplug));
  ASSERT_NE(window, nullptr);

  EXPECT_EQ(window->FrameGsm1->FolderEnables(), (TFolderEnableMask{1, 2, 3, 4}));
  EXPECT_EQ(window->FrameGsm1->FolderLeadCodes()[0], 'A');
  EXPECT_EQ(TextOf(window->FrameGsm1->FolderPrompts()[2]), "Third");
  EXPECT_EQ(window->FrameFolder1->AckLeadCodes()[0], 'Z');
  EXPECT_EQ(window->FrameCannedMsg1->CharacterSet(), 3);
  EXPECT_EQ(window->FrameFeature1->OtaProgramming(), 1);
  EXPECT_EQ(window->FrameProfile1->MultiProfile(), 1);
  EXPECT_EQ(window->FrameProfile1->SelfProgRics()[1], 1);
  EXPECT_EQ(window->FrameProfile1->SelfProgRics()[0], 0);
  // The capcode text stays in the RIC table while the self-programming option is set.
  EXPECT_EQ(window->FrameRic1->GetRicTable().texts[1], "99") << "kept with the menu on";
  EXPECT_FALSE(TPageTree::IsRadio(form.TreeOf(window)->ProfileNode(0)))
      << "Multi-Profile: check boxes, not radio buttons";
}

// Each page loads its own language file; once the program folder points at the test folder, a new
// window cannot be made, a plain error is shown and the list keeps one window.
TEST_F(CodeplugWindowsTest, PagesTakeTheirLanguageFiles) {
  OpenFiles({Fixture("a.cp", test::ActiveProfileFixture(FixtureKind::Basic))});
  TFormCodeplug* window = form.ActiveCodeplugForm();
  const auto general = zelLangPack().LoadLanguageFile("general.l");
  ASSERT_TRUE(general);
  EXPECT_EQ(window->FrameGeneral1->LanguageLines().lines(), general->lines());
  EXPECT_EQ(window->FrameRicEnable1->LanguageLines().lines(),
            zelLangPack().LoadLanguageFile("code.l")->lines());

  // A window cannot be made once a language file went missing.
  Services().programFolder = dir.path();
  EXPECT_EQ(form.OpenCodeplugWindow("NONAME2", Decode(Fixture("b.cp", SecondBasicFixture()))),
            nullptr);
  EXPECT_EQ(env.sink.plain.back(), u"Error: Language file not found.");
  EXPECT_EQ(form.CodeplugForms().size(), 1u);
}

// The program in a shown main window, for tests that click and type.
class ShownWindowsTest : public CodeplugWindowsTest {
 protected:
  // Shows and activates the main window and waits until it is active, so real mouse and key events
  // reach the widgets.
  void SetUp() override {
    CodeplugWindowsTest::SetUp();
    form.resize(1024, 768);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }
  // Clicks a node of a window's page tree.
  void Click(TFormCodeplug* window, QTreeWidgetItem* node) {
    TPageTree* tree = form.TreeOf(window);
    // Scrolled first so the node's rectangle is in view and the click lands on it.
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
  }
};

// Changing the profile count or Multi-Profile rebuilds the tree; expanded sections, the focused
// and selected node and its place on screen must survive the rebuild.
TEST_F(ShownWindowsTest, ChangingTheProfilesKeepsTheUsersPlaceInTheTree) {
  TFormCodeplug* window = OpenFixture(FixtureKind::Basic, {}, "a.cp");
  ASSERT_NE(window, nullptr);
  TPageTree* tree = form.TreeOf(window);
  tree->Section(kCodeSection)->setExpanded(true);
  Click(window, tree->Section(kProfileSection));
  ASSERT_EQ(window->ShownPage(), kPageProfileOption);
  // Right arrow expands the focused Profiles section.
  QTest::keyClick(tree, Qt::Key_Right);
  ASSERT_TRUE(tree->Section(kProfileSection)->isExpanded());
  const int profileAt = tree->visualItemRect(tree->Section(kProfileSection)).top();
  const int profileNodes = tree->Section(kProfileSection)->childCount();

  // Two profiles, then Multi-Profile on, each chosen with the keyboard; each builds the tree anew.
  for (const char* list : {"cb_cplPsd_Profile_Enable", "cb_cpfPfc_Multi_Profile_Active"}) {
    SCOPED_TRACE(list);
    auto* choice = window->FrameProfileEnable1->findChild<QComboBox*>(list);
    ASSERT_NE(choice, nullptr);
    // Down in the closed combo box picks the next entry, and that choice rebuilds the tree.
    QTest::keyClick(choice, Qt::Key_Down);
    QTreeWidgetItem* profiles = tree->Section(kProfileSection);
    EXPECT_TRUE(tree->Root()->isExpanded());
    EXPECT_TRUE(tree->Section(kCodeSection)->isExpanded());
    EXPECT_TRUE(profiles->isExpanded());
    EXPECT_FALSE(tree->Section(kFolderSection)->isExpanded());
    EXPECT_EQ(tree->currentItem(), profiles);
    EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{profiles});
    // The Profiles node stays at the same height in the viewport, so the view does not jump.
    EXPECT_EQ(tree->visualItemRect(profiles).top(), profileAt);
    EXPECT_EQ(window->ShownPage(), kPageProfileOption);
  }
  EXPECT_GT(tree->Section(kProfileSection)->childCount(), profileNodes);
  EXPECT_FALSE(TPageTree::IsRadio(tree->ProfileNode(0))) << "Multi-Profile: check boxes";
  // The arrow keys go on from the node that kept the focus.
  QTest::keyClick(tree, Qt::Key_Down);
  EXPECT_EQ(tree->currentItem(), tree->ProfileNode(0));
  EXPECT_EQ(window->ShownPage(), kPageProfile);
  EXPECT_TRUE(env.sink.boxes.empty());
}

// A drag with the button held leaves the pressed node, General, current and shown; the nodes
// passed over do not take the focus.
TEST_F(ShownWindowsTest, ADragInThePageTreeShowsThePageOfTheHighlightedNode) {
  TFormCodeplug* window = OpenFixture(FixtureKind::Basic, {}, "a.cp");
  ASSERT_NE(window, nullptr);
  TPageTree* tree = form.TreeOf(window);
  const auto at = [tree](int section) {
    return tree->visualItemRect(tree->Section(section)).center();
  };
  QTest::mousePress(tree->viewport(), Qt::LeftButton, {}, at(kGeneralSection));
  QTest::mouseMove(tree->viewport(), at(kCodeSection));
  QTest::mouseMove(tree->viewport(), at(kFolderSection));
  QTest::mouseRelease(tree->viewport(), Qt::LeftButton, {}, at(kFolderSection));
  EXPECT_EQ(tree->currentItem(), tree->Section(kGeneralSection));
  EXPECT_EQ(tree->selectedItems(), QList<QTreeWidgetItem*>{tree->Section(kGeneralSection)});
  EXPECT_EQ(window->ShownPage(), kPageGeneral);
  EXPECT_EQ(window->PageKey(), tree->Section(kGeneralSection)->text(0).toStdString());
}

// While an edit is being typed in, the three arrangement buttons leave the focus, text and
// selection in the edit, keep the window active and send no editingFinished.
TEST_F(ShownWindowsTest, ArrangingTheWindowsLeavesTheFocusInTheEditBeingTyped) {
  OpenFiles({Fixture("a.cp", test::ActiveProfileFixture(FixtureKind::Basic)),
             Fixture("b.cp", SecondBasicFixture())});
  TFormCodeplug* window = form.ActiveCodeplugForm();
  auto* edit = window->FrameGeneral1->findChild<QLineEdit*>("ed_cpbCns_Customer_Serial_Number_Str");
  ASSERT_NE(edit, nullptr);
  QTest::mouseClick(edit, Qt::LeftButton);
  QTest::keyClicks(edit, "AB12");
  // Shift+Left selects the last character typed, "2".
  QTest::keyClick(edit, Qt::Key_Left, Qt::ShiftModifier);
  ASSERT_EQ(QApplication::focusWidget(), edit);
  const QString text = edit->text();
  QSignalSpy ended(edit, &QLineEdit::editingFinished);
  for (const char* button : {"TntToolButton1", "TntToolButton3", "TntToolButton4"}) {
    SCOPED_TRACE(button);
    form.findChild<QAction*>(button)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    EXPECT_EQ(form.ActiveCodeplugForm(), window);
    EXPECT_EQ(edit->text(), text);
    EXPECT_EQ(edit->selectedText(), "2") << "the selection stays";
    EXPECT_EQ(ended.count(), 0) << "the edit has not ended";
  }
  // Typing replaces the selection, so the last character becomes 9.
  QTest::keyClicks(edit, "9");
  EXPECT_EQ(edit->text(), text.chopped(1) + "9");
}

// Notes, at each box shown, which codeplug's page tree the left panel shows.
class SheetWatchingSink : public test::RecordingMessageSink {
 public:
  // Records which tab widget is current at the moment each box is shown, then hands the box on to
  // the recording base.
  int ShowBox(std::u16string_view text, std::u16string_view caption, TMessageKind kind) override {
    sheets.push_back(tabs->currentWidget());
    return RecordingMessageSink::ShowBox(text, caption, kind);
  }
  // The main window's tab widget, set before the sink is installed.
  const QTabWidget* tabs = nullptr;
  // One entry per box shown, in order.
  std::vector<const QWidget*> sheets;
};

// A file tab refused by the page being left changes nothing, not even while the page says why:
// the left panel keeps the tree of the codeplug the user is in.
TEST_F(ShownWindowsTest, ARefusedFileTabShowsNothingOfTheOtherCodeplug) {
  // The band window is made active again, so leaving it by tab is refused.
  OpenFiles({Fixture("band.cp", OutOfBandFixture())});
  OpenFiles({Fixture("second.cp", SecondBasicFixture())});
  form.PageControl()->setCurrentIndex(0);
  TFormCodeplug* band = form.CodeplugForms()[0];
  ASSERT_EQ(form.ActiveCodeplugForm(), band);
  SheetWatchingSink sink;
  sink.tabs = form.PageControl();
  // Boxes go to the watching sink; the scope guard puts the usual sink back even when an assertion
  // returns early.
  Services().messages = &sink;
  const auto restore = qScopeGuard([this] { Services().messages = &env.sink; });
  const std::pair<const char*, std::function<void()>> ways[] = {
      {"click on the tab",
       [this] {
         QTabBar* bar = form.PageControl()->tabBar();
         QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
       }},
      {"Ctrl+Tab",
       [this] { QTest::keyClick(form.PageControl(), Qt::Key_Tab, Qt::ControlModifier); }},
  };
  // A click on tab 1 and Ctrl+Tab must both be refused the same way.
  for (const auto& [way, run] : ways) {
    SCOPED_TRACE(way);
    sink.boxes.clear();
    sink.sheets.clear();
    run();
    ASSERT_EQ(sink.boxes.size(), 1u);
    EXPECT_TRUE(test::IsMessage(sink.boxes[0].text, kErrFrequencyText));
    // At the moment of the box the left panel still shows the band window's tree.
    EXPECT_EQ(sink.sheets, std::vector<const QWidget*>{form.TreeOf(band)});
    EXPECT_EQ(form.PageControl()->currentIndex(), 0);
    EXPECT_EQ(form.ActiveCodeplugForm(), band);
  }
}

}  // namespace
}  // namespace k7
