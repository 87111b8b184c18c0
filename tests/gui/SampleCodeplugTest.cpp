// The codeplug make_codeplug writes is the first one a newcomer opens: every list and radio group
// of every page holds one of its items.
#include <QComboBox>
#include <set>
#include <string>

#include "ShellTestSupport.h"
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

TEST_P(SampleCodeplugTest, EveryListAndRadioGroupOfEveryPageShowsAnItem) {
  TFormCodeplug* window = OpenImage(sample::SampleImage(GetParam()), "sample.cp");
  ASSERT_NE(window, nullptr);
  // Every node that can be chosen, each RIC and profile node with its own values.
  TPageTree* tree = form.TreeOf(window);
  std::set<std::string> empty;
  const auto choose = [&](QTreeWidgetItem* node) {
    if (!(node->flags() & Qt::ItemIsEnabled)) return;
    tree->setCurrentItem(node);
    empty.merge(ControlsWithoutAnItem(window));
  };
  for (int s = 0; s < tree->Root()->childCount(); ++s) {
    choose(tree->Section(s));
    for (int c = 0; c < tree->Section(s)->childCount(); ++c) choose(tree->Section(s)->child(c));
  }
  EXPECT_EQ(empty, std::set<std::string>{});
  EXPECT_TRUE(env.sink.boxes.empty());
}

INSTANTIATE_TEST_SUITE_P(AllKinds, SampleCodeplugTest, ::testing::ValuesIn(test::kAllFixtureKinds),
                         test::KindCaseName);

}  // namespace
}  // namespace k7
