/*
 * Tests the page that sets how many RIC nodes a codeplug window's page tree shows. Each test opens
 * an active-profile fixture through File > Open and shows the page by choosing the Code section,
 * which fills the fields below. The list holds the counts 1 up to the pager type's RIC count. A
 * choice rebuilds the tree at once, but the page takes the count, and hands it to the profile
 * enable page, only when it is left. The count is never written to a saved file.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QMouseEvent>

#include "ShellTestSupport.h"
#include "pages/FrameProfileEnable.h"
#include "pages/FrameRicEnable.h"
#include "shell/CodeplugForm.h"
#include "shell/HelpPanel.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

class RicOptionPageTest : public test::ShellTest {
 protected:
  // Writes the fixture to a.cp and opens it, then takes the window that opening made active; every
  // test calls this before using the fields below.
  void Open(FixtureKind kind) {
    OpenFiles({test::WriteCodeplugFile(dir.path() / "a.cp", test::ActiveProfileFixture(kind))});
    window = form.ActiveCodeplugForm();
    ASSERT_NE(window, nullptr);
    page = window->FrameRicEnable1;
    tree = form.TreeOf(window);
    list = page->findChild<QComboBox*>("cb_show_capcode_count");
    ASSERT_NE(list, nullptr);
  }
  // Choosing the Code section node itself, not one of its RIC nodes, shows this page.
  void ShowPage() {
    tree->setCurrentItem(tree->Section(kCodeSection));
    ASSERT_EQ(window->ShownPage(), kPageRicOption);
  }
  // The user picks "n" from the list.
  void Choose(int n) { test::Choose(list, n - 1); }
  // Looks the tree up afresh, since a choice in the list builds it anew.
  int RicNodes() const { return form.TreeOf(window)->Section(kCodeSection)->childCount(); }

  TFormCodeplug* window = nullptr;
  TFrameRicEnable* page = nullptr;
  TPageTree* tree = nullptr;
  QComboBox* list = nullptr;
};

TEST_F(RicOptionPageTest, ListOffersEveryRicOfThePagerType) {
  struct Case {
    FixtureKind kind;
    int rics;
  };
  // Each pager type's list offers every RIC from 1 up and starts on the largest count.
  for (const Case c : {Case{FixtureKind::Basic, 64}, Case{FixtureKind::DualFrequency, 96},
                       Case{FixtureKind::Gsm, 128}, Case{FixtureKind::VivudEviv, 16}}) {
    Open(c.kind);
    ShowPage();
    EXPECT_EQ(list->count(), c.rics);
    EXPECT_EQ(list->itemText(0), "1");
    EXPECT_EQ(list->currentText(), QString::number(c.rics));
    EXPECT_EQ(page->GetShownRicCount(), c.rics);
    window->parentWidget()->close();
  }
}

TEST_F(RicOptionPageTest, ChoosingRebuildsTheTreeAtOnceAndLeavingHandsTheCountOn) {
  Open(FixtureKind::Basic);
  ShowPage();
  // Index 19, the count 20.
  Choose(20);
  EXPECT_EQ(RicNodes(), 20);
  EXPECT_EQ(page->GetShownRicCount(), 64) << "taken only when the page is left";
  EXPECT_EQ(window->FrameProfileEnable1->ShownRicCount(), 64);
  // The tree was rebuilt by the choice, so the old tree pointer is not reused.
  TPageTree* rebuilt = form.TreeOf(window);
  rebuilt->setCurrentItem(rebuilt->Section(0));
  EXPECT_EQ(window->ShownPage(), kPageGeneral);
  EXPECT_EQ(page->GetShownRicCount(), 20);
  EXPECT_EQ(window->FrameProfileEnable1->ShownRicCount(), 20);
  EXPECT_TRUE(env.sink.boxes.empty());
}

TEST_F(RicOptionPageTest, ANewRicCountRefillsTheListAndResetsTheChoice) {
  Open(FixtureKind::Basic);
  ShowPage();
  // Index 9 holds the text "10".
  list->setCurrentIndex(9);
  page->CollectSettings();
  EXPECT_EQ(page->GetShownRicCount(), 10);
  page->ShowSettings();
  EXPECT_EQ(list->currentText(), "10") << "the same count keeps the choice";
  // A different count refills the list with 1 to 32 and moves the choice to the last item.
  page->SetRicCount(32);
  page->ShowSettings();
  EXPECT_EQ(list->count(), 32);
  EXPECT_EQ(list->currentText(), "32");
  EXPECT_EQ(page->GetShownRicCount(), 32);
}

TEST_F(RicOptionPageTest, AListWithoutSelectionKeepsTheCount) {
  Open(FixtureKind::Basic);
  ShowPage();
  // Index -1 leaves the list with no choice.
  list->setCurrentIndex(-1);
  page->CollectSettings();
  EXPECT_EQ(page->GetShownRicCount(), 64);
}

TEST_F(RicOptionPageTest, TheCountIsNeverSaved) {
  Open(FixtureKind::Basic);
  ShowPage();
  dialogs.saveName = QString::fromStdString((dir.path() / "before.cp").string());
  form.menuFileSaveAs2Click();
  // This file is saved before the count changes; the second save must match it byte for byte.
  const std::string before = test::ReadFileText(dialogs.saveName);
  Choose(5);
  tree = form.TreeOf(window);
  tree->setCurrentItem(tree->Section(0));
  ASSERT_EQ(page->GetShownRicCount(), 5);
  dialogs.saveName = QString::fromStdString((dir.path() / "after.cp").string());
  form.menuFileSaveAs2Click();
  EXPECT_FALSE(before.empty());
  EXPECT_EQ(test::ReadFileText(dialogs.saveName), before);
}

TEST_F(RicOptionPageTest, CaptionAndHelpComeFromThePageFiles) {
  Open(FixtureKind::Basic);
  ShowPage();
  auto* group = page->findChild<QGroupBox*>("gb_enableProfile");
  ASSERT_NE(group, nullptr);
  const auto lines = zelLangPack().LoadLanguageFile("code.l");
  EXPECT_EQ(group->title(), QString::fromStdU16String((*lines)[35]));
  EXPECT_EQ(group->property("helpTag").toInt(), 1);
  EXPECT_EQ(list->property("helpTag").toInt(), 1);
  // A press at (1, 1) inside the group box shows its help, whose title is the first one in the
  // English help file.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(group, &press);
  const auto help = zelLangPack().LoadHelpFile("code_option_hlp.l", kEnglishLanguageId);
  ASSERT_TRUE(help);
  EXPECT_EQ(window->HelpPanel()->Title(), QString::fromStdU16String(help->titles[0]));
  EXPECT_FALSE(window->HelpPanel()->Text().isEmpty());
}

}  // namespace
}  // namespace k7
