/*
 * Drives the alert page of a codeplug window opened on the Basic fixture: controls, captions and
 * help entries from the language files, which edit reaches which image bytes once saved, the
 * timeout checks that keep the user on the page, and stored values the lists cannot show.
 * AlertPageTest opens a window, shows the alert section and finds controls by object name; the
 * case tables reach its helpers through a test reference. Edits are saved only after Leave has
 * returned kOk.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>
#include <functional>
#include <set>

#include "ShellTestSupport.h"
#include "common/ErrorCodes.h"
#include "pages/FrameAlert.h"
#include "pages/RadioGroup.h"
#include "platform/TonePlayer.h"
#include "shell/CodeplugForm.h"
#include "shell/HelpPanel.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

// Records each file asked for instead of playing it.
class RecordingTonePlayer : public TonePlayer {
 public:
  void Play(const std::filesystem::path& file) override { files.push_back(file); }
  std::vector<std::filesystem::path> files;
};

class AlertPageTest : public test::ShellTest {
 public:  // the case tables' edits act through these
  // Opens the Basic fixture after edit has changed its bytes, under file name name, and repoints
  // window and page; page is null when no window opened.
  TFormCodeplug* Open(const std::function<void(ImageBytes&)>& edit = {},
                      const std::string& name = "alert.cp") {
    window = OpenFixture(FixtureKind::Basic, edit, name);
    EXPECT_NE(window, nullptr);
    page = window != nullptr ? window->FrameAlert1 : nullptr;
    return window;
  }

  void Focus(int section) { FocusSection(window, section); }
  // The assertion requires that focusing the alert section actually switched the window to the
  // alert page.
  void ShowAlert() {
    Focus(kAlertSection);
    ASSERT_EQ(window->ShownPage(), kPageAlert);
  }
  // Leaves the page for the General page: kOk, or the code whose message kept the user there.
  int Leave() {
    return LeavePage(window, kPageAlert, {kErrOutOfRangeTimeout, kErrReminderTimeout});
  }

  template <class Widget>
  Widget* Get(const char* name) const {
    auto* widget = page->findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QComboBox* List(const char* name) const { return Get<QComboBox>(name); }
  TRadioGroup* Radio(const char* name) const { return Get<TRadioGroup>(name); }
  QTreeWidget* Switches() const { return Get<QTreeWidget>("alert_vst"); }
  // Selects a list item by its index, not by its text.
  void Choose(const char* name, int item) const { test::Choose(List(name), item); }

  TFormCodeplug* window = nullptr;
  TFrameAlert* page = nullptr;
};

// The four lists of the two interval and timeout pairs that are checked when leaving the page.
const char* const kInterval = "cb_cpbPsd_Out_Of_Range_Time";
const char* const kTimeout = "cb_cpbUif_Out_Of_Range_Timeout";
const char* const kReminderInterval = "cb_cpbPsd_Reminder_Alert_interval";
const char* const kReminderTimeout = "cb_cpbPfc_Reminder_Timeout_Period";

TEST_F(AlertPageTest, ControlsCarryTheirNamesHelpTagsAndCaptions) {
  Open();
  ShowAlert();
  const auto lines = zelLangPack().LoadLanguageFile("alert.l");
  ASSERT_TRUE(lines);
  // Each row pairs a control's object name with its help tag and its caption line in alert.l.
  const test::ControlCase cases[] = {
      {"lb_sound_control", 0, 43},
      {"cb_cpbMpc_Alert_Duration", 1, -1},
      {"lb_cpbMpc_Alert_Duration", 1, 44},
      {"cb_cpfMpc_Vibrator_Alert_Delay", 2, -1},
      {"lb_Vibrator_Alert_Delay", 2, 69},
      {"cb_cpfMpc_Out_Of_Range", 3, -1},
      {"lb_cpfMpc_Out_Of_Range", 3, 36},
      {kInterval, 4, -1},
      {"lb_cpbPsd_Out_Of_Range_Time", 4, 70},
      {kTimeout, 24, -1},
      {"lb_cpbUif_Out_Of_Range_Timeout", 24, 81},
      {"rg_cpfMpc_Alert_mode", 6, 48},
      {"rg_cpfMpc_Vibrate_Interval", 7, 57},
      {"rg_cpfMpc_Alert_Volume", 8, 62},
      {"ed_cpbPsd_Dynamic_Priority_Alert_Leadcode", 18, -1},
      {"lb_cpbPsd_Dynamic_Priority_Alert_Leadcode", 18, 71},
      {"cb_cpwMpc_Priority_Alert_pattern_index", 20, -1},
      {"lb_cpwMpc_Priority_Alert_pattern_index", 20, 72},
      {"BitBtn1", 0, -1},
      {"lb_reminder", 0, 0},
      {"rg_cpfPsd_Reminder_Alert", 9, 1},
      {kReminderInterval, 10, -1},
      {"lb_cpbPsd_Reminder_Alert_interval", 10, 15},
      {kReminderTimeout, 11, -1},
      {"lb_cpbPfc_Reminder_Timeout_Period", 11, 77},
      {"cb_cpbPsd_Reminder_Alert_pattern_index", 21, -1},
      {"lb_reminder_alert_pattern", 21, 32},
      {"BitBtn2", 0, -1},
      {"cb_cpbMpc_Rac_Alert_Duration", 23, -1},
      {"lb_cpbMpc_Rac_Alert_Duration", 23, 78},
      {"alert_vst", 0, -1},
      // Hidden, yet there.
      {"rg_cpbPsd_Reminder_Alert_duration", 0, 10},
      {"cb_cpbPsd_Reminder_Alert_alert_mode", 0, -1},
      {"lb_reminder_alert_mode", 0, 24},
      {"rg_cpfPsd_Reminder_vib_interval", 0, 4},
      {"rg_cpfPsd_Reminder_escalating", 0, 7},
      {"rg_cpfMpc_chirp", 0, 52},
      {"cb_cpbMpc_gac_tone_index", 0, -1},
      {"lb_cpbMpc_gac_tone_index", 0, 73},
      {"lb_cpbMpc_mac_tone_index", 0, 74},
      {"lb_cpbUif_OOR_Tone_index", 0, 75},
      {"lb_cpbUif_Low_Batt_Tone_index", 0, 76},
      {"BitBtn3", 0, -1},
      {"BitBtn6", 0, -1},
      {"cb_cpbMpc_Low_Batt_Alert_Duration", 0, -1},
  };
  test::ExpectNamesTagsAndCaptions(page, cases, *lines);
  // Items from the language file: tone names numbered, the reminder interval line by line.
  EXPECT_EQ(List("cb_cpbPsd_Reminder_Alert_pattern_index")->itemText(0),
            ToQString((*lines)[33]) + " 20");
  EXPECT_EQ(List("cb_cpwMpc_Priority_Alert_pattern_index")->itemText(17),
            ToQString((*lines)[33]) + " 18");
  EXPECT_EQ(List(kReminderInterval)->itemText(6), ToQString((*lines)[22]));
  EXPECT_EQ(List("cb_cpfMpc_Out_Of_Range")->itemText(1), ToQString((*lines)[80]));
  EXPECT_EQ(Radio("rg_cpfMpc_Alert_Volume")->Button(4)->text(), ToQString((*lines)[67]));
  // The timeout list runs from 1 to 255 minutes, item k reading k + 1.
  EXPECT_EQ(List(kTimeout)->count(), 255);
  EXPECT_EQ(List(kTimeout)->itemText(254), "255 min");
  ASSERT_EQ(Switches()->topLevelItemCount(), 6);
  EXPECT_EQ(Switches()->headerItem()->text(0), ToQString((*lines)[34]));
  // The switch captions come from these lines, which are not consecutive.
  const int switchLines[] = {35, 38, 39, 40, 41, 42};
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(Switches()->topLevelItem(k)->text(0), ToQString((*lines)[switchLines[k]]));
  }
}

TEST_F(AlertPageTest, DesignedHiddenControlsStayHidden) {
  Open();
  ShowAlert();
  // The panels and the chirp group are hidden by design, while the main alert controls must show.
  for (const char* name :
       {"Panel1", "Panel2", "Panel3", "Panel5", "rg_cpfMpc_chirp", "TntGroupBox1"}) {
    EXPECT_TRUE(Get<QWidget>(name)->isHidden()) << name;
  }
  for (const char* name : {"cb_cpbMpc_Alert_Duration", "rg_cpfPsd_Reminder_Alert", "alert_vst",
                           "BitBtn1", "BitBtn2"}) {
    EXPECT_FALSE(Get<QWidget>(name)->isHidden()) << name;
  }
}

// Each edit on the page, saved, lands in its own bytes with the value it stands for.
TEST_F(AlertPageTest, ASavedEditLandsInItsOwnBytes) {
  struct Case {
    const char* what;
    std::function<void(AlertPageTest&)> edit;
    std::size_t offset;
    std::uint8_t mask;
    std::uint8_t value;
    std::size_t width = 1;  // bytes the edit may change
  };
  // Worked: timeout item 199 stores 200, one more than the index; stored tones are one less than
  // the tone number, so priority item 17, tone 18, stores 17; masked fields sit in their bits, as
  // volume item 3 shifted by 2 within mask 0x1C.
  const Case cases[] = {
      {"alert duration", [](AlertPageTest& t) { t.Choose("cb_cpbMpc_Alert_Duration", 3); }, 0x1893,
       0xFF, 30},
      {"vibrator delay", [](AlertPageTest& t) { t.Choose("cb_cpfMpc_Vibrator_Alert_Delay", 14); },
       0x0F94, 0xF0, 15 << 4},
      {"out of range on", [](AlertPageTest& t) { t.Choose("cb_cpfMpc_Out_Of_Range", 1); }, 0x0F93,
       0x40, 0x40},
      {"out-of-range interval", [](AlertPageTest& t) { t.Choose(kInterval, 2); }, 0x0F95, 0xFF, 15},
      {"out-of-range timeout", [](AlertPageTest& t) { t.Choose(kTimeout, 199); }, 0x0FC5, 0xFF,
       200},
      {"alert mode", [](AlertPageTest& t) { t.Radio("rg_cpfMpc_Alert_mode")->Button(2)->click(); },
       0x0F93, 0x03, 2},
      {"volume", [](AlertPageTest& t) { t.Radio("rg_cpfMpc_Alert_Volume")->Button(3)->click(); },
       0x0F93, 0x1C, 3 << 2},
      {"vibrate interval",
       [](AlertPageTest& t) { t.Radio("rg_cpfMpc_Vibrate_Interval")->Button(2)->click(); }, 0x0F94,
       0x0C, 2 << 2},
      {"lead code",
       [](AlertPageTest& t) {
         // Two characters take two bytes, hence the width of 2; only the first, 'A', is compared.
         t.Get<QLineEdit>("ed_cpbPsd_Dynamic_Priority_Alert_Leadcode")->setText("A7");
       },
       0x0F96, 0xFF, 'A', 2},
      {"priority tone",
       [](AlertPageTest& t) { t.Choose("cb_cpwMpc_Priority_Alert_pattern_index", 17); }, 0x189C,
       0xF8, 17 << 3},
      {"reminder on",
       [](AlertPageTest& t) { t.Radio("rg_cpfPsd_Reminder_Alert")->Button(1)->click(); }, 0x0F91,
       0x04, 0x04},
      {"reminder interval", [](AlertPageTest& t) { t.Choose(kReminderInterval, 2); }, 0x0F91, 0xE0,
       2 << 5},
      {"reminder timeout", [](AlertPageTest& t) { t.Choose(kReminderTimeout, 6); }, 0x0F92, 0xFF,
       6},
      {"reminder tone",
       [](AlertPageTest& t) { t.Choose("cb_cpbPsd_Reminder_Alert_pattern_index", 4); }, 0x0F90,
       0xF8, 23 << 3},
      {"reminder duration", [](AlertPageTest& t) { t.Choose("cb_cpbMpc_Rac_Alert_Duration", 9); },
       0x18E9, 0xFF, 30},
      {"first switch",
       [](AlertPageTest& t) { t.Switches()->topLevelItem(0)->setCheckState(0, Qt::Checked); },
       0x0F93, 0x20, 0x20},
      {"second switch",
       [](AlertPageTest& t) { t.Switches()->topLevelItem(1)->setCheckState(0, Qt::Checked); },
       0x0FD8, 0x80, 0x80},
      {"sixth switch",
       [](AlertPageTest& t) { t.Switches()->topLevelItem(5)->setCheckState(0, Qt::Checked); },
       0x0FD8, 0x20, 0x20},
  };
  // Block 2's checksum word, six bytes past its write stamp 0x19F8, may change with any edit in
  // block 2.
  const std::set<std::size_t> block2Sum = {0x19FE, 0x19FF};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open({}, std::string(c.what) + ".cp");
    // The baseline is itself a save, so whatever saving alone rewrites appears in both images.
    const ImageBytes before = SaveAs(std::string(c.what) + "-before.cp");
    ShowAlert();
    c.edit(*this);
    ASSERT_EQ(Leave(), kOk);
    const ImageBytes after = SaveAs(std::string(c.what) + "-after.cp");
    // No message box may appear on the way.
    EXPECT_TRUE(env.sink.boxes.empty());
    EXPECT_EQ(after[c.offset] & c.mask, c.value);
    // Every byte outside the edit's own range and the checksum must stay as it was, so an edit
    // that spills into a neighbouring field fails even when its own bits are right.
    for (std::size_t i = 0; i < kImageSize; ++i) {
      const bool own = i >= c.offset && i < c.offset + c.width;
      if (!own && !block2Sum.contains(i)) {
        EXPECT_EQ(before[i], after[i]) << std::hex << i;
      }
    }
    // Closing lets the next case open a fresh window on the untouched fixture.
    window->close();
  }
}

// The lead-code filter binds typing: a stored code it would refuse survives a visit.
TEST_F(AlertPageTest, AStoredLeadCodeSurvivesAVisit) {
  // 0x41 is 'A', and 0xE9 shows as U+00E9.
  Open([](ImageBytes& image) {
    image[0x0F96] = 0x41;
    image[0x0F97] = 0xE9;
  });
  ShowAlert();
  EXPECT_EQ(Get<QLineEdit>("ed_cpbPsd_Dynamic_Priority_Alert_Leadcode")->text(),
            QString::fromUtf16(u"A\u00e9"));
  ASSERT_EQ(Leave(), kOk);
  const ImageBytes saved = SaveAs("lead.cp");
  EXPECT_EQ(saved[0x0F96], 0x41);
  EXPECT_EQ(saved[0x0F97], 0xE9);
}

struct RangeCase {
  int interval;  // list items
  int timeout;
  int reminderInterval;
  int reminderTimeout;
  int code;
};

TEST_F(AlertPageTest, TimeoutsShorterThanTheirIntervalsKeepTheUserOnThePage) {
  // One window serves every row; the trailing comments give the item texts compared, and each
  // row's result is what Leave returns.
  const RangeCase cases[] = {
      {7, 8, 0, 0, kErrOutOfRangeTimeout},   // "10 min" with "9 min"
      {7, 9, 0, 0, kOk},                     // "10 min" with "10 min"
      {3, 3, 0, 0, kErrOutOfRangeTimeout},   // "3 min 4 sec" with "4 min"
      {3, 4, 0, 0, kOk},                     // "3 min 4 sec" with "5 min"
      {8, 14, 0, 0, kErrOutOfRangeTimeout},  // "15 min 4 sec" with "15 min"
      {8, 15, 0, 0, kOk},
      {1, 0, 0, 0, kErrOutOfRangeTimeout},  // "64 sec" with "1 min"
      {0, 0, 0, 0, kOk},
      {0, 0, 6, 3, kErrReminderTimeout},  // "10 min" with "5 min"
      {0, 0, 6, 4, kOk},
      {0, 0, 2, 0, kOk},
      // The out-of-range check comes first.
      {7, 8, 6, 3, kErrOutOfRangeTimeout},
  };
  Open();
  ShowAlert();
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.interval << "/" << c.timeout << " " << c.reminderInterval
                                    << "/" << c.reminderTimeout);
    Choose(kInterval, c.interval);
    Choose(kTimeout, c.timeout);
    Choose(kReminderInterval, c.reminderInterval);
    Choose(kReminderTimeout, c.reminderTimeout);
    EXPECT_EQ(Leave(), c.code);
    // After a kOk Leave the window is on the General page, so the next row first returns to the
    // alert page.
    if (window->ShownPage() != kPageAlert) ShowAlert();
  }
}

TEST_F(AlertPageTest, AFailedCheckKeepsWhatWasTakenBeforeIt) {
  Open();
  ShowAlert();
  Choose("cb_cpbMpc_Alert_Duration", 0);
  Choose(kInterval, 7);
  Choose(kTimeout, 8);
  Choose(kReminderTimeout, 6);
  // The check stops at the first failure and focuses the interval list; settings collected before
  // it are taken, the ones after it are not.
  EXPECT_EQ(page->CollectSettings(), kErrOutOfRangeTimeout);
  EXPECT_EQ(page->focusWidget(), List(kInterval));
  // StoreToCodeplug works on a copy, so the window's codeplug stays unchanged here.
  CodeplugFields fields = window->codeplug().fields;
  page->StoreToCodeplug(fields);
  EXPECT_EQ(fields.cpbMpc_Alert_Duration, 0) << "taken before the check";
  // 5 is the fixture's stored timeout, left as it was.
  EXPECT_EQ(fields.cpbUif_Out_Of_Range_Timeout, 5) << "after the check: not taken";
  EXPECT_EQ(fields.cpbPfc_Reminder_Timeout_Period, 0);

  // -73 ends the window's check at once: nothing after the Alert step runs.
  Choose(kInterval, 0);
  Choose(kReminderInterval, 6);
  Choose(kReminderTimeout, 0);
  // Names tree item 5 as the current page for the window's own check.
  State().CurrentPageKey = form.TreeCaption(5).toStdString();
  EXPECT_EQ(window->CheckCurrentPage(), kErrReminderTimeout);
}

// The store applies its own rule, one minute kinder than the page check, to an interval the
// page never checked.
TEST_F(AlertPageTest, TheStoreRuleAppliesWithoutAVisit) {
  struct Case {
    std::uint8_t rawInterval;
    std::uint8_t minutes;
    std::uint8_t stored;
  };
  // Each case gives the raw interval byte, the timeout minutes and the interval byte expected
  // after saving; a timeout that is too short has its interval replaced by 4, while the minutes
  // never change.
  for (const Case& c : {Case{75, 9, 75}, Case{75, 8, 4}, Case{23, 4, 23}, Case{23, 3, 4},
                        Case{113, 15, 113}, Case{113, 14, 4}, Case{4, 1, 4}}) {
    SCOPED_TRACE(testing::Message() << int(c.rawInterval) << " " << int(c.minutes));
    const std::string name =
        "store" + std::to_string(c.rawInterval) + "-" + std::to_string(c.minutes);
    // The page is never shown, so only the store applies its rule.
    Open(
        [&c](ImageBytes& image) {
          image[0x0F95] = c.rawInterval;
          image[0x0FC5] = c.minutes;
        },
        name + ".cp");
    const ImageBytes saved = SaveAs(name + "-saved.cp");
    EXPECT_EQ(saved[0x0F95], c.stored);
    EXPECT_EQ(saved[0x0FC5], c.minutes);
    window->close();
  }
}

// Values a list does not offer are shown as no item and stored as they were.
TEST_F(AlertPageTest, StoredValuesOutsideTheListsAreKept) {
  Open([](ImageBytes& image) {
    image[0x0F90] = 30 << 3;  // reminder tone 30: above "STD Tone 24"
    image[0x189C] = 25 << 3;  // priority tone 25: above "STD Tone 18"
    image[0x0F99] = 31;       // low-battery tone
    image[0x0F91] = 7 << 5;   // reminder interval 7: past the list
  });
  ShowAlert();
  // -1 means no item is selected, and the original bytes must still come back after Leave.
  EXPECT_EQ(List("cb_cpbPsd_Reminder_Alert_pattern_index")->currentIndex(), -1);
  EXPECT_EQ(List("cb_cpwMpc_Priority_Alert_pattern_index")->currentIndex(), -1);
  EXPECT_EQ(List("cb_cpbUif_Low_Batt_Tone_index")->currentIndex(), -1);
  EXPECT_EQ(List(kReminderInterval)->currentIndex(), -1);
  ASSERT_EQ(Leave(), kOk);
  const ImageBytes saved = SaveAs("kept.cp");
  EXPECT_EQ(saved[0x0F90] >> 3, 30);
  EXPECT_EQ(saved[0x189C] >> 3, 25);
  EXPECT_EQ(saved[0x0F99], 31);
  EXPECT_EQ(saved[0x0F91] >> 5, 7);
}

TEST_F(AlertPageTest, ToneButtonsPlayTheChosenTones) {
  RecordingTonePlayer player;
  Services().tonePlayer = &player;
  Open();
  ShowAlert();
  // BitBtn1 plays the priority tone, BitBtn2 the reminder tone and BitBtn6 the low-battery tone,
  // each for its list's current item.
  List("cb_cpwMpc_Priority_Alert_pattern_index")->setCurrentIndex(17);
  Get<QPushButton>("BitBtn1")->click();
  List("cb_cpbPsd_Reminder_Alert_pattern_index")->setCurrentIndex(0);
  Get<QPushButton>("BitBtn2")->click();
  List("cb_cpbUif_Low_Batt_Tone_index")->setCurrentIndex(4);
  Get<QPushButton>("BitBtn6")->click();
  ASSERT_EQ(player.files.size(), 3u);
  EXPECT_EQ(player.files[0].filename(), "STD Tone 18.mid");
  EXPECT_EQ(player.files[1].filename(), "STD Tone 20.mid");
  EXPECT_EQ(player.files[2].filename(), "STD Tone 24.mid");
  EXPECT_EQ(player.files[0].parent_path().filename(), "tone");
}

TEST_F(AlertPageTest, FocusInTheSwitchListShowsItsHelpEntry) {
  Open();
  ShowAlert();
  const auto help = zelLangPack().LoadHelpFile("alert_hlp.l", kEnglishLanguageId);
  ASSERT_TRUE(help);
  // Switch k's help title is entry 11 + k of the English help file.
  for (int k : {0, 3, 5}) {
    Switches()->setCurrentItem(Switches()->topLevelItem(k));
    EXPECT_EQ(window->HelpPanel()->Title(), ToQString(help->titles[11 + k]));
  }
}

TEST_F(AlertPageTest, PrintSwitchesFollowTheCollectedList) {
  Open([](ImageBytes& image) { image[0x0FD7] = 0x01; });  // switch 2
  ShowAlert();
  const auto on = [](const std::array<TReportSwitch, 6>& switches) {
    std::vector<bool> values;
    for (const TReportSwitch& s : switches) values.push_back(s.on);
    return values;
  };
  // Before leaving, the switches follow the image as loaded; the fifth item checked below shows up
  // once Leave has collected the list.
  auto switches = page->GetPrintSwitches();
  EXPECT_EQ(on(switches), (std::vector<bool>{false, false, true, false, false, false}));
  EXPECT_EQ(ToQString(switches[5].caption), Switches()->topLevelItem(5)->text(0));
  Switches()->topLevelItem(4)->setCheckState(0, Qt::Checked);
  ASSERT_EQ(Leave(), kOk);
  switches = page->GetPrintSwitches();
  EXPECT_EQ(on(switches), (std::vector<bool>{false, false, true, false, true, false}));
}

}  // namespace
}  // namespace k7
