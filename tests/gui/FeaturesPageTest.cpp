/*
 * Drives a codeplug window's Features page through fixture images. A test opens a fixture,
 * possibly patching its bytes first, then shows the page and works its controls through the
 * fixture's helpers. It then leaves the page, so that the page collects its values and runs its
 * checks, and saves a copy to compare bytes. Open stores the window and its Features frame in the
 * fields that every other helper reads, so it must run first in each test. Leave reports whether
 * the end-of-message check kept the user on the page, and SaveAs returns the saved image for
 * checks at byte level.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTreeWidget>
#include <functional>
#include <set>

#include "ShellTestSupport.h"
#include "codeplug/AddressMap.h"
#include "common/ErrorCodes.h"
#include "pages/FrameFeature.h"
#include "pages/FrameProfileEnable.h"
#include "pages/RadioGroup.h"
#include "pages/SpinEdit.h"
#include "shell/CodeplugForm.h"
#include "shell/HelpPanel.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

// The byte holding the end-of-message character, which more than one test sets, types or reads.
constexpr std::size_t kEotOffset = 0x0372;

class FeaturesPageTest : public test::ShellTest {
 public:  // the case tables' edits act through these
  // Each call replaces window and page. page becomes nullptr when the fixture fails to open, and
  // every helper then dereferences nullptr.
  TFormCodeplug* Open(FixtureKind kind = FixtureKind::Basic,
                      const std::function<void(ImageBytes&)>& edit = {},
                      const std::string& name = "features.cp") {
    window = OpenFixture(kind, edit, name);
    EXPECT_NE(window, nullptr);
    page = window != nullptr ? window->FrameFeature1 : nullptr;
    return window;
  }

  void Focus(int section) { FocusSection(window, section); }
  // The assertion ends only this helper. A test calling it goes on even when the page is not
  // shown.
  void ShowFeatures() {
    Focus(kFeaturesSection);
    ASSERT_EQ(window->ShownPage(), kPageFeatures);
  }
  // Leaves the page for the General page: kOk, or the code whose message kept the user there.
  int Leave() { return LeavePage(window, kPageFeatures, {kErrEndOfMessageChar}); }

  template <class Widget>
  Widget* Get(const char* name) const {
    auto* widget = page->findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QComboBox* List(const char* name) const { return Get<QComboBox>(name); }
  QCheckBox* Box(const char* name) const { return Get<QCheckBox>(name); }
  TSpinEdit* Spin(const char* name) const { return Get<TSpinEdit>(name); }
  QLineEdit* Edit(const char* name) const { return Get<QLineEdit>(name); }
  void Choose(const char* name, int item) const { test::Choose(List(name), item); }
  // Sets the text of the line edit inside the spin and emits textEdited by hand. Qt's setText does
  // not emit that signal, and without it anything connected to the user's typing would not run.
  void Type(const char* name, const QString& text) const {
    QLineEdit* edit = Spin(name)->findChild<QLineEdit*>();
    edit->setText(text);
    emit edit->textEdited(text);
  }
  QTreeWidgetItem* MenuItem(int group, int item) const {
    // Child item of a group in the menu tree vst1. The group is a top-level index and the item an
    // index within it.
    return Get<QTreeWidget>("vst1")->topLevelItem(group)->child(item);
  }
  // Top-level item k of the feature tree vst2.
  QTreeWidgetItem* Feature(int k) const { return Get<QTreeWidget>("vst2")->topLevelItem(k); }

  TFormCodeplug* window = nullptr;
  TFrameFeature* page = nullptr;
};

TEST_F(FeaturesPageTest, ControlsCarryTheirNamesHelpTagsAndCaptions) {
  Open();
  ShowFeatures();
  const auto lines = zelLangPack().LoadLanguageFile("feature.l");
  ASSERT_TRUE(lines);
  // Each entry names a control and gives two numbers, checked by ExpectNamesTagsAndCaptions
  // against the loaded language lines. The last seven entries are controls the page hides.
  const test::ControlCase cases[] = {
      {"rg_cpbPsd_Addr_Dec_Err", 66, 47},
      {"rg_cpbPsd_Data_Dec_Err", 54, 48},
      {"lb_cpfUif_Show_Standby_Prompt1", 0, 57},
      {"ck_cpfUif_Show_Standby_Prompt3", 0, -1},
      {"ed_cpbUif_Standby_Prompt_Line_2", 59, -1},
      {"lb_cpbUif_Standby_Prompt_Line_2", 53, 63},
      {"lb_cpfBlc_Normal_Backlight", 3, 13},
      {"cb_cpbFma_Max_Msgs_In_Folder", 4, -1},
      {"lb_cpbDis_Optimal_Contrast", 5, 15},
      {"lb_cpfDis_Display_Format", 6, 16},
      {"lb_cpbBlc_Normal_Backlight_Duty", 7, 17},
      {"lb_cpbUif_Saved_Window_Timeout", 8, 18},
      {"ed_cpbPsd_Fma_Rmm_Eot_Char", 30, -1},
      {"lb_cpbPsd_Fma_Rmm_Eot_Char", 30, 20},
      {"lb_cpbUif_State_Timeout", 36, 53},
      {"lb_cpbUif_Toolbar_Prompt_Timeout", 37, 54},
      {"lb_cpbIlc_Indicator_Led_Red_Cycle", 55, 65},
      {"lb_cpbIlc_Indicator_Led_Green_Cycle", 67, 92},
      {"lb_cpbUif_Backlight_Op_Control_Flag", 61, 80},
      {"lb_cpbBlc_Backlight_Flash_Enable", 62, 84},
      {"lb_cpbUif_UI_Operation_Mode", 63, 85},
      {"lb_cpbUif_Key_Lock_Enable", 64, 88},
      {"cs_cpbUif_Auto_Key_Lock_Time", 65, -1},
      {"lb_cpbUif_Auto_Key_Lock_Time", 65, 89},
      {"lb_cpbUif_Read_Msg_State_Timeout", 68, 93},
      {"lb_cpfUif_On_Off_Duty_Option", 33, 50},
      {"ck_cpfUif_Self_Prgm_Option", 34, -1},
      {"lb_cpfUif_Self_Prgm_Option", 34, 51},
      {"lb_cpfUif_Alert_Setting_Option", 35, 52},
      {"lb_cpfUif_Universal_Alert_Option", 70, 100},
      {"lb_cpbDlc_Relay_On_By_Capcode", 27, 39},
      {"cb_Manual", 56, -1},
      {"lbl_Manual", 57, 96},
      {"lb_cpbDlc_Relay_Auto_Off_Timeout", 57, 67},
      {"lb_cpfFma_Rmm_duplication", 26, 38},
      {"lb_cpfFma_Duplication_Recorrect", 28, 43},
      {"lb_cpbFma_Seq_Lockout_Period", 29, 19},
      {"lb_cpwFma_Repeat_Allow_Match_CharNum", 32, 44},
      {"lb_cpwFma_Repeat_Allow_Match_CharNum2", 0, 78},
      {"lb_cpbFma_Repeat_Allow_Error_CharNum", 31, 45},
      {"lb_cpbFma_Repeat_Allow_Error_CharNum2", 0, 79},
      {"lb_pocsag", 0, 46},
      {"lb_msgErrorCorrection", 0, 42},
      {"lb_menuOption", 0, 49},
      {"lb_relaySwitch", 0, 77},
      {"vst1", 65, -1},
      {"vst2", 0, -1},
      // Hidden, yet there.
      {"lb_cpfUif_Today_Option", 0, 55},
      {"ck_cpfUif_RF_Test_Option", 0, -1},
      {"GroupBox1", 0, -1},
      {"lb_cpfPfc_Turn_On_Pager", 0, 12},
      {"lb_cpbPfc_Show_Toolbar_Prompt", 0, 66},
      {"lb_cpfUif_User_Guide_Option", 0, 68},
      {"lb_cpbPfc_Text_Message_Print_Func_Enable", 0, 94},
  };
  test::ExpectNamesTagsAndCaptions(page, cases, *lines);
  EXPECT_EQ(List("cb_cpbDis_Optimal_Contrast")->itemText(9), ToQString((*lines)[56]) + " 10");
  EXPECT_EQ(List("cb_cpfBlc_Normal_Backlight")->itemText(7), ToQString((*lines)[76]));
  EXPECT_EQ(List("cb_Manual")->itemText(1), ToQString((*lines)[98]));
  // The red LED list holds 21 items, the last reading "10.0 sec".
  EXPECT_EQ(List("cb_cpbIlc_Indicator_Led_Red_Cycle")->count(), 21);
  EXPECT_EQ(List("cb_cpbIlc_Indicator_Led_Red_Cycle")->itemText(20), "10.0 sec");

  // The trees: 8 groups of the same 2 items, 17 features.
  auto* menu = Get<QTreeWidget>("vst1");
  ASSERT_EQ(menu->topLevelItemCount(), 8);
  EXPECT_EQ(menu->headerItem()->text(0), ToQString((*lines)[0]));
  for (int g = 0; g < 8; ++g) {
    EXPECT_EQ(menu->topLevelItem(g)->text(0), ToQString((*lines)[3 + g]));
    ASSERT_EQ(menu->topLevelItem(g)->childCount(), 2);
    EXPECT_EQ(MenuItem(g, 1)->text(0), ToQString((*lines)[2]));
    EXPECT_TRUE(menu->topLevelItem(g)->isExpanded());
  }
  ASSERT_EQ(Get<QTreeWidget>("vst2")->topLevelItemCount(), 17);
  EXPECT_EQ(Get<QTreeWidget>("vst2")->headerItem()->text(0), ToQString((*lines)[11]));
  EXPECT_EQ(Feature(16)->text(0), ToQString((*lines)[37]));
}

TEST_F(FeaturesPageTest, ModelsShowTheirControls) {
  struct Case {
    FixtureKind kind;
    bool selfProgShown;
    QStringList modes;
  };
  for (const Case& c : {Case{FixtureKind::Basic, true, {"Normal", "Simple"}},
                        Case{FixtureKind::Gsm, true, {"Normal", "Simple"}},
                        Case{FixtureKind::VivudEviv, false, {"Normal"}}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    // The name carries the fixture kind, so each kind saves to its own file.
    const std::string name = "modes" + std::to_string(static_cast<int>(c.kind));
    // The patch sets bit 0x04 at 0x18E6 on every kind, including the one that offers no Simple
    // mode.
    Open(
        c.kind, [](ImageBytes& image) { image[0x18E6] |= 0x04; }, name + ".cp");  // Simple
    ShowFeatures();
    EXPECT_EQ(!Box("ck_cpfUif_Self_Prgm_Option")->isHidden(), c.selfProgShown);
    EXPECT_EQ(!Get<QLabel>("lb_cpfUif_Self_Prgm_Option")->isHidden(), c.selfProgShown);
    QStringList modes;
    for (int i = 0; i < List("cb_cpbUif_UI_Operation_Mode")->count(); ++i) {
      modes << List("cb_cpbUif_UI_Operation_Mode")->itemText(i);
    }
    EXPECT_EQ(modes, c.modes);
    // With that bit set, the current item is the last one offered. That is Simple when two modes
    // are listed, and Normal when it is the only one.
    EXPECT_EQ(List("cb_cpbUif_UI_Operation_Mode")->currentIndex(), c.modes.size() - 1);
    for (const char* name : {"GroupBox1", "ck_cpfUif_Today_Option", "ck_cpfUif_RF_Test_Option",
                             "cb_cpfUif_User_Guide_Option"}) {
      EXPECT_TRUE(Get<QWidget>(name)->isHidden()) << name;
    }
    EXPECT_FALSE(Box("ck_cpfUif_Universal_Alert_Option")->isHidden());
    ASSERT_EQ(Leave(), kOk);
    // Simple stays Simple where the list offers it.
    EXPECT_EQ(SaveAs(name + "-saved.cp")[0x18E6] & 0x04, c.selfProgShown ? 0x04 : 0x00);
    window->close();
  }
}

TEST_F(FeaturesPageTest, ASavedEditLandsInItsOwnBytes) {
  struct Case {
    const char* what;
    std::function<void(FeaturesPageTest&)> edit;
    std::size_t offset;
    std::uint8_t mask;
    std::uint8_t value;
    // Number of bytes from offset that the edit may change. A standby prompt uses 5, one byte per
    // letter of HELLO.
    std::size_t width = 1;
    std::size_t alsoChanges = 0;  // a byte the edit shares with another setting
  };
  using T = FeaturesPageTest;
  // Several stored values differ from the item chosen. Item 1 of messages per folder stores 50,
  // backlight duty item 14 stores 15, and toolbar timeout item 8 stores 9. Saved-window item 4
  // stores 5 in the high nibble (0x50), and a read timeout typed as 300 is stored as 255.
  const Case cases[] = {
      {"backlight", [](T& t) { t.Choose("cb_cpfBlc_Normal_Backlight", 6); }, 0x0FD9, 0x07, 6},
      {"messages per folder", [](T& t) { t.Choose("cb_cpbFma_Max_Msgs_In_Folder", 1); }, 0x0FD2,
       0xFF, 50},
      {"contrast", [](T& t) { t.Choose("cb_cpbDis_Optimal_Contrast", 9); }, 0x0FDA, 0xFF, 9},
      {"date format", [](T& t) { t.Choose("cb_cpfDis_Display_Format", 2); }, 0x0FD8, 0x03, 2},
      {"backlight duty", [](T& t) { t.Choose("cb_cpbBlc_Normal_Backlight_Duty", 14); }, 0x0FDC,
       0x0F, 15},
      {"saved window", [](T& t) { t.Choose("cb_cpbUif_Saved_Window_Timeout", 4); }, 0x0FDC, 0xF0,
       5 << 4},
      {"state timeout", [](T& t) { t.Choose("cb_cpbUif_State_Timeout", 12); }, 0x0FDE, 0x0F, 12},
      {"toolbar timeout", [](T& t) { t.Choose("cb_cpbUif_Toolbar_Prompt_Timeout", 8); }, 0x18A2,
       0x0F, 9},
      {"red LED", [](T& t) { t.Choose("cb_cpbIlc_Indicator_Led_Red_Cycle", 3); }, 0x188C, 0xFF, 3},
      {"backlight control", [](T& t) { t.Choose("cb_cpbUif_Backlight_Op_Control_Flag", 1); },
       0x18E6, 0x03, 1},
      {"backlight flash", [](T& t) { t.Choose("cb_cpbBlc_Backlight_Flash_Enable", 1); }, 0x18E6,
       0x20, 0x20},
      {"key lock", [](T& t) { t.Choose("cb_cpbUif_Key_Lock_Enable", 1); }, 0x18EC, 0x80, 0x80},
      {"auto key lock", [](T& t) { t.Type("cs_cpbUif_Auto_Key_Lock_Time", "100"); }, 0x18EC, 0x7F,
       100},
      {"read timeout", [](T& t) { t.Type("cs_cpbUif_Read_Msg_State_Timeout", "300"); }, 0x1903,
       0xFF, 255},
      {"duty menu", [](T& t) { t.Box("ck_cpfUif_On_Off_Duty_Option")->click(); }, 0x1889, 0x08,
       0x08},
      {"alert menu", [](T& t) { t.Box("ck_cpfUif_Alert_Setting_Option")->click(); }, 0x1889, 0x20,
       0x20},
      {"universal alert", [](T& t) { t.Box("ck_cpfUif_Universal_Alert_Option")->click(); }, 0x1906,
       0x01, 0x01},
      {"show prompt 3", [](T& t) { t.Box("ck_cpfUif_Show_Standby_Prompt3")->click(); }, 0x18A2,
       0x80, 0x80},
      {"standby prompt",
       [](T& t) {
         t.Box("ck_cpfUif_Show_Standby_Prompt1")->click();
         t.Edit("ed_cpbUif_Standby_Prompt_Line_1")->setText("HELLO");
       },
       0x18A3, 0xFF, 'H', 5, 0x18A2},
      {"address errors",
       [](T& t) { t.Get<TRadioGroup>("rg_cpbPsd_Addr_Dec_Err")->Button(2)->click(); }, 0x0371, 0x0C,
       2 << 2},
      {"end of message", [](T& t) { t.Edit("ed_cpbPsd_Fma_Rmm_Eot_Char")->setText("19"); },
       kEotOffset, 0xFF, 0x19},
      {"first menu item", [](T& t) { t.MenuItem(0, 0)->setCheckState(0, Qt::Checked); }, 0x0FD5,
       0x20, 0x20},
      {"last menu item", [](T& t) { t.MenuItem(7, 1)->setCheckState(0, Qt::Checked); }, 0x0FD6,
       0x40, 0x40},
      {"network id", [](T& t) { t.Feature(16)->setCheckState(0, Qt::Checked); }, 0x0FC4, 0x80,
       0x80},
      {"first feature", [](T& t) { t.Feature(0)->setCheckState(0, Qt::Checked); }, 0x0FCD, 0x01,
       0x01},
      {"relay timeout",
       [](T& t) {
         t.Box("ck_cpbDlc_Relay_On_By_Capcode")->click();
         t.Choose("cb_Manual", 1);
         t.Type("cs_cpbDlc_Relay_Auto_Off_Timeout", "77");
       },
       0x18E5, 0xFF, 77, 1, 0x18A1},
  };
  // Skipped in every comparison, whatever the edit.
  const std::set<std::size_t> sums = {0x07FE, 0x07FF, 0x19FE, 0x19FF};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(FixtureKind::Basic, {}, std::string(c.what) + ".cp");
    // The baseline is saved before the page is shown, so anything the visit alone rewrites counts
    // against the edit.
    const ImageBytes before = SaveAs(std::string(c.what) + "-before.cp");
    ShowFeatures();
    c.edit(*this);
    ASSERT_EQ(Leave(), kOk);
    const ImageBytes after = SaveAs(std::string(c.what) + "-after.cp");
    EXPECT_TRUE(env.sink.boxes.empty());
    // Only the masked bits at offset are checked against the value. Every other byte must match
    // the baseline, except those from offset to offset + width, the one alsoChanges byte and the
    // four skipped ones. The standby prompt case, for instance, may change 0x18A3 to 0x18A7 and
    // 0x18A2.
    EXPECT_EQ(after[c.offset] & c.mask, c.value);
    for (std::size_t i = 0; i < kImageSize; ++i) {
      const bool own = i >= c.offset && i < c.offset + c.width;
      if (!own && i != c.alsoChanges && !sums.contains(i)) {
        EXPECT_EQ(before[i], after[i]) << std::hex << i;
      }
    }
    // Each case closes its window before the next Open replaces the fixture's fields.
    window->close();
  }
}

TEST_F(FeaturesPageTest, AnEndOfMessageCharacterThePagerCannotUseIsNotTaken) {
  struct Case {
    const char* text;
    int code;
    std::uint8_t stored;
  };
  // The texts are read as hex: "19" stores 0x19 and "01" stores 0x01, while a single "1" stores
  // 0x10. The empty text, "0", "0A", "0d", "1A" and "20" are all refused with
  // kErrEndOfMessageChar.
  const Case cases[] = {
      {"0A", kErrEndOfMessageChar, 0},
      {"0d", kErrEndOfMessageChar, 0},
      {"", kErrEndOfMessageChar, 0},
      {"0", kErrEndOfMessageChar, 0},
      {"1A", kErrEndOfMessageChar, 0},
      {"20", kErrEndOfMessageChar, 0},
      {"1", kOk, 0x10},
      {"19", kOk, 0x19},
      {"01", kOk, 0x01},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The fixture starts from 0x03, so a refusal can be seen to leave that value in place.
    Open(
        FixtureKind::Basic, [](ImageBytes& image) { image[kEotOffset] = 0x03; },
        std::string("eot-") + c.text + ".cp");
    ShowFeatures();
    Edit("ed_cpbPsd_Fma_Rmm_Eot_Char")->setText(c.text);
    // A second change on the same page. It is saved along with an accepted character, and must not
    // be taken along with a refused one.
    Box("ck_cpfUif_Alert_Setting_Option")->click();
    EXPECT_EQ(Leave(), c.code);
    if (c.code == kOk) {
      const ImageBytes saved = SaveAs(std::string("eot-") + c.text + "-saved.cp");
      EXPECT_EQ(saved[kEotOffset], c.stored);
      EXPECT_EQ(saved[0x1889] & 0x20, 0x20);
    } else {
      // A refused text changes nothing, not even the page's other values.
      EXPECT_EQ(page->focusWidget(), Edit("ed_cpbPsd_Fma_Rmm_Eot_Char"));
      window->StoreAllFrames();
      const CodeplugFields& f = window->codeplug().fields;
      EXPECT_EQ(TextOf(f.cpbPsd_Fma_Rmm_Eot_Char), "03");
      EXPECT_EQ(f.cpfUif_Alert_Setting_Option, 0);
    }
    window->close();
  }
}

TEST_F(FeaturesPageTest, DuplicateDetectionAndLockoutRules) {
  Open();
  ShowFeatures();
  const char* lockout = "cs_cpbFma_Seq_Lockout_Period";
  const char* match = "cs_cpwFma_Repeat_Allow_Match_CharNum";
  const char* percent = "cb_cpbFma_Repeat_Allow_Error_CharNum";
  // Turning duplication on checks and enables re-correction, and fills in a lockout of 2, percent
  // item 1 and a match count of 4.
  Box("ck_cpfFma_Rmm_duplication")->click();
  EXPECT_TRUE(Box("ck_cpfFma_Duplication_Recorrect")->isChecked());
  EXPECT_TRUE(Box("ck_cpfFma_Duplication_Recorrect")->isEnabled());
  EXPECT_EQ(Spin(lockout)->Number(), 2);
  EXPECT_EQ(List(percent)->currentIndex(), 1);
  EXPECT_EQ(Spin(match)->Number(), 4);
  EXPECT_TRUE(List(percent)->isEnabled());

  // A lockout of 0 disables the percent list and the match spin and resets both to zero.
  Type(lockout, "0");
  EXPECT_FALSE(List(percent)->isEnabled());
  EXPECT_FALSE(Spin(match)->isEnabled());
  EXPECT_EQ(List(percent)->currentIndex(), 0);
  EXPECT_EQ(Spin(match)->Number(), 0);
  // Whatever the controls show, no lockout period stores no percentage and no match count.
  Type(lockout, "7");
  Choose(percent, 3);
  Type(match, "9");
  ASSERT_EQ(Leave(), kOk);
  // With a lockout of 7, percent item 3 and a match count of 9 are stored as entered. Both bits of
  // 0x50 at 0x0FCD are set.
  ImageBytes saved = SaveAs("dup.cp");
  EXPECT_EQ(saved[0x0FD3], 7);
  EXPECT_EQ(saved[0x0FD0], 3);
  EXPECT_EQ(saved[0x0FCE], 9);
  EXPECT_EQ(saved[0x0FCD] & 0x50, 0x50);

  ShowFeatures();
  // Turning duplication off clears re-correction and the lockout. All three values and both bits
  // then save as zero.
  Box("ck_cpfFma_Rmm_duplication")->click();
  EXPECT_FALSE(Box("ck_cpfFma_Duplication_Recorrect")->isChecked());
  EXPECT_EQ(Spin(lockout)->Number(), 0);
  ASSERT_EQ(Leave(), kOk);
  saved = SaveAs("nodup.cp");
  EXPECT_EQ(saved[0x0FD3], 0);
  EXPECT_EQ(saved[0x0FD0], 0);
  EXPECT_EQ(saved[0x0FCE], 0);
  EXPECT_EQ(saved[0x0FCD] & 0x50, 0x00);
}

TEST_F(FeaturesPageTest, RelayRules) {
  // Bit 0x04 at 0x18A1 and a timeout of 7 at 0x18E5 give the page a relay already on, which it
  // shows as list item 1.
  Open(FixtureKind::Basic, [](ImageBytes& image) {
    image[0x18A1] |= 0x04;  // relay on
    image[0x18E5] = 7;
  });
  ShowFeatures();
  EXPECT_EQ(List("cb_Manual")->currentIndex(), 1);
  EXPECT_EQ(Spin("cs_cpbDlc_Relay_Auto_Off_Timeout")->Number(), 7);
  EXPECT_TRUE(Spin("cs_cpbDlc_Relay_Auto_Off_Timeout")->isEnabled());
  // This click turns the relay off. The list falls back to item 0, and both the list and the
  // timeout spin are disabled. The save then clears the timeout byte and the relay bit.
  Box("ck_cpbDlc_Relay_On_By_Capcode")->click();
  EXPECT_EQ(List("cb_Manual")->currentIndex(), 0);
  EXPECT_FALSE(List("cb_Manual")->isEnabled());
  EXPECT_FALSE(Spin("cs_cpbDlc_Relay_Auto_Off_Timeout")->isEnabled());
  ASSERT_EQ(Leave(), kOk);
  const ImageBytes saved = SaveAs("relay.cp");
  EXPECT_EQ(saved[0x18E5], 0);
  EXPECT_EQ(saved[0x18A1] & 0x04, 0);
}

TEST_F(FeaturesPageTest, SpinEditsAreClampedWhenTaken) {
  struct Case {
    const char* spin;
    const char* text;
    std::size_t offset;
    std::uint8_t mask;
    std::uint8_t stored;
  };
  // Each spin is clamped into its range when the page is left. The read timeout takes -3 up to 5,
  // the auto key lock time takes 0 up to 1 and 500 down to 127, and the lockout period takes 99
  // down to 60.
  const Case cases[] = {
      {"cs_cpbUif_Read_Msg_State_Timeout", "-3", 0x1903, 0xFF, 5},
      {"cs_cpbUif_Auto_Key_Lock_Time", "0", 0x18EC, 0x7F, 1},
      {"cs_cpbUif_Auto_Key_Lock_Time", "500", 0x18EC, 0x7F, 127},
      {"cs_cpbFma_Seq_Lockout_Period", "99", 0x0FD3, 0xFF, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.spin << " " << c.text);
    const std::string name = std::string(c.spin) + c.text;
    Open(
        FixtureKind::Basic,
        [](ImageBytes& image) {
          // Starting values of 50 and 10 differ from every clamped result, so each stored value
          // comes from the clamp.
          image[0x18EC] = 50;
          image[0x1903] = 10;
        },
        name + ".cp");
    ShowFeatures();
    Type(c.spin, c.text);
    ASSERT_EQ(Leave(), kOk);
    EXPECT_EQ(SaveAs(name + "-saved.cp")[c.offset] & c.mask, c.stored);
    window->close();
  }
}

// Where the page clamps a spin at collect, the clamp runs whether or not the user edited it.
TEST_F(FeaturesPageTest, AStoredKeyLockTimeOfZeroIsCollectedAsOne) {
  // Clears the low seven bits, the lock time, and keeps bit 0x80.
  Open(FixtureKind::Basic, [](ImageBytes& image) { image[0x18EC] &= 0x80; });
  ShowFeatures();
  EXPECT_EQ(Spin("cs_cpbUif_Auto_Key_Lock_Time")->text(), "0") << "shown as stored";
  ASSERT_EQ(Leave(), kOk);
  EXPECT_EQ(Spin("cs_cpbUif_Auto_Key_Lock_Time")->text(), "1");
  EXPECT_EQ(SaveAs("key-lock.cp")[0x18EC] & 0x7F, 1);
}

// The prompt edits let the user type 21 characters, but a stored prompt filling all 22 bytes
// of its field survives a visit.
TEST_F(FeaturesPageTest, AStoredPromptOf22CharactersSurvivesAVisit) {
  // Twenty-two bytes from 0x18CF end just before 0x18E5, so the whole field is filled and no
  // terminator is left.
  const std::string prompt = "ABCDEFGHIJKLMNOPQRSTUV";
  Open(FixtureKind::Basic, [&prompt](ImageBytes& image) {
    std::copy(prompt.begin(), prompt.end(), image.begin() + 0x18CF);
  });
  ShowFeatures();
  EXPECT_EQ(Edit("ed_cpbUif_Standby_Prompt_Line_3")->text(), QString::fromStdString(prompt));
  ASSERT_EQ(Leave(), kOk);
  const ImageBytes saved = SaveAs("prompt.cp");
  EXPECT_EQ(std::string(saved.begin() + 0x18CF, saved.begin() + 0x18E5), prompt);
}

// Prompt texts are pager bytes: the fixed 8-bit code page (or the national variant), never the
// locale's multi-byte encoding, and never more than the field holds.
TEST_F(FeaturesPageTest, StandbyPromptsAreBoundedPagerBytes) {
  Open();
  ShowFeatures();
  Box("ck_cpfUif_Show_Standby_Prompt2")->click();
  // "café €" is stored in 7 bytes at 0x18B9: c, a, f, 0xE9, a space, 0x80 and a zero.
  Edit("ed_cpbUif_Standby_Prompt_Line_2")->setText(QString::fromUtf8("caf\u00e9 \u20ac"));
  Box("ck_cpfUif_Show_Standby_Prompt3")->click();
  // Twenty-one é characters fill 0x18CF to 0x18E3 with 0xE9 and leave a zero at the 22nd byte.
  Edit("ed_cpbUif_Standby_Prompt_Line_3")->setText(QString(21, u'\u00e9'));
  ASSERT_EQ(Leave(), kOk);
  const ImageBytes saved = SaveAs("prompts.cp");
  const std::string line2(reinterpret_cast<const char*>(&saved[0x18B9]), 7);
  EXPECT_EQ(line2, std::string("caf\xE9 \x80\0", 7));
  for (std::size_t i = 0; i < 21; ++i) EXPECT_EQ(saved[0x18CF + i], 0xE9);
  EXPECT_EQ(saved[0x18CF + 21], 0);
  EXPECT_EQ(saved[0x18E5], 0) << "the next field is untouched";
  // Showing the page again reads the same text back from the stored bytes.
  ShowFeatures();
  EXPECT_EQ(Edit("ed_cpbUif_Standby_Prompt_Line_2")->text(), QString::fromUtf8("caf\u00e9 \u20ac"));
}

TEST_F(FeaturesPageTest, TheSelfProgrammingMenuRebuildsThePageTree) {
  struct Case {
    std::uint8_t lastEnableByte;
    int profileCountAfter;
    int profileNodes;
  };
  // OTA programming off, 32 or 31 enabled profiles: the menu lowers the maximum to 31.
  for (const Case& c : {Case{0xFF, 1, 2}, Case{0x7F, 31, 32}}) {
    SCOPED_TRACE(c.profileCountAfter);
    Open(
        FixtureKind::Basic,
        [&c](ImageBytes& image) {
          // Sets bit 0x80 at 0x0370. Bytes 0x17E0 to 0x17E2 are then set in full, and the last
          // byte is 0xFF or 0x7F, for 24 + 8 = 32 or 24 + 7 = 31 enabled profiles.
          image[0x0370] |= 0x80;
          for (std::size_t i = 0x17E0; i < 0x17E3; ++i) image[i] = 0xFF;
          image[0x17E3] = c.lastEnableByte;
        },
        "sp" + std::to_string(c.profileCountAfter) + ".cp");
    ShowFeatures();
    Box("ck_cpfUif_Self_Prgm_Option")->click();
    EXPECT_EQ(page->GetSelfProgOption(), 1);
    EXPECT_EQ(window->FrameProfileEnable1->GetProfileCount(), c.profileCountAfter);
    // In both cases the profile section holds one node more than the profile count: 2 nodes for 1
    // profile, 32 for 31.
    EXPECT_EQ(form.TreeOf(window)->Section(kProfileSection)->childCount(), c.profileNodes);
    window->close();
  }
}

TEST_F(FeaturesPageTest, FocusInTheTreesShowsTheirHelpEntries) {
  Open();
  ShowFeatures();
  const auto help = zelLangPack().LoadHelpFile("feature_hlp.l", kEnglishLanguageId);
  ASSERT_TRUE(help);
  auto* menu = Get<QTreeWidget>("vst1");
  const auto title = [&help](int entry) { return ToQString(help->titles[entry]); };
  // Help entries are offset by position. Group g shows entry 38 + g, so group 3 shows 41. Item i
  // of any group shows 46 + i, and feature k shows 8 + k, so feature 16 shows 24.
  menu->setCurrentItem(menu->topLevelItem(3));
  EXPECT_EQ(window->HelpPanel()->Title(), title(38 + 3));
  menu->setCurrentItem(MenuItem(3, 1));
  EXPECT_EQ(window->HelpPanel()->Title(), title(46 + 1));
  Get<QTreeWidget>("vst2")->setCurrentItem(Feature(16));
  EXPECT_EQ(window->HelpPanel()->Title(), title(8 + 16));
}

TEST_F(FeaturesPageTest, PrintExportsReadThePageValues) {
  Open(FixtureKind::Basic, [](ImageBytes& image) {
    // 0x20 at 0x0FD5 checks group 0's first item, and 'A' at 0x18A3 begins the first standby
    // prompt.
    image[0x0FD5] = 0x20;  // group 0, item 0
    image[0x18A3] = 'A';
  });
  ShowFeatures();
  Feature(2)->setCheckState(0, Qt::Checked);
  ASSERT_EQ(Leave(), kOk);
  // The exports are read after Leave, so they carry the page's collected values. Feature 2 shows
  // as on even though it was only ever checked in the tree.
  const TReportMenuOptions menu = page->GetPrintMenuOptions();
  EXPECT_EQ(menu.values[0], 1);
  EXPECT_EQ(menu.values[1], 0);
  EXPECT_EQ(menu.standbyPrompts[0], "A");
  EXPECT_EQ(ToQString(menu.groupCaptions[7]), Get<QTreeWidget>("vst1")->topLevelItem(7)->text(0));
  const auto switches = page->GetPrintFeatureSwitches();
  EXPECT_TRUE(switches[2].on);
  EXPECT_FALSE(switches[3].on);
  EXPECT_EQ(ToQString(switches[16].caption), Feature(16)->text(0));
}

}  // namespace
}  // namespace k7
