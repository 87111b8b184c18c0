/*
 * Drives the password page of an opened codeplug window through its Qt widgets, and checks what
 * the page shows, what it refuses and which image bytes a save changes. A test opens a fixture
 * through Open, which can edit the fixture's bytes first, and then shows the page with
 * ShowPassword. It edits widgets found by object name, then either leaves with Leave or saves with
 * SaveAs and decodes the file. Open stores the window and its password frame in the members the
 * helpers read, so it must run first. Tests with case tables reopen a fixture for each case and
 * close the window at the end of it.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <functional>
#include <set>

#include "ShellTestSupport.h"
#include "codeplug/TextScrambler.h"
#include "common/ErrorCodes.h"
#include "pages/FrameFeature.h"
#include "pages/FrameProfileEnable.h"
#include "pages/FramePwd.h"
#include "pages/KeyFilters.h"
#include "pages/RadioGroup.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

class PasswordPageTest : public test::ShellTest {
 public:  // the case tables' edits act through these
  // On a fixture that fails to open, this records a non-fatal failure and returns null, and page
  // is set to null as well.
  TFormCodeplug* Open(FixtureKind kind = FixtureKind::Basic,
                      const std::function<void(ImageBytes&)>& edit = {},
                      const std::string& name = "password.cp") {
    window = OpenFixture(kind, edit, name);
    EXPECT_NE(window, nullptr);
    page = window != nullptr ? window->FramePwd1 : nullptr;
    return window;
  }

  void Focus(int section) { FocusSection(window, section); }
  void ShowPassword() {
    Focus(kPasswordSection);
    ASSERT_EQ(window->ShownPage(), kPagePassword);
  }
  // Leaves the page for the General page: the codes of the messages shown meanwhile, and
  // whether the page was left.
  std::pair<std::vector<int>, bool> Leave() {
    // Only message boxes added after this index belong to this move. Any box that is not an error
    // fails the test, and a box whose text matches none of the three codes is left out of the
    // result.
    const std::size_t boxes = env.sink.boxes.size();
    Focus(kGeneralSection);
    std::vector<int> codes;
    for (std::size_t i = boxes; i < env.sink.boxes.size(); ++i) {
      EXPECT_EQ(env.sink.boxes[i].kind, TMessageKind::Error);
      for (int code : {kErrMessagePasswordTimeout, kErrAdminPassword, kErrOwnerPassword}) {
        if (env.sink.boxes[i].text == test::MessageText(code)) codes.push_back(code);
      }
    }
    // The page counts as left once another page is shown; a refused check keeps kPagePassword on
    // screen.
    return {codes, window->ShownPage() != kPagePassword};
  }
  CodeplugFields SavedFields(const std::string& name) {
    SaveAs(name);
    return Decode(dialogs.saveName)->fields;
  }
  // What the pages hold, as a save would take it.
  const CodeplugFields& StoredFields() {
    // Pulls every frame's widget values into the codeplug first, so the fields reflect the current
    // edits without writing a file.
    window->StoreAllFrames();
    return window->codeplug().fields;
  }

  template <class Widget>
  Widget* Get(const char* name) const {
    auto* widget = page->findChild<Widget*>(name);
    EXPECT_NE(widget, nullptr) << name;
    return widget;
  }
  QLineEdit* Edit(const char* name) const { return Get<QLineEdit>(name); }
  QComboBox* List(const char* name) const { return Get<QComboBox>(name); }
  TRadioGroup* Radio(const char* name) const { return Get<TRadioGroup>(name); }
  void SetTimeout(const QString& h, const QString& m, const QString& s) const {
    Edit("ed_cpwPfc_Rd_Msg_Valid_Duration_h")->setText(h);
    Edit("ed_cpwPfc_Rd_Msg_Valid_Duration_m")->setText(m);
    Edit("ed_cpwPfc_Rd_Msg_Valid_Duration_s")->setText(s);
  }
  void SetKeys(const QString& admin, const QString& owner) const {
    Edit("ed_cpbPfc_Rd_Msg_Super_Pswd")->setText(admin);
    Edit("ed_cpwPfc_Rd_Msg_Ower_Pswd")->setText(owner);
  }

  TFormCodeplug* window = nullptr;
  TFramePwd* page = nullptr;
};

// A fixture with valid key passwords and a one-hour time-out, so the page can be left as is.
void ValidPasswords(ImageBytes& image) {
  // The three low bits hold the owner key count less two, as the fixtures show: 2 for four keys, 6
  // for eight, 7 for nine.
  image[0x0FC1] = (image[0x0FC1] & ~0x07) | 2;  // four owner keys
  // Each key takes two bits (L=0, R=1, U=2, D=3), with the first key in the highest pair: 00 01 10
  // 11 = 0x1B.
  image[0x0FC8] = 0x1B;                         // L R U D
  image[0x0FC9] = 0;
  // The time-out is a little-endian 16-bit count of seconds: 0x0E10 = 3600.
  image[0x0FC2] = 0x10;  // 3600 s
  image[0x0FC3] = 0x0E;
}

TEST_F(PasswordPageTest, ControlsCarryTheirNamesHelpTagsAndCaptions) {
  Open();
  ShowPassword();
  const auto lines = zelLangPack().LoadLanguageFile("ota.l");
  ASSERT_TRUE(lines);
  // Each row gives a control's object name, its help tag and the line of ota.l that holds its
  // caption.
  const test::ControlCase cases[] = {
      {"lb_pwd_download", 0, 0},
      {"rg_cpbDlc_security", 1, 1},
      {"gb_cpbDlc_Password", 2, 4},
      {"ed_cpbDlc_Password", 2, -1},
      {"lb_pwd_ota", 0, 5},
      {"rg_cpfFma_Rf_Programming_Disabled", 4, 6},
      {"rb_cpfFma_Rf_Programming_Disable", 0, -1},
      {"rb_cpfFma_Rf_Programming_Enable", 0, -1},
      {"rg_cpfFma_Rf_Silent_Program", 5, 9},
      {"gb_otaPassword", 6, 12},
      {"ed_otaPassword", 6, -1},
      {"lb_pwd_msg", 0, 15},
      {"lb_cpfPfc_Rd_Msg_Pswd_Enable", 7, 16},
      {"cb_cpfPfc_Rd_Msg_Pswd_Enable", 7, -1},
      {"lb_cpbPfc_Rd_Msg_Pswd_User_Change", 8, 19},
      {"cb_cpbPfc_Rd_Msg_Pswd_User_Change", 8, -1},
      {"lb_cpwFc_Password_LRUD", 9, 22},
      {"ed_cpbPfc_Rd_Msg_Super_Pswd", 9, -1},
      {"lb_cpwPfc_Rd_Msg_Ower_Pswd", 10, 23},
      {"ed_cpwPfc_Rd_Msg_Ower_Pswd", 10, -1},
      {"lb_cpwPfc_Rd_Msg_Valid_Duration", 11, 24},
      {"ed_cpwPfc_Rd_Msg_Valid_Duration_h", 11, -1},
      {"ed_cpwPfc_Rd_Msg_Valid_Duration_s", 11, -1},
      {"Label5", 63, -1},
      {"Label8", 63, -1},
      // Hidden, yet there.
      {"lb_cpfPfc_Rd_Msg_Pswd_Level", 0, -1},
      {"cb_cpfPfc_Rd_Msg_Pswd_Level", 0, -1},
      {"Panel3", 0, -1},
      {"gb_cpbMdc_Aes_Decryption_Key", 13, 14},
      {"ed_cpbMdc_Aes_Decryption_Key", 13, -1},
  };
  test::ExpectNamesTagsAndCaptions(page, cases, *lines);
  EXPECT_EQ(Get<QRadioButton>("rb_cpfFma_Rf_Programming_Enable")->text(), ToQString((*lines)[8]));
  EXPECT_EQ(List("cb_cpbPfc_Rd_Msg_Pswd_User_Change")->itemText(1), ToQString((*lines)[21]));
  for (const char* name :
       {"cb_cpfPfc_Rd_Msg_Pswd_Level", "Panel3", "gb_cpbMdc_Aes_Decryption_Key"}) {
    EXPECT_TRUE(Get<QWidget>(name)->isHidden()) << name;
  }
  // The limits match the fields: twelve admin keys, at most eight owner keys and the ten bytes of
  // the programming password.
  EXPECT_EQ(LengthLimit(Edit("ed_cpbPfc_Rd_Msg_Super_Pswd")), 12);
  EXPECT_EQ(LengthLimit(Edit("ed_cpwPfc_Rd_Msg_Ower_Pswd")), 8);
  EXPECT_EQ(LengthLimit(Edit("ed_cpbDlc_Password")), 10);
}

TEST_F(PasswordPageTest, ShowsTheStoredValues) {
  Open(FixtureKind::Basic, [](ImageBytes& image) {
    ValidPasswords(image);
    // 0x0E8D = 3725 s = 1 h 2 min 5 s, which the three edits below show split into hours, minutes
    // and seconds.
    image[0x0FC2] = 0x8D;  // 3725 s
    image[0x0FC3] = 0x0E;
  });
  ShowPassword();
  EXPECT_EQ(Edit("ed_cpwPfc_Rd_Msg_Valid_Duration_h")->text(), "1");
  EXPECT_EQ(Edit("ed_cpwPfc_Rd_Msg_Valid_Duration_m")->text(), "2");
  EXPECT_EQ(Edit("ed_cpwPfc_Rd_Msg_Valid_Duration_s")->text(), "5");
  EXPECT_EQ(Edit("ed_cpwPfc_Rd_Msg_Ower_Pswd")->text(), "LRUD");
  EXPECT_EQ(Edit("ed_cpbPfc_Rd_Msg_Super_Pswd")->text(), "LLLLLLLLLLLL");
  EXPECT_EQ(Edit("ed_otaPassword")->text(), "0000000000");
  EXPECT_TRUE(Get<QRadioButton>("rb_cpfFma_Rf_Programming_Enable")->isChecked());
}

TEST_F(PasswordPageTest, ASavedEditLandsInItsField) {
  struct Case {
    const char* what;
    std::function<void(PasswordPageTest&)> edit;
    std::function<void(const CodeplugFields&)> check;
    // Lists the only image bytes the edit may change; the loop below compares every other byte,
    // except the two in sums, with a save made before the edit.
    std::set<std::size_t> offsets;
  };
  using T = PasswordPageTest;
  using F = const CodeplugFields&;
  // The OTA case shows the padding: "12 34" loses its space and is left-padded with zeros to
  // "0000001234". The fixture already held "0000000000", so only the last four of its ten bytes,
  // 0x0FA7 to 0x0FAA, change.
  const Case cases[] = {
      {"security",
       [](T& t) { t.Radio("rg_cpbDlc_security")->Button(1)->click(); },
       [](F f) { EXPECT_EQ(f.cpbDlc_security, 1); },
       {0x18A1}},
      {"programming password",
       [](T& t) {
         t.Edit("ed_cpbDlc_Password")->selectAll();
         // Typed in lower case, collected in capitals; the check reads only the first six of the
         // ten bytes the edit may change.
         t.Edit("ed_cpbDlc_Password")->insert("abc 12");  // typed in lower case
       },
       [](F f) { EXPECT_EQ(TextOf(f.cpbDlc_Password).substr(0, 6), "ABC 12"); },
       {0x0FB7, 0x0FB8, 0x0FB9, 0x0FBA, 0x0FBB, 0x0FBC, 0x0FBD, 0x0FBE, 0x0FBF, 0x0FC0}},
      {"OTA password",
       [](T& t) { t.Edit("ed_otaPassword")->setText("12 34"); },
       [](F f) { EXPECT_EQ(TextOf(f.cpbZel_Ota_Password), "0000001234"); },
       {0x0FA7, 0x0FA8, 0x0FA9, 0x0FAA}},
      {"silent",
       [](T& t) { t.Radio("rg_cpfFma_Rf_Silent_Program")->Button(1)->click(); },
       [](F f) { EXPECT_EQ(f.cpfFma_Rf_Silent_Program, 1); },
       {0x18E6}},
      {"message password",
       [](T& t) {
         t.List("cb_cpfPfc_Rd_Msg_Pswd_Enable")->setCurrentIndex(1);
         t.List("cb_cpbPfc_Rd_Msg_Pswd_User_Change")->setCurrentIndex(1);
       },
       [](F f) {
         EXPECT_EQ(f.cpfPfc_Rd_Msg_Pswd_Enable, 1);
         EXPECT_EQ(f.cpbPfc_Rd_Msg_Pswd_User_Change, 1);
       },
       {0x0FD4}},
      {"timeout",
       [](T& t) { t.SetTimeout("1", "30", ""); },
       [](F f) { EXPECT_EQ(f.cpwPfc_Rd_Msg_Valid_Duration, 5400); },
       {0x0FC2, 0x0FC3}},
      {"admin keys",
       [](T& t) { t.SetKeys("DLLLLLLLLLLR", "LRUD"); },
       [](F f) {
         // Twelve keys take 24 bits over 0x0FCA to 0x0FCC: D is 11 in the top pair, R is 01 in the
         // bottom pair and the L pairs between are 00, giving 0xC00001.
         EXPECT_EQ(f.cpbPfc_Rd_Msg_Super_Pswd & 0xFFFFFF, 0xC00001u);
         EXPECT_EQ(f.AdminKeyText, "DLLLLLLLLLLR");
       },
       {0x0FCA, 0x0FCB, 0x0FCC}},
      {"owner keys",
       [](T& t) { t.SetKeys("LLLLLLLLLLLL", "durlllld"); },
       [](F f) {
         // Keys typed in lower case are collected in capitals.
         EXPECT_EQ(f.OwnerKeyText, "DURLLLLD");
         // Eight keys fill 16 bits: 11 10 01 00 00 00 00 11 = 0xE403. The count bits in 0x0FC1
         // change from four keys to eight.
         EXPECT_EQ(f.cpwPfc_Rd_Msg_Ower_Pswd, 0xE403);
         EXPECT_EQ(f.cpwPfc_Rd_Msg_Ower_Pswd_Len, 8);
       },
       {0x0FC1, 0x0FC8, 0x0FC9}},
  };
  // These two bytes may change with any edit, so the comparison skips them.
  const std::set<std::size_t> sums = {0x19FE, 0x19FF};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // ValidPasswords lets Leave pass in the cases that do not touch the key passwords.
    Open(FixtureKind::Basic, ValidPasswords, std::string(c.what) + ".cp");
    // Saved from the unchanged fixture, so any byte difference comes from the case's edit alone.
    const ImageBytes before = SaveAs(std::string(c.what) + "-before.cp");
    ShowPassword();
    c.edit(*this);
    const auto [codes, left] = Leave();
    EXPECT_TRUE(codes.empty());
    ASSERT_TRUE(left);
    const ImageBytes after = SaveAs(std::string(c.what) + "-after.cp");
    // Decode reads the file that SaveAs just wrote, named in dialogs.saveName.
    c.check(Decode(dialogs.saveName)->fields);
    for (std::size_t i = 0; i < kImageSize; ++i) {
      if (!c.offsets.contains(i) && !sums.contains(i)) {
        EXPECT_EQ(before[i], after[i]) << std::hex << i;
      }
    }
    window->close();
  }
}

TEST_F(PasswordPageTest, TheTimeoutIsReadWideAndBoundedTo12Hours) {
  struct Case {
    const char *h, *m, *s;
    std::uint16_t stored;
    bool warned;
  };
  // The stored value is clamped to 43200 s (12 h): 12:00:01 is one second over and warns. 0 and
  // empty fields also store 43200 and warn. 65548 hours shows the wide read: cut to 16 bits it
  // would be 65548 − 65536 = 12 hours and would pass without a warning.
  const Case cases[] = {
      {"12", "0", "0", 43200, false}, {"12", "0", "1", 43200, true},
      {"0", "0", "0", 43200, true},   {"0", "0", "1", 1, false},
      {"", "", "45", 45, false},      {"65548", "0", "0", 43200, true},
      {"", "", "", 43200, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h << ":" << c.m << ":" << c.s);
    const std::string name = std::string("timeout-") + c.h + "-" + c.m + "-" + c.s;
    Open(FixtureKind::Basic, ValidPasswords, name + ".cp");
    ShowPassword();
    SetTimeout(c.h, c.m, c.s);
    const auto [codes, left] = Leave();
    EXPECT_TRUE(left) << "the time-out never stops the check";
    EXPECT_EQ(codes, c.warned ? std::vector<int>{kErrMessagePasswordTimeout} : std::vector<int>{});
    EXPECT_EQ(SavedFields(name + "-saved.cp").cpwPfc_Rd_Msg_Valid_Duration, c.stored);
    window->close();
  }
}

TEST_F(PasswordPageTest, KeyPasswordsOfTheWrongLengthKeepTheUserOnThePage) {
  struct Case {
    const char* admin;
    const char* owner;
    std::vector<int> codes;
    const char* refused;  // the field the message is about
  };
  // The page shows its message; the page tree that keeps the user there adds none.
  const std::vector<int> admin = {kErrAdminPassword};
  const std::vector<int> owner = {kErrOwnerPassword};
  const char* adminField = "ed_cpbPfc_Rd_Msg_Super_Pswd";
  const char* ownerField = "ed_cpwPfc_Rd_Msg_Ower_Pswd";
  // The admin password needs all twelve keys and is checked first, so a wrong admin password hides
  // a wrong owner password. One owner key or none is refused, while two keys such as LR pass.
  const Case cases[] = {
      {"LLLLLLLLLLL", "L", admin, adminField},  // the owner password is not looked at
      {"LLLLLLLLLLLL", "L", owner, ownerField},
      {"LLLLLLLLLLLL", "", owner, ownerField},
      {"", "LR", admin, adminField},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.admin << " / " << c.owner);
    Open(FixtureKind::Basic, ValidPasswords, std::string("keys-") + c.admin + c.owner + ".cp");
    ShowPassword();
    SetKeys(c.admin, c.owner);
    const auto [codes, left] = Leave();
    EXPECT_FALSE(left);
    EXPECT_EQ(codes, c.codes);
    // The focus is in the field the message is about, so the user's keys go there.
    ASSERT_EQ(window->focusWidget(), Edit(c.refused));
    const QString typed = Edit(c.refused)->text();
    QTest::keyClick(window->focusWidget(), Qt::Key_R);
    EXPECT_EQ(Edit(c.refused)->text(), typed + "R");
    // The typed key is taken out again, so the checks below see the refused text as it was.
    Edit(c.refused)->setText(typed);
    // Nothing of the refused password was taken.
    const CodeplugFields& saved = StoredFields();
    EXPECT_EQ(saved.AdminKeyText, "LLLLLLLLLLLL");
    EXPECT_EQ(saved.OwnerKeyText, "LRUD");
    EXPECT_EQ(saved.cpwPfc_Rd_Msg_Ower_Pswd_Len, 4);
    // Save As, refused by the same check, puts the focus there too.
    Edit("ed_cpwPfc_Rd_Msg_Valid_Duration_h")->setFocus();
    // Cleared so that the count below holds only the Save As message.
    env.sink.boxes.clear();
    form.menuFileSaveAs2Click();
    EXPECT_EQ(env.sink.boxes.size(), 1u);
    // The refusal comes before the save dialog, which is never called.
    EXPECT_EQ(dialogs.saveCalls, 0);
    EXPECT_EQ(window->focusWidget(), Edit(c.refused));
    window->close();
  }
}

// The refusal says which keys can be pasted, not how many a password needs: the field may
// hold enough keys already.
TEST_F(PasswordPageTest, PastedCharactersOtherThanTheKeysAreRefused) {
  Open(FixtureKind::Basic, ValidPasswords);
  ShowPassword();
  // Both key passwords start valid, so the refused paste is the only message expected.
  SetKeys("LLLLLLLLLLLL", "LR");
  struct Case {
    const char* edit;
    CodeText said;
    const char16_t* caption;
  };
  for (const Case& c :
       {Case{"ed_cpbPfc_Rd_Msg_Super_Pswd", kAdminPasswordPasteRefused, u"Message Admin Password"},
        Case{"ed_cpwPfc_Rd_Msg_Ower_Pswd", kOwnerPasswordPasteRefused,
             u"Message Owner Password"}}) {
    SCOPED_TRACE(c.edit);
    QLineEdit* edit = Edit(c.edit);
    const QString before = edit->text();
    const std::size_t boxes = env.sink.boxes.size();
    edit->selectAll();
    edit->insert("RX1");  // what a paste over the text does
    QCoreApplication::processEvents();
    // The whole paste is refused, not only its X and 1.
    EXPECT_EQ(edit->text(), before);
    ASSERT_EQ(env.sink.boxes.size(), boxes + 1);
    // The message names the field by its caption.
    EXPECT_EQ(env.sink.boxes.back().text, test::MessageText(c.said, {c.caption}));
    EXPECT_EQ(env.sink.boxes.back().kind, TMessageKind::Error);
    edit->selectAll();
    edit->insert("ud");  // lower-case keys are keys
    EXPECT_EQ(edit->text(), "UD");
  }
}

// A typed letter that is not a key is dropped without a word, as every page drops a key its
// filter refuses; keys go in whichever their case.
TEST_F(PasswordPageTest, ATypedLetterThatIsNoKeyIsDroppedSilently) {
  Open(FixtureKind::Basic, ValidPasswords);
  ShowPassword();
  for (const char* name : {"ed_cpbPfc_Rd_Msg_Super_Pswd", "ed_cpwPfc_Rd_Msg_Ower_Pswd"}) {
    SCOPED_TRACE(name);
    QLineEdit* edit = Edit(name);
    const std::size_t boxes = env.sink.boxes.size();
    edit->clear();
    QTest::keyClicks(edit, "lxr7u");
    QCoreApplication::processEvents();
    // Only L, R and U get in, in capitals; x and 7 are dropped and no message box is added.
    EXPECT_EQ(edit->text(), "LRU");
    EXPECT_EQ(env.sink.boxes.size(), boxes);
  }
}

// The programming and OTA passwords are upper-case edits: a stored password in small letters
// is shown and collected in capitals (the password dialog upper-cases what the user types, so a
// lower-case programming password could never be entered), and typing in them can be undone.
TEST_F(PasswordPageTest, PasswordsAreCollectedInCapitals) {
  Open(FixtureKind::Basic, [](ImageBytes& image) {
    ValidPasswords(image);
    const auto put = [&image](std::size_t offset, const std::string& text) {
      // Ten bytes are zeroed first, so a shorter text is followed by zero bytes.
      std::fill_n(image.begin() + static_cast<std::ptrdiff_t>(offset), 10, 0);
      std::copy(text.begin(), text.end(), image.begin() + static_cast<std::ptrdiff_t>(offset));
    };
    // The programming password is stored shifted; ShiftTextForward gives bytes that the page reads
    // back as ABC DE.
    put(0x0FB7, ShiftTextForward("abc de"));  // the programming password, as stored
    put(0x0FA1, "ab12");                      // the OTA password
  });
  ShowPassword();
  EXPECT_EQ(Edit("ed_cpbDlc_Password")->text(), "ABC DE");
  // The four stored characters are shown left-padded with zeros to ten.
  EXPECT_EQ(Edit("ed_otaPassword")->text(), "000000AB12");
  const auto [codes, left] = Leave();
  EXPECT_TRUE(codes.empty());
  ASSERT_TRUE(left);
  EXPECT_EQ(Edit("ed_cpbDlc_Password")->text(), "ABC DE");
  const CodeplugFields saved = SavedFields("capitals.cp");
  // The programming password is padded with spaces on the right to ten characters, while the OTA
  // password keeps its zeros on the left.
  EXPECT_EQ(TextOf(saved.cpbDlc_Password), "ABC DE    ");
  EXPECT_EQ(TextOf(saved.cpbZel_Ota_Password), "000000AB12");

  ShowPassword();
  QLineEdit* password = Edit("ed_cpbDlc_Password");
  // end(false) moves the cursor to the end without selecting, so the typed f is appended, in
  // capitals.
  password->end(false);
  QTest::keyClicks(password, "f");
  EXPECT_EQ(password->text(), "ABC DEF");
  // Ctrl+Z takes back only the typed F, so the upper-casing leaves the edit's undo working.
  QTest::keyClick(password, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(password->text(), "ABC DE");
}

TEST_F(PasswordPageTest, SavingWithoutAVisitKeepsThePasswords) {
  // No ValidPasswords here: the page is never shown, so its checks never run before the save.
  Open(FixtureKind::Basic, [](ImageBytes& image) {
    image[0x0FC1] = (image[0x0FC1] & ~0x07) | 6;  // eight owner keys
    image[0x0FC8] = 0x34;
    image[0x0FC9] = 0x12;
    image[0x0FCA] = 0x56;
    image[0x0FCB] = 0x34;
    image[0x0FCC] = 0x12;
  });
  // The owner bytes and the admin bytes 0x0FCA to 0x0FCC are saved exactly as loaded.
  const ImageBytes saved = SaveAs("kept.cp");
  EXPECT_EQ(saved[0x0FC1] & 0x07, 6);
  EXPECT_EQ(saved[0x0FC8], 0x34);
  EXPECT_EQ(saved[0x0FC9], 0x12);
  EXPECT_EQ(saved[0x0FCA], 0x56);
  EXPECT_EQ(saved[0x0FCB], 0x34);
  EXPECT_EQ(saved[0x0FCC], 0x12);
}

// The filters and length limits bind typing: stored texts they would refuse survive a visit.
TEST_F(PasswordPageTest, StoredPasswordsSurviveAVisit) {
  Open(FixtureKind::Basic, [](ImageBytes& image) {
    ValidPasswords(image);
    // The dash would not get through the OTA edit's typing filter.
    const std::string ota = "AB-CD12345";
    std::copy(ota.begin(), ota.end(), image.begin() + 0x0FA1);
    // Nine keys are more than the owner edit's eight-key length limit.
    image[0x0FC1] = (image[0x0FC1] & ~0x07) | 7;  // nine owner keys
    image[0x0FC8] = 0x34;
    image[0x0FC9] = 0x12;
  });
  ShowPassword();
  EXPECT_EQ(Edit("ed_otaPassword")->text(), "AB-CD12345");
  // Nine keys need 18 bits: the text is L followed by the eight pairs of 0x1234, 00 01 00 10 00 11
  // 01 00 = L R L U L D R L.
  EXPECT_EQ(Edit("ed_cpwPfc_Rd_Msg_Ower_Pswd")->text(), "LLRLULDRL");
  const auto [codes, left] = Leave();
  EXPECT_TRUE(codes.empty());
  ASSERT_TRUE(left);
  const ImageBytes saved = SaveAs("stored.cp");
  // 0x0FA1 up to 0x0FAB is the ten-byte OTA password.
  EXPECT_EQ(std::string(saved.begin() + 0x0FA1, saved.begin() + 0x0FAB), "AB-CD12345");
  EXPECT_EQ(saved[0x0FC1] & 0x07, 7);
  EXPECT_EQ(saved[0x0FC8], 0x34);
  EXPECT_EQ(saved[0x0FC9], 0x12);
}

TEST_F(PasswordPageTest, TheOtaSwitchRebuildsThePageTree) {
  struct Case {
    FixtureKind kind;
    std::uint8_t enabled;  // bits of profiles 25-32 (Basic) or 1-8 (Vivud Eviv)
    int profileCountAfter;
    int profileNodes;
  };
  // Switching OTA programming on lowers the allowed profile count by one. A count above the new
  // maximum is cut to 1, and the profile section always has one child node more than the count.
  const Case cases[] = {
      {FixtureKind::Basic, 0xFF, 1, 2},      // 32 profiles: the maximum is now 31
      {FixtureKind::Basic, 0x7F, 31, 32},    // 31 fit
      {FixtureKind::VivudEviv, 0x07, 1, 2},  // 3 profiles: the maximum is now 2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.kind) << " " << c.profileCountAfter);
    const std::string name =
        "ota" + std::to_string(static_cast<int>(c.kind)) + "-" + std::to_string(c.enabled);
    Open(
        c.kind,
        [&c](ImageBytes& image) {
          // Bit 7 set keeps OTA programming off, so the click below is a real switch.
          image[0x0370] |= 0x80;  // OTA programming off
          if (c.kind == FixtureKind::VivudEviv) {
            image[0x17E0] = c.enabled;
          } else {
            // On Basic, profiles 1-24 are all enabled, so only the case's byte decides the count.
            for (std::size_t i = 0x17E0; i < 0x17E3; ++i) image[i] = 0xFF;
            image[0x17E3] = c.enabled;
          }
        },
        name + ".cp");
    ShowPassword();
    EXPECT_TRUE(Get<QRadioButton>("rb_cpfFma_Rf_Programming_Disable")->isChecked());
    Get<QRadioButton>("rb_cpfFma_Rf_Programming_Enable")->click();
    EXPECT_EQ(page->GetOtaProgramming(), 1);
    EXPECT_EQ(window->FrameProfileEnable1->GetProfileCount(), c.profileCountAfter);
    EXPECT_EQ(form.TreeOf(window)->Section(kProfileSection)->childCount(), c.profileNodes);
    // The other pages get the value at the next page check.
    EXPECT_EQ(window->FrameFeature1->OtaProgramming(), 0);
    // This fixture skips ValidPasswords, so the key passwords are made valid here for Leave to
    // pass.
    Edit("ed_cpbPfc_Rd_Msg_Super_Pswd")->setText("LLLLLLLLLLLL");
    Edit("ed_cpwPfc_Rd_Msg_Ower_Pswd")->setText("LR");
    ASSERT_TRUE(Leave().second);
    EXPECT_EQ(window->FrameFeature1->OtaProgramming(), 1);
    // Bit 7 is cleared, so the switch reached the saved image.
    EXPECT_EQ(SaveAs(name + "-saved.cp")[0x0370] & 0x80, 0);
    window->close();
  }
}

TEST_F(PasswordPageTest, TheOtaPasswordIsPaddedWhenLeft) {
  Open(FixtureKind::Basic, ValidPasswords);
  ShowPassword();
  // Once the focus leaves, the space is dropped and the digits are left-padded with zeros to ten.
  Edit("ed_otaPassword")->setText("7 7");
  test::TabOutOf(Edit("ed_otaPassword"));
  EXPECT_EQ(Edit("ed_otaPassword")->text(), "0000000077");
}

}  // namespace
}  // namespace k7
