#include <gtest/gtest.h>

#include <climits>
#include <fstream>

#include "common/ErrorCodes.h"
#include "common/LanguagePack.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "common/TextFile.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

WideText Number(int n) { return WideFromAscii(std::to_string(n)); }

// A message file whose line n says "text n".
std::string Numbered(int lines) {
  std::string msg;
  for (int line = 0; line < lines; ++line)
    msg += std::to_string(line) + "$text " + std::to_string(line) + "\r\n";
  return msg;
}

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::WriteFile(dir.path() / "lang/english/msg.l", Numbered(80));
    zelLangPack().SetLanguageId(kEnglishLanguageId);
  }

  test::TempDir dir;
  test::ProgramEnvironment env{dir.path()};
};

TEST_F(MessagesTest, CodeChoosesTheLineAndKindTheCaption) {
  struct Case {
    int code;
    TMessageKind kind;
    std::u16string text;
    std::u16string caption;
  };
  const std::vector<Case> cases = {
      {0, TMessageKind::Error, u"text 0", u"text 63"},
      {-1, TMessageKind::Error, u"text 0", u"text 63"},
      {1, TMessageKind::Error, u"text 0", u"text 63"},
      {-15, TMessageKind::Error, u"text 14", u"text 63"},
      {-16, TMessageKind::Warning, u"text 15", u"text 64"},
      {-59, TMessageKind::YesNo, u"text 58", u"text 64"},
      {-60, TMessageKind::YesNoCancel, u"text 59", u"text 64"},
      {-58, TMessageKind::Information, u"text 57", u"text 65"},
      {-11, TMessageKind::RetryCancel, u"text 10", u"text 74"},
      {-200, TMessageKind::Error, u"Message -200 (its text is missing from the message file).",
       u"text 63"},  // past the end of the file
      {INT_MIN, TMessageKind::Error,
       u"Message -2147483648 (its text is missing from the message file).", u"text 63"},
  };
  for (const auto& c : cases) {
    env.sink.boxes.clear();
    EXPECT_EQ(ShowCodeMessage(State().LanguageId, c.code, c.kind), kButtonOk);
    ASSERT_EQ(env.sink.boxes.size(), 1u) << c.code;
    EXPECT_EQ(env.sink.boxes[0].text, c.text) << c.code;
    EXPECT_EQ(env.sink.boxes[0].caption, c.caption) << c.code;
    EXPECT_EQ(env.sink.boxes[0].kind, c.kind) << c.code;
  }
}

TEST_F(MessagesTest, ReturnsTheButtonPressed) {
  env.sink.answer = kButtonYes;
  EXPECT_EQ(ShowCodeMessage(0, kAskCloseProgram, TMessageKind::YesNo), 6);
  env.sink.answer = kButtonNo;
  EXPECT_EQ(ShowCodeMessage(0, kAskCloseProgram, TMessageKind::YesNo), 7);
}

TEST_F(MessagesTest, UnknownKindShowsNothingAndAnswersOne) {
  EXPECT_EQ(ShowCodeMessage(0, -15, static_cast<TMessageKind>(250)), 1);
  EXPECT_TRUE(env.sink.boxes.empty());
}

TEST_F(MessagesTest, MissingMessageFileAnswersZero) {
  std::filesystem::remove(dir.path() / "lang/english/msg.l");
  State().LanguageFilesOk = 1;
  EXPECT_EQ(ShowCodeMessage(0, kAskCloseProgram, TMessageKind::YesNo), 0);
  EXPECT_TRUE(env.sink.boxes.empty());
  EXPECT_EQ(env.sink.plain, std::vector<std::u16string>{u"Error: Language file not found."});
  EXPECT_EQ(State().LanguageFilesOk, 0);
}

// A short, empty or damaged message file never asks a blank question: a missing text names the
// code, a missing caption is the kind's own.
TEST_F(MessagesTest, MissingLinesGetBuiltInTextsThatNameTheCode) {
  struct Case {
    const char* name;
    std::string file;
  };
  std::string blankLines;
  for (int line = 0; line < 80; ++line) blankLines += std::to_string(line) + "$ \t\r\n";
  const std::vector<Case> cases = {
      {"empty", ""},
      {"short", "0$only the first line\r\n"},
      {"blank lines", blankLines},
      {"damaged", std::string("\xFF\xFE\x00\xD8\x00", 5)},
  };
  struct Shown {
    int code;
    TMessageKind kind;
    std::u16string caption;
  };
  const std::vector<Shown> shown = {{kAskOverwriteCodeplug, TMessageKind::YesNo, u"Question"},
                                    {kAskSaveBeforeClose, TMessageKind::YesNoCancel, u"Question"},
                                    {kErrSaveFailed, TMessageKind::Error, u"Error"},
                                    {kErrDiskSpace, TMessageKind::Warning, u"Warning"},
                                    {kMsgWritten, TMessageKind::Information, u"Information"},
                                    {kErrBlockSum, TMessageKind::RetryCancel, u"Retry"}};
  for (const auto& c : cases) {
    ResetProgramState();
    Services().programFolder = dir.path();
    Services().messages = &env.sink;
    zelLangPack().SetLanguageId(kEnglishLanguageId);
    test::WriteFile(dir.path() / "lang/english/msg.l", c.file);
    for (const auto& s : shown) {
      env.sink.boxes.clear();
      env.sink.answer = kButtonNo;
      EXPECT_EQ(ShowCodeMessage(0, s.code, s.kind), kButtonNo) << c.name;
      ASSERT_EQ(env.sink.boxes.size(), 1u) << c.name;
      EXPECT_EQ(env.sink.boxes[0].text, u"Message " + WideFromAscii(std::to_string(s.code)) +
                                            u" (its text is missing from the message file).")
          << c.name << " " << s.code;
      EXPECT_EQ(env.sink.boxes[0].caption, s.caption) << c.name << " " << s.code;
    }
  }
}

TEST_F(MessagesTest, FileMessageNamesTheFile) {
  test::WriteFile(dir.path() / "lang/english/msg.l",
                  "0$first\r\n1$Cannot read \"%1\" now.\r\n2$No place holder.\r\n");
  ShowFileMessage(-2, TMessageKind::Error, "/tmp/\xC3\xA4.cp");
  ShowFileMessage(-3, TMessageKind::Error, "/tmp/b.cp");
  ASSERT_EQ(env.sink.boxes.size(), 2u);
  EXPECT_EQ(env.sink.boxes[0].text, u"Cannot read \"/tmp/\u00E4.cp\" now.");
  EXPECT_EQ(env.sink.boxes[1].text, u"No place holder.\n/tmp/b.cp");
}

// A message that names what it is about fills its placeholders with the values, each once.
TEST_F(MessagesTest, ValuesTakeThePlacesOfTheirPlaceholders) {
  test::WriteFile(dir.path() / "lang/english/msg.l",
                  "0$first\r\n1$Band %1: %2 to %3 MHz.\r\n2$%2 before %1 and 100%.\r\n");
  ShowCodeMessageWith(-2, TMessageKind::Error, {u"VHF A", u"137.0000", u"147.9999"});
  ShowCodeMessageWith(-3, TMessageKind::Error, {u"one %2", u"two"});
  ASSERT_EQ(env.sink.boxes.size(), 2u);
  EXPECT_EQ(env.sink.boxes[0].text, u"Band VHF A: 137.0000 to 147.9999 MHz.");
  EXPECT_EQ(env.sink.boxes[1].text, u"two before one %2 and 100%.");
}

// A line with a placeholder that the message has no value for was not written for it: a case
// shows its code's own line instead, and a code without a line it can fill the text that names
// it.
TEST_F(MessagesTest, NoTextShowsAPlaceholderWithoutAValue) {
  test::WriteFile(dir.path() / "lang/english/msg.l",
                  "0$first\r\n1$Band %1: %2 to %3 MHz.\r\n2$Own line.\r\n3$Case of %1 and %2.\r\n");
  const CodeText twoValueCase{-3, 3, 2};
  ShowCodeText(twoValueCase, TMessageKind::Error, {u"a", u"b"});
  ShowCodeText(twoValueCase, TMessageKind::Error, {u"a"});
  ShowCodeMessageWith(-2, TMessageKind::Error, {u"VHF A", u"137.0000"});
  ShowCodeMessage(0, -2, TMessageKind::Error);
  ShowFileMessage(-2, TMessageKind::Error, "/tmp/a.cp");
  const WideText builtIn = u"Message -2 (its text is missing from the message file).";
  std::vector<WideText> shown;
  for (const auto& box : env.sink.boxes) shown.push_back(box.text);
  EXPECT_EQ(shown, (std::vector<WideText>{u"Case of a and b.", u"Own line.", builtIn, builtIn,
                                          builtIn + u"\n/tmp/a.cp"}));
}

// A case of a code shows its own line under the code: the code's caption and kind.
TEST_F(MessagesTest, ACaseShowsItsLineUnderItsCode) {
  test::WriteFile(dir.path() / "lang/english/msg.l", Numbered(kFirstCaseLine + 10));
  EXPECT_EQ(ShowCodeText(kFileOfAnotherPager, TMessageKind::Error, {u"a"}), kButtonOk);
  EXPECT_EQ(ShowCodeText(kReceptionOnlyInThePager, TMessageKind::YesNo), kButtonOk);
  ASSERT_EQ(env.sink.boxes.size(), 2u);
  EXPECT_EQ(env.sink.boxes[0].text, u"text " + Number(kFileOfAnotherPager.line));
  EXPECT_EQ(env.sink.boxes[0].caption, u"text 63");
  EXPECT_EQ(env.sink.boxes[1].text, u"text " + Number(kReceptionOnlyInThePager.line));
  EXPECT_EQ(env.sink.boxes[1].kind, TMessageKind::YesNo);
  EXPECT_EQ(OwnText(-15), (CodeText{-15, 14}));
  EXPECT_EQ(OwnText(0), (CodeText{0, 0}));
}

// Values that show where each went: value i is "<i>".
std::vector<WideText> MarkedValues(int count) {
  std::vector<WideText> values;
  for (int i = 1; i <= count; ++i) values.push_back(u"<" + Number(i) + u">");
  return values;
}

// The text with each marked value put back as its placeholder.
WideText Unfilled(WideText text, int values) {
  for (int i = 1; i <= values; ++i) {
    const WideText marked = u"<" + Number(i) + u">";
    for (auto at = text.find(marked); at != WideText::npos; at = text.find(marked, at)) {
      text.replace(at, marked.size(), u"%" + Number(i));
    }
  }
  return text;
}

bool HasPlaceholder(const WideText& text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == u'%' && text[i + 1] >= u'1' && text[i + 1] <= u'9') return true;
  }
  return false;
}

// Every text the program shows by code, with the values its shows give: each code's own line
// and each case's line, in the shipped message file and in one made before the cases had texts
// (cut after the codes' lines, or with the cases' lines blank), where a case shows its code's
// own line. Each shows the line written for its code, with no placeholder left unfilled.
TEST_F(MessagesTest, EveryTextShowsItsCodesLineWithEveryPlaceholderFilled) {
  std::ifstream shipped(test::SourceDir() / "data/lang/english/msg.l", std::ios::binary);
  std::string whole;
  std::string cut;
  std::string line;
  for (int n = 0; std::getline(shipped, line); ++n) {
    whole += line + "\n";
    if (n < kFirstCaseLine) cut += line + "\n";
  }
  std::string blank = cut;
  for (int n = kFirstCaseLine; n < kFirstCaseLine + 20; ++n) blank += std::to_string(n) + "$ \r\n";
  test::WriteFile(dir.path() / "lang/english/msg.l", whole);
  const auto lines = zelLangPack().LoadLanguageFile("msg.l");
  ASSERT_TRUE(lines.has_value());

  std::vector<CodeText> texts(std::begin(kCaseTexts), std::end(kCaseTexts));
  for (const int code : kMessageCodes) texts.push_back(OwnText(code));
  struct File {
    const char* name;
    const std::string& text;
    bool hasCases;
  };
  for (const File& file :
       {File{"shipped", whole, true}, File{"cut", cut, false}, File{"blank cases", blank, false}}) {
    test::WriteFile(dir.path() / "lang/english/msg.l", file.text);
    zelLangPack().SetLanguageId(1031);
    zelLangPack().SetLanguageId(kEnglishLanguageId);
    for (const CodeText& text : texts) {
      SCOPED_TRACE(testing::Message()
                   << file.name << ", code " << text.code << ", line " << text.line);
      env.sink.boxes.clear();
      ShowCodeText(text, TMessageKind::Error, MarkedValues(text.values));
      ASSERT_EQ(env.sink.boxes.size(), 1u);
      const WideText& shown = env.sink.boxes[0].text;
      EXPECT_FALSE(HasPlaceholder(shown)) << Utf8FromWide(shown);
      const int written = file.hasCases ? text.line : OwnText(text.code).line;
      EXPECT_EQ(Unfilled(shown, text.values), (*lines)[static_cast<std::size_t>(written)]);
    }
  }

  // The cut file's own lines with the values in place, and a file's name after a line without
  // a place for it.
  env.sink.boxes.clear();
  const std::vector<WideText> port = {u"2nd Port",     u"GSM Settings", u"Redundancy",
                                      u"GSM Settings", u"Disable",      u"Enable"};
  ShowCodeText(kPortOfASwitchedOffEdit, TMessageKind::Error, port);
  ShowFileMessage(kFileOfAnotherPager, TMessageKind::Error, "/tmp/a.cp");
  ASSERT_EQ(env.sink.boxes.size(), 2u);
  EXPECT_EQ(env.sink.boxes[0].text,
            u"The port number \"2nd Port\" on the tab \"GSM Settings\" is missing. Enter a port "
            u"number.");
  EXPECT_EQ(env.sink.boxes[1].text,
            (*lines)[static_cast<std::size_t>(OwnText(-15).line)] + u"\n/tmp/a.cp");
}

// Only a code whose own line is missing too gets the built-in text; a code below the lowest has
// no own line, even where the file holds one of the cases' lines.
TEST_F(MessagesTest, WithoutAnyLineTheBuiltInTextNamesTheCode) {
  test::WriteFile(dir.path() / "lang/english/msg.l", Numbered(kFirstCaseLine + 10));
  ShowCodeMessage(0, kLowestCode, TMessageKind::Error);
  ShowCodeMessage(0, kLowestCode - 1, TMessageKind::Error);
  test::WriteFile(dir.path() / "lang/english/msg.l", Numbered(10));
  zelLangPack().SetLanguageId(1031);
  zelLangPack().SetLanguageId(kEnglishLanguageId);
  ShowCodeText(kFileOfAnotherPager, TMessageKind::Warning);
  ASSERT_EQ(env.sink.boxes.size(), 3u);
  EXPECT_EQ(env.sink.boxes[0].text, u"text " + Number(kFirstCaseLine - 1));
  EXPECT_EQ(env.sink.boxes[1].text, u"Message " + Number(kLowestCode - 1) +
                                        u" (its text is missing from the message file).");
  EXPECT_EQ(env.sink.boxes[2].text, u"Message -15 (its text is missing from the message file).");
  EXPECT_EQ(env.sink.boxes[2].caption, u"Warning");
}

// The message file is read once per language, not for every message.
TEST_F(MessagesTest, MessageFileStaysLoadedUntilTheLanguageChanges) {
  ShowCodeMessage(0, -2, TMessageKind::Error);
  test::WriteFile(dir.path() / "lang/english/msg.l", "0$changed\r\n1$changed too\r\n");
  ShowCodeMessage(0, -2, TMessageKind::Error);
  zelLangPack().SetLanguageId(kEnglishLanguageId);
  ShowCodeMessage(0, -2, TMessageKind::Error);
  std::filesystem::remove(dir.path() / "lang/english/msg.l");
  ShowCodeMessage(0, -2, TMessageKind::Error);
  ASSERT_EQ(env.sink.boxes.size(), 4u);
  for (const auto& box : env.sink.boxes) EXPECT_EQ(box.text, u"text 1");

  // Another language and back: the files are read again.
  test::WriteFile(dir.path() / "lang/english/msg.l", "0$changed\r\n1$changed too\r\n");
  zelLangPack().SetLanguageId(1031);
  zelLangPack().SetLanguageId(kEnglishLanguageId);
  ShowCodeMessage(0, -2, TMessageKind::Error);
  ASSERT_EQ(env.sink.boxes.size(), 5u);
  EXPECT_EQ(env.sink.boxes.back().text, u"changed too");
}

TEST_F(MessagesTest, OversizedMessageFileCountsAsMissing) {
  std::string huge = "0$first\r\n";
  huge.resize(kMaxTextFileSize + 1, 'x');
  test::WriteFile(dir.path() / "lang/english/msg.l", huge);
  EXPECT_EQ(ShowCodeMessage(0, kAskCloseProgram, TMessageKind::YesNo), 0);
  EXPECT_TRUE(env.sink.boxes.empty());
  EXPECT_EQ(env.sink.plain, std::vector<std::u16string>{u"Error: Language file not found."});
}

TEST_F(MessagesTest, NamedFileIsUsed) {
  test::WriteFile(dir.path() / "lang/english/other.l", "0$other first\r\n");
  ShowCodeMessageFrom("other.l", 0, TMessageKind::Error);
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].text, u"other first");
  EXPECT_EQ(env.sink.boxes[0].caption, u"Error");
}

}  // namespace
}  // namespace k7
