/*
 * Tests the GSM page of the codeplug form through its widgets. Each case builds the GSM fixture
 * image, optionally altered, opens it in a form window and shows the GSM page. It then acts on
 * controls found by object name inside FrameGsm1 and checks the outcome: the message boxes
 * captured in env.sink, bytes at fixed offsets of a saved image, decoded fields, or the frame's
 * collected Settings(). GsmPageTest supplies the helpers, and Open must run before any of them
 * because they all go through window. CheckCases drives one parameterized suite in which each
 * refused edit must keep the user on the page.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "codeplug/Checksum.h"
#include "codeplug/Codec.h"
#include "common/ErrorCodes.h"
#include "pages/FrameGeneral.h"
#include "pages/FrameGsm.h"
#include "pages/SpinEdit.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"
#include "support/ParamNames.h"

namespace k7 {
namespace {

using test::FixtureKind;

// The GSM fixture with folders 1 to 4 enabled, changed by the case at hand.
ImageBytes GsmImage(const std::function<void(CodeplugFields&)>& change = {}) {
  // The fixture is decoded first so that fields hold its values before the folder mask and the
  // case's change are applied.
  auto cp = test::MakeFixtureCodeplug(FixtureKind::Gsm);
  const CodecContext ctx;
  EXPECT_EQ(DecodeCodeplug(*cp, ctx), 0);
  CodeplugFields& f = cp->fields;
  // The first mask byte 0x0F sets bits 0 to 3. The change runs after this, so a case can still
  // replace the mask, as FolderListsFollowTheFolderPage does with 0x0A.
  f.cplPsd_Folder_Enable = {0x0F, 0, 0, 0};
  if (change) change(f);
  // The fields are encoded back into the image, and the raw bytes are what each case opens.
  EXPECT_EQ(EncodeCodeplugForFile(*cp, ctx), kOk);
  return cp->image.bytes;
}

// Reads at most n bytes from offset at and stops at the first NUL, so zero padding is dropped. For
// example, "9000" in a six-byte field reads as "9000", and a field whose first byte is 0 reads as
// "".
std::string Bytes(const ImageBytes& image, std::size_t at, std::size_t n) {
  std::string text;
  for (std::size_t i = 0; i < n && image[at + i] != 0; ++i)
    text += static_cast<char>(image[at + i]);
  return text;
}

class GsmPageTest : public test::ShellTest {
 public:  // the case tables' edits act through these
  // Each call opens a new window and replaces window, so later helpers act on the newest form.
  void Open(const ImageBytes& image) {
    window = OpenImage(image, "gsm.cp");
    ASSERT_NE(window, nullptr);
  }
  // Changing the tree section is what runs the page's leave check.
  void Focus(int section) { FocusSection(window, section); }
  void ShowGsm() {
    Focus(kGsmSection);
    ASSERT_EQ(window->ShownPage(), kPageGsm);
  }
  // Leaves the page: kOk when it let the user go, else the code of the message it showed.
  int Leave() {
    // The box count is taken first, so only messages raised by this leave are looked at.
    const std::size_t boxes = env.sink.boxes.size();
    Focus(kGeneralSection);
    // The page let the user go. That counts as kOk only if no box appeared on the way; a switch
    // that also showed a message yields 0.
    if (window->ShownPage() != kPageGsm) return env.sink.boxes.size() == boxes ? kOk : 0;
    // The page stayed shown but no message explains why, so 0 is returned.
    if (env.sink.boxes.size() <= boxes) return 0;
    // Only the first new box is compared, against each listed code in turn; the first that matches
    // is returned, and an unlisted message yields 0.
    for (int code :
         {kErrGsmShortText, kErrGsmPortEmpty, kErrGsmPagerIdEmpty, kErrPortNumberRange,
          kErrAckLeadLength, kErrAckLeadFolderClash, kErrAckLeadSpace, kErrAckLeadDuplicate}) {
      if (test::IsMessage(env.sink.boxes[boxes].text, code)) return code;
    }
    return 0;
  }
  // The search covers FrameGsm1's children only, so controls of other frames are not found here. A
  // missing name records a failure that names it, and the call yields null.
  template <class W>
  W* Get(const char* name) const {
    auto* widget = window->FrameGsm1->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit* Edit(const char* name) const { return Get<QLineEdit>(name); }
  QComboBox* List(const char* name) const { return Get<QComboBox>(name); }
  // Chooses an item of a list, as a click on it does.
  void Choose(const char* name, int item) const { test::Choose(List(name), item); }
  // The tab indexes these tests rely on are 0 for GSM Settings, 1 for the ACK leading codes and 3
  // for GPRS Settings; tab 4 is hidden.
  QTabWidget* Tabs() const { return Get<QTabWidget>("TntPageControl1"); }
  // What a save writes, read back.
  CodeplugFields SavedFields(const std::string& name) {
    SaveAs(name);
    const auto saved = Decode(dialogs.saveName);
    EXPECT_NE(saved, nullptr) << name;
    return saved != nullptr ? saved->fields : CodeplugFields{};
  }
  // Types into an edit and leaves it; the leave check runs once the focus change is over.
  void Enter(const char* name, const QString& text) {
    Edit(name)->setText(text);
    test::TabOutOf(Edit(name));
  }

  // Null until Open, OpenImage or a reopen sets it, so every widget helper needs one of those
  // first.
  TFormCodeplug* window = nullptr;
};

// Each row pairs an object name with two numbers that ExpectNamesTagsAndCaptions compares against
// the control and the lines of gsm.l.
TEST_F(GsmPageTest, ControlsCarryTheirNamesTagsAndCaptions) {
  Open(GsmImage());
  ShowGsm();
  // The captions come from gsm.l, so the test stops if that file cannot be loaded.
  const auto lines = zelLangPack().LoadLanguageFile("gsm.l");
  ASSERT_TRUE(lines);
  const test::ControlCase cases[] = {
      {"lb_cpbGsc_Msg_PagerID", 1, 3},
      {"ed_cpbGsc_Msg_PagerID", 1, -1},
      {"lb_cpbGsc_Pin_Code", 2, 29},
      {"lb_SwitchToAckOptionsAfterReadingMessage", 33, 124},
      {"cb_SwitchToAckOptionsAfterReadingMessage", 29, -1},
      {"lb_GSM_ACK_Server_IP_Address", 29, 108},
      {"ed_2nd_GSM_ACK_Server_IP_Address", 6, -1},
      {"lb_cpwFma_Customer_ACK_Leading_Code", 20, 42},
      {"Panel7", 24, -1},
      {"lb_GSM_ACK_Leading_Code_Setting_ACK7", 189, -1},
      {"cb_cpbFma_Customer_ACK_Mode_Selete_b3_7", 27, -1},
      {"lb_GSM_CAN_MESSAGE_Transmitted_Path", 12, 70},
      {"ed_GSM_CAN_Message_Content_10", 4, -1},
      {"lab_PagingBacklight", 8, 88},
      {"lb_pagingBacklight", 8, 88},
      {"pl_SMS_Folder", 17, -1},
      {"lb_GPRSReceivedAliveMessageInterval", 13, 66},
      {"cs_GPRS_Received_Alive_Message_Interval", 16, -1},
      {"lb_cpbGsc_Freq_Band", 0, 16},
  };
  // The captions below are checked directly because they do not come from the language file.
  test::ExpectNamesTagsAndCaptions(window->FrameGsm1, cases, *lines);
  // The ACK rows' captions are the program's own.
  EXPECT_EQ(Get<QLabel>("lb_GSM_ACK_Leading_Code_Setting_ACK7")->text(), "ACK 7");
  EXPECT_EQ(Tabs()->tabText(0), "GSM Settings");
  EXPECT_EQ(Tabs()->tabText(1), "GSM ACK Leading Code Setting");
  EXPECT_EQ(Tabs()->tabText(3), "GPRS Settings");
  // The fifth tab exists but is not visible, and the two controls after it stay hidden on this
  // fixture.
  EXPECT_FALSE(Tabs()->isTabVisible(4));
  EXPECT_TRUE(Get<QWidget>("gb_gsm_box2")->isHidden());
  EXPECT_TRUE(Get<QWidget>("cb_Power_Off_Ack")->isHidden());
  EXPECT_EQ(List("cb_GPRS_Alert_Pattern")->itemText(17), "STD Tone 18");
  EXPECT_EQ(List("cb_cpbUif_OutRange_GPRS_Preiod_Duration")->itemText(0), "3 sec");
}

// Opening, leaving and saving with no edits must raise no message and leave the GSM bytes
// unchanged.
TEST_F(GsmPageTest, TheFixtureIsShownAndLeftAsItIs) {
  const ImageBytes image = GsmImage();
  Open(image);
  ShowGsm();
  EXPECT_EQ(Edit("ed_cpbGsc_Msg_PagerID")->text(), "1234567");
  EXPECT_EQ(Edit("ed_cpbGsc_Pin_Code")->text(), "1234");
  EXPECT_EQ(Edit("ed_cpbGss_SMS_Phone_Number")->text(), "+491701234567");
  EXPECT_EQ(Edit("ed_cpbGsc_GPRS_IP_Address")->text(), "010.000.000.001");
  EXPECT_EQ(List("cb_In_Range_RX_GPRS_Interval")->currentText(), "10 min");
  EXPECT_EQ(List("cb_cpbUif_OutRange_GPRS_Preiod_Duration")->currentText(), "15 sec");
  EXPECT_EQ(Leave(), kOk);
  EXPECT_TRUE(env.sink.boxes.empty());
  const ImageBytes saved = SaveAs("same.cp");
  // The GSM fields: the block up to its stamps, and those in block 2.
  for (auto [begin, end] : {std::pair{0x1904, 0x191C}, std::pair{0x7D08, 0x81F8}}) {
    for (int at = begin; at < end; ++at) EXPECT_EQ(saved[at], image[at]) << std::hex << at;
  }
}

// One setting is changed on each tab, and the test checks that the save places each at its offset
// and that a reopen shows it again.
TEST_F(GsmPageTest, ASettingOfEachTabLandsAtItsOffset) {
  Open(GsmImage());
  ShowGsm();
  // Left unpadded, "7" is still collected at save time as "0000007", padded to seven digits.
  Edit("ed_cpbGsc_Msg_PagerID")->setText("7");  // saved without leaving the edit
  Edit("ed_cpwFma_Customer_ACK_Leading_Code1")->setText("AB");
  Get<QCheckBox>("ck_cpbFma_Customer_ACK_Mode_Selete_b1_1")->setChecked(true);
  Edit("ed_GSM_CAN_Message_Content_03")->setText("On my way");
  Edit("ed_cpbGsc_GPRS_IP_Address")->setText("192.168.001.010");
  Edit("ed_cpbGsc_GPRS_IP_PORT")->setText("09000");
  Get<QPlainTextEdit>("re_GPRS_Connect_Message")->setPlainText(QString(80, 'c'));
  const ImageBytes saved = SaveAs("tabs.cp");
  // A length of 8 lets Bytes run to the terminating NUL of the seven-digit ID.
  EXPECT_EQ(Bytes(saved, 0x7D0A, 8), "0000007");
  EXPECT_EQ(Bytes(saved, 0x81C0, 2), "AB");
  // Ticking the b1 box of ACK 1 sets bit 1 of this byte, giving 0x02.
  EXPECT_EQ(saved[0x81CE], 0x02);
  EXPECT_EQ(saved[0x7F4E], 1);
  // The content edits use 33-byte slots, so the third message starts two slots past 0x7F4F.
  EXPECT_EQ(Bytes(saved, 0x7F4F + 2 * 33, 33), "On my way");
  EXPECT_EQ(Bytes(saved, 0x7D73, 15), "192.168.1.10");
  // The leading zero of "09000" is dropped in the stored port.
  EXPECT_EQ(Bytes(saved, 0x7D82, 6), "9000");
  // Eighty characters were typed into the memo. The first 70 bytes of its field must all be 'c'.
  EXPECT_EQ(Bytes(saved, 0x8099, 70), std::string(70, 'c'));
  EXPECT_TRUE(VerifyGsmBlockChecksum(saved));

  // The saved file is reopened, and the active form becomes the window under test.
  OpenFiles({dialogs.saveName});
  window = form.ActiveCodeplugForm();
  ShowGsm();
  EXPECT_EQ(Edit("ed_cpbGsc_Msg_PagerID")->text(), "0000007");
  EXPECT_EQ(Edit("ed_cpbGsc_GPRS_IP_Address")->text(), "192.168.001.010");
  EXPECT_EQ(Edit("ed_cpwFma_Customer_ACK_Leading_Code1")->text(), "AB");
  EXPECT_TRUE(Get<QCheckBox>("ck_cpbFma_Customer_ACK_Mode_Selete_b1_1")->isChecked());
}

// One refusal case: what names it for traces and test names, edit acts on the shown page, code is
// what Leave must return, and tab is the tab the page must land on.
struct CheckCase {
  const char* what;
  std::function<void(GsmPageTest&)> edit;
  int code;
  int tab;
};

// A function-level static builds the table once; the test-name generator and every test instance
// index into that one table.
const std::vector<CheckCase>& CheckCases() {
  static const std::vector<CheckCase> cases = {
      {"blank pager ID", [](GsmPageTest& t) { t.Edit("ed_cpbGsc_Msg_PagerID")->setText("   "); },
       kErrGsmPagerIdEmpty, 0},
      {"short PIN", [](GsmPageTest& t) { t.Edit("ed_cpbGsc_Pin_Code")->setText("123"); },
       kErrGsmShortText, 0},
      {"empty port",
       [](GsmPageTest& t) {
         t.Choose("cb_cpbGss_GPRS_Enable", 1);  // its edit is greyed out while GPRS ACK is off
         t.Edit("ed_cpbGsc_GPRS_IP_PORT")->clear();
       },
       kErrGsmPortEmpty, 3},
      {"port above 65535",
       [](GsmPageTest& t) { t.Edit("ed_GPRS_Received_Server_IP_Port_Number")->setText("65536"); },
       kErrPortNumberRange, 3},
      {"second received server port empty",
       [](GsmPageTest& t) { t.Edit("ed_2rd_GPRS_Received_Server_Port_Number")->clear(); },
       kErrGsmPortEmpty, 3},
      {"short spam string with the filter on",
       [](GsmPageTest& t) {
         // With the spam filter switched on, its leading string is checked, and three characters
         // are too short.
         t.List("cb_GSM_SMS_Spam_Filter_Func_Enable")->setCurrentIndex(1);
         t.Edit("ed_GSM_SMS_Spam_Parser_Leading_String")->setText("SPM");
       },
       kErrGsmShortText, 0},
      {"one-character code in use",
       [](GsmPageTest& t) {
         // A single-character code is refused only once a kind box of that row is ticked.
         t.Edit("ed_cpwFma_Customer_ACK_Leading_Code2")->setText("A");
         t.Get<QCheckBox>("ck_cpbFma_Customer_ACK_Mode_Selete_b0_2")->setChecked(true);
       },
       kErrAckLeadLength, 1},
      {"a code with a space in use",
       [](GsmPageTest& t) {
         // The space check likewise applies to a row with a ticked kind.
         t.Edit("ed_cpwFma_Customer_ACK_Leading_Code3")->setText("A ");
         t.Get<QCheckBox>("ck_cpbFma_Customer_ACK_Mode_Selete_b1_3")->setChecked(true);
       },
       kErrAckLeadSpace, 1},
      {"two equal codes",
       [](GsmPageTest& t) {
         // Codes 1 and 7 are made equal with no kind ticked, and the duplicate is still refused.
         t.Edit("ed_cpwFma_Customer_ACK_Leading_Code1")->setText("XY");
         t.Edit("ed_cpwFma_Customer_ACK_Leading_Code7")->setText("XY");
       },
       kErrAckLeadDuplicate, 1},
      {"a folder's lead code",
       [](GsmPageTest& t) { t.Edit("ed_cpwFma_Customer_ACK_Leading_Code4")->setText("F3"); },
       kErrAckLeadFolderClash, 1},
  };
  return cases;
}

// The parameter is an index into CheckCases().
class GsmCheckTest : public GsmPageTest, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(GsmCheckTest, KeepsTheUserOnThePageWithItsCode) {
  const CheckCase& c = CheckCases()[GetParam()];
  SCOPED_TRACE(c.what);
  // The whole lead-code table is filled with 0x80, and only the pair at 4 and 5 is made "F3". This
  // gives the folder-clash case a code to collide with.
  Open(GsmImage([](CodeplugFields& f) {
    f.cpbPsd_Dynamic_Folder_Leadcode.fill(0x80);
    f.cpbPsd_Dynamic_Folder_Leadcode[4] = 'F';
    f.cpbPsd_Dynamic_Folder_Leadcode[5] = '3';
  }));
  ShowGsm();
  c.edit(*this);
  // The refusal must name the case's code, keep the GSM page shown and switch to the tab that
  // holds the faulty edit.
  EXPECT_EQ(Leave(), c.code);
  EXPECT_EQ(window->ShownPage(), kPageGsm);
  EXPECT_EQ(Tabs()->currentIndex(), c.tab);
}

// One test is instantiated per table row, named from its what text through test::CaseName.
INSTANTIATE_TEST_SUITE_P(EveryCheck, GsmCheckTest,
                         ::testing::Range<std::size_t>(0, CheckCases().size()),
                         [](const auto& info) {
                           return test::CaseName(CheckCases()[info.param].what);
                         });

// A port above 65535 must never reach the pager: the second ACK server's port is checked like
// the others, on leaving its edit and at collect.
TEST_F(GsmPageTest, TheSecondAckServerPortIsCheckedLikeTheOthers) {
  Open(GsmImage());
  ShowGsm();
  const struct {
    const char* port;
    int code;
  } refused[] = {{"70000", kErrPortNumberRange}, {"", kErrGsmPortEmpty}};
  // Each refused value raises exactly one box at tab-out, naming the port and its tab. Leave then
  // refuses again with the same code, which shows the collect checks it too.
  for (const auto& c : refused) {
    SCOPED_TRACE(c.port);
    const std::size_t boxes = env.sink.boxes.size();
    Enter("ed_2nd_GSM_ACK_Server_Port_Number", c.port);
    ASSERT_EQ(env.sink.boxes.size(), boxes + 1);
    EXPECT_EQ(env.sink.boxes.back().text,
              test::MessageText(c.code, {u"2nd GSM ACK Server Port Number", u"GSM Settings"}));
    EXPECT_EQ(Leave(), c.code);
  }
  // While 70000 stays in the edit, the save writes nothing: the field's first byte is 0, so Bytes
  // returns "".
  Enter("ed_2nd_GSM_ACK_Server_Port_Number", "70000");
  EXPECT_EQ(Bytes(SaveAs("refused.cp"), 0x1916, 6), "") << "nothing saved";
  const std::size_t boxes = env.sink.boxes.size();
  // 65535 is the top of the range; it raises no box and is saved as typed.
  Enter("ed_2nd_GSM_ACK_Server_Port_Number", "65535");
  EXPECT_EQ(env.sink.boxes.size(), boxes);
  EXPECT_EQ(Leave(), kOk);
  EXPECT_EQ(Bytes(SaveAs("port.cp"), 0x1916, 6), "65535");
}

// A refused port may lie on a tab the user is not looking at: its message names the port and
// its tab.
TEST_F(GsmPageTest, APortsMessageNamesThePortAndItsTab) {
  struct Case {
    const char* edit;
    const char* text;
    int code;
    const char16_t* caption;
  };
  const Case cases[] = {
      {"ed_cpbGsc_GPRS_IP_PORT", "", kErrGsmPortEmpty, u"GPRS Server Port Number"},
      {"ed_GPRS_Received_Server_IP_Port_Number", "65536", kErrPortNumberRange,
       u"GPRS Received Server Port Number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.edit);
    // A new window is opened for each case, so a refusal left over from the previous case cannot
    // carry over.
    window = OpenImage(GsmImage(), std::string(c.edit) + ".cp");
    ASSERT_NE(window, nullptr);
    ShowGsm();
    // Switching GPRS ACK on makes the GPRS server port editable, which the isEnabled assertion
    // then relies on.
    Choose("cb_cpbGss_GPRS_Enable", 1);  // the GPRS server port can be edited
    // The user is put on tab 0, so the final check proves that the refusal moves to the port's tab
    // 3.
    Tabs()->setCurrentIndex(0);
    ASSERT_TRUE(Edit(c.edit)->isEnabled());
    Edit(c.edit)->setText(c.text);
    const std::size_t boxes = env.sink.boxes.size();
    EXPECT_EQ(Leave(), c.code);
    ASSERT_EQ(env.sink.boxes.size(), boxes + 1);
    const std::u16string& said = env.sink.boxes.back().text;
    EXPECT_EQ(said, test::MessageText(c.code, {c.caption, u"GPRS Settings"}));
    // Both the port caption and the tab caption must appear in the message text.
    for (const std::u16string& part :
         {std::u16string(c.caption), std::u16string(u"GPRS Settings")}) {
      EXPECT_NE(said.find(part), std::u16string::npos);
    }
    EXPECT_EQ(Tabs()->currentIndex(), 3);
  }
}

// A port whose edit its switch greys out is needed all the same: leaving the page and every
// command that checks it say which switch on which tab reaches the port, and put the focus
// there.
TEST_F(GsmPageTest, AnEmptyPortWhoseEditIsGreyedOutSaysWhichSwitchReachesIt) {
  struct Case {
    const char* what;
    std::function<void(CodeplugFields&)> stored;
    std::function<void(GsmPageTest&)> edit;  // what the user did, the page shown
    const char* port;
    const char* switchedBy;
    // The message's arguments, in order: the port caption, its tab, the switch caption, its tab
    // and two item captions of the switch.
    std::initializer_list<std::u16string> values;
    int tab;
  };
  const Case cases[] = {
      {"GPRS server port stored empty, GPRS ACK off",
       [](CodeplugFields& f) { SetText(f.cpbGsc_GPRS_IP_PORT, ""); },
       nullptr,
       "ed_cpbGsc_GPRS_IP_PORT",
       "cb_cpbGss_GPRS_Enable",
       {u"GPRS Server Port Number", u"GPRS Settings", u"GPRS ACK Message", u"GPRS Settings", u"Off",
        u"On"},
       3},
      {"second ACK server port cleared, then its redundancy switched off",
       nullptr,
       [](GsmPageTest& t) {
         t.Edit("ed_2nd_GSM_ACK_Server_Port_Number")->clear();
         t.Choose("cb_GSM_ACK_Server_Redundancy_Function", 0);
       },
       "ed_2nd_GSM_ACK_Server_Port_Number",
       "cb_GSM_ACK_Server_Redundancy_Function",
       {u"2nd GSM ACK Server Port Number", u"GSM Settings", u"GSM ACK Server Redundancy",
        u"GSM Settings", u"Disable", u"Enable"},
       0},
  };
  // Each command is run once per case, on a window freshly opened for that pair.
  const std::pair<const char*, std::function<void()>> commands[] = {
      {"leave the page", [this] { Focus(kGeneralSection); }},
      {"Save As", [this] { form.menuFileSaveAs2Click(); }},
      {"Write Pager", [this] { form.writePagerClick(); }},
      {"Printer", [this] { form.menuPrinterClick(); }},
  };
  for (const Case& c : cases) {
    for (const auto& [command, run] : commands) {
      SCOPED_TRACE(std::string(c.what) + ", " + command);
      window = OpenImage(GsmImage(c.stored), "greyed.cp");
      ASSERT_NE(window, nullptr);
      ShowGsm();
      if (c.edit) c.edit(*this);
      ASSERT_FALSE(Edit(c.port)->isEnabled());
      ASSERT_TRUE(Edit(c.port)->text().isEmpty());
      // Any tab other than c.tab is chosen, so the switch to the switch's tab is visible in the
      // result.
      Tabs()->setCurrentIndex(c.tab == 0 ? 2 : 0);  // the user looks at another tab
      // Save As is given a target in the test's directory.
      dialogs.saveName = QString::fromStdString((dir.path() / "saved.cp").string());
      env.sink.boxes.clear();
      run();
      // Pending events are processed so that work queued by the command has run before the checks.
      QApplication::processEvents();
      // Exactly one message must appear, and it must be the switched-off-port error with the
      // case's arguments.
      EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kPortOfASwitchedOffEdit, c.values)});
      EXPECT_EQ(env.sink.boxes.front().kind, TMessageKind::Error);
      EXPECT_EQ(window->ShownPage(), kPageGsm);
      EXPECT_EQ(Tabs()->currentIndex(), c.tab);
      // The focus lands on the switch that makes the port editable, not on the greyed-out port
      // itself.
      EXPECT_EQ(window->focusWidget(), List(c.switchedBy));
      // No save dialog is reached and no pager call is dispatched once the check refuses.
      EXPECT_EQ(dialogs.saveCalls, 0);
      EXPECT_TRUE(dispatcher.calls.empty());
      // The changed window is closed without saving, and the boxes are cleared for the next pass.
      CloseDiscarding(window);
      env.sink.boxes.clear();
    }
  }
}

// Filters and length limits bind typing only: stored texts they would refuse survive a visit,
// and the connect memos keep their line breaks and no-break spaces.
TEST_F(GsmPageTest, StoredTextsSurviveAVisit) {
  // The byte \xA0 is the no-break space that the memo must keep beside the CR LF.
  const std::string connect = "AT\r\nOK\xA0+";
  Open(GsmImage([&connect](CodeplugFields& f) {
    SetText(f.cpbGsc_Msg_PagerID, "AB-1234");
    SetText(f.cpbGsc_Pin_Code, "12*4");
    SetText(f.cpbGss_GPRS_Password, "pw-1_x");
    SetText(f.cpbGss_SMS_Phone_Number, "+49 30-1");
    SetText(f.GPRS_Connect_Message, connect);
    SetText(f.GPRS_Connect_Disconnect_Message, "\r\n");
    // A lower-case delimiter is stored so that the test can see it shown and saved in capitals.
    f.GSM_ACK_Delimiter = 'a';
  }));
  ShowGsm();
  EXPECT_EQ(Edit("ed_cpbGsc_Msg_PagerID")->text(), "AB-1234");
  EXPECT_EQ(Edit("ed_cpbGsc_Pin_Code")->text(), "12*4");
  // An upper-case edit shows and collects in capitals.
  EXPECT_EQ(Edit("ed_GSM_ACK_Delimiter")->text(), "A");
  EXPECT_EQ(Leave(), kOk);
  EXPECT_EQ(Edit("ed_GSM_ACK_Delimiter")->text(), "A");
  // Every text the edits' filters would refuse when typed must come back from the save unchanged.
  const CodeplugFields f = SavedFields("texts.cp");
  EXPECT_EQ(TextOf(f.cpbGsc_Msg_PagerID), "AB-1234");
  EXPECT_EQ(TextOf(f.cpbGsc_Pin_Code), "12*4");
  EXPECT_EQ(TextOf(f.cpbGss_GPRS_Password), "pw-1_x");
  EXPECT_EQ(TextOf(f.cpbGss_SMS_Phone_Number), "+49 30-1");
  EXPECT_EQ(TextOf(f.GPRS_Connect_Message), connect);
  EXPECT_EQ(TextOf(f.GPRS_Connect_Disconnect_Message), "\r\n");
  EXPECT_EQ(f.GSM_ACK_Delimiter, 'A');
}

// The GSM page's upper-case edits collect a stored text's small letters as
// capitals; the other edits keep them.
TEST_F(GsmPageTest, UpperCaseEditsCollectStoredTextsInCapitals) {
  Open(GsmImage([](CodeplugFields& f) {
    SetText(f.cpbGsc_Pin_Code, "12ab");
    SetText(f.cpbGss_GPRS_APN, "internet.example");
    f.GSM_ACK_Delimiter = 'q';
  }));
  ShowGsm();
  EXPECT_EQ(Leave(), kOk);
  const CodeplugFields f = SavedFields("capitals.cp");
  // The PIN edit raises the stored "12ab", while the APN edit keeps its small letters.
  EXPECT_EQ(TextOf(f.cpbGsc_Pin_Code), "12AB");
  EXPECT_EQ(TextOf(f.cpbGss_GPRS_APN), "internet.example");
  EXPECT_EQ(f.GSM_ACK_Delimiter, 'Q');
}

// A key the SIM PIN's filter refuses, typed over the selected PIN, leaves the PIN as it was.
TEST_F(GsmPageTest, ARefusedKeyTypedOverTheSelectionKeepsIt) {
  Open(GsmImage([](CodeplugFields& f) { SetText(f.cpbGsc_Pin_Code, "1234"); }));
  ShowGsm();
  QLineEdit* pin = Edit("ed_cpbGsc_Pin_Code");
  // The whole PIN is selected, so a typed key would replace it.
  pin->selectAll();
  // The filter refuses 'x', and the selection and text stay "1234". Accepted digits then replace
  // the selection.
  QTest::keyClicks(pin, "x");
  EXPECT_EQ(pin->text(), "1234");
  QTest::keyClicks(pin, "56");
  EXPECT_EQ(pin->text(), "56");
}

// Typing into a connect memo keeps its CR LF line breaks and no-break spaces.
TEST_F(GsmPageTest, AnEditedConnectMemoKeepsItsLineBreaksAndNoBreakSpaces) {
  Open(GsmImage([](CodeplugFields& f) {
    SetText(f.GPRS_Connect_Message, "AT+C\r\n\xA0OK");
    SetText(f.GPRS_Connect_Disconnect_Message, "BYE");
  }));
  ShowGsm();
  for (const char* name : {"re_GPRS_Connect_Message", "re_GPRS_Connect_Disconnect_Message"}) {
    auto* memo = Get<QPlainTextEdit>(name);
    // The cursor moves to the end, so the Return and the X are added after the stored text.
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "X");
  }
  EXPECT_EQ(Leave(), kOk);
  const CodeplugFields f = SavedFields("memos.cp");
  // The Return typed in each memo is saved as CR LF, and the stored \xA0 survives the edit.
  EXPECT_EQ(TextOf(f.GPRS_Connect_Message), "AT+C\r\n\xA0OK\r\nX");
  EXPECT_EQ(TextOf(f.GPRS_Connect_Disconnect_Message), "BYE\r\nX");
}

TEST_F(GsmPageTest, TheAckDelimiterUpperCasesWhatIsTyped) {
  Open(GsmImage());
  ShowGsm();
  QLineEdit* delimiter = Edit("ed_GSM_ACK_Delimiter");
  delimiter->clear();
  // The insertion " q" becomes "Q": the space is dropped and the letter raised.
  delimiter->insert(" q");
  EXPECT_EQ(delimiter->text(), "Q");
  EXPECT_EQ(Leave(), kOk);
  // The collected setting holds the capital letter as well.
  EXPECT_EQ(window->FrameGsm1->Settings().ackDelimiter, 'Q');
}

TEST_F(GsmPageTest, ASaveBeforeLeavingStoresWhatTheUserSees) {
  Open(GsmImage());
  ShowGsm();
  Edit("ed_cpbGsc_Msg_PagerID")->setText("42");
  Edit("ed_cpbGsc_GPRS_IP_Address")->setText("300.001.002.003");
  // The save collects the page without a leave first. The collect also rewrites the edits, so the
  // window then shows what was stored.
  const ImageBytes saved = SaveAs("seen.cp");
  EXPECT_EQ(Edit("ed_cpbGsc_Msg_PagerID")->text(), "0000042");
  EXPECT_EQ(Edit("ed_cpbGsc_GPRS_IP_Address")->text(), "255.001.002.003");
  EXPECT_EQ(Bytes(saved, 0x7D0A, 8), "0000042");
  EXPECT_EQ(Bytes(saved, 0x7D73, 15), "255.1.2.3");
}

TEST_F(GsmPageTest, FixedListsHoldTheirItemsWithoutALanguageFile) {
  // With language files marked as not loaded, the fixed lists must still be filled.
  State().LanguageFilesOk = 0;  // the page is not shown again after its language
  Open(GsmImage());
  ShowGsm();
  EXPECT_EQ(List("cb_In_Range_RX_GPRS_Duration")->currentText(), "30 sec");
  EXPECT_EQ(List("cb_cpbGss_GPRS_Server_Total_Retry")->currentText(), "3");
  EXPECT_EQ(List("cb_cpbUif_OutRange_GPRS_Period_Interval")->currentText(), "5 min");
}

TEST_F(GsmPageTest, AFailedCheckKeepsTheEarlierCodesButReadsTheRest) {
  Open(GsmImage([](CodeplugFields& f) { f.cpwFma_Customer_ACK_Leading_Code = {'O', 'K'}; }));
  ShowGsm();
  // The one-digit PIN fails the short-text check.
  Edit("ed_cpbGsc_Pin_Code")->setText("1");
  Edit("ed_cpwFma_Customer_ACK_Leading_Code1")->setText("NE");
  Edit("ed_cpbGss_GPRS_APN")->setText("apn.example");
  EXPECT_EQ(Leave(), kErrGsmShortText);
  // The refused collect keeps the stored "OK" for code 1 rather than the typed "NE", while the APN
  // typed afterwards is still read.
  EXPECT_EQ(AckCodeText(window->FrameGsm1->Settings().ack.codes, 0), "OK");
  EXPECT_EQ(window->FrameGsm1->Settings().apn, "apn.example");
}

TEST_F(GsmPageTest, LeaveChecksMendTheirEdits) {
  Open(GsmImage());
  ShowGsm();
  // The leave check of an edit mends it in place: the pager ID is padded and octet 300 becomes
  // 255, with no message.
  Enter("ed_cpbGsc_Msg_PagerID", "7");
  EXPECT_EQ(Edit("ed_cpbGsc_Msg_PagerID")->text(), "0000007");
  Enter("ed_GPRS_Received_Server_IP_Address", "300.001.002.003");
  EXPECT_EQ(Edit("ed_GPRS_Received_Server_IP_Address")->text(), "255.001.002.003");
  EXPECT_TRUE(env.sink.boxes.empty());
  // An empty pager ID cannot be mended, so it raises exactly one box.
  Enter("ed_cpbGsc_Msg_PagerID", "");
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].text, test::MessageText(kErrGsmPagerIdEmpty));
}

TEST_F(GsmPageTest, AddressesAndPortsAreShownByTheirRules) {
  Open(GsmImage([](CodeplugFields& f) {
    SetText(f.cpbGsc_GPRS_IP_Address, "");
    SetText(f.GPRS_Received_Server_IP_Address, "");
    SetText(f._2nd_GSM_ACK_Server_IP_Address, "10.0.0.1");
    SetText(f.GPRS_Received_Server_IP_Port_Number, "");
  }));
  ShowGsm();
  // An empty GPRS address shows as blank octets; only the dots are left once the spaces are
  // removed.
  EXPECT_EQ(Edit("ed_cpbGsc_GPRS_IP_Address")->text().remove(u' '), "...");
  // An empty received-server address shows as 255.255.255.255.
  EXPECT_EQ(Edit("ed_GPRS_Received_Server_IP_Address")->text(), "255.255.255.255");
  EXPECT_EQ(Edit("ed_2nd_GSM_ACK_Server_IP_Address")->text(), "010.000.000.001");
  // An empty received-server port shows as 9000.
  EXPECT_EQ(Edit("ed_GPRS_Received_Server_IP_Port_Number")->text(), "9000");
}

TEST_F(GsmPageTest, SmsNumberIsCleanedAndFlagged) {
  Open(GsmImage([](CodeplugFields& f) { f.cpbGsc_SMS_Format = 1; }));
  ShowGsm();
  // The extra plus signs are removed, leaving one leading plus: "++49+1" becomes "+491".
  Edit("ed_cpbGss_SMS_Phone_Number")->setText("++49+1");
  EXPECT_EQ(Leave(), kOk);
  EXPECT_EQ(Edit("ed_cpbGss_SMS_Phone_Number")->text(), "+491");
  const ImageBytes saved = SaveAs("sms.cp");
  // Three digits are stored without the plus, 0x7D9D holds 3, and bits 0x06 of 0x7D12 are set.
  EXPECT_EQ(saved[0x7D9D], 3);
  EXPECT_EQ(saved[0x7D12] & 0x06, 0x06);
  EXPECT_EQ(Bytes(saved, 0x7D9E, 20), "491");
}

TEST_F(GsmPageTest, SpinsOutsideTheirRangesFollowTheirRules) {
  Open(GsmImage([](CodeplugFields& f) {
    f.cpbGsc_Pin_Code_Err_Time_Out = 0;  // outside its spin's range, kept as it is
  }));
  ShowGsm();
  const auto type = [this](const char* spin, const char* text) {
    // Each spin's own line edit is typed into, bypassing its arrows.
    Get<TSpinEdit>(spin)->findChild<QLineEdit*>()->setText(text);
  };
  type("cs_cpbGss_Max_ACK_Timeout_Timer", "250");
  type("cs_cpbFma_OTA_Dummy_Max_Period_Timer", "10");
  type("cs_cpbFma_OTA_Dummy_Min_Period_Timer", "10");
  EXPECT_EQ(Leave(), kOk);
  const GsmSettings& s = window->FrameGsm1->Settings();
  // A typed value outside a spin's range is replaced by a value of that spin's own choosing: 250
  // becomes 30, and 10 becomes 60 for the maximum period but 5 for the minimum period.
  EXPECT_EQ(s.maxAckTimeout, 30);
  EXPECT_EQ(s.otaDummyMaxPeriod, 60);
  EXPECT_EQ(s.otaDummyMinPeriod, 5);
  // A stored value outside the range is kept at 0, both in the collected setting and in the spin.
  EXPECT_EQ(s.pinCodeErrTimeOut, 0);
  EXPECT_EQ(Get<TSpinEdit>("cs_cpbGsc_Pin_Code_Err_Time_Out")->Number(), 0);
}

// The page's own rules put 1 into the manual ACK time; the collect takes it like a typed value.
TEST_F(GsmPageTest, SwitchingTheManualAckTimeoutOnKeepsItOn) {
  Open(GsmImage([](CodeplugFields& f) { f.Manual_ACK_Timeout_Time = 0; }));
  ShowGsm();
  QComboBox* function = List("cb_Manual_ACK_Timeout_Function");
  // Switching the function on while the stored time is 0 puts 1 into the time, and the collect
  // keeps it.
  test::Choose(function, 1);
  EXPECT_EQ(Leave(), kOk);
  EXPECT_EQ(window->FrameGsm1->Settings().manualAckTimeoutSwitch, 1);
  EXPECT_EQ(window->FrameGsm1->Settings().manualAckTimeoutTime, 1);
}

// The rule of the time's change puts in 1 for a typed 0; the collect takes it.
TEST_F(GsmPageTest, ATypedManualAckTimeOfZeroIsCollectedAsOne) {
  Open(GsmImage([](CodeplugFields& f) { f.Manual_ACK_Timeout_Time = 7; }));
  ShowGsm();
  auto* time = Get<TSpinEdit>("cs_Manual_ACK_Timeout_Time");
  time->findChild<QLineEdit*>()->selectAll();
  // The typed 0 is replaced by 1 at once, before the leave.
  QTest::keyClicks(time->findChild<QLineEdit*>(), "0");
  EXPECT_EQ(time->Number(), 1);
  EXPECT_EQ(Leave(), kOk);
  EXPECT_EQ(window->FrameGsm1->Settings().manualAckTimeoutTime, 1);
}

TEST_F(GsmPageTest, FolderListsFollowTheFolderPage) {
  Open(GsmImage([](CodeplugFields& f) {
    // Stored folder indexes count from 0, so 3 means F4, which is enabled, and 2 means folder 3,
    // which is off.
    f.cplPsd_Folder_Enable = {0x0A, 0, 0, 0};  // folders 2 and 4
    f.cpbPsd_Fma_Msg_Info_Tbl_folder[kSmsSource] = 3;
    f.cpbPsd_Fma_Msg_Info_Tbl_folder[kGprsSource] = 2;  // folder 3: not enabled
  }));
  ShowGsm();
  // Only the two enabled folders are listed. F4 is the second item, so the SMS list selects index
  // 1, and the GPRS list falls back to index 0.
  ASSERT_EQ(List("cb_SMS_Folder")->count(), 2);
  EXPECT_TRUE(List("cb_SMS_Folder")->itemText(1).startsWith("F4 - "));
  EXPECT_EQ(List("cb_SMS_Folder")->currentIndex(), 1);
  EXPECT_EQ(List("cb_GPRS_Folder")->currentIndex(), 0);
  // The Folder page's check hands the folders over; the two sources are written at once.
  EXPECT_EQ(Leave(), kOk);
  // A visit to the Folder page and back makes the folders be handed over. SMS stays 3, and GPRS is
  // stored as 1, folder 2, the first listed item.
  Focus(kFolderSection);
  Focus(kGeneralSection);
  EXPECT_EQ(window->codeplug().fields.cpbPsd_Fma_Msg_Info_Tbl_folder[kSmsSource], 3);
  EXPECT_EQ(window->codeplug().fields.cpbPsd_Fma_Msg_Info_Tbl_folder[kGprsSource], 1);
}

// With no folder enabled the SMS and GPRS sources file into no folder (-1), stored the way the
// codec stores it: the five folder bits all set.
TEST_F(GsmPageTest, NoEnabledFolderMeansNoFolder) {
  Open(GsmImage([](CodeplugFields& f) {
    f.cplPsd_Folder_Enable = {};
    f.cpbPsd_Fma_Msg_Info_Tbl_folder[kSmsSource] = 5;
    f.cpbPsd_Fma_Msg_Info_Tbl_folder[kGprsSource] = 6;
  }));
  ShowGsm();
  // With no folder enabled, the list is empty.
  EXPECT_EQ(List("cb_SMS_Folder")->count(), 0);
  EXPECT_EQ(Leave(), kOk);
  Focus(kFolderSection);
  Focus(kGeneralSection);
  EXPECT_EQ(window->FrameGsm1->Settings().sms.folder, -1);
  EXPECT_EQ(window->FrameGsm1->Settings().gprs.folder, -1);
  SaveAs("none.cp");
  const auto saved = Decode(dialogs.saveName);
  ASSERT_NE(saved, nullptr);
  // A collected -1 is saved as 31, the five folder bits all set.
  EXPECT_EQ(saved->fields.cpbPsd_Fma_Msg_Info_Tbl_folder[kSmsSource], 31);
  EXPECT_EQ(saved->fields.cpbPsd_Fma_Msg_Info_Tbl_folder[kGprsSource], 31);
}

TEST_F(GsmPageTest, TheGeneralPagesReceptionSwitchShowsTheReceptionControls) {
  Open(GsmImage());
  ShowGsm();
  // On this fixture the received-server group and the SMS receive switch start hidden.
  EXPECT_TRUE(Get<QWidget>("gb_GPRS_Received_Server_Setting")->isHidden());
  EXPECT_TRUE(Get<QWidget>("cb_Receive_Message_by_SMS")->isHidden());
  Focus(kGeneralSection);
  auto* receive =
      window->FrameGeneral1->findChild<QComboBox*>("cb_cpfZel_Support_GSM_Message_Receives");
  ASSERT_NE(receive, nullptr);
  // Choosing item 1 on the General page writes 1 into the codeplug field at once.
  test::Choose(receive, 1);
  EXPECT_EQ(window->codeplug().fields.cpfZel_Support_GSM_Message_Receives, 1);
  // ShowSettings reads the fields again, and the reception controls then appear.
  window->FrameGsm1->ShowSettings();
  EXPECT_FALSE(Get<QWidget>("gb_GPRS_Received_Server_Setting")->isHidden());
  EXPECT_FALSE(Get<QWidget>("pl_GPRS_Paging_Backlight")->isHidden());
}

TEST_F(GsmPageTest, EmptyDefaultsAreFilledAtCollect) {
  Open(GsmImage());
  ShowGsm();
  // Option 0 empties the emergency context edit.
  Choose("cb_cpfUif_Emergency_ACK_Message_Option", 0);
  EXPECT_TRUE(Edit("ed_cpbGss_Emergency_ACK_Context")->text().isEmpty());
  Edit("ed_cpbGss_GSM_ACK_Format")->setText("   ");
  // At collect, the empty emergency text and the blank ACK format are replaced by their defaults.
  EXPECT_EQ(Leave(), kOk);
  EXPECT_EQ(window->FrameGsm1->Settings().emergencyText, "This is K7 Emergency Message.");
  EXPECT_EQ(Edit("ed_cpbGss_GSM_ACK_Format")->text(), "#S#I#M");
}

TEST_F(GsmPageTest, ClearingACodeClearsItsKinds) {
  Open(GsmImage([](CodeplugFields& f) {
    f.cpwFma_Customer_ACK_Leading_Code = {'A', 'B'};
    f.cpbFma_Customer_ACK_Mode_Selete_b0 = {1};
    f.cpbFma_Customer_ACK_Mode_Selete_b3 = {1};
  }));
  ShowGsm();
  auto* received = Get<QCheckBox>("ck_cpbFma_Customer_ACK_Mode_Selete_b0_1");
  EXPECT_TRUE(received->isChecked());
  // Clearing code 1 unticks its received box and disables it. The b3 list is disabled too but
  // keeps its index 1.
  Edit("ed_cpwFma_Customer_ACK_Leading_Code1")->clear();
  EXPECT_FALSE(received->isChecked());
  EXPECT_FALSE(received->isEnabled());
  EXPECT_FALSE(List("cb_cpbFma_Customer_ACK_Mode_Selete_b3_1")->isEnabled());
  EXPECT_EQ(List("cb_cpbFma_Customer_ACK_Mode_Selete_b3_1")->currentIndex(), 1);
}

}  // namespace
}  // namespace k7
