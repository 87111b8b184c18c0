/*
 * Checks the language pack against language and help files written into a temporary program
 * directory. It covers the start-up presence check, which needs every listed file to be present
 * and readable, and the folder picked for each language id. It also covers how language lines and
 * help title/text pairs are cut, caching until the language changes, the size cap, and what a
 * missing file shows. The fixture writes files under lang/<language>/ and lang/help/<language>/,
 * and the environment sends shown messages to a recording sink that several tests inspect. The
 * free tests at the end cover the menu texts, the main caption, manual names and the shipped data
 * folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "common/LanguagePack.h"
#include "common/ProgramState.h"
#include "common/TextFile.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

// The fifteen names the presence check wants under lang/<language>/; WriteAllFiles writes each
// one.
const char* const kLanguageFiles[] = {"alert.l",   "canned.l",  "code.l",  "feature.l",  "folder.l",
                                      "general.l", "gsm.l",     "menu.l",  "msg.l",      "ota.l",
                                      "print.l",   "profile.l", "rapid.l", "security.l", "vt.l"};
// The eleven names the presence check wants under lang/help/<language>/.
const char* const kHelpFiles[] = {
    "alert_hlp.l",   "code_hlp.l",           "code_option_hlp.l", "feature_hlp.l",
    "folder_hlp.l",  "general_hlp.l",        "gsm_hlp.l",         "ota_hlp.l",
    "profile_hlp.l", "profile_option_hlp.l", "rapid_hlp.l"};

// Each test gets its own temporary directory, a program environment rooted there and a fresh pack
// set to English.
class LanguagePackTest : public ::testing::Test {
 protected:
  void SetUp() override { pack.SetLanguageId(kEnglishLanguageId); }

  // Writes the smallest valid content into every listed file: a language line "0$x" and a help
  // line with title "t" and text "x".
  void WriteAllFiles(const std::string& language = "english") {
    for (const char* f : kLanguageFiles) WriteLanguage(f, "0$x", language);
    for (const char* f : kHelpFiles) WriteHelp(f, "$t^x", language);
  }
  void WriteLanguage(const std::string& name, std::string_view text,
                     const std::string& language = "english") {
    test::WriteFile(dir.path() / "lang" / language / name, text);
  }
  void WriteHelp(const std::string& name, std::string_view text,
                 const std::string& language = "english") {
    test::WriteFile(dir.path() / "lang" / "help" / language / name, text);
  }

  // Declared before env on purpose: members are built in declaration order, and env's initialiser
  // reads dir.path().
  test::TempDir dir;
  test::ProgramEnvironment env{dir.path()};
  zelLangPack pack;
};

// The check's result follows the files as they are now: 0 with none, 1 with all, 0 again once a
// single help file goes, and State().LanguageFilesOk is set to match each time.
TEST_F(LanguagePackTest, PresenceCheckNeedsEveryFile) {
  EXPECT_EQ(pack.CheckLanguageFiles(kEnglishLanguageId), 0);
  WriteAllFiles();
  EXPECT_EQ(pack.CheckLanguageFiles(kEnglishLanguageId), 1);
  EXPECT_EQ(State().LanguageFilesOk, 1);

  std::filesystem::remove(dir.path() / "lang/help/english/rapid_hlp.l");
  EXPECT_EQ(pack.CheckLanguageFiles(kEnglishLanguageId), 0);
  EXPECT_EQ(State().LanguageFilesOk, 0);
  EXPECT_TRUE(env.sink.plain.empty()) << "the check itself shows nothing";
}

// A file that is there but cannot be read is missing for the program: said at start-up rather
// than found by the first page or message that needs it.
TEST_F(LanguagePackTest, PresenceCheckReadsEveryFile) {
  // Each case turns one listed entry into something that exists but cannot be read as a text file,
  // and expects the check to fail.
  const std::filesystem::path language = dir.path() / "lang/english";
  const std::filesystem::path help = dir.path() / "lang/help/english";
  struct Case {
    const char* name;
    std::filesystem::path file;
    std::function<void(const std::filesystem::path&)> spoil;
  };
  // One byte past kMaxTextFileSize, so the file is refused exactly at the cap rather than well
  // above it.
  const auto tooBig = [](const std::filesystem::path& p) {
    test::WriteFile(p, std::string(kMaxTextFileSize + 1, '\n'));
  };
  const std::vector<Case> cases = {
      {"help file above the size cap", help / "feature_hlp.l", tooBig},
      {"language file above the size cap", language / "msg.l", tooBig},
      {"folder in a help file's place", help / "alert_hlp.l",
       [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }},
      {"pipe in a language file's place", language / "vt.l",
       [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
      {"link to nothing", help / "profile_hlp.l",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("gone.l", p); }},
  };
  // Every case starts from a full, passing set, so the only failing file is the one this case
  // spoils.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteAllFiles();
    ASSERT_EQ(pack.CheckLanguageFiles(kEnglishLanguageId), 1);
    // The spoilers need the path free: create_directory, create_symlink and mkfifo do not replace
    // an existing file.
    std::filesystem::remove(c.file);
    c.spoil(c.file);
    EXPECT_EQ(pack.CheckLanguageFiles(kEnglishLanguageId), 0);
    EXPECT_EQ(State().LanguageFilesOk, 0);
    // Clears the spoiled entry so the next case's WriteAllFiles can put a plain file back in its
    // place.
    std::filesystem::remove(c.file);
  }
  EXPECT_TRUE(env.sink.plain.empty()) << "the check itself shows nothing";
}

TEST_F(LanguagePackTest, FoldersFollowTheLanguageIdOrKeepTheLastOne) {
  // An unknown id with no earlier known id has no folder to fall back on and gives an empty path.
  EXPECT_EQ(pack.LanguageFolderFor(2052), "") << "unknown id before any known one";
  EXPECT_EQ(pack.LanguageFolderFor(1046), "lang/swedish/");
  EXPECT_EQ(pack.HelpFolderFor(1031), "lang/help/german/");
  // The language folder and the help folder each keep the last one a known id chose: swedish here
  // and german below.
  EXPECT_EQ(pack.LanguageFolderFor(2052), "lang/swedish/");
  EXPECT_EQ(pack.HelpFolderFor(2052), "lang/help/german/");

  // With an unknown id the files are sought in the last language's folder.
  WriteAllFiles("swedish");
  // Set after WriteAllFiles("swedish"), so vt.l can only be found if the unknown id falls back to
  // the swedish folder.
  pack.SetLanguageId(2052);
  ASSERT_TRUE(pack.LoadLanguageFile("vt.l"));
}

TEST_F(LanguagePackTest, LanguageLinesAreTheTextAfterTheFirstDollar) {
  // Traced: "0$&File" gives "&File", a line with no dollar is kept whole, "12$a$b" splits only at
  // its first dollar, and "$" gives an empty line.
  WriteLanguage("menu.l", "0$&File\r\nno dollar here\r\n12$a$b\r\n$\r\n");
  // Only the name after the last separator counts; the backslash and slash prefix does not change
  // which file is read.
  const auto lines = pack.LoadLanguageFile("C:\\some\\where/menu.l");
  ASSERT_TRUE(lines);
  EXPECT_EQ((*lines)[0], u"&File");
  EXPECT_EQ((*lines)[1], u"no dollar here");
  EXPECT_EQ((*lines)[2], u"a$b");
  EXPECT_EQ((*lines)[3], u"");
  EXPECT_EQ((*lines)[4], u"") << "a line past the end reads empty";
  // Even a far index returns an empty text rather than failing.
  EXPECT_EQ((*lines)[100000], u"");
}

TEST_F(LanguagePackTest, MissingLanguageFileShowsTheBuiltInMessage) {
  // Set to 1 first, so the test can see a failed load clear the flag.
  State().LanguageFilesOk = 1;
  EXPECT_FALSE(pack.LoadLanguageFile("menu.l"));
  EXPECT_EQ(State().LanguageFilesOk, 0);
  ASSERT_EQ(env.sink.plain.size(), 1u);
  // The message is built in, so it still shows when msg.l itself is missing.
  EXPECT_EQ(env.sink.plain[0], u"Error: Language file not found.");
}

TEST_F(LanguagePackTest, HelpLinesSplitIntoTitleAndText) {
  // Title is the text between a leading dollar and the first caret, with the trailing space and
  // tab trimmed; text is what follows that caret.
  WriteHelp("general_hlp.l",
            "$Frequency \t^Sets the channel.\r\n"
            "plain line\r\n"
            "$no caret\r\n"
            "x^y$z^w\r\n");
  const auto help = pack.LoadHelpFile("general_hlp.l", kEnglishLanguageId);
  ASSERT_TRUE(help);
  EXPECT_EQ(help->titles[0], u"Frequency");
  EXPECT_EQ(help->texts[0], u"Sets the channel.");
  // With neither a dollar nor a caret, the whole line serves as both title and text.
  EXPECT_EQ(help->titles[1], u"plain line");
  EXPECT_EQ(help->texts[1], u"plain line");
  EXPECT_EQ(help->titles[2], u"");
  EXPECT_EQ(help->texts[2], u"$no caret");
  EXPECT_EQ(help->titles[3], u"") << "a caret before the dollar leaves no title";
  // With the caret before the dollar, the text starts after the first caret and keeps the later
  // dollar and caret.
  EXPECT_EQ(help->texts[3], u"y$z^w");
}

TEST_F(LanguagePackTest, MissingHelpFileShowsCode61) {
  WriteLanguage("msg.l", "0$first\r\n");
  State().LanguageFilesOk = 1;
  EXPECT_FALSE(pack.LoadHelpFile("code_hlp.l", kEnglishLanguageId));
  EXPECT_EQ(State().LanguageFilesOk, 0);
  // A missing help file shows an error box, where a missing language file shows a plain message.
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::Error);
}

// A page change must not read its help file again, nor a window its language file.
TEST_F(LanguagePackTest, FilesStayLoadedUntilTheLanguageChanges) {
  WriteHelp("general_hlp.l", "$old^old text\r\n");
  WriteLanguage("general.l", "0$old\r\n");
  ASSERT_TRUE(pack.LoadHelpFile("general_hlp.l", kEnglishLanguageId));
  ASSERT_TRUE(pack.LoadLanguageFile("general.l"));
  // The files change on disk, but the second loads must still return the old texts from the pack's
  // cache.
  WriteHelp("general_hlp.l", "$new^new text\r\n");
  WriteLanguage("general.l", "0$new\r\n");
  EXPECT_EQ(pack.LoadHelpFile("general_hlp.l", kEnglishLanguageId)->texts[0], u"old text");
  EXPECT_EQ((*pack.LoadLanguageFile("general.l"))[0], u"old");

  // Switching to another id and back drops the cache, so the next loads read the new contents.
  pack.SetLanguageId(1031);
  pack.SetLanguageId(kEnglishLanguageId);
  EXPECT_EQ(pack.LoadHelpFile("general_hlp.l", kEnglishLanguageId)->texts[0], u"new text");
  EXPECT_EQ((*pack.LoadLanguageFile("general.l"))[0], u"new");
}

// Every window and page keeps the lists it applies: they share the lines the file gave once.
TEST_F(LanguagePackTest, LoadedListsShareTheirLines) {
  WriteLanguage("general.l", "0$first\r\n1$second\r\n");
  WriteHelp("general_hlp.l", "$title^text\r\n");
  const auto a = pack.LoadLanguageFile("general.l");
  const auto b = pack.LoadLanguageFile("general.l");
  ASSERT_TRUE(a && b);
  // Same element address: both lists view one stored copy of the lines rather than each holding
  // its own.
  EXPECT_EQ(&(*a)[1], &(*b)[1]);
  const auto helpA = pack.LoadHelpFile("general_hlp.l", kEnglishLanguageId);
  const auto helpB = pack.LoadHelpFile("general_hlp.l", kEnglishLanguageId);
  ASSERT_TRUE(helpA && helpB);
  EXPECT_EQ(&helpA->texts[0], &helpB->texts[0]);
  EXPECT_EQ(&helpA->titles[0], &helpB->titles[0]);
}

// The cap stays well above the real files (about 10 KB) yet far below what a stray file could
// cost in memory once split into lines.
TEST_F(LanguagePackTest, FilesAboveOneMegabyteAreRefused) {
  WriteLanguage("msg.l", "0$first\r\n");
  // Exactly 1024 × 1024 bytes still loads, so the cap is at least one megabyte.
  WriteLanguage("menu.l", std::string(1024 * 1024, 'x'));
  EXPECT_TRUE(pack.LoadLanguageFile("menu.l"));
  // Two megabytes of newlines would split into about two million empty lines; the file is refused
  // before that.
  WriteLanguage("vt.l", std::string(2 * 1024 * 1024, '\n'));
  EXPECT_FALSE(pack.LoadLanguageFile("vt.l"));
  WriteHelp("code_hlp.l", std::string(2 * 1024 * 1024, '\n'));
  EXPECT_FALSE(pack.LoadHelpFile("code_hlp.l", kEnglishLanguageId));
}

TEST_F(LanguagePackTest, OversizedFilesCountAsMissing) {
  WriteLanguage("msg.l", "0$first\r\n");
  // One byte over the cap for both a help file and a language file.
  std::string huge(kMaxTextFileSize + 1, 'x');
  WriteHelp("code_hlp.l", huge);
  WriteLanguage("menu.l", huge);
  EXPECT_FALSE(pack.LoadHelpFile("code_hlp.l", kEnglishLanguageId));
  EXPECT_FALSE(pack.LoadLanguageFile("menu.l"));
  // Each kind fails in its own way: the help file gives one error box with code -61, and the
  // language file gives the plain built-in line.
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].text, u"Message -61 (its text is missing from the message file).");
  EXPECT_EQ(env.sink.plain, std::vector<std::u16string>{u"Error: Language file not found."});
}

TEST(LanguageTexts, MenuCaptionAndKeptTexts) {
  ResetProgramState();
  // 43 entries so index 42 exists; the untouched entries stay empty.
  std::vector<WideText> lines(43);
  lines[29] = u"Progress";
  lines[30] = u"Reading";
  lines[31] = u"Writing";
  lines[32] = u"Wait";
  lines[42] = u"K7 ZEL";
  const TextList menu(lines);
  EXPECT_EQ(MainWindowCaption(menu), u"K7 ZEL Version R1.5.5 - 2017/08/31a (Beta)");
  KeepMenuTexts(menu);
  EXPECT_EQ(State().ProgressCaption, u"Progress");
  EXPECT_EQ(State().ReadStatusText, u"Reading");
  EXPECT_EQ(State().WriteStatusText, u"Writing");
  EXPECT_EQ(State().StatusText5, u"Wait");
  EXPECT_EQ(MainWindowCaption(TextList()), u" Version R1.5.5 - 2017/08/31a (Beta)");
}

TEST(LanguageTexts, TreeCaptionsNeverSetEdit10) {
  // No tree caption entry may target the object named ed_vt_10.
  for (const auto& entry : kTreeCaptionLines) EXPECT_NE(entry.objectName, "ed_vt_10");
}

TEST(LanguageTexts, ManualFileNames) {
  // Index 8 gives the same manual as index 6; indexes past the table and negative ones give an
  // empty name.
  const std::vector<std::pair<int, std::string>> cases = {{0, "K7 Programming Manual_English.pdf"},
                                                          {2, "K7 Programming Manual_Dutch.pdf"},
                                                          {6, "K7 Programming Manual_Swedish.pdf"},
                                                          {7, "K7 Programming Manual_Danish.pdf"},
                                                          {8, "K7 Programming Manual_Swedish.pdf"},
                                                          {9, ""},
                                                          {-1, ""}};
  for (const auto& [index, name] : cases) EXPECT_EQ(ManualFileName(index), name) << index;
}

TEST(LanguageTexts, ShippedFilesPassThePresenceCheck) {
  // Roots the environment at the repository's own data folder, so the real shipped files must pass
  // the same presence check.
  test::ProgramEnvironment env(test::SourceDir() / "data");
  zelLangPack pack;
  pack.SetLanguageId(GetDefaultLanguageId());
  EXPECT_EQ(pack.CheckLanguageFiles(State().LanguageId), 1);
}

}  // namespace
}  // namespace k7
