// The codeplug make_codeplug writes is the first one a newcomer opens: it holds what a pager
// holds, so every node of its page tree that a user can open, a profile among them, shows its
// page with one item in every list and radio group, and a save leaves it as it was.
#include <QComboBox>
#include <cstdio>
#include <set>
#include <string>

#include "ShellTestSupport.h"
#include "codeplug/CodeplugImage.h"
#include "pages/RadioGroup.h"
#include "sample/SampleCodeplug.h"
#include "shell/CodeplugForm.h"
#include "support/ParamNames.h"

namespace k7 {
namespace {

using test::FixtureKind;

class SampleCodeplugTest : public test::ShellTest,
                           public ::testing::WithParamInterface<FixtureKind> {};

// The lists and radio groups of the shown page without an item, by page and name. Those a page
// hides count too: it keeps and stores their values all the same.
std::set<std::string> ControlsWithoutAnItem(TFormCodeplug* window) {
  const QWidget* page = window->Frame(window->ShownPage());
  const auto name = [page](const QWidget* control) {
    return (page->objectName() + ' ' + control->objectName()).toStdString();
  };
  std::set<std::string> empty;
  for (const QComboBox* list : page->findChildren<QComboBox*>()) {
    if (list->currentIndex() < 0 || list->currentText().isEmpty()) empty.insert(name(list));
  }
  for (const TRadioGroup* group : page->findChildren<TRadioGroup*>()) {
    if (group->ItemIndex() < 0) empty.insert(name(group));
  }
  return empty;
}

TEST_P(SampleCodeplugTest, EveryNodeAUserCanOpenShowsAnItemInEveryListAndRadioGroup) {
  TFormCodeplug* window = OpenImage(sample::SampleImage(GetParam()), "sample.cp");
  ASSERT_NE(window, nullptr);
  // Every node that is not greyed, each RIC and profile node with its own values.
  TPageTree* tree = form.TreeOf(window);
  std::set<std::string> empty;
  std::set<std::string> refused;
  int profilesShown = 0;
  const auto open = [&](QTreeWidgetItem* node) {
    if (!(node->flags() & Qt::ItemIsEnabled)) return;
    tree->setCurrentItem(node);
    if (tree->currentItem() != node) {
      refused.insert(node->text(0).toStdString());
      return;
    }
    if (TPageTree::KindOf(node) == TPageNodeKind::Profile && window->ShownPage() == kPageProfile) {
      ++profilesShown;
    }
    empty.merge(ControlsWithoutAnItem(window));
  };
  for (int s = 0; s < tree->Root()->childCount(); ++s) {
    open(tree->Section(s));
    for (int c = 0; c < tree->Section(s)->childCount(); ++c) open(tree->Section(s)->child(c));
  }
  EXPECT_EQ(empty, std::set<std::string>{});
  EXPECT_EQ(refused, std::set<std::string>{});
  // The profile part of the tree is more than greyed nodes: profile 1 opens.
  EXPECT_GE(profilesShown, 1);
  EXPECT_TRUE(env.sink.boxes.empty());
}

// Nothing is left for the pages to mend: what the pager holds (blocks 1 and 2) is saved as it
// was opened.
TEST_P(SampleCodeplugTest, ASaveRightAfterTheOpenKeepsWhatThePagerHolds) {
  const ImageBytes image = sample::SampleImage(GetParam());
  ASSERT_NE(OpenImage(image, "sample.cp"), nullptr);
  const ImageBytes saved = SaveAs("saved.cp");
  std::string changed;
  for (const ImageRegion& region : {kPagerBlock1, kPagerBlock2}) {
    for (std::size_t i = region.offset; i < region.end(); ++i) {
      if (saved[i] == image[i]) continue;
      char text[32];
      std::snprintf(text, sizeof text, "0x%04zX %02X -> %02X\n", i, image[i], saved[i]);
      changed += text;
    }
  }
  EXPECT_EQ(changed, "");
  EXPECT_TRUE(env.sink.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(AllKinds, SampleCodeplugTest, ::testing::ValuesIn(test::kAllFixtureKinds),
                         test::KindCaseName);

}  // namespace
}  // namespace k7
