/*
 * Exercises the Rapid call page of a codeplug window through its widgets. Each test builds an
 * image with chosen start, alpha and Code page RICs, opens it in the shell and shows the page. It
 * then acts on named controls and checks what the page displays, what GetRapidRics reports,
 * whether leaving the page is refused, or which image bytes change after saving. RapidPageTest
 * wraps the shell fixture with lookups by object name and with Open, which sets the window every
 * helper uses, so Open comes first in each test. Tests that loop over cases close the window,
 * discarding changes, and process events before the next Open.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <functional>
#include <map>

#include "ShellTestSupport.h"
#include "codeplug/Checksum.h"
#include "codeplug/CodeplugFile.h"
#include "common/ErrorCodes.h"
#include "pages/FrameRapid.h"
#include "shell/CodeplugForm.h"
#include "shell/HelpPanel.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

// Holds the time-out as a little-endian word. 1 min is written as 0x84 0x00, that is 132.
constexpr std::size_t kTimeoutOffset = 0x022E;

// Rapid-call entries as stored: capcode x 8 + flags (bit 2: in use).
constexpr std::uint32_t kStart1000000InUse = 0x7A1205;  // 1000000, F1, in use
constexpr std::uint32_t kAlpha42 = 0x000151;            // 42, F1, not in use
// 1234567 x 8 = 0x96B438; adding flag 1 for F1 gives 0x96B439. The same rule gives 0x7A1205 above
// (1000000 x 8 + 5) and 0x151 for 42 (0x150 + 1).
constexpr std::uint32_t kRic1234567F1 = 0x96B439;       // 1234567, F1
// Same value as kAlpha42; the two names say which slot the value goes in.
constexpr std::uint32_t kRic42F1 = 0x000151;            // 42, F1

// Picks the fixture to load and the RIC entries to overwrite. start, alpha and ric2 are always
// written, so a zero clears that entry, while a zero ric1 leaves the fixture's value.
struct RapidImage {
  FixtureKind kind = FixtureKind::Basic;
  std::uint32_t start = 0;
  std::uint32_t alpha = 0;
  std::uint32_t ric1 = 0;  // 0: as the fixture has it
  std::uint32_t ric2 = 0;
};

ImageBytes MakeImage(const RapidImage& r) {
  // Each entry is written as a 24-bit big-endian value. The checksums are recomputed afterwards so
  // the image passes its checksum checks when opened.
  ImageBytes image = test::ActiveProfileFixture(r.kind);
  Write24BE(&image[kRapidStartRicOffset], r.start);
  Write24BE(&image[kRapidAlphaRicOffset], r.alpha);
  if (r.ric1 != 0) Write24BE(&image[kRicTableOffset], r.ric1);
  Write24BE(&image[kRicTableOffset + kRicEntrySize], r.ric2);
  test::RecomputeChecksums(image);
  return image;
}

void SendKey(QWidget* widget, QChar key) {
  // Key code 0 with the character as text, so the edit sees a typed character.
  QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(key));
  QApplication::sendEvent(widget, &press);
}

void Press(QWidget* widget) {
  // Left press one pixel inside the widget, with the matching screen position.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

class RapidPageTest : public test::ShellTest {
 public:  // the case tables' edits act through these
  // Builds a path inside the fixture's folder, for files a test saves.
  QString PathIn(const std::string& name) const {
    return QString::fromStdString((dir.path() / name).string());
  }

  // Stores the window for every helper below; a null window is reported here.
  TFormCodeplug* Open(const RapidImage& r) {
    window = OpenImage(MakeImage(r), "rapid.cp");
    EXPECT_NE(window, nullptr);
    return window;
  }

  void Focus(int section) { FocusSection(window, section); }
  void ShowRapid() {
    Focus(kRapidSection);
    // Focusing the page's section must make it the shown page; the checks below rely on it.
    ASSERT_EQ(window->ShownPage(), kPageRapidCall);
  }
  // Leaves the page for the General page: kOk, or the code its refusal showed.
  int Leave() {
    // The three codes listed are those the page's checks refuse with, as
    // ChecksRefuseLeavingThePage shows.
    return LeavePage(window, kPageRapidCall,
                     {kErrNoFrequencyBit, kErrCapcodeRange, kErrDuplicateCapcode});
  }

  template <class Widget>
  Widget* Get(const char* name) const {
    // Searches all descendants of the Rapid frame by object name; a miss is reported with the
    // name.
    auto* widget = window->FrameRapid1->findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit* Edit(const char* name) const { return Get<QLineEdit>(name); }
  QCheckBox* Box(const char* name) const { return Get<QCheckBox>(name); }
  QComboBox* TimeoutList() const { return Get<QComboBox>("cb_cpwPsd_Rc_Addr_Drop_PatchNum_Index"); }
  // Types into a RIC edit and leaves it.
  void Enter(const char* name, const QString& text) {
    // setText changes the text; tabbing out then has the page handle the edit as finished, and the
    // frame and the page's text follow.
    Edit(name)->setText(text);
    test::TabOutOf(Edit(name));
  }

  // Set by Open, and by the test that opens a decoded codeplug directly.
  TFormCodeplug* window = nullptr;
};

TEST_F(RapidPageTest, ControlsCarryTheirNamesHelpTagsAndCaptions) {
  Open({});
  ShowRapid();
  const auto lines = zelLangPack().LoadLanguageFile("rapid.l");
  ASSERT_TRUE(lines);
  // Each row names a control and two numbers checked by the shared helper. The third column is -1
  // for the edits, check boxes, panels and the list.
  const std::vector<test::ControlCase> cases = {
      {"ck_rcDelimterDisable", 1, -1},
      {"lb_rcDelimterDisable", 1, 1},
      {"lb_rcRicDelimiter", 2, 4},
      {"ed_rcRicDelimiter", 2, -1},
      {"lb_rcRicDelimiterFrame", 6, 5},
      {"ed_rcRicDelimiterFrame", 6, -1},
      {"pl_cpbPsd_Rapid_Del_Capcode", 7, -1},
      {"ck_cpbPsd_Rapid_Del_Capcode_F1", 7, -1},
      {"lb_cpbPsd_Rapid_Del_Capcode_F1", 7, 6},
      {"ck_cpbPsd_Rapid_Del_Capcode_F2", 8, -1},
      {"lb_cpbPsd_Rapid_Del_Capcode_F2", 8, 7},
      {"ck_rcAlphaDisable", 115, -1},
      {"lb_rcAlphaDisable", 3, 2},
      {"lb_rcRicAlpha", 4, 8},
      {"ed_rcRicAlpha", 4, -1},
      {"lb_rcRicAlphaFrame", 6, 9},
      {"ed_rcRicAlphaFrame", 6, -1},
      {"pl_cpbPsd_Rapid_Alp_Capcode", 7, -1},
      {"ck_cpbPsd_Rapid_Alp_Capcode_F1", 7, -1},
      {"lb_cpbPsd_Rapid_Alp_Capcode_F1", 7, 10},
      {"ck_cpbPsd_Rapid_Alp_Capcode_F2", 8, -1},
      {"lb_cpbPsd_Rapid_Alp_Capcode_F2", 8, 11},
      {"gb_cpwPsd_Rc_Addr_Drop_PatchNum_Index", 5, 3},
      {"cb_cpwPsd_Rc_Addr_Drop_PatchNum_Index", 5, -1},
  };
  test::ExpectNamesTagsAndCaptions(window->FrameRapid1, cases, *lines);
  QStringList items;
  for (int i = 0; i < TimeoutList()->count(); ++i) items << TimeoutList()->itemText(i);
  // Five items only, so a stored value outside them shows no selection, as the last test checks.
  EXPECT_EQ(items, (QStringList{"1 min", "2 min", "3 min", "5 min", "10 min"}));
  // The frame edits are shown, not typed into; they follow the RIC edits.
  EXPECT_EQ(Edit("ed_rcRicDelimiterFrame")->isReadOnly(), true);
  EXPECT_EQ(Edit("ed_rcRicAlphaFrame")->isReadOnly(), true);
}

TEST_F(RapidPageTest, PressingAControlShowsItsHelpEntry) {
  Open({});
  ShowRapid();
  const auto help = zelLangPack().LoadHelpFile("rapid_hlp.l", kEnglishLanguageId);
  ASSERT_TRUE(help);
  // The eight pressed controls carry 1 to 8 in the table's second column, so eight entries are
  // needed before indexing.
  ASSERT_GE(help->titles.size(), 8u);
  for (const char* name :
       {"lb_rcDelimterDisable", "ed_rcRicDelimiter", "lb_rcAlphaDisable", "lb_rcRicAlpha",
        "gb_cpwPsd_Rc_Addr_Drop_PatchNum_Index", "ed_rcRicAlphaFrame",
        "pl_cpbPsd_Rapid_Del_Capcode", "lb_cpbPsd_Rapid_Alp_Capcode_F2"}) {
    SCOPED_TRACE(name);
    auto* widget = Get<QWidget>(name);
    Press(widget);
    // Tags count from 1, while the help vectors count from 0.
    const auto k = static_cast<std::size_t>(widget->property("helpTag").toInt() - 1);
    EXPECT_EQ(window->HelpPanel()->Title(), ToQString(help->titles[k]));
    EXPECT_EQ(window->HelpPanel()->Text(), ToQString(help->texts[k]));
  }
}

TEST_F(RapidPageTest, ShowsTheLoadedRicsFramesAndSwitches) {
  Open({.start = kStart1000000InUse, .alpha = kAlpha42});
  ShowRapid();
  // As in every case here, the frame shown is the RIC modulo 8: 1000000 gives 0, and 42 gives 2.
  EXPECT_EQ(Edit("ed_rcRicDelimiter")->text(), "1000000");
  EXPECT_EQ(Edit("ed_rcRicDelimiterFrame")->text(), "0");
  EXPECT_EQ(Edit("ed_rcRicAlpha")->text(), "42");
  EXPECT_EQ(Edit("ed_rcRicAlphaFrame")->text(), "2");
  // Checked means in use. The stored flags 5 carry the in-use bit, while the alpha's flags 1 do
  // not.
  EXPECT_TRUE(Box("ck_rcDelimterDisable")->isChecked());
  EXPECT_FALSE(Box("ck_rcAlphaDisable")->isChecked());
  EXPECT_TRUE(Box("ck_cpbPsd_Rapid_Del_Capcode_F1")->isChecked());
  EXPECT_TRUE(Box("ck_cpbPsd_Rapid_Alp_Capcode_F1")->isChecked());
  EXPECT_EQ(TimeoutList()->currentIndex(), 3) << "661 batches at 1200 baud: 5 min";
  // Start on, alpha off: the alpha RIC is greyed, its switch is not.
  EXPECT_TRUE(Edit("ed_rcRicDelimiter")->isEnabled());
  EXPECT_TRUE(Box("ck_rcAlphaDisable")->isEnabled());
  EXPECT_FALSE(Edit("ed_rcRicAlpha")->isEnabled());
  EXPECT_FALSE(Box("ck_cpbPsd_Rapid_Alp_Capcode_F1")->isEnabled());
  // GetRapidRics reports the page's texts and flags as loaded, in-use bit included.
  EXPECT_EQ(window->FrameRapid1->GetRapidRics().startText, "1000000");
  EXPECT_EQ(window->FrameRapid1->GetRapidRics().flags[0], 0x05);
}

TEST_F(RapidPageTest, TheSwitchesEnableAndGreyTheRics) {
  Open({.start = kStart1000000InUse});
  ShowRapid();
  const std::vector<const char*> startControls = {"lb_rcRicDelimiter",
                                                  "ed_rcRicDelimiter",
                                                  "lb_rcRicDelimiterFrame",
                                                  "ed_rcRicDelimiterFrame",
                                                  "ck_cpbPsd_Rapid_Del_Capcode_F1",
                                                  "lb_cpbPsd_Rapid_Del_Capcode_F1",
                                                  "ck_cpbPsd_Rapid_Del_Capcode_F2",
                                                  "lb_cpbPsd_Rapid_Del_Capcode_F2"};
  const std::vector<const char*> alphaControls = {"lb_rcRicAlpha",
                                                  "ed_rcRicAlpha",
                                                  "lb_rcRicAlphaFrame",
                                                  "ed_rcRicAlphaFrame",
                                                  "ck_cpbPsd_Rapid_Alp_Capcode_F1",
                                                  "lb_cpbPsd_Rapid_Alp_Capcode_F1",
                                                  "ck_cpbPsd_Rapid_Alp_Capcode_F2",
                                                  "lb_cpbPsd_Rapid_Alp_Capcode_F2"};
  const auto expectEnabled = [&](bool start, bool alphaBox, bool alpha) {
    for (const char* name : startControls)
      EXPECT_EQ(Get<QWidget>(name)->isEnabled(), start) << name;
    EXPECT_EQ(Box("ck_rcAlphaDisable")->isEnabled(), alphaBox);
    for (const char* name : alphaControls)
      EXPECT_EQ(Get<QWidget>(name)->isEnabled(), alpha) << name;
  };
  // Start on and alpha off as stored. Turning alpha on enables its controls; turning the start off
  // greys everything, the alpha switch included.
  expectEnabled(true, true, false);
  Box("ck_rcAlphaDisable")->click();
  expectEnabled(true, true, true);
  Box("ck_rcDelimterDisable")->click();
  expectEnabled(false, false, false);
  EXPECT_TRUE(Box("ck_rcAlphaDisable")->isChecked()) << "greyed, not unchecked";
  // Turning rapid call back on restores the alpha controls too, since the alpha switch kept its
  // check.
  Box("ck_rcDelimterDisable")->click();
  expectEnabled(true, true, true);
  // The time-out group follows neither switch.
  EXPECT_TRUE(Get<QWidget>("gb_cpwPsd_Rc_Addr_Drop_PatchNum_Index")->isEnabled());
}

TEST_F(RapidPageTest, FrequencyControlsFollowThePagerKind) {
  for (FixtureKind kind : test::kAllFixtureKinds) {
    // Only the dual-frequency fixture shows the F2 boxes and the panels.
    const bool dual = kind == FixtureKind::DualFrequency;
    SCOPED_TRACE(dual ? "dual" : "single");
    Open({.kind = kind, .start = kStart1000000InUse});
    ShowRapid();
    for (const char* name : {"pl_cpbPsd_Rapid_Del_Capcode", "pl_cpbPsd_Rapid_Alp_Capcode",
                             "ck_cpbPsd_Rapid_Del_Capcode_F2", "lb_cpbPsd_Rapid_Del_Capcode_F2",
                             "ck_cpbPsd_Rapid_Alp_Capcode_F2", "lb_cpbPsd_Rapid_Alp_Capcode_F2"}) {
      EXPECT_EQ(Get<QWidget>(name)->isHidden(), !dual) << name;
    }
    // The stored start RIC keeps its bits; the empty alpha RIC starts on F1 alone, or on none.
    EXPECT_TRUE(Box("ck_cpbPsd_Rapid_Del_Capcode_F1")->isChecked());
    EXPECT_EQ(Box("ck_cpbPsd_Rapid_Alp_Capcode_F1")->isChecked(), !dual);
    EXPECT_FALSE(Box("ck_cpbPsd_Rapid_Alp_Capcode_F2")->isChecked());
    // The empty alpha entry's flags are 1 (F1) on a single-frequency pager and 0 on a dual one.
    EXPECT_EQ(window->FrameRapid1->GetRapidRics().flags[1], dual ? 0 : 1);
    // Closed before the next kind opens, so each round works on its own window.
    CloseDiscarding(window);
    QApplication::processEvents();
  }
}

TEST_F(RapidPageTest, EditsLandAtTheirOffsetsAndNothingElseChanges) {
  struct Case {
    const char* what;
    RapidImage image;
    std::function<void(RapidPageTest&)> edit;
    // Expected final bytes by image offset, checksums excluded. An empty map means the edit must
    // leave every byte as it was.
    std::map<std::size_t, std::uint8_t> changed;
  };
  const std::vector<Case> cases = {
      {"visiting the page", {.start = kStart1000000InUse, .alpha = kAlpha42}, [](auto&) {}, {}},
      {"rapid call off drops the in-use bit",
       {.start = kStart1000000InUse},
       [](RapidPageTest& t) { t.Box("ck_rcDelimterDisable")->click(); },
       {{0x0B88, 0x01}}},
      {"a new start RIC",
       {},
       [](RapidPageTest& t) {
         // From the empty fixture: the switch goes on, then 12345 x 8 + 5 (in use, F1) = 0x181CD
         // is written as 01 81 CD at 0x0B86 to 0x0B88.
         t.Box("ck_rcDelimterDisable")->click();
         t.Enter("ed_rcRicDelimiter", "12345");
       },
       {{0x0B86, 0x01}, {0x0B87, 0x81}, {0x0B88, 0xCD}}},
      {"clearing the start RIC",
       {.start = kStart1000000InUse},
       [](RapidPageTest& t) { t.Enter("ed_rcRicDelimiter", ""); },
       {{0x0B86, 0x00}, {0x0B87, 0x00}, {0x0B88, 0x00}}},
      {"time-out 1 min",
       {},
       [](RapidPageTest& t) { t.TimeoutList()->setCurrentIndex(0); },
       {{kTimeoutOffset, 0x84}, {kTimeoutOffset + 1, 0x00}}},
      {"alpha RIC on the secondary frequency",
       {.kind = FixtureKind::DualFrequency, .start = kStart1000000InUse},
       [](RapidPageTest& t) {
         // On the dual fixture the new alpha RIC has no frequency until F2 is clicked. 500 x 8 + 6
         // (F2 and in use) = 0xFA6, so only the entry's two low bytes change from zero.
         t.Box("ck_rcAlphaDisable")->click();
         t.Enter("ed_rcRicAlpha", "500");
         t.Box("ck_cpbPsd_Rapid_Alp_Capcode_F2")->click();
       },
       {{0x0B8A, 0x0F}, {0x0B8B, 0xA6}}},
  };
  // Numbers the saved files so each round saves to new names.
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.image);
    const std::string name = std::to_string(++round);
    // Saved before the page is shown, so merely visiting the page counts as a change if it
    // rewrites anything.
    const ImageBytes before = SaveAs("before" + name + ".cp");
    ShowRapid();
    c.edit(*this);
    // Leaving must pass the page's checks before the second save.
    ASSERT_EQ(Leave(), kOk);
    const ImageBytes after = SaveAs("after" + name + ".cp");
    // No message box may have appeared during the round.
    EXPECT_TRUE(env.sink.boxes.empty());
    EXPECT_TRUE(VerifyBlock1Checksum(after));
    EXPECT_TRUE(VerifyBlock2Checksum(after));
    std::map<std::size_t, std::uint8_t> changed;
    for (std::size_t i = 0; i < kImageSize; ++i) {
      // Masking the low bit matches a checksum offset and the byte after it, which any edit
      // changes; checksum validity is checked just above instead.
      const bool checksum = (i & ~std::size_t{1}) == kBlock1ChecksumOffset ||
                            (i & ~std::size_t{1}) == kBlock2ChecksumOffset;
      if (after[i] != before[i] && !checksum) changed[i] = after[i];
    }
    EXPECT_EQ(changed, c.changed);
    CloseDiscarding(window);
    QApplication::processEvents();
  }
}

TEST_F(RapidPageTest, ChecksRefuseLeavingThePage) {
  struct Case {
    const char* what;
    RapidImage image;
    std::function<void(RapidPageTest&)> edit;
    int code;
  };
  // Builds an edit that switches rapid call on and enters the given start RIC.
  const auto startRic = [](const char* text) {
    return [text](RapidPageTest& t) {
      t.Box("ck_rcDelimterDisable")->click();
      t.Enter("ed_rcRicDelimiter", text);
    };
  };
  const RapidImage dual{.kind = FixtureKind::DualFrequency};
  // The range cases bracket the accepted capcodes. 8 is the lowest and 2097151, the largest 21-bit
  // value, is the highest; 7 and 2097152 are refused.
  const std::vector<Case> cases = {
      {"dual: an enabled capcode on neither frequency", dual, startRic("1000"), kErrNoFrequencyBit},
      {"dual: the same RIC disabled", dual,
       [&](RapidPageTest& t) {
         // Same entry as the first case, then switched off: a disabled capcode is not checked for
         // a frequency.
         startRic("1000")(t);
         t.Box("ck_rcDelimterDisable")->click();
       },
       kOk},
      {"capcode 7", {}, startRic("7"), kErrCapcodeRange},
      {"capcode 8", {}, startRic("8"), kOk},
      {"capcode 2097151", {}, startRic("2097151"), kOk},
      {"capcode 2097152", {}, startRic("2097152"), kErrCapcodeRange},
      {"a Code page RIC on a shared frequency", {}, startRic("1234567"), kErrDuplicateCapcode},
      {"a Code page RIC equal by number", {.ric2 = kRic42F1}, startRic("42"), kErrDuplicateCapcode},
      {"dual: a Code page RIC on the other frequency",
       {.kind = FixtureKind::DualFrequency, .ric1 = kRic1234567F1},
       [](RapidPageTest& t) {
         // The first Code page RIC becomes 1234567 on F1. A new dual start RIC has no frequency,
         // and clicking F2 puts it on F2 alone, so no frequency is shared.
         t.Box("ck_rcDelimterDisable")->click();
         t.Enter("ed_rcRicDelimiter", "1234567");
         t.Box("ck_cpbPsd_Rapid_Del_Capcode_F2")->click();
       },
       kOk},
      {"dual: a Code page RIC on both frequencies", dual,
       [](RapidPageTest& t) {
         // Here the dual fixture keeps its own Code page RICs, and 1234567 on F2 clashes with one
         // of them.
         t.Box("ck_rcDelimterDisable")->click();
         t.Enter("ed_rcRicDelimiter", "1234567");
         t.Box("ck_cpbPsd_Rapid_Del_Capcode_F2")->click();
       },
       kErrDuplicateCapcode},
      {"start RIC equal to the alpha RIC",
       {.start = kStart1000000InUse},
       [](RapidPageTest& t) {
         // The alpha switch goes on and the alpha RIC takes the start RIC's number.
         t.Box("ck_rcAlphaDisable")->click();
         t.Enter("ed_rcRicAlpha", "1000000");
       },
       kErrDuplicateCapcode},
      {"a disabled alpha RIC is checked too",
       {.alpha = kRic1234567F1},
       [](auto&) {},
       kErrDuplicateCapcode},
  };
  // In the last case the alpha entry 0x96B439 lacks the in-use bit, yet it still clashes with the
  // fixture's Code page RIC 1234567.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.image);
    ShowRapid();
    c.edit(*this);
    EXPECT_EQ(Leave(), c.code);
    // Only an accepted leave reaches the General page.
    if (c.code == kOk) {
      EXPECT_EQ(window->ShownPage(), kPageGeneral);
    }
    // Boxes from a refusal are cleared so the next round's checks start empty.
    env.sink.boxes.clear();
    CloseDiscarding(window);
    QApplication::processEvents();
  }
}

TEST_F(RapidPageTest, ACapcodeOutOfRangeNeverReachesTheImage) {
  Open({});
  ShowRapid();
  Box("ck_rcDelimterDisable")->click();
  // 9999999 fits the seven-digit edit but exceeds 2097151.
  Enter("ed_rcRicDelimiter", "9999999");
  dialogs.saveName = PathIn("saved.cp");
  // Save As runs the page's checks first: the range error is shown and no file is written.
  form.menuFileSaveAs2Click();
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kErrCapcodeRange)});
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "saved.cp"));
  EXPECT_EQ(window->FrameRapid1->GetRapidRics().startText, "9999999") << "kept for the user";

  // Even stored, the encoder refuses it whole rather than cut to 21 bits.
  window->StoreAllFrames();
  // After the forced store, the encoder itself returns the range error and writes nothing.
  EXPECT_EQ(SaveCodeplugFile(dir.path() / "forced.cp", window->codeplug(), CodecContext{}),
            kErrCapcodeRange);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "forced.cp"));
  // The image's start entry stays as opened from the empty fixture, at zero.
  EXPECT_EQ(Read24BE(&window->codeplug().image.bytes[kRapidStartRicOffset]), 0u);
}

TEST_F(RapidPageTest, RicEditsTakeDigitsOnlyTypedOrPasted) {
  Open({.start = kStart1000000InUse});
  ShowRapid();
  QLineEdit* edit = Edit("ed_rcRicDelimiter");
  struct Case {
    const char* what;
    QString before;
    int cursor;
    QString typed;
    QString pasted;
    QString after;
  };
  // The cases trace the edit's filter: only digits are inserted, and the text stops at seven. In
  // the last case, "3x4" pasted at position 2 of "1267" inserts 34, giving "123467".
  const std::vector<Case> cases = {
      {"typed letters are dropped", "", 0, "1a2-b3 ", "", "123"},
      {"pasted letters are dropped", "", 0, "", "12ab 34", "1234"},
      {"a paste stops at seven digits", "", 0, "", "123456789", "1234567"},
      {"typed keys stop at seven digits", "123456", 6, "789", "", "1234567"},
      {"a paste into a full edit changes nothing", "1234567", 3, "", "99", "1234567"},
      {"a paste in the middle keeps the digits around it", "1267", 2, "", "3x4", "123467"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case sets its own text and cursor, so no case depends on another.
    edit->setText(c.before);
    edit->setCursorPosition(c.cursor);
    for (QChar key : c.typed) SendKey(edit, key);
    if (!c.pasted.isEmpty()) {
      // Goes through the system clipboard, as a user's paste would.
      QApplication::clipboard()->setText(c.pasted);
      edit->paste();
    }
    EXPECT_EQ(edit->text(), c.after);
  }
}

TEST_F(RapidPageTest, FramesFollowTheEditsAndTextsAreRewrittenOnLeaving) {
  Open({.start = kStart1000000InUse});
  ShowRapid();
  // 1234563 mod 8 = 3, the frame shown.
  Enter("ed_rcRicDelimiter", "1234563");
  EXPECT_EQ(Edit("ed_rcRicDelimiterFrame")->text(), "3");
  EXPECT_EQ(window->FrameRapid1->GetRapidRics().startText, "1234563");
  // An emptied edit empties its frame; the page keeps its text until it is collected.
  Enter("ed_rcRicDelimiter", "");
  EXPECT_TRUE(Edit("ed_rcRicDelimiterFrame")->text().isEmpty());
  EXPECT_EQ(window->FrameRapid1->GetRapidRics().startText, "1234563");

  Enter("ed_rcRicDelimiter", "12345");
  Box("ck_rcAlphaDisable")->click();
  Enter("ed_rcRicAlpha", "9");
  // Leaving pads each RIC text to seven digits with leading zeros and rewrites the frames; 12345
  // and 9 both give frame 1.
  ASSERT_EQ(Leave(), kOk);
  EXPECT_EQ(Edit("ed_rcRicDelimiter")->text(), "0012345");
  EXPECT_EQ(Edit("ed_rcRicDelimiterFrame")->text(), "1");
  EXPECT_EQ(Edit("ed_rcRicAlpha")->text(), "0000009");
  EXPECT_EQ(Edit("ed_rcRicAlphaFrame")->text(), "1");
  const TRapidRics rics = window->FrameRapid1->GetRapidRics();
  EXPECT_EQ(rics.startText, "0012345");
  EXPECT_EQ(rics.alphaText, "0000009");
  EXPECT_EQ(rics.flags[0], 0x01) << "the in-use bit waits for the store";
  EXPECT_EQ(rics.flags[1], 0x01);
}

TEST_F(RapidPageTest, ATimeoutListWithoutSelectionKeepsTheStoredItem) {
  auto codeplug = Decode(test::WriteCodeplugFile(dir.path() / "a.cp", MakeImage({})));
  // A time-out index beyond the list's five items is set before the window is built from the
  // decoded codeplug.
  codeplug->fields.cpwPsd_Rc_Addr_Drop_PatchNum_Index = 9;
  window = form.OpenCodeplugWindow("NONAME1", std::move(codeplug));
  ASSERT_NE(window, nullptr);
  ShowRapid();
  // No item matches index 9, so the list shows no selection.
  EXPECT_EQ(TimeoutList()->currentIndex(), -1);
  ASSERT_EQ(Leave(), kOk);
  window->StoreAllFrames();
  // Storing an unselected list leaves the field as it was.
  EXPECT_EQ(window->codeplug().fields.cpwPsd_Rc_Addr_Drop_PatchNum_Index, 9);
  const ImageBytes saved = SaveAs("saved.cp");
  // 661 is the fixture's word, unchanged by saving.
  EXPECT_EQ(ReadWordLE(&saved[kTimeoutOffset]), 661) << "the stored word stays";
}

}  // namespace
}  // namespace k7
