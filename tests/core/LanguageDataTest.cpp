// Checks the shipped English language and help files as data: encoding, line numbering and the
// lines the program reads by number.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

const std::string kBom = "\xEF\xBB\xBF";

const std::vector<std::string> kLanguageFiles = {
    "alert.l", "canned.l", "code.l",  "feature.l", "folder.l", "general.l",  "gsm.l", "menu.l",
    "msg.l",   "ota.l",    "print.l", "profile.l", "rapid.l",  "security.l", "vt.l"};

const std::vector<std::string> kHelpFiles = {
    "alert_hlp.l",   "code_hlp.l",           "code_option_hlp.l", "feature_hlp.l",
    "folder_hlp.l",  "general_hlp.l",        "gsm_hlp.l",         "ota_hlp.l",
    "profile_hlp.l", "profile_option_hlp.l", "rapid_hlp.l"};

std::filesystem::path LanguagePath(const std::string& name) {
  return test::SourceDir() / "data/lang/english" / name;
}

std::filesystem::path HelpPath(const std::string& name) {
  return test::SourceDir() / "data/lang/help/english" / name;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Raw lines of a file: BOM stripped, split at CR LF; the break after the last line starts none.
std::vector<std::string> RawLines(const std::filesystem::path& path) {
  std::string bytes = ReadBytes(path);
  if (bytes.starts_with(kBom)) bytes.erase(0, kBom.size());
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find("\r\n", start);
    if (end == std::string::npos) end = bytes.size();
    lines.push_back(bytes.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

// The texts of a language file: each line after its first "$".
std::vector<std::string> Texts(const std::string& name) {
  std::vector<std::string> texts;
  for (const std::string& line : RawLines(LanguagePath(name))) {
    std::size_t dollar = line.find('$');
    texts.push_back(dollar == std::string::npos ? line : line.substr(dollar + 1));
  }
  return texts;
}

TEST(LanguageData, EveryFileHasBomAndCrLfLines) {
  std::vector<std::filesystem::path> paths;
  for (const std::string& name : kLanguageFiles) paths.push_back(LanguagePath(name));
  for (const std::string& name : kHelpFiles) paths.push_back(HelpPath(name));
  for (const std::filesystem::path& path : paths) {
    SCOPED_TRACE(path.string());
    ASSERT_TRUE(std::filesystem::is_regular_file(path));
    std::string bytes = ReadBytes(path);
    EXPECT_TRUE(bytes.starts_with(kBom));
    EXPECT_TRUE(bytes.ends_with("\r\n"));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "bare LF at " << i;
      }
      if (bytes[i] == '\r') {
        EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == '\n') << "bare CR at " << i;
      }
    }
  }
}

TEST(LanguageData, LinesCarryTheirOwnNumbers) {
  for (const std::string& name : kLanguageFiles) {
    std::vector<std::string> lines = RawLines(LanguagePath(name));
    ASSERT_FALSE(lines.empty()) << name;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(lines[i].starts_with(std::to_string(i) + "$")) << name << " line " << i;
    }
  }
  for (const std::string& name : kHelpFiles) {
    std::vector<std::string> lines = RawLines(HelpPath(name));
    ASSERT_FALSE(lines.empty()) << name;
    for (const std::string& line : lines) {
      std::size_t dollar = line.find('$');
      std::size_t caret = line.find('^');
      ASSERT_NE(dollar, std::string::npos) << name;
      ASSERT_NE(caret, std::string::npos) << name;
      EXPECT_LT(dollar + 1, caret) << name << ": empty title";
      EXPECT_LT(caret + 1, line.size()) << name << ": empty text";
    }
  }
}

TEST(LanguageData, MessageFileHasTextForEveryCode) {
  const std::vector<std::string> texts = Texts("msg.l");
  ASSERT_GE(texts.size(), static_cast<std::size_t>(kFirstCaseLine));
  std::set<int> lines = {kErrorCaptionLine, kWarningCaptionLine, kInformationCaptionLine,
                         kRetryCaptionLine};
  for (const int line : lines) EXPECT_FALSE(texts[line].empty()) << "caption line " << line;
  for (const int code : kMessageCodes) {
    const int line = OwnText(code).line;
    EXPECT_FALSE(texts[line].empty()) << "code " << code;
    EXPECT_TRUE(lines.insert(line).second) << "code " << code << " shares line " << line;
  }
  // Every other line of the codes' is that of a code the program never returns: a code whose
  // text was written is in the list of codes.
  for (int line = 0; line < kFirstCaseLine; ++line) {
    if (!lines.contains(line)) {
      EXPECT_EQ(texts[line], "The operation failed.") << line;
    }
  }
  // The questions are answered Yes or No, so their texts must ask.
  for (int code :
       {kErrReportExists, kAskOverwriteCodeplug, kAskCloseProgram, kAskSaveBeforeClose}) {
    EXPECT_TRUE(texts[OwnText(code).line].ends_with("?")) << "code " << code;
  }
}

// Texts that cover more than one failure, or that speak to a user who cannot see what a
// narrower text would name, must say what the user needs.
TEST(LanguageData, MessagesSayWhatTheirFailuresAre) {
  struct Case {
    CodeText text;
    const char* says;
    const char* never;
  };
  const Case cases[] = {
      {OwnText(kErrFrequencyText), "frequency band", nullptr},  // also one outside the band
      // The band and the frequencies it takes, so the user knows what to type.
      {OwnText(kErrFrequencyText), "band %1", nullptr},
      {OwnText(kErrFrequencyText), "from %2 MHz to %3 MHz", nullptr},
      {OwnText(kErrGsmShortText), "SIM PIN", "spam"},  // the spam filter is hidden
      {OwnText(kErrGsmModuleMismatch), "module", "reception"},
      // A refused write names the two settings that differ, each way round, and a way out
      // that works for that way: a save stores reception off (no page shows the setting); a
      // codeplug's reception cannot be switched on, so the pager's is switched off. The code's
      // own line, shown when a message file lacks the cases' lines, gives each way out with the
      // way round it is for.
      {OwnText(kErrGsmReceptionMismatch), "GSM message reception differs", "off, but"},
      {OwnText(kErrGsmReceptionMismatch), "If the codeplug's reception is on, save", nullptr},
      {OwnText(kErrGsmReceptionMismatch), "If the pager's reception is on, read this pager",
       nullptr},
      {kReceptionOnlyInTheCodeplug, "pager's GSM message reception is off", nullptr},
      {kReceptionOnlyInTheCodeplug, "stored in this codeplug is on", nullptr},
      {kReceptionOnlyInTheCodeplug, "Save As", "to a pager whose"},
      {kReceptionOnlyInTheCodeplug, "stores its GSM message reception as off", "General"},
      {kReceptionOnlyInThePager, "pager's GSM message reception is on", nullptr},
      {kReceptionOnlyInThePager, "stored in this codeplug is off", nullptr},
      {kReceptionOnlyInThePager, "write the codeplug read from it back to the pager", "Save As"},
      // A read that meets another pager, a write to a pager this codeplug is not for, and a
      // pager changed during either: each with its own way out, all of them in the own line.
      {OwnText(kErrPagerMismatch), "another model, frequency band or country", "read now"},
      {OwnText(kErrPagerMismatch), "another pager answered", nullptr},
      {OwnText(kErrPagerMismatch), "Keep one pager connected", nullptr},
      {OwnText(kErrPagerMismatch), "only to a pager of the kind it was made for", nullptr},
      {OwnText(kErrPagerMismatch), "close all codeplug windows first", nullptr},
      {kReadOfAnotherPager, "Close all codeplug windows", "written"},
      {kWriteToAnotherPager, "made for", "Close all"},
      {kPagerChangedDuringOperation, "Keep one pager connected", "Close all"},
      // Both come from opening a file and from reading a pager.
      {OwnText(kErrCountryNotSupported), "pager or codeplug file", nullptr},
      // A refused file names itself; the pager is read again. The code's own line names no
      // file: a file's name follows it on a line of its own.
      {OwnText(kErrInvalidCodeplug), "not a valid codeplug", "%1"},
      {OwnText(kErrInvalidCodeplug), "read the pager again", nullptr},
      {OwnText(kErrInvalidCodeplug), "close all codeplug windows first", nullptr},
      {kInvalidCodeplugFile, "The file \"%1\"", "read from the pager"},
      {kFileOfAnotherPager, "\"%1\"", nullptr},
      {kFileOfAnotherPager, "Close all codeplug windows", "not valid"},
      {kInvalidCodeplugRead, "read from the pager", "file"},
      // The keys a key password is made of.
      {OwnText(kErrAdminPassword), "L, R, U and D", nullptr},
      {OwnText(kErrOwnerPassword), "L, R, U and D", nullptr},
      // A refused paste is no password of the wrong length: the field may hold enough keys.
      {kOwnerPasswordPasteRefused, "L, R, U and D", "at least"},
      {kOwnerPasswordPasteRefused, "\"%1\"", nullptr},
      // The fields keep what the user typed: the text says what is saved.
      {OwnText(kErrMessagePasswordTimeout), "will be saved as 12 hours", "has been set"},
      // The port and its tab, which may not be the one shown.
      {OwnText(kErrGsmPortEmpty), "\"%1\" on the tab \"%2\"", nullptr},
      {OwnText(kErrPortNumberRange), "\"%1\" on the tab \"%2\"", nullptr},
      // A greyed-out port: the switch that reaches it, and that the port is needed all the
      // same.
      {kPortOfASwitchedOffEdit, "\"%1\" on the tab \"%2\"", nullptr},
      {kPortOfASwitchedOffEdit, "\"%3\" on the tab \"%4\" is \"%5\"", nullptr},
      {kPortOfASwitchedOffEdit, "needs the port even then", nullptr},
      {kPortOfASwitchedOffEdit, "set \"%3\" to \"%6\"", nullptr},
      // Asked whatever is saved, so it must not say that something will be lost.
      {OwnText(kAskCloseProgram), "If a codeplug window holds changes that were not saved",
       "Changes that were not saved will be lost"},
      {OwnText(kErrPortOpen), "dialout", nullptr},                    // the usual cause on Linux
      {OwnText(kErrSaveFailed), "could not be written", "existing"},  // also for a new file
      {OwnText(kErrNotAPlainFile), "%1", nullptr},
      // Refused while another page may be in front: the page and the two folders.
      {kFoldersWithTheSameLeadCode, "\"%2\" and \"%3\" on the page \"%1\"", nullptr},
  };
  const std::vector<std::string> texts = Texts("msg.l");
  for (const Case& c : cases) {
    ASSERT_LT(static_cast<std::size_t>(c.text.line), texts.size()) << c.text.code;
    const std::string& text = texts[static_cast<std::size_t>(c.text.line)];
    EXPECT_NE(text.find(c.says), std::string::npos) << c.text.line << ": " << text;
    if (c.never != nullptr) {
      EXPECT_EQ(text.find(c.never), std::string::npos) << c.text.line << ": " << text;
    }
  }
}

// The cases' lines follow the lowest code's own line to the end of the file, each filled, and a
// line is shared only by cases of the same kind.
TEST(LanguageData, CaseTextsFollowTheCodesLines) {
  const std::vector<std::string> texts = Texts("msg.l");
  EXPECT_FALSE(texts[static_cast<std::size_t>(OwnText(kLowestCode).line)].empty());
  std::set<int> lines;
  for (const CodeText& c : kCaseTexts) {
    EXPECT_GT(c.line, OwnText(kLowestCode).line) << c.code;
    ASSERT_LT(static_cast<std::size_t>(c.line), texts.size()) << c.code;
    EXPECT_FALSE(texts[static_cast<std::size_t>(c.line)].empty()) << c.line;
    lines.insert(c.line);
  }
  EXPECT_EQ(lines.size(), std::size(kCaseTexts) - 1) << "only the two paste refusals share a line";
  EXPECT_EQ(kAdminPasswordPasteRefused.line, kOwnerPasswordPasteRefused.line);
  // No line between or after them that no case shows.
  EXPECT_EQ(*lines.begin(), kFirstCaseLine);
  EXPECT_EQ(static_cast<std::size_t>(*lines.rbegin()) + 1, texts.size());
  EXPECT_EQ(static_cast<int>(lines.size()), *lines.rbegin() - kFirstCaseLine + 1);
}

TEST(LanguageData, LinesReadByNumberAreFilled) {
  struct NamedLines {
    std::string file;
    std::vector<std::size_t> lines;
  };
  const std::vector<NamedLines> cases = {
      {"menu.l", {0,  1,  2,  3,  4,  5,  6,  9,  11, 12, 13, 20, 21, 22, 23, 24, 29,
                  30, 31, 32, 33, 34, 35, 36, 37, 38, 40, 41, 42, 44, 45, 46, 47}},
      {"vt.l", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"security.l", {2, 3, 8, 9}},
      {"print.l", {3, 4, 5, 6, 7}},
  };
  for (const NamedLines& c : cases) {
    const std::vector<std::string> texts = Texts(c.file);
    for (std::size_t line : c.lines) {
      ASSERT_LT(line, texts.size()) << c.file;
      EXPECT_FALSE(texts[line].empty()) << c.file << " line " << line;
    }
  }
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// The page tree picks pages and profile numbers from node captions, so a section caption must
// not look like a RIC or profile node; only the Profile and Password / OTA sections may start
// with "P", and the Profile one only as the word the profile parser passes over.
TEST(LanguageData, SectionCaptionsDoNotLookLikeNodeKeys) {
  const std::vector<std::string> texts = Texts("vt.l");
  ASSERT_GE(texts.size(), 12u);
  const std::size_t kProfileLine = 6;
  const std::size_t kPasswordLine = 4;
  const std::vector<std::size_t> sections = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11};
  for (std::size_t line : sections) {
    const std::string key = Upper(texts[line]);
    SCOPED_TRACE("vt.l line " + std::to_string(line));
    EXPECT_FALSE(key.starts_with("RIC"));
    EXPECT_FALSE(key.starts_with("SP"));
    EXPECT_FALSE(key.starts_with("OTA"));
    if (line != kProfileLine && line != kPasswordLine) {
      EXPECT_FALSE(key.starts_with("P"));
    }
    for (std::size_t other : sections) {
      if (other != line) {
        EXPECT_NE(texts[line], texts[other]);
      }
    }
  }
  const std::string profile = Upper(texts[kProfileLine]);
  EXPECT_TRUE(profile == "PROFIL" || profile == "PROFILE");
  EXPECT_TRUE(texts[kPasswordLine].size() > 1 && texts[kPasswordLine][0] == 'P' &&
              (texts[kPasswordLine][1] == 'a' || texts[kPasswordLine][1] == 'A'));
}

}  // namespace
}  // namespace k7
