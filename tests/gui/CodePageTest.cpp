/*
 * Tests the RIC (code) page. Each test opens an active-profile fixture, either with bytes patched
 * and checksums recomputed, or with fields patched after decoding. Attach caches the window, its
 * RIC page and its page tree. ShowRic selects a RIC node, and Leave moves to the General node; a
 * failed check on the page keeps the tree on the RIC, so Leave tells whether the page may be left.
 * Many tests save once before and once after an edit and compare the images byte by byte, so each
 * edit must land only in its expected bytes.
 */
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>
#include <set>

#include "ShellTestSupport.h"
#include "codeplug/Checksum.h"
#include "common/ErrorCodes.h"
#include "common/PageRules.h"
#include "pages/FrameRic.h"
#include "platform/TonePlayer.h"
#include "shell/CodeplugForm.h"
#include "shell/HelpPanel.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

// Offsets in the fixture image: source type bytes, two attribute bytes per source, encryption
// bits, the source prompt block, and the Network ID byte. They are used both to patch images and
// to check saved ones.
constexpr std::size_t kSourceTypeOffset = 0x002E;
constexpr std::size_t kSourceAttrOffset = 0x0B90;
constexpr std::size_t kSourceEncryptionOffset = 0x0269;
constexpr std::size_t kSourcePromptBlock = 0x2500;
constexpr std::size_t kNetworkIdOffset = 0x0FC4;

// Each RIC entry takes three bytes, so RIC 1 starts 3 bytes after the first entry.
std::size_t RicOffset(int ric) {
  return test::kFixtureRicOffset + 3 * static_cast<std::size_t>(ric);
}

// The 24-bit big-endian value holds the capcode times 8 plus three flag bits: capcode 42 with flag
// 0x01 is 337.
void WriteRic(ImageBytes& image, int ric, std::uint32_t capcode, std::uint8_t flags) {
  Write24BE(&image[RicOffset(ric)], capcode * 8 + flags);
}

class CodePageTest : public test::ShellTest {
 protected:
  void Open(FixtureKind kind, const std::function<void(ImageBytes&)>& edit = {}) {
    ImageBytes image = test::ActiveProfileFixture(kind);
    // Without an edit, the fixture opens as it is. After an edit, the checksums are recomputed so
    // the patched image still opens.
    if (edit) {
      edit(image);
      test::RecomputeChecksums(image);
    }
    OpenFiles({test::WriteCodeplugFile(dir.path() / "a.cp", image)});
    Attach();
  }

  // A window over a codeplug whose field variables were changed after decoding.
  void OpenFields(FixtureKind kind, const std::function<void(CodeplugFields&)>& edit) {
    // Decoding first and editing the fields afterwards allows field values that the image bytes
    // alone could not give.
    auto codeplug =
        Decode(test::WriteCodeplugFile(dir.path() / "a.cp", test::ActiveProfileFixture(kind)));
    edit(codeplug->fields);
    form.OpenCodeplugWindow("NONAME1", std::move(codeplug));
    Attach();
  }

  // The ASSERT returns early from this helper only, so a test that goes on would see a null
  // window.
  void Attach() {
    window = form.ActiveCodeplugForm();
    ASSERT_NE(window, nullptr);
    page = window->FrameRic1;
    tree = form.TreeOf(window);
  }

  template <typename W>
  W* Find(const QString& name) const {
    auto* widget = page->findChild<W*>(name);
    // A missing control is reported under its name, and the null pointer is still returned.
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }
  QLineEdit* Code() const { return Find<QLineEdit>("ed_code"); }
  QCheckBox* Box(const QString& name) const { return Find<QCheckBox>(name); }
  QComboBox* List(const QString& name) const { return Find<QComboBox>(name); }

  // RIC indexes are zero-based: ShowRic(0) shows the group titled "RIC 01".
  void ShowRic(int ric) {
    tree->setCurrentItem(tree->RicNode(ric));
    ASSERT_EQ(window->ShownPage(), kPageCode);
  }
  // Moves to the General node; false when the RIC's check kept the focus.
  bool Leave() {
    // If the RIC page's check refuses, the tree keeps its RIC node and the comparison below is
    // false.
    tree->setCurrentItem(tree->Section(0));
    return tree->currentItem() == tree->Section(0);
  }

  std::u16string CodeLine(int line) const {
    // The language file's result is dereferenced without a check, so code.l must load.
    return (*zelLangPack().LoadLanguageFile("code.l"))[static_cast<std::size_t>(line)];
  }

  TFormCodeplug* window = nullptr;
  TFrameRic* page = nullptr;
  TPageTree* tree = nullptr;
};

TEST_F(CodePageTest, ShowsTheRicTheTreeNames) {
  Open(FixtureKind::Basic, [](ImageBytes& image) { WriteRic(image, 2, 42, 0x01); });
  ShowRic(0);
  EXPECT_EQ(Code()->text(), "1234567");
  EXPECT_EQ(Find<QGroupBox>("gb_code")->title(), "RIC 01");
  EXPECT_EQ(Find<QLabel>("lb_function1")->text(), "1A");
  EXPECT_EQ(Find<QLabel>("lb_function8")->text(), "1D");
  ShowRic(2);
  // 42 is shown padded to seven digits.
  EXPECT_EQ(Code()->text(), "0000042") << "seven digits";
  EXPECT_EQ(Find<QGroupBox>("gb_code")->title(), "RIC 03");
  EXPECT_EQ(Find<QLabel>("lb_function2")->text(), "3B");
  ShowRic(1);
  EXPECT_TRUE(Code()->text().isEmpty());
  // An empty RIC under single frequency gets the primary frequency, its panel hidden.
  EXPECT_TRUE(Box("ck_cpbPsd_Capcode_F1")->isChecked());
  EXPECT_TRUE(Find<QFrame>("pnl_cpbPsd_Capcode_F1F2")->isHidden());
  EXPECT_TRUE(Box("ck_cpbPsd_Capcode_F3")->isHidden());
  EXPECT_TRUE(Box("ck_cpbMdc_Encryption_Ric")->isHidden());
  EXPECT_TRUE(Leave()) << "an empty RIC passes";
  EXPECT_TRUE(env.sink.boxes.empty());
}

TEST_F(CodePageTest, CapcodeChecksVetoLeavingThePage) {
  struct Case {
    int ric;
    const char* text;
    int code;            // 1 when the page may be left
    const char* stored;  // the table's text afterwards
  };
  // The accepted range runs from 8 to 2097151; 7 and 2097152 are refused. RIC 0 holds 1234567, so
  // the same text on RIC 1 is a duplicate. RIC 0 may not be empty, although an empty RIC 1 passes.
  const Case cases[] = {
      {1, "7", kErrCapcodeRange, ""},       {1, "2097152", kErrCapcodeRange, ""},
      {1, "9999999", kErrCapcodeRange, ""}, {1, "8", kOk, "0000008"},
      {1, "2097151", kOk, "2097151"},       {1, "1234567", kErrDuplicateCapcode, "1234567"},
      {0, "", kErrNoCapcode, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Open(FixtureKind::Basic);
    ShowRic(c.ric);
    env.sink.boxes.clear();
    Code()->setText(c.text);
    EXPECT_EQ(Leave(), c.code == kOk);
    // A range error leaves the table entry empty, while a duplicate is kept in the table as typed.
    EXPECT_EQ(page->GetRicTable().texts[static_cast<std::size_t>(c.ric)], c.stored);
    // What a store takes (Write Pager, print) never holds a capcode the entry cannot take.
    window->StoreAllFrames();
    // The fields after StoreAllFrames must equal the table, so a refused capcode never reaches
    // them.
    EXPECT_EQ(window->codeplug().fields.cpbPsd_Capcode[static_cast<std::size_t>(c.ric)], c.stored);
    if (c.code == kOk) {
      EXPECT_TRUE(env.sink.boxes.empty());
      EXPECT_EQ(page->GetFilledRics()[static_cast<std::size_t>(c.ric)], 1);
    } else {
      // Shown once, by the window's check; the tree that keeps the focus adds none.
      ASSERT_EQ(env.sink.boxes.size(), 1u);
      EXPECT_EQ(env.sink.boxes[0].text, test::MessageText(c.code));
      EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::Error);
      EXPECT_EQ(window->ShownPage(), kPageCode);
    }
    if (c.code == kErrDuplicateCapcode) {
      // A duplicate records its clash in the window state's DuplicateIndex.
      EXPECT_EQ(State().DuplicateIndex, 2);
    }
    CloseDiscarding(window);
  }
}

TEST_F(CodePageTest, DuplicatesCountOnlyOnACommonFrequency) {
  Open(FixtureKind::DualFrequency, [](ImageBytes& image) {
    // The two RICs share a capcode but sit on different frequency bits (0x01 and 0x02), so they do
    // not clash until RIC 1 also gets frequency 1.
    WriteRic(image, 0, 1234567, 0x01);
    WriteRic(image, 1, 1234567, 0x02);
  });
  ShowRic(1);
  EXPECT_FALSE(Find<QFrame>("pnl_cpbPsd_Capcode_F1F2")->isHidden());
  EXPECT_TRUE(Leave()) << "one RIC on each frequency";
  ShowRic(1);
  Box("ck_cpbPsd_Capcode_F1")->setChecked(true);
  EXPECT_FALSE(Leave());
  EXPECT_EQ(env.sink.boxes.back().text, test::MessageText(kErrDuplicateCapcode));
}

TEST_F(CodePageTest, ACapcodeClashingWithARapidCallRicIsADuplicate) {
  Open(FixtureKind::Basic);
  TRapidRics rapid;
  // The rapid-call start text is "100", not padded to seven digits, yet it still matches the RIC's
  // padded "0000100".
  rapid.startText = "100";  // as decoded; the RIC's text is rewritten to seven digits
  rapid.flags = {0x01, 0x00};
  page->SetRapidRics(rapid);
  ShowRic(1);
  Code()->setText("100");
  EXPECT_FALSE(Leave());
  // 999 in DuplicateIndex marks a clash with the rapid-call RIC and not with another table entry.
  EXPECT_EQ(State().DuplicateIndex, 999);
  rapid.flags = {0x02, 0x00};
  page->SetRapidRics(rapid);
  // The failed Leave kept the code page, so this Leave checks again against the new rapid flags,
  // without any change to the RIC.
  EXPECT_TRUE(Leave()) << "no common frequency bit";
}

TEST_F(CodePageTest, DualFrequencyNeedsAFrequencyBit) {
  Open(FixtureKind::DualFrequency);
  ShowRic(1);
  EXPECT_FALSE(Box("ck_cpbPsd_Capcode_F1")->isChecked()) << "an empty RIC gets no bit";
  EXPECT_FALSE(Box("ck_cpbPsd_Capcode_F2")->isChecked());
  EXPECT_TRUE(Leave()) << "an empty RIC needs none";
  ShowRic(1);
  Code()->setText("5555");
  EXPECT_FALSE(Leave());
  EXPECT_EQ(env.sink.boxes.back().text, test::MessageText(kErrNoFrequencyBit));
  // The refused capcode is still collected into the table, padded to seven digits.
  EXPECT_EQ(page->GetRicTable().texts[1], "0005555") << "kept as collected";
  Box("ck_cpbPsd_Capcode_F2")->setChecked(true);
  EXPECT_TRUE(Leave());
  // Ticking only the second box stores just the frequency-2 flag.
  EXPECT_EQ(page->GetRicTable().flags[1], kRicFlagFrequency2);
}

TEST_F(CodePageTest, ASelfProgrammingBitCountsOnlyWhereSelfProgrammingIsLocked) {
  struct Case {
    std::uint16_t option;
    std::uint16_t supported;
    bool passes;
  };
  for (const Case c : {Case{1, 1, true}, Case{1, 0, false}}) {
    OpenFields(FixtureKind::DualFrequency, [&](CodeplugFields& f) {
      f.cpfUif_Self_Prgm_Option = 1;  // the menu on: the RIC is kept
      f.SelfProgOption = c.option;
      f.SpSupported = c.supported;
      f.cpbPsd_Capcode[1] = "99";
      // The RIC carries only the self-programming bit. It passes as a frequency bit when
      // SpSupported is 1, and shows the lb_isSelf label then.
      f.cpbPsd_Capcode_Flags[1] = kRicFlagSelfProg;
    });
    ShowRic(1);
    EXPECT_EQ(Find<QLabel>("lb_isSelf")->isHidden(), !c.passes);
    EXPECT_EQ(Leave(), c.passes);
    if (!c.passes) {
      EXPECT_EQ(env.sink.boxes.back().text, test::MessageText(kErrNoFrequencyBit));
    }
    CloseDiscarding(window);
  }
}

TEST_F(CodePageTest, AnOutOfRangeRicElsewhereIsReportedAndPasses) {
  // A capcode of 3 on RIC 5 is below the range. It is reported when RIC 0 is left, yet leaving
  // still succeeds.
  Open(FixtureKind::Basic, [](ImageBytes& image) { WriteRic(image, 5, 3, 0x01); });
  ShowRic(0);
  EXPECT_TRUE(Leave());
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].text, test::MessageText(kErrCapcodeRange));
}

TEST_F(CodePageTest, KeyFilterTakesTypedAndPastedDigitsOnly) {
  Open(FixtureKind::Basic);
  ShowRic(1);
  QLineEdit* code = Code();
  code->clear();
  code->insert("1a2-3 4");
  // Only the digits of the inserted text are kept.
  EXPECT_EQ(code->text(), "1234");
  QApplication::clipboard()->setText("x98y76543210");
  code->clear();
  code->paste();
  // The pasted text's digits are 9876543210, cut to their first seven.
  EXPECT_EQ(code->text(), "9876543") << "digits only, at most seven";
}

TEST_F(CodePageTest, AnEditedCapcodeLandsInItsEntryOnly) {
  Open(FixtureKind::Basic);
  ShowRic(1);
  // Leaving once before the first save makes any rewrite of the RIC page land in both images, so
  // only the edit differs.
  ASSERT_TRUE(Leave());
  const ImageBytes before = SaveAs("before.cp");
  ShowRic(1);
  Code()->setText("42");
  ASSERT_TRUE(Leave());
  const ImageBytes after = SaveAs("after.cp");
  EXPECT_EQ(test::ChangedBytes(before, after),
            (std::set<std::size_t>{RicOffset(1) + 1, RicOffset(1) + 2}));
  EXPECT_EQ(Read24BE(&after[RicOffset(1)]), 42u * 8 + kRicFlagFrequency1);
}

TEST_F(CodePageTest, FunctionsLandInTheirSourceBytes) {
  Open(FixtureKind::Basic);
  ShowRic(0);
  ASSERT_TRUE(Leave());
  const ImageBytes before = SaveAs("before.cp");
  ShowRic(0);
  // Function B is source 1, function C source 2.
  List("cb_function01")->setCurrentIndex(3);
  Find<QLineEdit>("ed_sourcePrompt2")->setText("HELLO");
  Box("ck_priority01")->setChecked(true);
  List("cb_alertMode2")->setCurrentIndex(2);
  List("cb_alertPattern2")->setCurrentIndex(5);
  List("cb_cpbMpc_Message_Paging_backlight01")->setCurrentIndex(3);
  Box("ck_MessageEncryption02")->setChecked(true);
  ASSERT_TRUE(Leave());
  EXPECT_EQ(page->GetActiveSources()[1], 1);
  EXPECT_EQ(page->GetActiveSources()[0], 0);
  EXPECT_EQ(TextOf(page->GetSourcePrompts()[1]), "HELLO");
  const ImageBytes after = SaveAs("after.cp");

  // The text area follows the kSourcePromptCount length bytes. Source s has its type byte at
  // type+s, its attribute bytes at attr+2s and attr+2s+1, and its prompt length at block+s.
  const std::size_t text = kSourcePromptBlock + kSourcePromptCount;
  std::set<std::size_t> expected = {kSourceTypeOffset + 1, kSourceAttrOffset + 2,
                                    kSourceAttrOffset + 3, kSourceEncryptionOffset,
                                    kSourcePromptBlock + 1};
  for (std::size_t i = 0; i < 5; ++i) expected.insert(text + i);
  EXPECT_EQ(test::ChangedBytes(before, after), expected);
  EXPECT_EQ(after[kSourceTypeOffset + 1] & 0x07, 3);
  // Source 1's first attribute byte holds alert mode 2 in its low bits and pattern 5 shifted by 3,
  // which gives 42.
  EXPECT_EQ(after[kSourceAttrOffset + 2], 2 | 5 << 3);
  // Source 1's second attribute byte holds priority as 0x10 and backlight 3 shifted by 5, which
  // gives 0x70.
  EXPECT_EQ(after[kSourceAttrOffset + 3], 0x10 | 3 << 5);
  // Encryption is one bit per source, so source 2 is 0x04.
  EXPECT_EQ(after[kSourceEncryptionOffset], 0x04);
  EXPECT_EQ(after[kSourcePromptBlock + 1], 33) << "the slot grows to hold the text";
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&after[text]), 5), "HELLO");
}

TEST_F(CodePageTest, PromptsGoThroughTheNationalCharacterSet) {
  struct Case {
    std::uint16_t characterSet;
    std::uint8_t stored;
  };
  // Under character set 1, Ä is stored as 0x5B. Under set 0, it keeps its code 0xC4. Both read
  // back as Ä.
  for (const Case c : {Case{1, 0x5B}, Case{0, 0xC4}}) {
    OpenFields(FixtureKind::Basic,
               [&](CodeplugFields& f) { f.cpbDis_Character_set = c.characterSet; });
    ShowRic(0);
    Find<QLineEdit>("ed_sourcePrompt1")->setText(QString::fromUtf16(u"Ä1"));
    ASSERT_TRUE(Leave());
    EXPECT_EQ(page->GetSourcePrompts()[0][0], c.stored);
    ShowRic(0);
    EXPECT_EQ(Find<QLineEdit>("ed_sourcePrompt1")->text(), QString::fromUtf16(u"Ä1"));
    CloseDiscarding(window);
  }
}

TEST_F(CodePageTest, AlertByFolderHidesTheAttributeRowsAndKeepsTheirValues) {
  Open(FixtureKind::Basic, [](ImageBytes& image) {
    // Bit 0x80 here turns on alert by folder. That hides the attribute rows, and their bytes are
    // then not collected.
    image[0x0F93] |= 0x80;
    image[kSourceAttrOffset + 1] = 0x10;  // source 0: priority
  });
  ShowRic(0);
  for (const char* panel :
       {"Panel19", "Panel3", "Panel15", "Panel6", "Panel14", "Panel20", "Panel22", "Panel5"}) {
    EXPECT_TRUE(Find<QFrame>(panel)->isHidden()) << panel;
  }
  EXPECT_FALSE(Box("ck_MessageEncryption00")->isHidden());
  Box("ck_priority00")->setChecked(false);
  Box("ck_MessageEncryption00")->setChecked(true);
  ASSERT_TRUE(Leave());
  const ImageBytes saved = SaveAs("saved.cp");
  // Unticking priority on a hidden row changes nothing, so the stored 0x10 stays. The encryption
  // tick on the same page is still stored.
  EXPECT_EQ(saved[kSourceAttrOffset + 1], 0x10) << "not collected";
  EXPECT_EQ(saved[kSourceEncryptionOffset] & 0x01, 0x01);
}

TEST_F(CodePageTest, AttributeRowsShowWithoutAlertByFolder) {
  Open(FixtureKind::Basic);
  ShowRic(0);
  EXPECT_FALSE(Find<QFrame>("Panel22")->isHidden());
  EXPECT_FALSE(Find<QFrame>("Panel19")->isHidden());
}

TEST_F(CodePageTest, FolderListsOfferTheEnabledFoldersButReservedOnes) {
  // The Basic fixture has OTA programming on: RIC 64 and folder 32 belong to it.
  OpenFields(FixtureKind::Basic, [](CodeplugFields& f) {
    // Folders 1 to 3 and folder 32 are enabled. Folder 32 belongs to OTA programming, so other
    // RICs are offered only 1 to 3.
    f.cplPsd_Folder_Enable = {0x07, 0x00, 0x00, 0x80};  // folders 1-3 and 32
    SetText(f.cpbZel_Folder_Prompt_Text[1], "Work");
    f.cpbPsd_Fma_Msg_Info_Tbl_folder[1] = 1;
    f.cpbPsd_Fma_Msg_Info_Tbl_folder[8] = 31;  // RIC 3 A in the OTA folder
  });
  ShowRic(0);
  QComboBox* folderB = List("cb_cpbPsd_Fma_Msg_Info_Tbl_folder2");
  ASSERT_EQ(folderB->count(), 3);
  EXPECT_EQ(folderB->itemText(1), "F2 - Work");
  // List index 1 is folder value 1, shown as "F2"; choosing index 2 stores value 2.
  EXPECT_EQ(folderB->currentIndex(), 1);
  folderB->setCurrentIndex(2);
  ASSERT_TRUE(Leave());
  ShowRic(63);
  EXPECT_FALSE(Code()->isEnabled()) << "the OTA RIC cannot be edited";
  EXPECT_FALSE(List("cb_function00")->isEnabled());
  EXPECT_TRUE(Find<QLabel>("lb_isOta")->isHidden()) << "OTA is not supported";
  QComboBox* otaFolder = List("cb_cpbPsd_Fma_Msg_Info_Tbl_folder1");
  ASSERT_EQ(otaFolder->count(), 1);
  EXPECT_EQ(otaFolder->itemText(0), "F32 - ");
  ASSERT_TRUE(Leave());
  SaveAs("saved.cp");
  const auto& folders = window->codeplug().fields.cpbPsd_Fma_Msg_Info_Tbl_folder;
  EXPECT_EQ(folders[1], 2);
  // Source 8 (RIC 3, function A) was in the OTA folder, which is not offered to it, so it is saved
  // as 0.
  EXPECT_EQ(folders[8], 0) << "the OTA folder is not another RIC's";
  // RIC 64's four sources, 252 to 255, all keep folder value 31, which is folder 32.
  for (int s = 4 * 63; s < 4 * 64; ++s) EXPECT_EQ(folders[static_cast<std::size_t>(s)], 31);
}

TEST_F(CodePageTest, TheOtaRicIsMarkedWhenOtaIsSupported) {
  // Bit 0x01 here marks OTA as supported. RIC 64 then shows the OTA label and its code group is
  // disabled.
  Open(FixtureKind::Basic, [](ImageBytes& image) { image[0x0240] |= 0x01; });
  ShowRic(63);
  EXPECT_FALSE(Find<QLabel>("lb_isOta")->isHidden());
  EXPECT_TRUE(Find<QLabel>("lb_isSelf")->isHidden());
  EXPECT_FALSE(Find<QGroupBox>("gb_code")->isEnabled());
  ShowRic(62);
  EXPECT_TRUE(Find<QLabel>("lb_isOta")->isHidden());
  EXPECT_TRUE(Code()->isEnabled());
}

TEST_F(CodePageTest, VivudEvivOffersItsTenthFolderToTheOtaRic) {
  OpenFields(FixtureKind::VivudEviv, [](CodeplugFields& f) {
    f.cplPsd_Folder_Enable = {0xFF, 0x03, 0x00, 0x00};
  });
  ASSERT_EQ(tree->Section(kCodeSection)->childCount(), 16);
  ShowRic(0);
  // Folders 1 to 10 are enabled. Folder 10 is reserved for the last of the 16 RICs, so RIC 0 is
  // offered 9 folders.
  EXPECT_EQ(List("cb_cpbPsd_Fma_Msg_Info_Tbl_folder1")->count(), 9) << "folder 10 excluded";
  ASSERT_TRUE(Leave());
  ShowRic(15);
  ASSERT_EQ(List("cb_cpbPsd_Fma_Msg_Info_Tbl_folder1")->count(), 1);
  EXPECT_EQ(List("cb_cpbPsd_Fma_Msg_Info_Tbl_folder1")->itemText(0), "F10 - ");
}

TEST_F(CodePageTest, AListWithoutItemsKeepsTheStoredValues) {
  Open(FixtureKind::Basic, [](ImageBytes& image) {
    // Source 2's type byte holds folder 5 above its low three bits, with function 0, inactive. The
    // attribute byte holds alert mode 7 and tone 25.
    image[kSourceTypeOffset + 2] = 5 << 3;       // source 2: folder 5, inactive
    image[kSourceAttrOffset + 4] = 7 | 25 << 3;  // alert mode 7, tone 25: no such items
  });
  ShowRic(0);
  EXPECT_EQ(List("cb_cpbPsd_Fma_Msg_Info_Tbl_folder3")->count(), 0) << "no folder enabled";
  EXPECT_EQ(List("cb_alertMode3")->currentIndex(), -1);
  EXPECT_EQ(List("cb_alertPattern3")->currentIndex(), -1);
  ASSERT_TRUE(Leave());
  const ImageBytes saved = SaveAs("saved.cp");
  // Lists with no current item leave the stored bytes as they were.
  EXPECT_EQ(saved[kSourceTypeOffset + 2], 5 << 3);
  EXPECT_EQ(saved[kSourceAttrOffset + 4], 7 | 25 << 3);
}

TEST_F(CodePageTest, Source397IsLoadedAndStoredLikeEveryOther) {
  OpenFields(FixtureKind::Gsm, [](CodeplugFields& f) {
    f.cplPsd_Folder_Enable = {0xFF, 0x00, 0x00, 0x00};
    // Source 397 is RIC 100's function B (4 * 99 + 1). Its folder 6 is list index 6 while folders
    // 1 to 8 are enabled.
    f.cpbPsd_Fma_Msg_Info_Tbl_folder[397] = 6;
  });
  ShowRic(99);
  QComboBox* folderB = List("cb_cpbPsd_Fma_Msg_Info_Tbl_folder2");
  EXPECT_EQ(folderB->currentIndex(), 6);
  folderB->setCurrentIndex(2);
  ASSERT_TRUE(Leave());
  const ImageBytes saved = SaveAs("saved.cp");
  EXPECT_EQ(saved[kSourceTypeOffset + 397] >> 3, 2);
}

TEST_F(CodePageTest, NetworkIdLocksItsRicAndIsStored) {
  // The feature on, RIC 6 the Network ID RIC.
  Open(FixtureKind::Basic, [](ImageBytes& image) { image[kNetworkIdOffset] = 0x80 | 5; });
  ShowRic(5);
  QCheckBox* networkId = Box("ck_cpbFma_OOR_Act_Source_Index");
  EXPECT_FALSE(networkId->isHidden());
  EXPECT_TRUE(networkId->isChecked());
  EXPECT_FALSE(Code()->isEnabled()) << "the Network ID RIC is locked";
  ASSERT_TRUE(Leave());
  ShowRic(2);
  EXPECT_FALSE(networkId->isChecked());
  Code()->setText("77");
  // Ticking Network ID on RIC 3 locks its code and function lists, while encryption and the box
  // itself stay usable.
  networkId->click();
  EXPECT_FALSE(Code()->isEnabled());
  EXPECT_FALSE(List("cb_function00")->isEnabled());
  EXPECT_TRUE(Box("ck_MessageEncryption00")->isEnabled());
  EXPECT_TRUE(networkId->isEnabled());
  ASSERT_TRUE(Leave());
  const ImageBytes saved = SaveAs("saved.cp");
  EXPECT_EQ(saved[kNetworkIdOffset], 0x80 | 2);
  // 77 * 8 plus the frequency-1 flag gives 617.
  EXPECT_EQ(Read24BE(&saved[RicOffset(2)]), 77u * 8 + kRicFlagFrequency1);
  ShowRic(2);
  EXPECT_TRUE(networkId->isChecked());
  networkId->click();
  EXPECT_TRUE(Code()->isEnabled());
}

TEST_F(CodePageTest, NetworkIdIsHiddenWhileTheFeatureIsOff) {
  Open(FixtureKind::Basic);
  ShowRic(0);
  EXPECT_TRUE(Box("ck_cpbFma_OOR_Act_Source_Index")->isHidden());
  EXPECT_TRUE(Find<QLabel>("lb_cpbFma_OOR_Act_Source_Index")->isHidden());
}

TEST_F(CodePageTest, SingleFrequencyStoresSecondaryRicsOnThePrimary) {
  // RIC 4 is stored on frequency 2, but the Basic fixture is single-frequency. The save, without
  // the page ever shown, moves it to frequency 1: 500 * 8 + 1.
  Open(FixtureKind::Basic, [](ImageBytes& image) { WriteRic(image, 3, 500, 0x02); });
  const ImageBytes saved = SaveAs("saved.cp");
  EXPECT_EQ(Read24BE(&saved[RicOffset(3)]), 500u * 8 + kRicFlagFrequency1);
}

TEST_F(CodePageTest, OtaSwitchedOffEmptiesTheFormerOtaRic) {
  Open(FixtureKind::Basic, [](ImageBytes& image) {
    image[0x0240] |= 0x01;
    WriteRic(image, 63, 777, 0x01);
  });
  ShowRic(0);  // finds the last RIC taken by OTA programming
  ASSERT_TRUE(Leave());
  // With OTA switched off after the page found the OTA RIC, the save empties RIC 64's entry to
  // zero.
  page->SetOtaProgramming(0);
  const ImageBytes saved = SaveAs("saved.cp");
  EXPECT_EQ(Read24BE(&saved[RicOffset(63)]), 0u);
}

TEST_F(CodePageTest, TonePreviewsPlayTheChosenPattern) {
  test::RecordingTonePlayer player;
  // The recording player is set before the window opens, so the page's preview buttons use it.
  Services().tonePlayer = &player;
  Open(FixtureKind::Basic);
  ShowRic(0);
  List("cb_alertPattern4")->setCurrentIndex(17);
  Find<QPushButton>("BitBtn4")->click();
  List("cb_alertPattern1")->setCurrentIndex(0);
  Find<QPushButton>("BitBtn1")->click();
  ASSERT_EQ(player.files.size(), 2u);
  // Pattern index 17 plays tone file 18 and index 0 plays file 1, so file numbers are one-based.
  // The files lie in a "tone" folder.
  EXPECT_EQ(player.files[0].filename(), "STD Tone 18.mid");
  EXPECT_EQ(player.files[1].filename(), "STD Tone 1.mid");
  EXPECT_EQ(player.files[0].parent_path().filename(), "tone");
}

TEST_F(CodePageTest, ControlsCarryTheirNamesHelpAndLanguageLines) {
  Open(FixtureKind::Basic);
  ShowRic(0);
  const test::ControlCase cases[] = {
      {"gb_code", 1, -1},
      {"ed_code", 1, -1},
      {"pnl_cpbPsd_Capcode_F1F2", 3, -1},
      {"lb_cpbPsd_Capcode_F1", 3, 1},
      {"lb_cpbPsd_Capcode_F2", 4, 2},
      {"lb_cpbPsd_Capcode_F3", 0, 34},
      {"lb_cpbMdc_Encryption_Ric", 2, 0},
      {"lb_cpbFma_OOR_Act_Source_Index", 16, 36},
      {"lb_sourcePrompt", 5, 3},
      {"lb_cpbPsd_Fma_Msg_Info_Tbl_folder", 6, 4},
      {"lb_functionType", 7, 5},
      {"lb_pagingBacklight", 8, 6},
      {"lb_priority", 9, 15},
      {"lb_fixAlert", 10, 16},
      {"lb_escalating", 11, 18},
      {"lb_interruptVib", 12, 19},
      {"lb_alertMode", 13, 20},
      {"lb_alertPattern", 14, 21},
      {"lb_MessageEncryption", 9, 0},
      {"ed_sourcePrompt4", 5, -1},
      {"cb_function03", 7, -1},
      {"cb_cpbPsd_Fma_Msg_Info_Tbl_folder4", 6, -1},
      {"ck_priority03", 9, -1},
      {"ck_fixAlert03", 10, -1},
      {"ck_crescendo03", 11, -1},
      {"ck_interruptVib03", 12, -1},
      {"cb_alertMode4", 13, -1},
      {"cb_alertPattern4", 14, -1},
      {"cb_cpbMpc_Message_Paging_backlight03", 8, -1},
      {"ck_MessageEncryption03", 9, -1},
  };
  const auto lines = zelLangPack().LoadLanguageFile("code.l");
  ASSERT_TRUE(lines);
  // The helper checks each case's name and numbers against the loaded code.l lines.
  test::ExpectNamesTagsAndCaptions(page, cases, *lines);
  EXPECT_EQ(List("cb_function00")->itemText(3), QString::fromStdU16String(CodeLine(25)));
  EXPECT_EQ(List("cb_alertMode1")->itemText(5), QString::fromStdU16String(CodeLine(31)));
  EXPECT_EQ(List("cb_cpbMpc_Message_Paging_backlight00")->itemText(7),
            QString::fromStdU16String(CodeLine(14)));
  EXPECT_EQ(List("cb_alertPattern1")->itemText(17),
            QString::fromStdU16String(CodeLine(33)) + " 18");
  EXPECT_EQ(List("cb_alertPattern1")->count(), 18);

  // A click on the capcode shows the first entry of the page's help file.
  const auto help = zelLangPack().LoadHelpFile("code_hlp.l", kEnglishLanguageId);
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), QPointF(1, 1), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Find<QLabel>("lb_cpbFma_OOR_Act_Source_Index"), &press);
  // Pressing the Network ID label shows title 15 of the English help file in the window's help
  // panel.
  EXPECT_EQ(window->HelpPanel()->Title(), QString::fromStdU16String(help->titles[15]));
}

TEST_F(CodePageTest, PrintExportCopiesTheTables) {
  Open(FixtureKind::Basic, [](ImageBytes& image) { image[kSourceAttrOffset + 1] = 0x10; });
  const TPrintRics rics = page->GetPrintRics();
  EXPECT_EQ(rics.capcodes[0], "1234567");
  EXPECT_EQ(rics.flags[0], kRicFlagFrequency1);
  // Priority comes from source 0's second attribute byte, patched above to 0x10.
  EXPECT_EQ(rics.priority[0], 1);
  TFolderItemList list{};
  list[0] = 3;
  list[1] = 7;
  // With list items 3 and 7, folder 6 maps to item 1 and folder 4 to item 0.
  EXPECT_EQ(TFrameRic::FindFolderItem(6, list), 1);
  EXPECT_EQ(TFrameRic::FindFolderItem(4, list), 0);
}

}  // namespace
}  // namespace k7
