/*
 * Tests the page tree and the profile states it shows. The captions of RIC and profile nodes
 * depend on the self-programming and OTA states, the production type and the character set. Build
 * lays out sections, RIC nodes and reserved profile nodes, and a focus guard asked before the
 * focus leaves a node can keep the focus where it is. Mouse, key and rebuild tests check that the
 * highlighted node, the focused node and the last page shown (through NodeFocused) agree. The
 * profile frame's rules never leave zero active profiles, and they drop profiles beyond the count.
 */
#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include "common/PageRules.h"
#include "pages/FrameProfile.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

// Capcode texts sit at RIC indexes 4, 5 and 63; only RIC 5 is marked self-programmed.
TPageTreeTexts Texts(int spState, int otaState, int ricCount) {
  TPageTreeTexts t;
  t.ricCount = ricCount;
  t.spState = spState;
  t.otaState = otaState;
  t.capcodes.texts[4] = "12345";
  t.capcodes.texts[5] = "2097151";
  t.capcodes.selfProg[5] = 1;
  t.capcodes.texts[63] = "8";
  return t;
}

TEST(PageTreeCaptions, RicNodes) {
  struct Case {
    int sp;
    int ota;
    int ric;
    const char* caption;
  };
  // The caption is "RIC " with the 1-based number, at least two digits, then the capcode padded
  // with zeros to seven digits. Indexes past ricCount still get a caption, with an empty text.
  // "(OTA)" marks RIC 64, the last of 64, only with OTA state 16. "(SP)" marks RIC 06, whose
  // self-programmed flag is set, in the combinations listed.
  const std::vector<Case> cases = {
      {0, 0, 4, "RIC 05= 0012345"},
      {0, 0, 3, "RIC 04= "},
      {0, 16, 63, "RIC 64= 0000008 (OTA)"},  // the last RIC while OTA holds it
      {0, 17, 63, "RIC 64= 0000008"},
      {17, 16, 5, "RIC 06= 2097151 (SP)"},
      {17, 16, 63, "RIC 64= 0000008 (OTA)"},
      {1, 16, 5, "RIC 06= 2097151 (SP)"},
      {17, 0, 5, "RIC 06= 2097151 (SP)"},
      {1, 0, 5, "RIC 06= 2097151"},  // SP marks need the reserved state 17 without OTA
      {0, 0, 5, "RIC 06= 2097151"},
      {0, 0, 99, "RIC 100= "},
      // Numbers below 10 get a leading zero.
      {0, 0, 0, "RIC 01= "},
      {0, 0, 8, "RIC 09= "},
      {0, 0, 9, "RIC 10= "},
      {0, 0, 127, "RIC 128= "},
  };
  for (const Case& c : cases) {
    // Every case uses 64 RICs, so index 63 is the last one.
    EXPECT_EQ(RicNodeCaption(c.ric, Texts(c.sp, c.ota, 64)).toStdString(), c.caption)
        << c.sp << "/" << c.ota;
  }
}

TEST(PageTreeCaptions, ProfileNodes) {
  TPageTreeTexts t;
  SetText(t.prompts[0], "Day");
  SetText(t.prompts[3], "Fourth");
  SetText(t.prompts[4], "Fifth");
  SetText(t.prompts[30], "Self");
  SetText(t.prompts[31], "Air");
  SetText(t.prompts[2], "Third");
  // The numbers are 1-based: profile node 3 is the SP node and node 4 the OTA node.
  t.spProfileNumber = 4;
  t.otaProfileNumber = 5;
  struct Case {
    int sp;
    int ota;
    int production;
    int profile;
    const char* caption;
  };
  // On kBasic, the SP and OTA nodes take prompts 30 and 31. Without their states they read P31 and
  // P32, numbered from those entries. On kVivudEviv the OTA node takes entry 2, giving "P3 -
  // Third".
  const std::vector<Case> cases = {
      {0, 0, kBasic, 0, "P1 - Day"},       {0, 0, kBasic, 1, "P2 - "},
      {17, 16, kBasic, 3, "SP - Self"},    {1, 16, kBasic, 3, "P31 - Self"},
      {17, 16, kBasic, 4, "OTA - Air"},    {17, 0, kBasic, 4, "P32 - Air"},
      {0, 0, kVivudEviv, 4, "P3 - Third"}, {0, 16, kVivudEviv, 4, "OTA - Third"},
  };
  for (const Case& c : cases) {
    t.spState = c.sp;
    t.otaState = c.ota;
    t.productionType = c.production;
    EXPECT_EQ(ProfileNodeCaption(c.profile, t).toStdString(), c.caption) << c.profile;
  }
  // A reserved node whose own prompt is empty keeps its plain caption.
  t.spProfileNumber = 2;
  t.spState = 17;
  EXPECT_EQ(ProfileNodeCaption(1, t), "P2 - ");
  // Prompts are pager text in the character set (German: "[" is "Ä").
  SetText(t.prompts[0], "[rger");
  t.characterSet = 1;
  EXPECT_EQ(ProfileNodeCaption(0, t), QString::fromUtf8("P1 - Ärger"));
}

TEST(PageTreeShape, SectionsNodesAndReservedProfiles) {
  TPageTree tree;
  TPageTreeTexts texts;
  texts.captions = {"Root",     "General", "Code",   "Folder", "Profile", "Alert", "Pwd",
                    "Features", "Rapid",   "Canned", "SPP",    "PROFILE", "GSM"};
  // The shape reads 128 RIC nodes and 5 profile nodes, with profile nodes 3 and 4 reserved for SP
  // and OTA.
  tree.Build({kGsmSectionCount, 128, 5, 3, 4}, texts);
  ASSERT_EQ(tree.Root()->childCount(), 10);
  EXPECT_TRUE(tree.Root()->isExpanded());
  // Ten sections are shown, GSM ahead of Canned, although the caption list holds Canned before
  // GSM.
  const std::vector<QString> sections = {"General", "Code",     "Folder", "Profile", "Alert",
                                         "Pwd",     "Features", "Rapid",  "GSM",     "Canned"};
  for (int s = 0; s < 10; ++s) EXPECT_EQ(tree.Section(s)->text(0), sections[s]);
  EXPECT_EQ(tree.Section(kCodeSection)->childCount(), 128);
  EXPECT_EQ(tree.Section(kProfileSection)->childCount(), 5);
  EXPECT_EQ(TPageTree::RoleOf(tree.ProfileNode(3)), TProfileNodeRole::SelfProg);
  EXPECT_EQ(TPageTree::RoleOf(tree.ProfileNode(4)), TProfileNodeRole::Ota);
  EXPECT_EQ(TPageTree::ProfileEntryOf(tree.ProfileNode(3), kBasic), 30);
  EXPECT_EQ(TPageTree::ProfileEntryOf(tree.ProfileNode(4), kBasic), 31);
  EXPECT_EQ(TPageTree::ProfileEntryOf(tree.ProfileNode(4), kVivudEviv), 2);
  EXPECT_FALSE(tree.ProfileNode(3)->flags() & Qt::ItemIsEnabled);

  // Profile states are indexed by entry, not node: entry 30 drives the check of the SP node 3.
  TProfileStates states{};
  states[30] = kProfileActive;
  tree.SetProfileChecks(true, states, kBasic);
  EXPECT_EQ(tree.ProfileNode(3)->checkState(0), Qt::Checked) << "from entry 30";
  EXPECT_EQ(tree.ProfileNode(0)->checkState(0), Qt::Unchecked);
  // A disabled node cannot take the focus.
  tree.setCurrentItem(tree.ProfileNode(3));
  EXPECT_NE(tree.currentItem(), tree.ProfileNode(3));
}

TEST(PageTreeShape, AGuardThatRefusesKeepsTheFocus) {
  TPageTree tree;
  tree.Build({kBasicSectionCount, 4, 0, -1, -1}, {});
  bool allow = true;
  int asked = 0;
  tree.SetFocusGuard([&] {
    ++asked;
    return allow;
  });
  std::vector<QTreeWidgetItem*> focused;
  QObject::connect(&tree, &TPageTree::NodeFocused,
                   [&](QTreeWidgetItem* item) { focused.push_back(item); });
  // No node had the focus, so this first move is asked too and is allowed.
  tree.setCurrentItem(tree.RicNode(1));
  allow = false;
  tree.setCurrentItem(tree.RicNode(2));
  EXPECT_EQ(tree.currentItem(), tree.RicNode(1));
  EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*>{tree.RicNode(1)});
  tree.setCurrentItem(tree.RicNode(1));
  // A refused move leaves both the current and the highlighted node on RIC 1. Setting RIC 1 again
  // is no move, so the guard is asked only twice and NodeFocused fires once.
  EXPECT_EQ(asked, 2) << "staying on the node asks nothing";
  EXPECT_EQ(focused, std::vector<QTreeWidgetItem*>{tree.RicNode(1)});
}

// A tree of a shape with captions, so that its nodes have room to be clicked.
void BuildWithCaptions(TPageTree& tree, const TPageTreeShape& shape) {
  TPageTreeTexts texts;
  texts.captions = {"Root",     "General", "Code",   "Folder", "Profile", "Alert", "Pwd",
                    "Features", "Rapid",   "Canned", "SPP",    "PROFILE", "GSM"};
  // With ricCount set to the RIC node count, every RIC node gets its caption.
  texts.ricCount = shape.ricNodes;
  tree.Build(shape, texts);
}

// The focused node is the one highlighted and the last one whose page was shown.
::testing::AssertionResult Agree(const TPageTree& tree,
                                 const std::vector<QTreeWidgetItem*>& shown) {
  QTreeWidgetItem* current = tree.currentItem();
  const QList<QTreeWidgetItem*> highlighted = tree.selectedItems();
  // Nothing focused must mean nothing highlighted and no page shown; otherwise exactly the focused
  // node is highlighted and it is the last node whose page was shown.
  const bool agree = (current == nullptr ? highlighted.isEmpty()
                                         : highlighted == QList<QTreeWidgetItem*>{current}) &&
                     (shown.empty() ? current == nullptr : shown.back() == current);
  if (agree) return ::testing::AssertionSuccess();
  const auto name = [](const QTreeWidgetItem* item) {
    return item == nullptr ? std::string("none") : item->text(0).toStdString();
  };
  return ::testing::AssertionFailure()
         << "focused " << name(current) << ", highlighted "
         << (highlighted.isEmpty() ? std::string("none") : name(highlighted.front()))
         << ", page of " << (shown.empty() ? std::string("none") : name(shown.back()));
}

TEST(PageTreeInput, ADragChoosesOnlyTheNodeItStartedOn) {
  struct Case {
    const char* name;
    bool startOnRic;      // the focus is on RIC 01 before the drag
    bool pageLetsGo;      // the page shown passes its check
    int expectedSection;  // the section focused after the drag, -1 for RIC 01
  };
  const std::vector<Case> cases = {
      {"from no node", false, true, kGeneralSection},
      {"from a RIC", true, true, kGeneralSection},
      {"from a RIC whose page refuses", true, false, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPageTree tree;
    tree.resize(300, 500);
    BuildWithCaptions(tree, {kBasicSectionCount, 4, 0, -1, -1});
    // Code is expanded so that its RIC nodes are on screen to be dragged over.
    tree.Section(kCodeSection)->setExpanded(true);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    // The starting focus is set before the guard and the signal are hooked up, so the page already
    // showing is seeded into shown by hand and is not counted as asked.
    if (c.startOnRic) tree.setCurrentItem(tree.RicNode(0));
    std::vector<QTreeWidgetItem*> shown;
    if (c.startOnRic) shown.push_back(tree.RicNode(0));
    QObject::connect(&tree, &TPageTree::NodeFocused,
                     [&](QTreeWidgetItem* item) { shown.push_back(item); });
    int asked = 0;
    tree.SetFocusGuard([&] {
      ++asked;
      return c.pageLetsGo;
    });
    const auto at = [&tree](int section) {
      return tree.visualItemRect(tree.Section(section)).center();
    };
    // Pressed on General, moved over Code and the RIC nodes, let go on Folder.
    QWidget* viewport = tree.viewport();
    QTest::mousePress(viewport, Qt::LeftButton, {}, at(kGeneralSection));
    for (const QPoint& over : {at(kCodeSection), tree.visualItemRect(tree.RicNode(1)).center(),
                               tree.visualItemRect(tree.RicNode(3)).center(), at(kFolderSection)}) {
      QTest::mouseMove(viewport, over);
      // Checked at each step of the drag: moving over other nodes must neither focus nor highlight
      // them.
      EXPECT_TRUE(Agree(tree, shown));
    }
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, at(kFolderSection));
    EXPECT_TRUE(Agree(tree, shown));
    EXPECT_EQ(tree.currentItem(),
              c.expectedSection < 0 ? tree.RicNode(0) : tree.Section(c.expectedSection));
    // The only move is the press on General, and the guard is asked once for it, refusing or not.
    EXPECT_EQ(asked, 1) << "the page shown is asked once";
  }
}

TEST(PageTreeInput, TheHighlightStaysOnTheFocusedNode) {
  TPageTree tree;
  tree.resize(300, 500);
  BuildWithCaptions(tree, {kBasicSectionCount, 4, 0, -1, -1});
  tree.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
  std::vector<QTreeWidgetItem*> shown;
  QObject::connect(&tree, &TPageTree::NodeFocused,
                   [&](QTreeWidgetItem* item) { shown.push_back(item); });
  QWidget* viewport = tree.viewport();
  const QPoint folder = tree.visualItemRect(tree.Section(kFolderSection)).center();
  QTest::mouseClick(viewport, Qt::LeftButton, {}, folder);
  ASSERT_TRUE(Agree(tree, shown));
  ASSERT_EQ(tree.currentItem(), tree.Section(kFolderSection));
  // Ctrl+click on the focused node, a click below the last node, Ctrl+Down.
  QTest::mouseClick(viewport, Qt::LeftButton, Qt::ControlModifier, folder);
  EXPECT_TRUE(Agree(tree, shown));
  QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(20, viewport->height() - 5));
  EXPECT_TRUE(Agree(tree, shown));
  QTest::keyClick(&tree, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_TRUE(Agree(tree, shown));
  // Code is collapsed, so Ctrl+Down from Folder lands on the next section, Profile.
  EXPECT_EQ(tree.currentItem(), tree.Section(kProfileSection));
}

TEST(PageTreeShape, ABuildAnewKeepsTheOpenNodesAndTheFocusedNodeItStillHas) {
  struct Case {
    const char* name;
    TPageTreeShape before;
    TPageTreeShape after;
    TPageNodeKind kind;  // the node focused before
    int index;
    bool kept;
  };
  // The focused node is kept where the new shape still has it and can take the focus. It is
  // dropped for RIC 40 of 32, for profile 2 once it is reserved, and for the GSM section on a
  // basic tree.
  const std::vector<Case> cases = {
      {"a section",
       {kGsmSectionCount, 64, 3, -1, -1},
       {kGsmSectionCount, 32, 5, -1, -1},
       TPageNodeKind::Section,
       kProfileSection,
       true},
      {"a profile",
       {kBasicSectionCount, 64, 3, -1, -1},
       {kBasicSectionCount, 64, 5, -1, -1},
       TPageNodeKind::Profile,
       2,
       true},
      {"a RIC",
       {kBasicSectionCount, 64, 3, -1, -1},
       {kBasicSectionCount, 40, 3, -1, -1},
       TPageNodeKind::Ric,
       39,
       true},
      {"a profile below new RICs",
       {kBasicSectionCount, 32, 5, -1, -1},
       {kBasicSectionCount, 64, 5, -1, -1},
       TPageNodeKind::Profile,
       4,
       true},
      {"a RIC no longer there",
       {kBasicSectionCount, 64, 3, -1, -1},
       {kBasicSectionCount, 32, 3, -1, -1},
       TPageNodeKind::Ric,
       40,
       false},
      {"a profile now reserved",
       {kBasicSectionCount, 64, 3, -1, -1},
       {kBasicSectionCount, 64, 3, 2, -1},
       TPageNodeKind::Profile,
       2,
       false},
      {"a GSM section no longer there",
       {kGsmSectionCount, 64, 3, -1, -1},
       {kBasicSectionCount, 64, 3, -1, -1},
       TPageNodeKind::Section,
       kGsmSection,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TPageTree tree;
    // A short tree, so that scrolling to the focused node moves the scroll bar and the screen
    // position check means something.
    tree.resize(300, 300);
    BuildWithCaptions(tree, c.before);
    tree.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tree));
    tree.Section(kCodeSection)->setExpanded(true);
    tree.Section(kProfileSection)->setExpanded(true);
    QTreeWidgetItem* focused = c.kind == TPageNodeKind::Section ? tree.Section(c.index)
                               : c.kind == TPageNodeKind::Ric   ? tree.RicNode(c.index)
                                                                : tree.ProfileNode(c.index);
    tree.setCurrentItem(focused);
    tree.scrollToItem(focused);
    // The tree must be scrolled before the rebuild, or keeping the node's place on screen would be
    // trivial.
    ASSERT_GT(tree.verticalScrollBar()->value(), 0);
    const int focusedAt = tree.visualItemRect(focused).top();
    int asked = 0;
    tree.SetFocusGuard([&asked] {
      ++asked;
      return true;
    });
    int shown = 0;
    QObject::connect(&tree, &TPageTree::NodeFocused, [&shown] { ++shown; });

    // The rebuild keeps Code and Profile open and leaves Folder closed, as they were before.
    BuildWithCaptions(tree, c.after);
    EXPECT_TRUE(tree.Root()->isExpanded());
    EXPECT_TRUE(tree.Section(kCodeSection)->isExpanded());
    EXPECT_TRUE(tree.Section(kProfileSection)->isExpanded());
    EXPECT_FALSE(tree.Section(kFolderSection)->isExpanded());
    QTreeWidgetItem* current = tree.currentItem();
    if (c.kept) {
      ASSERT_NE(current, nullptr);
      EXPECT_EQ(TPageTree::KindOf(current), c.kind);
      EXPECT_EQ(TPageTree::IndexOf(current), c.index);
      EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*>{current});
      // When RICs grow from 32 to 64, profile 4 moves down in the tree, yet it must stay at the
      // same height on screen.
      EXPECT_EQ(tree.visualItemRect(current).top(), focusedAt) << "where it was on the screen";
    } else {
      EXPECT_EQ(current, nullptr);
      EXPECT_TRUE(tree.selectedItems().isEmpty());
    }
    // A rebuild does not count as a move, so the guard is not asked and NodeFocused does not fire.
    EXPECT_EQ(asked, 0) << "the page shown stays, so it is not asked";
    EXPECT_EQ(shown, 0);
  }
}

// The profile states as the page tree reads and sets them.
class ProfileStatesTest : public ::testing::Test {
 protected:
  // Marks the given profile entries active, sets the multi-profile flag, and loads a profile frame
  // from those fields.
  static std::unique_ptr<TFrameProfile> Loaded(const std::vector<int>& active, int multiProfile) {
    auto fields = std::make_unique<CodeplugFields>();
    for (int p : active) fields->ProfileStates[p] = kProfileActive;
    fields->cpfPfc_Multi_Profile_Active = static_cast<std::uint16_t>(multiProfile);
    auto frame = std::make_unique<TFrameProfile>();
    frame->LoadFromCodeplug(*fields);
    return frame;
  }
  // Lists the active entries among the first 32 profile states.
  static std::vector<int> Active(const TProfileStates& states) {
    std::vector<int> active;
    for (int p = 0; p < 32; ++p) {
      if (states[p] == kProfileActive) active.push_back(p);
    }
    return active;
  }
};

TEST_F(ProfileStatesTest, LoadAndReadKeepOneActiveProfileWithoutMultiProfile) {
  // Without multi-profile, only the first active entry survives the load; with no entry active,
  // entry 0 is made active.
  EXPECT_EQ(Active(Loaded({1, 4}, 0)->GetProfileStates()), std::vector<int>{1});
  EXPECT_EQ(Active(Loaded({1, 4}, 1)->GetProfileStates()), (std::vector<int>{1, 4}));
  EXPECT_EQ(Active(Loaded({}, 1)->GetProfileStates()), std::vector<int>{0});
}

TEST_F(ProfileStatesTest, ApplyProfileCheckNeverLeavesNoneActive) {
  auto owned = Loaded({1}, 0);
  TFrameProfile& single = *owned;
  TProfileStates tree = single.GetProfileStates();
  tree[3] = kProfileActive;
  // With one profile allowed, checking profile 3 makes it the only active one and the call returns
  // 1.
  EXPECT_EQ(single.ApplyProfileCheck(tree, 3), 1);
  EXPECT_EQ(Active(single.GetProfileStates()), std::vector<int>{3});
  tree = single.GetProfileStates();
  tree[3] = 0;
  // Unchecking the only active profile is refused: the call returns 0 and profile 3 stays active.
  EXPECT_EQ(single.ApplyProfileCheck(tree, 3), 0);
  EXPECT_EQ(Active(single.GetProfileStates()), std::vector<int>{3});

  auto ownedMulti = Loaded({1, 2}, 1);
  TFrameProfile& multi = *ownedMulti;
  tree = multi.GetProfileStates();
  tree[2] = 0;
  // With multi-profile, unchecking one of two active profiles is taken, and profile 1 remains.
  EXPECT_EQ(multi.ApplyProfileCheck(tree, 2), 1);
  EXPECT_EQ(Active(multi.GetProfileStates()), std::vector<int>{1});
}

TEST_F(ProfileStatesTest, LimitProfileStatesDropsProfilesBeyondTheCount) {
  struct Case {
    std::vector<int> active;
    int multi;
    int count;
    int otaProgramming;
    int productionType;
    std::vector<int> expected;
  };
  // The count limits the entries that stay active; reserved OTA slots depend on the production
  // type and the OTA programming setting.
  const std::vector<Case> cases = {
      {{2, 5}, 0, 8, 1, kBasic, {2}},
      {{2, 5}, 1, 4, 1, kBasic, {0, 2}},  // profile 6 is beyond 4: profile 1 takes over
      {{30}, 1, 3, 1, kBasic, {0}},       // OTA programming on: slot 31 is reserved
      {{30}, 1, 31, 1, kBasic, {30}},
      {{1, 2}, 1, 1, 1, kVivudEviv, {0, 2}},  // OTA on: profile 3 is its slot and stays
      {{2}, 1, 2, 0, kVivudEviv, {0}},        // OTA off: profile 3 counts and is dropped
      {{0, 1, 2}, 0, 3, 0, kVivudEviv, {0}},
  };
  for (const Case& c : cases) {
    auto owned = Loaded(c.active, c.multi);
    TFrameProfile& frame = *owned;
    // The production type and OTA programming are set before the limit, since the cases expect
    // both to change which slots are dropped.
    frame.SetProductionType(c.productionType);
    frame.SetOtaProgramming(c.otaProgramming);
    frame.LimitProfileStates(c.multi, c.count);
    TProfileStates states = frame.GetProfileStates();
    EXPECT_EQ(Active(states), c.expected) << c.count << " " << c.productionType;
  }
}

}  // namespace
}  // namespace k7
