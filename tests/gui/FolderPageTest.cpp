/*
 * Drives a codeplug window's Folder page through Qt events and checks three things: what the page
 * shows, what it refuses, and which image bytes it writes. Fixtures are raw image bytes edited at
 * fixed offsets, with checksums recomputed. They are either written to a file and opened through
 * the shell, or decoded first and edited at the field level before a window is opened. Each test
 * finds the page with Attach, shows it by focusing its tree section, and leaves it by focusing the
 * General section; leaving is when the page runs its lead-code checks and collects its controls.
 * Images saved with SaveAs are compared byte by byte against a baseline saved before any edit, so
 * a stray write changes the expected set.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <functional>
#include <set>

#include "ShellTestSupport.h"
#include "codeplug/Checksum.h"
#include "common/ErrorCodes.h"
#include "pages/FrameFolder.h"
#include "pages/FrameGeneral.h"
#include "pages/FrameRic.h"
#include "pages/KeyFilters.h"
#include "pages/core/FolderRules.h"
#include "platform/TonePlayer.h"
#include "shell/CodeplugForm.h"
#include "shell/HelpPanel.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

// Folder enable bits, one per folder: folder n is bit (n-1)%8 of byte (n-1)/8. For example, 0x05
// in byte 0 enables folders 1 and 3, and 0x80 in byte 3 enables folder 32.
constexpr std::size_t kEnableOffset = 0x0B8C;
// Two attribute bytes per folder, as built by Attributes: folder n starts at +2(n-1), so +4 is
// folder 3.
constexpr std::size_t kAttributeOffset = 0x0B90;
// Two lead-code bytes per folder: folder n starts at +2(n-1). For example, +4/+5 is folder 3 and
// +62/+63 is folder 32.
constexpr std::size_t kLeadCodeOffset = 0x1848;
constexpr std::size_t kAlertFlagsOffset = 0x0F93;   // bit 7: Alert By Folder
constexpr std::size_t kOptionFlagsOffset = 0x0240;  // bit 0: OTA slot, bit 1: SP slot
// The block opens with kFolderCount length bytes, followed by one kPromptLength-byte text per
// folder. Its checksum covers kPromptBlockLength bytes.
constexpr std::size_t kPromptBlock = 0x1F00;
constexpr std::size_t kPromptBlockLength = 768;
// The stored slot is 22 bytes, while the prompt edit takes at most 21 characters. The saved "NEWS"
// is followed by a zero byte.
constexpr std::size_t kPromptLength = 22;

// Alert attributes of one source: mode (bits 0-2) and pattern (bits 3-7), then vibration
// interval, escalating, fix alert, a carried flag, priority and backlight (bits 5-7).
std::array<std::uint8_t, 2> Attributes(int mode, int pattern, bool vib, bool escalating,
                                       bool fixAlert, bool priority, int backlight) {
  // Mode must fit in 3 bits and pattern in 5, or they spill into each other; this helper never
  // sets bit 3 of the second byte. Worked example: Attributes(4, 17, true, false, true, false, 7)
  // gives 4|136 = 0x8C and 1|4|224 = 0xE5.
  return {static_cast<std::uint8_t>(mode | pattern << 3),
          static_cast<std::uint8_t>((vib ? 1 : 0) | (escalating ? 2 : 0) | (fixAlert ? 4 : 0) |
                                    (priority ? 16 : 0) | backlight << 5)};
}

// A pager's codeplug as it holds its folders: no lead codes (0x80 0x80) and every prompt 22
// bytes long, so a visit to the Folder page leaves it as it is.
ImageBytes FolderFixture(FixtureKind kind, bool alertByFolder,
                         const std::function<void(ImageBytes&)>& edit = {}) {
  // Starts from the shell's active-profile fixture of the given kind; only the folder areas are
  // normalised.
  ImageBytes image = test::ActiveProfileFixture(kind);
  // Two bytes per folder, so every lead-code pair reads as "no code" until an edit writes one.
  std::fill_n(&image[kLeadCodeOffset], 2 * kFolderCount, kNoLeadCodeBit);
  // Fills only the leading length bytes; the prompt texts stay as the base fixture has them.
  std::fill_n(&image[kPromptBlock], kFolderCount, kPromptLength);
  if (alertByFolder) image[kAlertFlagsOffset] |= 0x80;
  // The edit runs before the checksums are recomputed, so an edit lambda never needs to fix
  // checksums itself.
  if (edit) edit(image);
  test::RecomputeChecksums(image);
  return image;
}

// The folder index is zero-based, and the length bytes are skipped. For example, folder 2 (the
// third) starts at kPromptBlock + kFolderCount + 44. No terminator is written; the bytes after the
// text stay as they were.
void WritePrompt(ImageBytes& image, int folder, const std::string& text) {
  std::copy(text.begin(), text.end(),
            &image[kPromptBlock + kFolderCount + kPromptLength * static_cast<std::size_t>(folder)]);
}

// Sends only a left-button press at (1,1), with no release. The help tests rely on the press alone
// to bring up a control's help entry.
void Press(QWidget* widget) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
}

// Each key event carries key code 0 and the character as its text, so the control's key filter
// sees exactly that character, as if it were typed.
void Type(QWidget* widget, const QString& text) {
  for (QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(widget, &press);
  }
}

// A fixture whose window and page pointers are refreshed by Attach after every open, because each
// open makes another codeplug form active.
class FolderPageTest : public test::ShellTest {
 protected:
  // Always writes to "folders.cp" in the test directory, so a second Open in one test replaces the
  // first file.
  void Open(const ImageBytes& image) {
    OpenFiles({test::WriteCodeplugFile(dir.path() / "folders.cp", image)});
    Attach();
  }

  // A window over a codeplug whose field variables were changed after decoding.
  void OpenFields(const ImageBytes& image, const std::function<void(CodeplugFields&)>& edit) {
    // Decoding outside the shell makes it possible to set field variables that have no byte
    // fixture here. The window opens as "NONAME1", with no file behind it.
    auto codeplug = Decode(test::WriteCodeplugFile(dir.path() / "folders.cp", image));
    edit(codeplug->fields);
    form.OpenCodeplugWindow("NONAME1", std::move(codeplug));
    Attach();
  }

  // ASSERT_NE leaves this method early, so after a failed open the page pointer keeps its old
  // value.
  void Attach() {
    window = form.ActiveCodeplugForm();
    ASSERT_NE(window, nullptr);
    page = window->FrameFolder1;
  }

  void Focus(int section) { FocusSection(window, section); }
  // Focusing the Folder section is what shows the page; the assert confirms that the tree actually
  // switched to it.
  void ShowFolders() {
    Focus(kFolderSection);
    ASSERT_EQ(window->ShownPage(), kPageFolder);
  }
  // Leaves the page for the General page: true when the page let the focus go.
  bool Leave() {
    Focus(kGeneralSection);
    return window->ShownPage() == kPageGeneral;
  }

  // EXPECT rather than ASSERT: a missing control is reported and the test goes on, with a null
  // return.
  template <typename W>
  W* Find(const QString& name) const {
    auto* widget = page->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }
  // Enable boxes, lead boxes, lead edits, prompts and the mode and pattern lists are numbered 1 to
  // 32. The priority, fix-alert, escalating and vibration boxes and the backlight list are
  // numbered 0 to 31, so folder 3 pairs with ck_priority2.
  QCheckBox* Enable(int n) const {
    return Find<QCheckBox>(QString("ck_cplPsd_Folder_Enable%1").arg(n));
  }
  QCheckBox* LeadBox(int n) const {
    return Find<QCheckBox>(QString("ck_cpbPsd_Dynamic_Folder_Leadcode%1").arg(n));
  }
  QLineEdit* Lead(int n) const {
    return Find<QLineEdit>(QString("ed_cpbPsd_Dynamic_Folder_Leadcode%1").arg(n));
  }
  QLineEdit* Prompt(int n) const { return Find<QLineEdit>(QString("ed_folderPrompt%1").arg(n)); }
  QComboBox* List(const QString& name) const { return Find<QComboBox>(name); }
  QCheckBox* Box(const QString& name) const { return Find<QCheckBox>(name); }

  // Gives folder n a lead code through its box and edit.
  void SetLeadCode(int n, const QString& text) {
    if (!Enable(n)->isChecked()) Enable(n)->click();
    if (!LeadBox(n)->isChecked()) LeadBox(n)->click();
    Lead(n)->setText(text);
  }

  // Looks up one line of the folder.l language file by its index.
  std::u16string FolderLine(int line) const {
    return (*zelLangPack().LoadLanguageFile("folder.l"))[static_cast<std::size_t>(line)];
  }

  // Both pointers are null until Attach runs.
  TFormCodeplug* window = nullptr;
  TFrameFolder* page = nullptr;
};

// Each case pairs a control name with two numbers that ExpectNamesTagsAndCaptions checks against
// folder.l; -1 appears where a control has no caption line.
TEST_F(FolderPageTest, ControlsCarryTheirNamesHelpTagsAndCaptions) {
  Open(FolderFixture(FixtureKind::Basic, true));
  ShowFolders();
  const test::ControlCase cases[] = {
      {"lb_folder", 1, 0},
      {"lb_leading", 2, 1},
      {"lb_folderPrompt", 3, 2},
      {"lb_folder_priority", 5, 3},
      {"lb_folder_fixAlert", 7, 4},
      {"lb_folder_escalating", 6, 6},
      {"lb_folder_interruptVib", 8, 7},
      {"lb_folder_alertMode", 9, 8},
      {"lb_folder_alertPattern", 10, 9},
      {"lb_folder_pagingBacklight", 11, 18},
      {"Panel0", 0, -1},
      {"Panel1", 0, -1},
      {"Panel7", 0, -1},
      {"Panel8", 0, -1},
      {"Panel9", 0, -1},
      {"Panel23", 0, -1},
      {"pl_folder_priority", 152, -1},
      {"pl_folder_escalating", 153, -1},
      {"pl_folder_fixAlert", 154, -1},
      {"pl_folder_interruptVib", 155, -1},
      {"pl_folder_alertMode", 156, -1},
      {"pl_folder_alertPattern", 157, -1},
      {"pl_folder_pagingBacklight", 158, -1},
      {"pl_priority", 0, -1},
      {"pl_fixAlert", 0, -1},
      {"pl_escalating", 0, -1},
      {"pl_interruptVib", 0, -1},
      {"Panel12", 0, -1},
      {"Panel16", 0, -1},
      {"Panel10", 0, -1},
      {"ed_folderPrompt1", 3, -1},
      {"ed_folderPrompt32", 3, -1},
      {"ed_cpbPsd_Dynamic_Folder_Leadcode32", 4, -1},
      {"ck_cplPsd_Folder_Enable32", 0, -1},
      {"ck_cpbPsd_Dynamic_Folder_Leadcode1", 0, -1},
      {"ck_priority0", 0, -1},
      {"ck_priority31", 0, -1},
      {"ck_fixAlert31", 0, -1},
      {"ck_crescendo0", 0, -1},
      {"ck_interruptVib31", 0, -1},
      {"cb_alertMode1", 9, -1},
      {"cb_alertMode32", 9, -1},
      {"cb_alertPattern32", 10, -1},
      {"BitBtn32", 0, -1},
      {"cb_cpbMpc_Message_Paging_backlight0", 11, -1},
      {"cb_cpbMpc_Message_Paging_backlight31", 11, -1},
  };
  const auto lines = zelLangPack().LoadLanguageFile("folder.l");
  ASSERT_TRUE(lines);
  test::ExpectNamesTagsAndCaptions(page, cases, *lines);
  EXPECT_EQ(Enable(7)->text(), "F7");
  EXPECT_EQ(LeadBox(32)->text(), "F32");
  // 21 characters for a prompt and 2 for a lead code are the limits that the later typing and
  // truncation tests rely on.
  EXPECT_EQ(LengthLimit(Prompt(1)), 21);
  EXPECT_EQ(LengthLimit(Lead(1)), 2);
  EXPECT_EQ(Find<QPushButton>("BitBtn3")->toolTip(), "Tone Preview");
  // None of the numbered controls exists past its range.
  EXPECT_EQ(page->findChild<QWidget*>("ck_priority32"), nullptr);
  EXPECT_EQ(page->findChild<QWidget*>("cb_alertMode0"), nullptr);

  // Collects a combo box's items in order, so whole lists can be compared.
  const auto items = [](QComboBox* list) {
    QStringList texts;
    for (int i = 0; i < list->count(); ++i) texts << list->itemText(i);
    return texts;
  };
  // Six modes and eighteen patterns: a stored mode of 7 or a pattern of 25 therefore has no list
  // item, as AModeOrPatternOutsideItsListKeepsItsValue uses.
  EXPECT_EQ(items(List("cb_alertMode5")), (QStringList{"Alert", "Vibrate", "Silent", "Chirp",
                                                       "Vibrate + Alert", "Alert + Vibrate"}));
  const QStringList patterns = items(List("cb_alertPattern5"));
  ASSERT_EQ(patterns.size(), 18);
  EXPECT_EQ(patterns.front(), "STD Tone 1");
  EXPECT_EQ(patterns.back(), "STD Tone 18");
  EXPECT_EQ(
      items(List("cb_cpbMpc_Message_Paging_backlight4")),
      (QStringList{"No Backlight", "Red", "Green", "Yellow", "Blue", "Pink", "Cyan", "White"}));
}

TEST_F(FolderPageTest, PressingAControlShowsItsHelpEntry) {
  Open(FolderFixture(FixtureKind::Basic, true));
  ShowFolders();
  const auto help = zelLangPack().LoadHelpFile("folder_hlp.l", kEnglishLanguageId);
  ASSERT_TRUE(help);
  ASSERT_EQ(help->titles.size(), 11u);
  for (const char* name :
       {"lb_folder", "lb_leading", "lb_folderPrompt", "ed_folderPrompt4",
        "ed_cpbPsd_Dynamic_Folder_Leadcode1", "lb_folder_priority", "lb_folder_escalating",
        "lb_folder_fixAlert", "lb_folder_interruptVib", "cb_alertMode2", "cb_alertPattern3",
        "cb_cpbMpc_Message_Paging_backlight9"}) {
    SCOPED_TRACE(name);
    auto* widget = Find<QWidget>(name);
    Press(widget);
    // helpTag is one-based, while the help titles and texts are indexed from zero.
    const auto k = static_cast<std::size_t>(widget->property("helpTag").toInt() - 1);
    EXPECT_EQ(window->HelpPanel()->Title(), ToQString(help->titles[k]));
    EXPECT_EQ(window->HelpPanel()->Text(), ToQString(help->texts[k]));
  }
}

TEST_F(FolderPageTest, ShowsTheStoredFolders) {
  // Everything here describes folder 3: lead bytes +4/+5, attribute bytes +4/+5 (2 * 2), and
  // prompt index 2.
  Open(FolderFixture(FixtureKind::Basic, true, [](ImageBytes& image) {
    image[kEnableOffset] = 0x05;  // folders 1 and 3
    image[kLeadCodeOffset + 4] = 'N';
    image[kLeadCodeOffset + 5] = 'w';
    WritePrompt(image, 0, "INBOX");
    WritePrompt(image, 2, "NEWS");
    // Mode 4, pattern 17, vibration, fix alert and backlight 7; the checks below read them back
    // from cb_*3 and from the zero-based ck_*2 and backlight2.
    const auto attributes = Attributes(4, 17, true, false, true, false, 7);
    std::copy(attributes.begin(), attributes.end(), &image[kAttributeOffset + 2 * 2]);
  }));
  ShowFolders();
  EXPECT_TRUE(Enable(1)->isChecked());
  EXPECT_FALSE(Enable(2)->isChecked());
  EXPECT_TRUE(Enable(3)->isChecked());
  EXPECT_EQ(Prompt(1)->text(), "INBOX");
  EXPECT_EQ(Prompt(3)->text(), "NEWS");
  // A folder that is not enabled has its prompt disabled.
  EXPECT_FALSE(Prompt(2)->isEnabled()) << "a folder not enabled";
  EXPECT_TRUE(LeadBox(3)->isChecked());
  EXPECT_EQ(Lead(3)->text(), "Nw");
  EXPECT_TRUE(Lead(3)->isEnabled());
  EXPECT_FALSE(LeadBox(1)->isChecked());
  EXPECT_FALSE(Lead(1)->isEnabled());
  // The lead box stays usable for an enabled folder even without a code; only a checked box
  // enables the edit.
  EXPECT_TRUE(LeadBox(1)->isEnabled());
  EXPECT_FALSE(LeadBox(2)->isEnabled());
  EXPECT_EQ(List("cb_alertMode3")->currentIndex(), 4);
  EXPECT_EQ(List("cb_alertPattern3")->currentIndex(), 17);
  EXPECT_EQ(List("cb_cpbMpc_Message_Paging_backlight2")->currentIndex(), 7);
  EXPECT_TRUE(Box("ck_interruptVib2")->isChecked());
  EXPECT_TRUE(Box("ck_fixAlert2")->isChecked());
  EXPECT_FALSE(Box("ck_crescendo2")->isChecked());
  EXPECT_FALSE(Box("ck_priority2")->isChecked());
  // A page left with nothing changed raises no message box.
  EXPECT_TRUE(Leave());
  EXPECT_TRUE(env.sink.boxes.empty());
}

TEST_F(FolderPageTest, AnEditedFolderLandsAtItsOffsetsAndNothingElseChanges) {
  const ImageBytes image = FolderFixture(FixtureKind::Basic, true, [](ImageBytes& image) {
    // Only folder 1 is on, so the RIC that files into it keeps a folder.
    image[kEnableOffset] = 0x01;  // folder 1, which the fixture's RIC files into
  });
  Open(image);
  // Saved before the page is visited, so the comparison below counts only what the edits and the
  // collect wrote.
  const ImageBytes baseline = SaveAs("before.cp");
  ShowFolders();
  Enable(3)->click();
  Prompt(3)->setText("NEWS");
  SetLeadCode(3, "N1");
  Box("ck_priority2")->setChecked(true);
  Box("ck_crescendo2")->setChecked(true);
  List("cb_alertMode3")->setCurrentIndex(1);
  List("cb_alertPattern3")->setCurrentIndex(4);
  List("cb_cpbMpc_Message_Paging_backlight2")->setCurrentIndex(2);
  // Leaving collects the controls; the save that follows writes what was collected.
  ASSERT_TRUE(Leave());
  EXPECT_TRUE(env.sink.boxes.empty());

  const ImageBytes saved = SaveAs("saved.cp");
  // Prompt text of folder 3 (index 2), just past the length bytes.
  const std::size_t promptAt = kPromptBlock + kFolderCount + 2 * kPromptLength;
  // Worked example: mode 1 with pattern 4 gives 1|32 = 0x21, and escalating, priority and
  // backlight 2 give 2|16|64 = 0x52.
  const auto attributes = Attributes(1, 4, false, true, false, true, 2);
  std::set<std::size_t> expected = {kEnableOffset, kLeadCodeOffset + 4, kLeadCodeOffset + 5,
                                    kAttributeOffset + 4, kAttributeOffset + 5};
  // Only the four bytes of "NEWS" change: the zero after them and the length bytes of 22 were
  // already there.
  for (std::size_t i = 0; i < 4; ++i) expected.insert(promptAt + i);
  EXPECT_EQ(test::ChangedBytes(baseline, saved), expected);
  // 0x05: folder 1 is kept, and folder 3 is added.
  EXPECT_EQ(saved[kEnableOffset], 0x05);
  EXPECT_EQ(saved[kLeadCodeOffset + 4], 'N');
  EXPECT_EQ(saved[kLeadCodeOffset + 5], '1');
  EXPECT_EQ(std::string(&saved[promptAt], &saved[promptAt + 5]), std::string("NEWS\0", 5));
  EXPECT_EQ(saved[kAttributeOffset + 4], attributes[0]);
  EXPECT_EQ(saved[kAttributeOffset + 5], attributes[1]);
  // The folder block's checksum is right.
  EXPECT_TRUE(VerifyBlockChecksum(saved, kPromptBlock, kPromptBlockLength));

  // Reopened, the page shows what was saved.
  window->parentWidget()->close();
  OpenFiles({dialogs.saveName});
  Attach();
  ShowFolders();
  EXPECT_TRUE(Enable(3)->isChecked());
  EXPECT_EQ(Prompt(3)->text(), "NEWS");
  EXPECT_EQ(Lead(3)->text(), "N1");
  EXPECT_TRUE(Box("ck_priority2")->isChecked());
  EXPECT_EQ(List("cb_alertPattern3")->currentIndex(), 4);
}

TEST_F(FolderPageTest, LeadCodeChecksVetoLeavingThePage) {
  struct Case {
    const char* name;
    FixtureKind kind;
    // Folders are numbered from 1, and the codes are applied in order.
    std::vector<std::pair<int, QString>> codes;  // folder, text
    int code;
  };
  const Case cases[] = {
      {"empty", FixtureKind::Basic, {{1, ""}}, kErrFolderLeadLength},
      {"one character", FixtureKind::Basic, {{1, "A"}}, kErrFolderLeadLength},
      // A space never gets into the edit (-101 stays for the check's own sake).
      {"letter and space", FixtureKind::Basic, {{1, "A "}}, kErrFolderLeadLength},
      {"same code twice", FixtureKind::Basic, {{1, "AB"}, {5, "AB"}}, kErrFolderLeadDuplicate},
      {"case differs", FixtureKind::Basic, {{1, "ab"}, {5, "AB"}}, kOk},
      {"ACK code on GSM", FixtureKind::Gsm, {{2, "OK"}}, kErrFolderLeadAckClash},
      {"ACK code elsewhere", FixtureKind::Basic, {{2, "OK"}}, kOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // ACK lead-code bytes 6 and 7 are set to "OK" on every run, so the two "OK" cases differ only
    // in pager kind: only the GSM pager refuses the clash.
    OpenFields(FolderFixture(c.kind, false), [](CodeplugFields& f) {
      f.cpwFma_Customer_ACK_Leading_Code[6] = 'O';
      f.cpwFma_Customer_ACK_Leading_Code[7] = 'K';
    });
    ShowFolders();
    // Cleared after the window opens, so only messages raised by leaving the page are counted.
    env.sink.boxes.clear();
    for (const auto& [folder, text] : c.codes) SetLeadCode(folder, text);
    // Leaving succeeds only when the case expects kOk; otherwise the page keeps the focus.
    EXPECT_EQ(Leave(), c.code == kOk);
    if (c.code == kOk) {
      EXPECT_TRUE(env.sink.boxes.empty());
      // After a collect, index 2(n-1) holds the first character of folder n's code. For example,
      // "ab" on folder 1 puts 'a' at index 0.
      EXPECT_EQ(page->GetLeadCodes()[2 * static_cast<std::size_t>(c.codes[0].first - 1)],
                c.codes[0].second.at(0).toLatin1());
    } else {
      // Shown once, by the page; the tree that keeps the focus adds none. Two folders with
      // the same code are named.
      const std::u16string message =
          c.code == kErrFolderLeadDuplicate
              ? test::MessageText(kFoldersWithTheSameLeadCode, {u"Folder", u"F1", u"F5"})
              : test::MessageText(c.code);
      ASSERT_EQ(env.sink.boxes.size(), 1u);
      EXPECT_EQ(env.sink.boxes[0].text, message);
      EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::Error);
      EXPECT_EQ(window->ShownPage(), kPageFolder);
      // Not collected: the lead codes stay as they were.
      EXPECT_EQ(page->GetLeadCodes()[0], kNoLeadCodeBit);
      // A save is refused with the same code and text.
      env.sink.boxes.clear();
      // The save check reports the same code as leaving did and shows the same message.
      EXPECT_EQ(window->CheckBeforeSave(), c.code);
      EXPECT_EQ(BoxTexts(), std::vector{message});
    }
    // Each case gets its own window, which the next OpenFields replaces; Attach then picks up the
    // new one.
    window->parentWidget()->close();
  }
}

// Two folders of a file share a lead code: Save As from another page is refused with a message
// that names the Folder page, by the caption the page tree shows, and the two folders.
TEST_F(FolderPageTest, ASaveRefusedFromAnotherPageNamesThePageAndTheFolders) {
  Open(FolderFixture(FixtureKind::Basic, false, [](ImageBytes& image) {
    // 0x44 sets bits 2 and 6 (folders 3 and 7), matching lead-code offsets +4 and +12.
    image[kEnableOffset] = 0x44;  // folders 3 and 7
    for (const std::size_t at : {kLeadCodeOffset + 4, kLeadCodeOffset + 12}) {
      image[at] = 'A';
      image[at + 1] = 'B';
    }
  }));
  // The Folder page has never been shown, so the duplicate check runs on stored codes, not on
  // controls.
  ASSERT_EQ(window->ShownPage(), kPageGeneral);
  const std::u16string caption = ToWide(form.TreeOf(window)->Section(kFolderSection)->text(0));
  EXPECT_EQ(caption, (*zelLangPack().LoadLanguageFile("vt.l"))[7]);
  dialogs.saveName = QString::fromStdString((dir.path() / "saved.cp").string());
  form.menuFileSaveAs2Click();
  EXPECT_EQ(BoxTexts(),
            std::vector{test::MessageText(kFoldersWithTheSameLeadCode, {caption, u"F3", u"F7"})});
  EXPECT_EQ(window->ShownPage(), kPageGeneral);
  // A refused save writes no file and leaves the shown page alone.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "saved.cp"));
}

TEST_F(FolderPageTest, LeadCodesTakePrintableAsciiOnlyTypedOrPasted) {
  Open(FolderFixture(FixtureKind::Basic, false));
  ShowFolders();
  SetLeadCode(1, "");
  Lead(1)->setFocus();
  // The typed text is Á, a space and a tilde; only the tilde gets through.
  Type(Lead(1), QString::fromUtf8("\u00C1 ~"));
  EXPECT_EQ(Lead(1)->text(), "~") << "neither a letter above 0x7F nor a space";
  Lead(1)->clear();
  QApplication::clipboard()->setText(QString::fromUtf8("\u00C1B"));
  Lead(1)->paste();
  // The pasted text is only required to hold lead-code characters, whatever the filter did with Á.
  for (QChar c : Lead(1)->text()) EXPECT_TRUE(IsLeadCodeChar(c.unicode())) << int{c.unicode()};
  Lead(1)->clear();
  QApplication::clipboard()->setText("x9");
  Lead(1)->paste();
  EXPECT_EQ(Lead(1)->text(), "x9");
}

// The base fixture is used here, not FolderFixture, so both lead-code bytes of every folder are
// zero instead of 0x80.
TEST_F(FolderPageTest, ZeroEntriesAreNoLeadCodes) {
  ImageBytes image = test::ActiveProfileFixture(FixtureKind::Basic);  // lead codes all zero
  // Folders 1 and 2 are enabled.
  image[kEnableOffset] = 0x03;
  test::RecomputeChecksums(image);
  Open(image);
  EXPECT_EQ(window->CheckBeforeSave(), kOk);
  // Before a visit nothing is collected, so the zero bytes pass the save check and are saved as
  // they are.
  EXPECT_EQ(SaveAs("kept.cp")[kLeadCodeOffset], 0x00) << "not collected, not changed";
  ShowFolders();
  EXPECT_FALSE(LeadBox(1)->isChecked());
  EXPECT_TRUE(LeadBox(1)->isEnabled());
  ASSERT_TRUE(Leave());
  EXPECT_TRUE(env.sink.boxes.empty());
  const ImageBytes saved = SaveAs("collected.cp");
  // After a visit, a zero pair has been read as "no code" and is collected as 0x80 0x80.
  EXPECT_EQ(saved[kLeadCodeOffset], 0x80);
  EXPECT_EQ(saved[kLeadCodeOffset + 1], 0x80);
}

// The lead-code filter binds typing: stored codes it would refuse survive, and they never make
// the codeplug unsavable.
TEST_F(FolderPageTest, StoredLeadCodesOutsidePrintableAsciiSurvive) {
  Open(FolderFixture(FixtureKind::Basic, false, [](ImageBytes& image) {
    // Folder 1 holds 0x01 0x02 and folder 2 holds 0x7F 'A', all of which the typing filter would
    // refuse.
    image[kEnableOffset] = 0x03;
    image[kLeadCodeOffset] = 0x01;
    image[kLeadCodeOffset + 1] = 0x02;
    image[kLeadCodeOffset + 2] = 0x7F;
    image[kLeadCodeOffset + 3] = 0x41;
  }));
  const auto expectKept = [](const ImageBytes& saved) {
    EXPECT_EQ(saved[kLeadCodeOffset], 0x01);
    EXPECT_EQ(saved[kLeadCodeOffset + 1], 0x02);
    EXPECT_EQ(saved[kLeadCodeOffset + 2], 0x7F);
    EXPECT_EQ(saved[kLeadCodeOffset + 3], 0x41);
  };
  EXPECT_EQ(window->CheckBeforeSave(), kOk);
  // The codes are kept on a save before the page is shown.
  expectKept(SaveAs("unvisited.cp"));
  ShowFolders();
  EXPECT_EQ(Lead(1)->text(), QString::fromLatin1("\x01\x02"));
  EXPECT_EQ(Lead(2)->text(), QString::fromLatin1("\x7F"
                                                 "A"));
  ASSERT_TRUE(Leave());
  EXPECT_TRUE(env.sink.boxes.empty());
  // The codes are also kept after a visit and a collect: the filter acts only on typing and
  // pasting.
  expectKept(SaveAs("visited.cp"));
}

TEST_F(FolderPageTest, UncheckingAFolderDropsItsLeadCode) {
  Open(FolderFixture(FixtureKind::Basic, false, [](ImageBytes& image) {
    // Folder 2 is on, with "QQ" at its lead-code offsets +2/+3.
    image[kEnableOffset] = 0x02;
    image[kLeadCodeOffset + 2] = 'Q';
    image[kLeadCodeOffset + 3] = 'Q';
  }));
  ShowFolders();
  ASSERT_TRUE(LeadBox(2)->isChecked());
  // Switching the folder off clears and disables its lead box, empties the edit and disables the
  // prompt.
  Enable(2)->click();
  EXPECT_FALSE(LeadBox(2)->isChecked());
  EXPECT_FALSE(LeadBox(2)->isEnabled());
  EXPECT_TRUE(Lead(2)->text().isEmpty());
  EXPECT_FALSE(Prompt(2)->isEnabled());
  ASSERT_TRUE(Leave());
  const ImageBytes saved = SaveAs("saved.cp");
  EXPECT_EQ(saved[kEnableOffset], 0x00);
  // The dropped code is saved as the "no code" pair.
  EXPECT_EQ(saved[kLeadCodeOffset + 2], 0x80);
  EXPECT_EQ(saved[kLeadCodeOffset + 3], 0x80);
}

TEST_F(FolderPageTest, AlertByFolderShowsAndHidesTheAttributeColumns) {
  const char* const panels[] = {"pl_folder_priority",       "pl_folder_fixAlert",
                                "pl_folder_escalating",     "pl_folder_interruptVib",
                                "pl_folder_alertMode",      "pl_folder_alertPattern",
                                "pl_folder_pagingBacklight"};
  // Entry 0 of the source tables as the Code page keeps it for RIC 1, function A.
  const auto ricAttributes = Attributes(2, 9, true, true, false, false, 3);
  const ImageBytes image = FolderFixture(FixtureKind::Basic, false, [&](ImageBytes& image) {
    image[kEnableOffset] = 0x01;
    std::copy(ricAttributes.begin(), ricAttributes.end(), &image[kAttributeOffset]);
  });
  Open(image);
  const ImageBytes baseline = SaveAs("before.cp");
  ShowFolders();
  for (const char* name : panels) EXPECT_TRUE(Find<QFrame>(name)->isHidden()) << name;
  ASSERT_TRUE(Leave());
  // Off: the folder page writes nothing into the source tables.
  EXPECT_TRUE(test::ChangedBytes(baseline, SaveAs("off.cp")).empty());

  // On, through the General page's switch.
  auto* alertByFolder =
      window->FrameGeneral1->findChild<QCheckBox*>("ck_cpfFma_Pfc_Mpc_Alert_By_Folder");
  ASSERT_NE(alertByFolder, nullptr);
  // Turning the switch on in the General page is what shows the seven attribute columns on the
  // next visit.
  alertByFolder->click();
  ShowFolders();
  for (const char* name : panels) EXPECT_FALSE(Find<QFrame>(name)->isHidden()) << name;
  // Index 2 is the stored mode of ricAttributes, so folder 1 shows entry 0 of the source table.
  EXPECT_EQ(List("cb_alertMode1")->currentIndex(), 2) << "folder 1 shows entry 0";
  List("cb_alertMode1")->setCurrentIndex(5);
  ASSERT_TRUE(Leave());
  const ImageBytes saved = SaveAs("on.cp");
  // Only the low three bits are checked: mode 5 replaces mode 2, and the second byte keeps the
  // RIC's values.
  EXPECT_EQ(saved[kAttributeOffset] & 0x07, 5) << "folder 1 overwrites entry 0";
  EXPECT_EQ(saved[kAttributeOffset + 1], ricAttributes[1]);

  alertByFolder->click();
  ShowFolders();
  for (const char* name : panels) EXPECT_TRUE(Find<QFrame>(name)->isHidden()) << name;
}

TEST_F(FolderPageTest, VivudEvivShowsTenFolders) {
  // All 32 folders are stored as enabled, so the save shows what the page drops.
  Open(FolderFixture(FixtureKind::VivudEviv, false,
                     [](ImageBytes& image) { std::fill_n(&image[kEnableOffset], 4, 0xFF); }));
  ShowFolders();
  for (int n = 1; n <= kFolderCount; ++n) {
    SCOPED_TRACE(n);
    // On this pager only the first kVivudEvivFolderCount folders are visible, in every column.
    const bool shown = n <= kVivudEvivFolderCount;
    EXPECT_EQ(Enable(n)->isVisibleTo(page), shown);
    EXPECT_EQ(Prompt(n)->isVisibleTo(page), shown);
    EXPECT_EQ(LeadBox(n)->isVisibleTo(page), shown);
    EXPECT_EQ(Lead(n)->isVisibleTo(page), shown);
    // The priority boxes are numbered from 0, so folder n uses n - 1.
    EXPECT_EQ(Find<QWidget>(QString("ck_priority%1").arg(n - 1))->isHidden(), !shown);
    EXPECT_EQ(Find<QWidget>(QString("cb_alertPattern%1").arg(n))->isHidden(), !shown);
    EXPECT_EQ(Find<QWidget>(QString("BitBtn%1").arg(n))->isHidden(), !shown);
  }
  // Folder 10 belongs to OTA programming, which the fixture has on.
  EXPECT_FALSE(Enable(10)->isEnabled());
  EXPECT_FALSE(Prompt(10)->isEnabled());
  // Folder 31 is shown checked here, yet the save below clears every folder above 10.
  EXPECT_TRUE(Enable(31)->isChecked()) << "folder 31 is no reserved folder here";
  ASSERT_TRUE(Leave());
  const ImageBytes saved = SaveAs("saved.cp");
  // 0xFF and 0x03 keep exactly the ten enabled bits of folders 1 to 10.
  EXPECT_EQ(saved[kEnableOffset], 0xFF);
  EXPECT_EQ(saved[kEnableOffset + 1], 0x03);
  EXPECT_EQ(saved[kEnableOffset + 2], 0x00);
  EXPECT_EQ(saved[kEnableOffset + 3], 0x00);
}

TEST_F(FolderPageTest, OtaFolderIsLockedWhileOtaProgrammingIsOn) {
  Open(FolderFixture(FixtureKind::Basic, false, [](ImageBytes& image) {
    // Bit 0 of the option flags enables OTA programming in this fixture, which locks folder 32.
    image[kOptionFlagsOffset] |= 0x01;  // the pager has an OTA slot
    image[kEnableOffset + 3] = 0x80;    // folder 32
    image[kLeadCodeOffset + 62] = 'O';
    image[kLeadCodeOffset + 63] = 'T';
  }));
  ShowFolders();
  for (QWidget* w :
       std::initializer_list<QWidget*>{Enable(32), LeadBox(32), Lead(32), Prompt(32)}) {
    EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
  }
  EXPECT_TRUE(Enable(31)->isEnabled());
  // OTA programming switched off on the Password / OTA page: folder 32 falls back to the user
  // without its old lead code, once.
  ASSERT_TRUE(Leave());
  // Called on the page while another page is shown, as the Password / OTA page would call it.
  page->SetOtaProgramming(0);
  ShowFolders();
  EXPECT_TRUE(Enable(32)->isEnabled());
  // The folder comes back unchecked and without "OT", and it can now be changed.
  EXPECT_FALSE(Enable(32)->isChecked());
  EXPECT_TRUE(Lead(32)->text().isEmpty());
  // Enabling first means SetLeadCode skips its own enable click and only checks the lead box.
  Enable(32)->click();
  SetLeadCode(32, "ZZ");
  ASSERT_TRUE(Leave());
  ShowFolders();
  // A second visit keeps the user's "ZZ"; the release of the folder does not run again.
  EXPECT_TRUE(Enable(32)->isChecked()) << "the lapse came once";
  EXPECT_EQ(Lead(32)->text(), "ZZ");
}

TEST_F(FolderPageTest, SelfProgrammingFolderLapsesWhenTheMenuIsSwitchedOff) {
  OpenFields(FolderFixture(FixtureKind::Basic, false,
                           [](ImageBytes& image) {
                             // Folder 31 is bit 0x40 of enable byte 3, and its lead code is at
                             // +60/+61.
                             image[kEnableOffset + 3] = 0x40;  // folder 31
                             image[kLeadCodeOffset + 60] = 'S';
                             image[kLeadCodeOffset + 61] = 'P';
                           }),
             [](CodeplugFields& f) {
               // Field-level edits that make folder 31 the self-programming folder, which locks
               // it.
               f.SpSupported = 1;
               f.SelfProgOption = 1;
               f.cpfUif_Self_Prgm_Option = 1;
             });
  ShowFolders();
  EXPECT_FALSE(Enable(31)->isEnabled());
  // The option is switched off while the page is still shown; the lapse is then applied when the
  // page is left.
  page->SetSelfProgOption(0);
  ASSERT_TRUE(Leave());
  // Writes every frame into the window's fields, so the checks read fields and not controls.
  window->StoreAllFrames();
  const auto& f = window->codeplug().fields;
  EXPECT_EQ(f.cplPsd_Folder_Enable[3] & 0x40, 0);
  EXPECT_EQ(f.cpbPsd_Dynamic_Folder_Leadcode[60], 0x80);
  EXPECT_EQ(f.cpbPsd_Dynamic_Folder_Leadcode[61], 0x80);
  ShowFolders();
  EXPECT_TRUE(Enable(31)->isEnabled());
  EXPECT_FALSE(Enable(31)->isChecked());
}

TEST_F(FolderPageTest, TheCodePageFolderListsFollowTheEnabledFolders) {
  Open(FolderFixture(FixtureKind::Basic, false, [](ImageBytes& image) {
    image[kEnableOffset] = 0x01;
    WritePrompt(image, 0, "INBOX");
  }));
  ShowFolders();
  Enable(4)->click();
  Prompt(4)->setText("WORK");
  // RIC 1 filed into folder 1; with folder 1 off, folder 4 is the only folder left for it.
  Enable(1)->click();  // folder 1 off: RIC 1 moves to the first folder left
  ASSERT_TRUE(Leave());
  auto* tree = form.TreeOf(window);
  tree->setCurrentItem(tree->RicNode(0));
  ASSERT_EQ(window->ShownPage(), kPageCode);
  auto* list = window->FrameRic1->findChild<QComboBox*>("cb_cpbPsd_Fma_Msg_Info_Tbl_folder1");
  ASSERT_NE(list, nullptr);
  // The list holds only enabled folders, shown as "F<n> - <prompt>".
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(list->itemText(0), "F4 - WORK");
  EXPECT_EQ(list->currentIndex(), 0);
  // Folder 4 is stored as 3: the field holds a zero-based folder index.
  EXPECT_EQ(window->codeplug().fields.cpbPsd_Fma_Msg_Info_Tbl_folder[0], 3)
      << "written into the window's fields at once";
}

TEST_F(FolderPageTest, AModeOrPatternOutsideItsListKeepsItsValue) {
  const ImageBytes image = FolderFixture(FixtureKind::Basic, true, [](ImageBytes& image) {
    image[kEnableOffset] = 0x01;
    // 7 | 25 << 3 = 0xCF. Both values are beyond their lists, which have six modes and eighteen
    // patterns.
    image[kAttributeOffset] = 7 | 25 << 3;  // mode 7, pattern 25
  });
  Open(image);
  const ImageBytes baseline = SaveAs("before.cp");
  ShowFolders();
  // A stored value without a list item leaves the list with no selection.
  EXPECT_EQ(List("cb_alertMode1")->currentIndex(), -1);
  EXPECT_EQ(List("cb_alertPattern1")->currentIndex(), -1);
  // The print export has the stored values before any collect.
  EXPECT_EQ(page->GetPrintFolders()[0].alertMode, 7);
  EXPECT_EQ(page->GetPrintFolders()[0].alertPattern, 25);
  ASSERT_TRUE(Leave());
  // Leaving and saving write back the stored mode and pattern unchanged.
  EXPECT_TRUE(test::ChangedBytes(baseline, SaveAs("saved.cp")).empty());
  EXPECT_EQ(page->GetPrintFolders()[0].alertPattern, 25);
}

TEST_F(FolderPageTest, PrintExportReadsTheControls) {
  Open(FolderFixture(FixtureKind::Basic, true, [](ImageBytes& image) {
    image[kEnableOffset] = 0x01;
    const auto attributes = Attributes(3, 6, false, false, false, false, 5);
    // Attribute bytes of folder 8 (index 7): mode 3, pattern 6 and backlight 5.
    std::copy(attributes.begin(), attributes.end(), &image[kAttributeOffset + 2 * 7]);
  }));
  ShowFolders();
  const TReportFolder loaded = page->GetPrintFolders()[7];
  EXPECT_EQ(loaded.alertMode, 3);
  EXPECT_EQ(loaded.alertPattern, 6);
  EXPECT_EQ(loaded.backlight, 5);
  // These edits are read without leaving the page, so the export must read the current controls.
  Enable(2)->click();
  SetLeadCode(2, "Ab");
  Prompt(2)->setText("MAIL");
  // Zero-based: ck_fixAlert1 and ck_interruptVib1 belong to folder 2, which is p[1].
  Box("ck_fixAlert1")->setChecked(true);
  Box("ck_interruptVib1")->setChecked(true);
  const TReportFolders p = page->GetPrintFolders();
  EXPECT_TRUE(p[0].enabled);
  EXPECT_TRUE(p[1].enabled);
  EXPECT_FALSE(p[2].enabled);
  EXPECT_TRUE(p[1].leadingEnabled);
  EXPECT_FALSE(p[0].leadingEnabled);
  EXPECT_EQ(p[1].leadCode, u"Ab");
  EXPECT_EQ(p[1].prompt, u"MAIL");
  EXPECT_TRUE(p[1].fixAlert);
  EXPECT_TRUE(p[1].vibration);
  EXPECT_FALSE(p[1].priority);
  EXPECT_FALSE(p[1].escalating);
}

TEST_F(FolderPageTest, CollectingThePromptsMakesEveryLength22) {
  OpenFields(FolderFixture(FixtureKind::Basic, false), [](CodeplugFields& f) {
    // All prompt lengths are zeroed at the field level, and folder 6 (index 5) gets "OLD".
    f.cpbZel_Folder_Prompt_Length.fill(0);
    SetText(f.cpbZel_Folder_Prompt_Text[5], "OLD");
  });
  ShowFolders();
  Enable(6)->click();
  Prompt(6)->setText(QString(25, QChar(u'x')));
  // The edit cuts the 25 characters to its limit of 21.
  EXPECT_EQ(Prompt(6)->text().size(), 21);
  ASSERT_TRUE(Leave());
  window->StoreAllFrames();
  const auto& f = window->codeplug().fields;
  // Every length is 22 after the collect, including those of folders never touched.
  for (std::uint16_t length : f.cpbZel_Folder_Prompt_Length) EXPECT_EQ(length, 22);
  EXPECT_EQ(TextOf(f.cpbZel_Folder_Prompt_Text[5]), std::string(21, 'x'));
}

TEST_F(FolderPageTest, TonePreviewsPlayTheRowsPattern) {
  test::RecordingTonePlayer player;
  // The recording player replaces the real one, so the preview writes down the file name instead
  // of playing it.
  Services().tonePlayer = &player;
  Open(FolderFixture(FixtureKind::Basic, true));
  ShowFolders();
  // Index 2 is the third pattern, "STD Tone 3", so the row's preview plays that file.
  List("cb_alertPattern5")->setCurrentIndex(2);
  Find<QPushButton>("BitBtn5")->click();
  ASSERT_EQ(player.files.size(), 1u);
  EXPECT_EQ(player.files[0].filename(), "STD Tone 3.mid");
}

TEST_F(FolderPageTest, EachWindowKeepsItsOwnFolders) {
  Open(FolderFixture(FixtureKind::Basic, false, [](ImageBytes& image) {
    image[kEnableOffset] = 0x01;
    WritePrompt(image, 0, "FIRST");
  }));
  TFormCodeplug* first = window;
  // A second window over another file; both prompts must stay apart.
  OpenFiles({test::WriteCodeplugFile(
      dir.path() / "second.cp", FolderFixture(FixtureKind::Basic, false, [](ImageBytes& image) {
        image[kEnableOffset] = 0x01;
        WritePrompt(image, 0, "SECOND");
      }))});
  Attach();
  ASSERT_NE(window, first);
  EXPECT_EQ(TextOf(first->FrameFolder1->GetFolderPrompts()[0]), "FIRST");
  EXPECT_EQ(TextOf(page->GetFolderPrompts()[0]), "SECOND");
  // The first window's control still shows its own text after the second window opened.
  EXPECT_EQ(first->FrameFolder1->findChild<QLineEdit*>("ed_folderPrompt1")->text(), "FIRST");
}

}  // namespace
}  // namespace k7
