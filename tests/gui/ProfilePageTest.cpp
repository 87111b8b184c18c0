/*
 * Tests the profile option page and the profile pages of a codeplug window. MakeImage turns a
 * ProfileImage description into image bytes by patching option flag bits, the enable and active
 * masks and the prompt block of an active-profile fixture, and then recomputing checksums. The
 * fixture writes that image to a file, opens it, moves the page tree to the option page, a profile
 * page or General, and finds page widgets by name. Leaving a page is what stores it, so most tests
 * edit, call Leave, then read the page's getters or a Save As image. They cover captions and help,
 * how self-programming and OTA reservations shape the count list, tree nodes and saved enable
 * mask, radio or check box nodes, edits landing only at one profile's offsets, prompt encoding,
 * two separate windows, tree sizes per model, locked sources and a lapsed OTA profile.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>
#include <set>

#include "ShellTestSupport.h"
#include "codeplug/CodeplugFile.h"
#include "common/PageRules.h"
#include "pages/FrameGeneral.h"
#include "pages/FrameProfile.h"
#include "pages/FrameProfileEnable.h"
#include "pages/KeyFilters.h"
#include "pages/SpinEdit.h"
#include "shell/CodeplugForm.h"
#include "shell/HelpPanel.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::Choose;
using test::FixtureKind;

constexpr std::size_t kOptionFlagsOffset = 0x0240;    // bit 0 OTA, bit 1 self-programming
constexpr std::size_t kRfProgrammingOffset = 0x0370;  // bit 7: OTA programming disabled
constexpr std::size_t kMenuFlagsOffset = 0x188A;      // bit 6: Self Programming Menu
constexpr std::size_t kDupFlagsOffset = 0x0FCD;       // bit 7: Multi-Profile
// Profile source map: 64 bytes per profile, 16 bytes (128 node bits) for each of four source
// trees.
constexpr std::size_t kSourceMapOffset = 0x0FE0;
constexpr std::size_t kEnableOffset = 0x17E0;
// Like the enable mask, a 32-bit little-endian mask with bit s-1 for profile slot s.
constexpr std::size_t kActiveOffset = 0x17E4;
// One week-cycle byte per profile, from profile 1.
constexpr std::size_t kWeekOffset = 0x17ED;
// Two bytes per profile: the minute, then the hour of the on time.
constexpr std::size_t kScheduleOffset = 0x1808;
constexpr std::size_t kPromptBlock = 0x2200;
constexpr std::size_t kPromptBlockLength = 768;
// Two checksum bytes that a save may change along with an edited profile.
constexpr std::size_t kBlock2Checksum = 0x19FE;

// Builds a slot mask with slots 1 to upTo set plus each slot in more, slots numbered 1 to 32.
// Slots(2, {31, 32}) is 0x3 | 0x40000000 | 0x80000000 = 0xC0000003.
std::uint32_t Slots(int upTo, std::initializer_list<int> more = {}) {
  std::uint32_t mask = 0;
  for (int s = 1; s <= upTo; ++s) mask |= 1u << (s - 1);
  for (int s : more) mask |= 1u << (s - 1);
  return mask;
}

std::uint32_t Read32LE(const ImageBytes& image, std::size_t at) {
  // Least significant byte first. The top byte is widened to 32 bits before its shift by 24,
  // because the other bytes are promoted only to int.
  return image[at] | image[at + 1] << 8 | image[at + 2] << 16 | std::uint32_t{image[at + 3]} << 24;
}

void Write32LE(ImageBytes& image, std::size_t at, std::uint32_t value) {
  // Writes the value least significant byte first, the inverse of Read32LE.
  for (std::size_t i = 0; i < 4; ++i) image[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Describes the image a test wants: the fixture kind, the flag bits MakeImage sets, the enable and
// active slot masks, and prompt texts. By default only profile 1 is active.
struct ProfileImage {
  FixtureKind kind = FixtureKind::Basic;
  bool spSupported = false;
  bool otaSupported = false;
  bool menuOn = false;
  bool otaOff = false;
  std::uint32_t enable = 0;
  std::uint32_t active = 1;
  bool multiProfile = false;
  std::vector<std::string> prompts{};  // profile prompts from profile 1
};

ImageBytes MakeImage(const ProfileImage& p) {
  ImageBytes image = test::ActiveProfileFixture(p.kind);
  // Only bits 0 and 1 of the option flags are replaced; the fixture's other bits stay as they
  // were.
  image[kOptionFlagsOffset] = static_cast<std::uint8_t>(
      (image[kOptionFlagsOffset] & ~3) | (p.otaSupported ? 1 : 0) | (p.spSupported ? 2 : 0));
  image[kRfProgrammingOffset] = static_cast<std::uint8_t>(
      p.otaOff ? image[kRfProgrammingOffset] | 0x80 : image[kRfProgrammingOffset] & 0x7F);
  image[kMenuFlagsOffset] = static_cast<std::uint8_t>(p.menuOn ? image[kMenuFlagsOffset] | 0x40
                                                               : image[kMenuFlagsOffset] & ~0x40);
  image[kDupFlagsOffset] = static_cast<std::uint8_t>(
      p.multiProfile ? image[kDupFlagsOffset] | 0x80 : image[kDupFlagsOffset] & 0x7F);
  Write32LE(image, kEnableOffset, p.enable);
  Write32LE(image, kActiveOffset, p.active);
  // The prompt block: 32 length bytes, then the texts back to back.
  std::size_t text = kPromptBlock + 32;
  // Length byte i sits at kPromptBlock + i, and the texts follow one after another. With {"FIRST",
  // "SECOND"}, the lengths are 5 and 6 and SECOND starts at kPromptBlock + 37.
  for (std::size_t i = 0; i < p.prompts.size(); ++i) {
    image[kPromptBlock + i] = static_cast<std::uint8_t>(p.prompts[i].size());
    std::copy(p.prompts[i].begin(), p.prompts[i].end(), &image[text]);
    text += p.prompts[i].size();
  }
  // Checksums are recomputed after every patch, so that they cover the changed bytes.
  test::RecomputeChecksums(image);
  return image;
}

void Press(QWidget* widget) {
  // A left press one pixel inside the widget, sent straight to it with no release; the help test
  // shows a press alone updates the help panel.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

class ProfilePageTest : public test::ShellTest {
 protected:
  // Writes the described image under name, opens it, and makes the active codeplug window the one
  // later helpers work on.
  TFormCodeplug* Open(const ProfileImage& p, const std::string& name = "profile.cp") {
    OpenFiles({test::WriteCodeplugFile(dir.path() / name, MakeImage(p))});
    window = form.ActiveCodeplugForm();
    EXPECT_NE(window, nullptr);
    return window;
  }
  TPageTree* Tree() const { return form.TreeOf(window); }
  void Focus(QTreeWidgetItem* item) { Tree()->setCurrentItem(item); }
  // Shows the profile option page through its tree section and fails the helper when another page
  // came up.
  void ShowOption() {
    Focus(Tree()->Section(kProfileSection));
    ASSERT_EQ(window->ShownPage(), kPageProfileOption);
  }
  void ShowProfile(int profile) {
    Focus(Tree()->ProfileNode(profile));
    ASSERT_EQ(window->ShownPage(), kPageProfile);
  }
  // Moving to General leaves the profile pages, which is when their edits are stored.
  void Leave() { Focus(Tree()->Section(kGeneralSection)); }

  template <class Widget>
  Widget* Get(QWidget* page, const QString& name) const {
    // A missing widget is reported by its name but still returned as null.
    auto* widget = page->findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }
  QComboBox* CountList() const {
    return Get<QComboBox>(window->FrameProfileEnable1, "cb_cplPsd_Profile_Enable");
  }
  QComboBox* MultiList() const {
    return Get<QComboBox>(window->FrameProfileEnable1, "cb_cpfPfc_Multi_Profile_Active");
  }
  // t runs from 0 to 3 and picks one of the four source trees.
  QTreeWidget* SourceTree(int t) const {
    static const char* const names[] = {"profileTree32", "profileTree64", "profileTree96",
                                        "profileTree128"};
    return Get<QTreeWidget>(window->FrameProfile1, names[t]);
  }
  QLineEdit* PromptEdit() const {
    return Get<QLineEdit>(window->FrameProfile1, "ed_profilePrompt");
  }
  QCheckBox* Box(const char* name) const { return Get<QCheckBox>(window->FrameProfile1, name); }
  // Types a number into a spin edit, as the user would.
  void SetSpin(const char* name, int value) const {
    // Sets the text of the spin edit's inner line edit instead of calling a setter, so the value
    // goes in as typed text.
    Get<TSpinEdit>(window->FrameProfile1, name)
        ->findChild<QLineEdit*>()
        ->setText(QString::number(value));
  }

  TFormCodeplug* window = nullptr;
};

TEST_F(ProfilePageTest, ControlsCarryTheirNamesHelpTagsAndCaptions) {
  Open({.enable = Slots(3)});
  const auto lines = zelLangPack().LoadLanguageFile("profile.l");
  ASSERT_TRUE(lines);
  // Lines of the language file are indexed from 0.
  const auto line = [&lines](int n) { return ToQString((*lines)[static_cast<std::size_t>(n)]); };
  const test::ControlCase optionCases[] = {
      {"lb_enableProfile1", 1, 0},
      {"cb_cplPsd_Profile_Enable", 1, -1},
      {"lb_cpfPfc_Multi_Profile_Active", 2, 16},
      {"cb_cpfPfc_Multi_Profile_Active", 2, -1},
  };
  test::ExpectNamesTagsAndCaptions(window->FrameProfileEnable1, optionCases, *lines);
  const test::ControlCase profileCases[] = {
      {"contentPanel", 0, -1},
      {"lb_profilePrompt_label", 0, 2},
      {"lb_profilePrompt", 0, -1},
      {"ed_profilePrompt", 1, -1},
      {"profileTree32", 7, -1},
      {"profileTree64", 7, -1},
      {"profileTree96", 7, -1},
      {"profileTree128", 7, -1},
      {"TntCheckBox1", 105, -1},
      {"lb_profileTree32_select_all", 8, 18},
      {"TntCheckBox2", 0, -1},
      {"gb_profileSchedule", 105, 4},
      {"ck_cpbPsd_Profile_Week_Cycle_Set_b7", 4, -1},
      {"lb_cpbPsd_Profile_Week_Cycle_Set_b7", 4, 5},
      {"lb_cpwPsd_Profile_Schedule_On_Time", 6, 7},
      {"cs_cpwPsd_Profile_Schedule_On_Time_h", 6, -1},
      {"cs_cpwPsd_Profile_Schedule_On_Time_m", 6, -1},
      {"ck_cpbPsd_Profile_Week_Cycle_Set_by_User", 5, -1},
      {"lb_cpbPsd_Profile_Week_Cycle_Set_by_User", 5, 6},
      {"hlp_mouse_move_1", 0, -1},
      {"Splitter1", 0, -1},
      {"Label1", 0, -1},
      // The week days, Sunday first.
      {"ck_cpbPsd_Profile_Week_Cycle_Set_b0", 6, 8},
      {"ck_cpbPsd_Profile_Week_Cycle_Set_b1", 6, 9},
      {"ck_cpbPsd_Profile_Week_Cycle_Set_b2", 6, 10},
      {"ck_cpbPsd_Profile_Week_Cycle_Set_b3", 6, 11},
      {"ck_cpbPsd_Profile_Week_Cycle_Set_b4", 6, 12},
      {"ck_cpbPsd_Profile_Week_Cycle_Set_b5", 6, 13},
      {"ck_cpbPsd_Profile_Week_Cycle_Set_b6", 6, 14},
  };
  test::ExpectNamesTagsAndCaptions(window->FrameProfile1, profileCases, *lines);
  EXPECT_EQ(MultiList()->itemText(0), line(19));
  EXPECT_EQ(MultiList()->itemText(1), line(20));
  for (int t = 0; t < 4; ++t) EXPECT_EQ(SourceTree(t)->headerItem()->text(0), line(17));
  // The prompt edit accepts at most 21 characters.
  EXPECT_EQ(LengthLimit(PromptEdit()), 21);
  // The schedule and the latch stay hidden.
  EXPECT_TRUE(Get<QWidget>(window->FrameProfile1, "gb_profileSchedule")->isHidden());
  EXPECT_TRUE(Box("TntCheckBox2")->isHidden());
  EXPECT_TRUE(Box("ck_cpbPsd_Profile_Week_Cycle_Set_by_User")->isHidden());
}

TEST_F(ProfilePageTest, PressingAControlShowsItsHelpEntry) {
  Open({.enable = Slots(3)});
  struct Case {
    int page;
    QWidget* frame;
    const char* file;
    std::vector<const char*> names;
  };
  const Case cases[] = {
      {kPageProfileOption,
       window->FrameProfileEnable1,
       "profile_option_hlp.l",
       {"lb_enableProfile1", "lb_cpfPfc_Multi_Profile_Active", "cb_cplPsd_Profile_Enable"}},
      {kPageProfile,
       window->FrameProfile1,
       "profile_hlp.l",
       {"ed_profilePrompt", "lb_profileTree32_select_all", "profileTree32",
        "lb_cpwPsd_Profile_Schedule_On_Time", "lb_cpbPsd_Profile_Week_Cycle_Set_b7",
        "lb_cpbPsd_Profile_Week_Cycle_Set_by_User"}},
  };
  for (const Case& c : cases) {
    if (c.page == kPageProfileOption) ShowOption();
    if (c.page == kPageProfile) ShowProfile(0);
    const auto help = zelLangPack().LoadHelpFile(c.file, kEnglishLanguageId);
    ASSERT_TRUE(help);
    for (const char* name : c.names) {
      SCOPED_TRACE(name);
      auto* widget = Get<QWidget>(c.frame, name);
      Press(widget);
      // Help tags count from 1, and entry k of the help file belongs to tag k + 1.
      const auto k = static_cast<std::size_t>(widget->property("helpTag").toInt() - 1);
      ASSERT_LT(k, help->titles.size());
      EXPECT_FALSE(help->texts[k].empty());
      EXPECT_EQ(window->HelpPanel()->Title(), ToQString(help->titles[k]));
      EXPECT_EQ(window->HelpPanel()->Text(), ToQString(help->texts[k]));
    }
  }
}

// Every reservation state and count: the list's range, the tree's profile nodes and the mask
// Save As writes.
TEST_F(ProfilePageTest, CountAndReservationsGiveTheTreeAndTheMask) {
  struct Case {
    const char* name;
    ProfileImage image;
    int count;
    int maximum;
    int nodes;
    int spNode;   // -1: none
    int otaNode;  // -1: none
    std::uint32_t mask;
  };
  // Both reserved slots carry a decoded enable bit.
  const std::uint32_t decoded = Slots(2, {31, 32});
  const Case cases[] = {
      {"menu and OTA on",
       {.spSupported = true, .otaSupported = true, .menuOn = true, .enable = decoded},
       5,
       30,
       7,
       5,
       6,
       Slots(5, {31, 32})},
      {"menu on, OTA off",
       {.spSupported = true,
        .otaSupported = true,
        .menuOn = true,
        .otaOff = true,
        .enable = decoded},
       31,
       31,
       32,
       30,
       -1,
       Slots(32)},
      {"menu off, OTA on",
       {.spSupported = true, .otaSupported = true, .enable = decoded},
       31,
       31,
       32,
       -1,
       31,
       Slots(32)},
      {"menu off, OTA off",
       {.spSupported = true, .otaSupported = true, .otaOff = true, .enable = decoded},
       32,
       32,
       32,
       -1,
       -1,
       Slots(32)},
      {"menu off, OTA off, fewer",
       {.spSupported = true, .otaSupported = true, .otaOff = true, .enable = decoded},
       4,
       32,
       4,
       -1,
       -1,
       Slots(4)},
      {"nothing supported", {.enable = decoded}, 4, 31, 5, -1, 4, Slots(4)},
      {"vivud OTA on",
       {.kind = FixtureKind::VivudEviv, .otaSupported = true, .enable = Slots(3)},
       2,
       2,
       3,
       -1,
       2,
       Slots(3)},
      {"vivud OTA on, one",
       {.kind = FixtureKind::VivudEviv, .otaSupported = true, .enable = Slots(3)},
       1,
       2,
       2,
       -1,
       1,
       Slots(1, {3})},
      {"vivud OTA off",
       {.kind = FixtureKind::VivudEviv, .otaSupported = true, .otaOff = true, .enable = Slots(1)},
       3,
       3,
       3,
       -1,
       -1,
       Slots(3)},
  };
  // Each case opens its own window and closes it unsaved at the end.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Open(c.image);
    ShowOption();
    ASSERT_EQ(CountList()->count(), c.maximum);
    EXPECT_EQ(CountList()->itemText(c.maximum - 1), QString::number(c.maximum));
    // The list's entry at index n reads n + 1, so count - 1 picks the entry for count.
    Choose(CountList(), c.count - 1);
    // The tree follows at once; the page's own count waits for the page check.
    QTreeWidgetItem* profiles = Tree()->Section(kProfileSection);
    ASSERT_EQ(profiles->childCount(), c.nodes);
    for (int n = 0; n < c.nodes; ++n) {
      auto role = TProfileNodeRole::Normal;
      if (n == c.spNode) role = TProfileNodeRole::SelfProg;
      if (n == c.otaNode) role = TProfileNodeRole::Ota;
      EXPECT_EQ(TPageTree::RoleOf(profiles->child(n)), role) << n;
    }
    Leave();
    // After Leave, the option page's count holds what was chosen, and the count decoded from the
    // saved file agrees.
    EXPECT_EQ(window->FrameProfileEnable1->GetProfileCount(), c.count);
    const ImageBytes saved = SaveAs(std::string("mask-") + c.name + ".cp");
    EXPECT_EQ(Read32LE(saved, kEnableOffset), c.mask);
    EXPECT_EQ(Decode(dialogs.saveName)->fields.EnabledProfileCount, c.count);
    CloseDiscarding(window);
  }
}

TEST_F(ProfilePageTest, ShowKeepsTheCountWhileTheListHoldsIt) {
  struct Case {
    std::uint32_t enable;
    QString shown;
  };
  // Menu and OTA both on: the list ends at 30.
  for (const Case& c : {Case{Slots(30, {31, 32}), "30"}, Case{Slots(31), "1"}}) {
    Open({.spSupported = true, .otaSupported = true, .menuOn = true, .enable = c.enable});
    // Sets 30 for the first image and 31 for the second before the page is shown. With the list
    // ending at 30, a count of 31 has no entry, so the list shows 1 and leaving stores 1.
    window->FrameProfileEnable1->SetProfileCount(c.enable == Slots(31) ? 31 : 30);
    ShowOption();
    EXPECT_EQ(CountList()->count(), 30);
    EXPECT_EQ(CountList()->currentText(), c.shown);
    Leave();
    EXPECT_EQ(window->FrameProfileEnable1->GetProfileCount(), c.shown.toInt());
    CloseDiscarding(window);
  }
}

// A click on a profile node's check box or radio button, where the style draws it.
TEST_F(ProfilePageTest, AClickOnAProfileNodesBoxSetsItAndShowsTheProfile) {
  // The form is shown at a fixed size so that real mouse clicks reach the tree's viewport.
  form.resize(1024, 768);
  form.show();
  for (const bool multi : {false, true}) {
    SCOPED_TRACE(multi ? "Multi-Profile" : "one profile");
    Open({.enable = Slots(3), .active = 0x1, .multiProfile = multi},
         multi ? "multi.cp" : "single.cp");
    TPageTree* tree = Tree();
    ASSERT_EQ(TPageTree::IsRadio(tree->ProfileNode(1)), !multi);
    // Asks the style where it draws the check indicator for the node's row, with the node's own
    // state and text, and clicks the centre of that rectangle.
    const auto click = [tree](int profile) {
      QTreeWidgetItem* item = tree->ProfileNode(profile);
      tree->scrollToItem(item);
      QStyleOptionViewItem option;
      option.initFrom(tree->viewport());
      option.rect = tree->visualItemRect(item);
      option.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
      option.checkState = item->checkState(0);
      option.text = item->text(0);
      const QRect box =
          tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
      ASSERT_FALSE(box.isEmpty());
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, box.center());
    };
    const auto states = [this] { return window->FrameProfile1->GetProfileStates(); };

    // With one profile, the node is a radio button and clicking profile 2 clears profile 1. With
    // Multi-Profile, both stay active. Either way the clicked node becomes current, is the one
    // selected row, and its page shows.
    click(1);
    EXPECT_EQ(tree->ProfileNode(1)->checkState(0), Qt::Checked);
    EXPECT_EQ(states()[1], kProfileActive);
    EXPECT_EQ(tree->ProfileNode(0)->checkState(0), multi ? Qt::Checked : Qt::Unchecked);
    EXPECT_EQ(states()[0], multi ? kProfileActive : 0);
    EXPECT_EQ(tree->currentItem(), tree->ProfileNode(1));
    EXPECT_TRUE(tree->selectionModel()->isSelected(tree->currentIndex()));
    EXPECT_EQ(tree->selectionModel()->selectedRows().size(), 1);
    EXPECT_EQ(window->ShownPage(), kPageProfile);
    EXPECT_EQ(State().CurrentPageKey, tree->ProfileNode(1)->text(0).toStdString());

    // Off again, as far as one profile stays checked.
    if (multi) {
      click(0);
      EXPECT_EQ(tree->ProfileNode(0)->checkState(0), Qt::Unchecked);
      EXPECT_EQ(states()[0], 0);
      EXPECT_EQ(tree->currentItem(), tree->ProfileNode(0));
    }
    // Clicking the only checked node leaves it checked and active.
    click(1);
    EXPECT_EQ(tree->ProfileNode(1)->checkState(0), Qt::Checked) << "the only checked one";
    EXPECT_EQ(states()[1], kProfileActive);
    window->parentWidget()->close();
  }
}

TEST_F(ProfilePageTest, MultiProfileTakesEffectWhenThePageIsLeft) {
  // 0x5 makes profiles 1 and 3 active in the image; without Multi-Profile only one stays active,
  // so profile 3's state is 0.
  Open({.enable = Slots(3), .active = 0x5});
  EXPECT_EQ(window->FrameProfile1->GetProfileStates()[2], 0) << "one active without Multi-Profile";
  ShowOption();
  EXPECT_EQ(MultiList()->currentIndex(), 0);
  EXPECT_FALSE(MultiList()->isHidden());
  Choose(MultiList(), 1);
  // The page's own value keeps 0 until the page is left, while the rebuilt tree already shows
  // check boxes.
  EXPECT_EQ(window->FrameProfileEnable1->GetMultiProfile(), 0);
  // The rebuilt tree marks the profiles as the choice will: check boxes at once.
  EXPECT_FALSE(TPageTree::IsRadio(Tree()->ProfileNode(0)));
  Choose(MultiList(), 0);
  EXPECT_TRUE(TPageTree::IsRadio(Tree()->ProfileNode(0)));
  Choose(MultiList(), 1);
  Leave();
  EXPECT_FALSE(TPageTree::IsRadio(Tree()->ProfileNode(0)));
  EXPECT_EQ(window->FrameProfileEnable1->GetMultiProfile(), 1);
  EXPECT_EQ(window->FrameProfile1->MultiProfile(), 1);
  const ImageBytes saved = SaveAs("multi.cp");
  // The saved image has bit 7 of the dup flags set, which is the Multi-Profile bit.
  EXPECT_EQ(saved[kDupFlagsOffset] & 0x80, 0x80);

  // Vivud Eviv has no Multi-Profile.
  CloseDiscarding(window);
  // The image sets the Multi-Profile bit, yet VivudEviv hides the choice and reads 0.
  Open({.kind = FixtureKind::VivudEviv, .enable = Slots(2), .multiProfile = true}, "v.cp");
  ShowOption();
  EXPECT_TRUE(MultiList()->isHidden());
  EXPECT_TRUE(
      Get<QWidget>(window->FrameProfileEnable1, "lb_cpfPfc_Multi_Profile_Active")->isHidden());
  EXPECT_EQ(window->FrameProfileEnable1->GetMultiProfile(), 0);
}

// Everything a user edits on one profile lands at that profile's offsets; nothing else moves,
// not even the schedules right after the week cycles.
TEST_F(ProfilePageTest, AnEditedProfileLandsAtItsOffsetsAndNothingElseChanges) {
  struct Case {
    int profile;  // index
    bool weekStored;
  };
  // Profiles 28 to 32 have no week byte in the image.
  for (const Case c : {Case{1, true}, Case{26, true}, Case{27, false}, Case{31, false}}) {
    SCOPED_TRACE(c.profile);
    Open({.otaOff = true, .enable = Slots(32), .prompts = {"FIRST", "SECOND", "THIRD"}});
    // A save before any edit gives the baseline that every byte is compared with.
    const ImageBytes before = SaveAs("before" + std::to_string(c.profile) + ".cp");
    ShowProfile(c.profile);
    PromptEdit()->setText("Night shift");
    // Checks nodes 0, 1, 3 and 4 of the first tree and node 5 of the second.
    for (int i : {0, 1, 3, 4}) SourceTree(0)->topLevelItem(i)->setCheckState(0, Qt::Checked);
    SourceTree(1)->topLevelItem(5)->setCheckState(0, Qt::Checked);
    Box("ck_cpbPsd_Profile_Week_Cycle_Set_b1")->setChecked(true);
    Box("ck_cpbPsd_Profile_Week_Cycle_Set_b3")->setChecked(true);
    Box("ck_cpbPsd_Profile_Week_Cycle_Set_b7")->setChecked(true);
    SetSpin("cs_cpwPsd_Profile_Schedule_On_Time_h", 7);
    SetSpin("cs_cpwPsd_Profile_Schedule_On_Time_m", 45);
    Leave();
    const ImageBytes after = SaveAs("after" + std::to_string(c.profile) + ".cp");

    const std::size_t sources = kSourceMapOffset + 64 * static_cast<std::size_t>(c.profile);
    // RIC 1 has the fixture's capcode; RIC 2 (node 4) and RIC 34 have none.
    EXPECT_EQ(after[sources], 0x0B);
    EXPECT_EQ(after[sources + 16], 0);
    const std::size_t week = kWeekOffset + static_cast<std::size_t>(c.profile);
    // Days b1 and b3 with b7 give 0x8A; profiles without a week byte keep the baseline's byte.
    EXPECT_EQ(after[week], c.weekStored ? 0x8A : before[week]);
    const std::size_t schedule = kScheduleOffset + 2 * static_cast<std::size_t>(c.profile);
    EXPECT_EQ(after[schedule], 45);
    EXPECT_EQ(after[schedule + 1], 7);
    std::set<std::size_t> allowed = {sources, schedule, schedule + 1, kBlock2Checksum,
                                     kBlock2Checksum + 1};
    if (c.weekStored) allowed.insert(week);
    for (std::size_t i = 0; i < before.size(); ++i) {
      // The whole prompt block may change, since a longer prompt shifts every text packed after
      // it.
      const bool promptBlock = i >= kPromptBlock && i < kPromptBlock + kPromptBlockLength;
      EXPECT_TRUE(before[i] == after[i] || promptBlock || allowed.contains(i)) << std::hex << i;
    }
    const auto decoded = Decode(dialogs.saveName);
    const auto& f = decoded->fields;
    for (std::size_t p = 0; p < 32; ++p) {
      // Only the edited profile's prompt changes; profiles 1 to 3 keep their texts and the rest
      // stay empty.
      std::string expected = p < 3 ? std::vector<std::string>{"FIRST", "SECOND", "THIRD"}[p] : "";
      if (p == static_cast<std::size_t>(c.profile)) expected = "Night shift";
      EXPECT_EQ(TextOf(f.cpbZel_Profile_Prompt_Text[p]), expected) << p;
    }
    EXPECT_EQ(f.cpbZel_Profile_Prompt_Length[static_cast<std::size_t>(c.profile)], 22);
    CloseDiscarding(window);
  }
}

TEST_F(ProfilePageTest, PromptsAreAtMost21BytesOfTheFixedCodePage) {
  Open({.enable = Slots(3)});
  ShowProfile(0);
  // Three non-ASCII characters and 30 x's, 33 characters in all, are cut to the edit's 21.
  PromptEdit()->setText(QString("\u20AC\u00E9\u03A9") + QString(30, 'x'));
  EXPECT_EQ(PromptEdit()->text().size(), 21);
  Leave();
  const TProfilePrompt prompt = window->FrameProfile1->GetProfilePrompts()[0];
  // The test expects the euro sign as 0x80 and é as 0xE9, with Ω, which the code page lacks, as
  // '?'.
  EXPECT_EQ(prompt[0], 0x80) << "the euro sign of Windows-1252";
  EXPECT_EQ(prompt[1], 0xE9);
  EXPECT_EQ(prompt[2], '?') << "no omega in the code page";
  EXPECT_EQ(TextOf(prompt).size(), 21u);
  // After 21 text bytes, bytes 21 and 22 of the prompt are zero.
  EXPECT_EQ(prompt[21], 0);
  EXPECT_EQ(prompt[22], 0);
  // The tree shows the new name, and the page's label its number.
  EXPECT_TRUE(Tree()->ProfileNode(0)->text(0).startsWith(QString("P1 - \u20AC\u00E9?xx")));
  ShowProfile(0);
  EXPECT_TRUE(Get<QLabel>(window->FrameProfile1, "lb_profilePrompt")->text().startsWith("P1 - "));
}

TEST_F(ProfilePageTest, TwoWindowsKeepTheirOwnProfilesThroughSaveAs) {
  Open({.enable = Slots(2), .prompts = {"ALPHA"}}, "a.cp");
  TFormCodeplug* first = window;
  Open({.enable = Slots(2), .prompts = {"BRAVO"}}, "b.cp");
  TFormCodeplug* second = window;
  ASSERT_NE(first, second);
  ShowProfile(1);
  PromptEdit()->setText("CHARLIE");
  SourceTree(0)->topLevelItem(2)->setCheckState(0, Qt::Checked);
  Leave();

  // Tab index 0 holds the first window; both the active form and the fixture's window must be
  // switched to it.
  form.PageControl()->setCurrentIndex(0);
  ASSERT_EQ(form.ActiveCodeplugForm(), first);
  window = first;
  ShowProfile(0);
  EXPECT_EQ(PromptEdit()->text(), "ALPHA");
  const ImageBytes savedFirst = SaveAs("first.cp");
  const auto a = Decode(dialogs.saveName);

  form.PageControl()->setCurrentIndex(1);
  ASSERT_EQ(form.ActiveCodeplugForm(), second);
  window = second;
  const ImageBytes savedSecond = SaveAs("second.cp");
  const auto b = Decode(dialogs.saveName);

  EXPECT_EQ(TextOf(a->fields.cpbZel_Profile_Prompt_Text[0]), "ALPHA");
  EXPECT_EQ(TextOf(a->fields.cpbZel_Profile_Prompt_Text[1]), "");
  // Profile 2's source map starts 64 bytes in. Node 2 checked in the second window gives 0x04
  // there, and the first window's stays 0.
  EXPECT_EQ(savedFirst[kSourceMapOffset + 64], 0);
  EXPECT_EQ(TextOf(b->fields.cpbZel_Profile_Prompt_Text[0]), "BRAVO");
  EXPECT_EQ(TextOf(b->fields.cpbZel_Profile_Prompt_Text[1]), "CHARLIE");
  EXPECT_EQ(savedSecond[kSourceMapOffset + 64], 0x04);
}

TEST_F(ProfilePageTest, TreesFollowTheRicCountAndTheModel) {
  struct Case {
    FixtureKind kind;
    std::array<bool, 4> shown;
    int firstNodes;
  };
  // Each case gives the trees expected visible for the kind and the node count of the first tree;
  // the other trees always hold 128 nodes.
  for (const Case& c : {Case{FixtureKind::Basic, {true, true, false, false}, 128},
                        Case{FixtureKind::DualFrequency, {true, true, true, false}, 128},
                        Case{FixtureKind::Gsm, {true, true, true, true}, 128},
                        Case{FixtureKind::VivudEviv, {true, false, false, false}, 64}}) {
    Open({.kind = c.kind, .enable = Slots(2)});
    ShowProfile(0);
    for (int t = 0; t < 4; ++t) {
      EXPECT_EQ(!SourceTree(t)->isHidden(), c.shown[static_cast<std::size_t>(t)]) << t;
      EXPECT_EQ(SourceTree(t)->topLevelItemCount(), t == 0 ? c.firstNodes : 128);
    }
    const int last = c.firstNodes - 1;
    // The last node of the first tree is labelled with the node count divided by 4, for example
    // "32D - " for 128 nodes.
    EXPECT_EQ(SourceTree(0)->topLevelItem(last)->text(0),
              QString::number(c.firstNodes / 4) + "D - ");
    CloseDiscarding(window);
  }

  // A model chosen on the General page reshapes the first tree.
  Open({.enable = Slots(2)});
  // Choosing a model on the General page rebuilds the first tree at once, 64 nodes for VivudEviv
  // and 128 for GSM.
  auto* model = window->FrameGeneral1->findChild<QComboBox*>("cb_cpb_Production_Type");
  ASSERT_NE(model, nullptr);
  Focus(Tree()->Section(kGeneralSection));
  Choose(model, kVivudEviv);
  EXPECT_EQ(SourceTree(0)->topLevelItemCount(), 64);
  Choose(model, kGsm);
  EXPECT_EQ(SourceTree(0)->topLevelItemCount(), 128);
}

TEST_F(ProfilePageTest, SelfProgrammingRicsAndReservedProfilesAreLocked) {
  ProfileImage p{.spSupported = true, .menuOn = true, .otaOff = true, .enable = Slots(3, {31})};
  ImageBytes image = MakeImage(p);
  // RIC 2: capcode 42 on frequency 1, a self-programming RIC.
  Write24BE(&image[kRicTableOffset + kRicEntrySize], 42 * 8 + 0x05);
  test::RecomputeChecksums(image);
  OpenFiles({test::WriteCodeplugFile(dir.path() / "sp.cp", image)});
  window = form.ActiveCodeplugForm();
  ASSERT_NE(window, nullptr);

  ShowProfile(0);
  for (int i = 0; i < 8; ++i) {
    // Nodes 4 to 7 of the first tree belong to RIC 2 and are locked.
    const bool locked = i >= 4;
    EXPECT_EQ(!(SourceTree(0)->topLevelItem(i)->flags() & Qt::ItemIsEnabled), locked) << i;
  }
  // Select All leaves the locked sources clear.
  Box("TntCheckBox1")->click();
  EXPECT_EQ(SourceTree(0)->topLevelItem(0)->checkState(0), Qt::Checked);
  EXPECT_EQ(SourceTree(0)->topLevelItem(4)->checkState(0), Qt::Unchecked);
  EXPECT_EQ(SourceTree(1)->topLevelItem(9)->checkState(0), Qt::Checked);
  // Checking a locked node directly still leaves it clear in what is collected.
  SourceTree(0)->topLevelItem(5)->setCheckState(0, Qt::Checked);
  Leave();
  TReportProfileSources print{};
  // Index 384 is the first node of the fourth tree, 3 * 128; the 7 placed there shows whether
  // GetPrintSources wrote that tree.
  print[384] = 7;
  window->FrameProfile1->GetPrintSources(0, print);
  EXPECT_EQ(print[0], 2);
  EXPECT_EQ(print[5], 0) << "a locked source is collected clear";
  EXPECT_EQ(print[8], 0) << "RIC 3 has no capcode";
  EXPECT_EQ(print[128 + 9], 0) << "RIC 35 has no capcode";
  EXPECT_EQ(print[384], 7) << "a tree the RIC count does not reach is left alone";

  // The self-programming profile: every node locked, Select All off, "SP - " in its label.
  State().CurrentPageKey = "SP - x";
  window->FrameProfile1->ShowSettings();
  EXPECT_FALSE(SourceTree(0)->topLevelItem(0)->flags() & Qt::ItemIsEnabled);
  EXPECT_FALSE(SourceTree(1)->topLevelItem(0)->flags() & Qt::ItemIsEnabled);
  EXPECT_FALSE(Box("TntCheckBox1")->isEnabled());
  EXPECT_TRUE(Get<QLabel>(window->FrameProfile1, "lb_profilePrompt")->text().startsWith("SP - "));

  // Choosing another profile clears Select All and shows that profile's own sources.
  ShowProfile(1);
  EXPECT_TRUE(Box("TntCheckBox1")->isEnabled());
  EXPECT_FALSE(Box("TntCheckBox1")->isChecked());
  EXPECT_EQ(SourceTree(0)->topLevelItem(0)->checkState(0), Qt::Unchecked);
}

TEST_F(ProfilePageTest, LapsedOtaProfileLosesItsStateAndSourcesOnce) {
  ProfileImage p{.otaSupported = true,
                 .enable = Slots(2, {32}),
                 .active = Slots(1, {32}),
                 .multiProfile = true};
  ImageBytes image = MakeImage(p);
  // Slot 32's sources: a byte in the first tree, one at 16 in the second tree, and one at 40 in
  // the third tree, which the fixture's RIC count does not reach.
  image[kSourceMapOffset + 64 * 31] = 0x0F;
  image[kSourceMapOffset + 64 * 31 + 16] = 0xFF;  // a tree the 64 RICs reach
  image[kSourceMapOffset + 64 * 31 + 40] = 0xFF;  // a tree they do not
  test::RecomputeChecksums(image);
  OpenFiles({test::WriteCodeplugFile(dir.path() / "ota.cp", image)});
  window = form.ActiveCodeplugForm();
  ASSERT_NE(window, nullptr);
  ShowProfile(0);  // a show while OTA programming holds profile 32
  EXPECT_EQ(window->FrameProfile1->GetProfileStates()[31], kProfileActive);

  // OTA programming switched off on the Password / OTA page.
  window->FrameProfile1->SetOtaProgramming(0);
  window->FrameProfileEnable1->SetOtaProgramming(0);
  ShowProfile(1);
  EXPECT_EQ(window->FrameProfile1->GetProfileStates()[31], 0);
  const auto print = window->FrameProfile1->GetPrintProfiles();
  EXPECT_EQ(print.states[31], 0);
  Leave();
  const ImageBytes saved = SaveAs("lapsed.cp");
  // Saving clears the bytes of trees the RICs reach, keeps the unreached tree's 0xFF and leaves
  // only profile 1 active.
  EXPECT_EQ(saved[kSourceMapOffset + 64 * 31], 0);
  EXPECT_EQ(saved[kSourceMapOffset + 64 * 31 + 16], 0);
  EXPECT_EQ(saved[kSourceMapOffset + 64 * 31 + 40], 0xFF);
  EXPECT_EQ(Read32LE(saved, kActiveOffset), Slots(1));
}

}  // namespace
}  // namespace k7
