#include <gtest/gtest.h>

#include "common/PageRules.h"
#include "pages/FrameProfile.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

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
  t.spProfileNumber = 4;
  t.otaProfileNumber = 5;
  struct Case {
    int sp;
    int ota;
    int production;
    int profile;
    const char* caption;
  };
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
  tree.Build({kGsmSectionCount, 128, 5, 3, 4});
  TPageTreeTexts texts;
  texts.captions = {"Root",     "General", "Code",   "Folder", "Profile", "Alert", "Pwd",
                    "Features", "Rapid",   "Canned", "SPP",    "PROFILE", "GSM"};
  tree.RefreshCaptions(texts);
  ASSERT_EQ(tree.Root()->childCount(), 10);
  EXPECT_TRUE(tree.Root()->isExpanded());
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
  tree.Build({kBasicSectionCount, 4, 0, -1, -1});
  bool allow = true;
  int asked = 0;
  tree.SetFocusGuard([&] {
    ++asked;
    return allow;
  });
  std::vector<QTreeWidgetItem*> focused;
  QObject::connect(&tree, &TPageTree::NodeFocused,
                   [&](QTreeWidgetItem* item) { focused.push_back(item); });
  tree.setCurrentItem(tree.RicNode(1));
  allow = false;
  tree.setCurrentItem(tree.RicNode(2));
  EXPECT_EQ(tree.currentItem(), tree.RicNode(1));
  EXPECT_EQ(tree.selectedItems(), QList<QTreeWidgetItem*>{tree.RicNode(1)});
  tree.setCurrentItem(tree.RicNode(1));
  EXPECT_EQ(asked, 2) << "staying on the node asks nothing";
  EXPECT_EQ(focused, std::vector<QTreeWidgetItem*>{tree.RicNode(1)});
}

// The profile states as the page tree reads and sets them.
class ProfileStatesTest : public ::testing::Test {
 protected:
  static std::unique_ptr<TFrameProfile> Loaded(const std::vector<int>& active, int multiProfile) {
    auto fields = std::make_unique<CodeplugFields>();
    for (int p : active) fields->ProfileStates[p] = kProfileActive;
    fields->cpfPfc_Multi_Profile_Active = static_cast<std::uint16_t>(multiProfile);
    auto frame = std::make_unique<TFrameProfile>();
    frame->LoadFromCodeplug(*fields);
    return frame;
  }
  static std::vector<int> Active(const TProfileStates& states) {
    std::vector<int> active;
    for (int p = 0; p < 32; ++p) {
      if (states[p] == kProfileActive) active.push_back(p);
    }
    return active;
  }
};

TEST_F(ProfileStatesTest, LoadAndReadKeepOneActiveProfileWithoutMultiProfile) {
  EXPECT_EQ(Active(Loaded({1, 4}, 0)->GetProfileStates()), std::vector<int>{1});
  EXPECT_EQ(Active(Loaded({1, 4}, 1)->GetProfileStates()), (std::vector<int>{1, 4}));
  EXPECT_EQ(Active(Loaded({}, 1)->GetProfileStates()), std::vector<int>{0});
}

TEST_F(ProfileStatesTest, ApplyProfileCheckNeverLeavesNoneActive) {
  auto owned = Loaded({1}, 0);
  TFrameProfile& single = *owned;
  TProfileStates tree = single.GetProfileStates();
  tree[3] = kProfileActive;
  EXPECT_EQ(single.ApplyProfileCheck(tree, 3), 1);
  EXPECT_EQ(Active(single.GetProfileStates()), std::vector<int>{3});
  tree = single.GetProfileStates();
  tree[3] = 0;
  EXPECT_EQ(single.ApplyProfileCheck(tree, 3), 0);
  EXPECT_EQ(Active(single.GetProfileStates()), std::vector<int>{3});

  auto ownedMulti = Loaded({1, 2}, 1);
  TFrameProfile& multi = *ownedMulti;
  tree = multi.GetProfileStates();
  tree[2] = 0;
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
    frame.SetProductionType(c.productionType);
    frame.SetOtaProgramming(c.otaProgramming);
    frame.LimitProfileStates(c.multi, c.count);
    TProfileStates states = frame.GetProfileStates();
    EXPECT_EQ(Active(states), c.expected) << c.count << " " << c.productionType;
  }
}

}  // namespace
}  // namespace k7
