#include <gtest/gtest.h>

#include <climits>

#include "common/ErrorCodes.h"
#include "common/LanguagePack.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string msg;
    for (int line = 0; line < 80; ++line)
      msg += std::to_string(line) + "$text " + std::to_string(line) + "\r\n";
    test::WriteFile(dir.path() / "lang/english/msg.l", msg);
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
      {-58, TMessageKind::Information, u"text 57", u"text 65"},
      {-11, TMessageKind::RetryCancel, u"text 10", u"text 74"},
      {-200, TMessageKind::Error, u"", u"text 63"},  // past the end of the file
      {INT_MIN, TMessageKind::Error, u"", u"text 63"},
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
  EXPECT_EQ(ShowCodeMessage(0, -15, static_cast<TMessageKind>(5)), 1);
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

TEST_F(MessagesTest, NamedFileIsUsed) {
  test::WriteFile(dir.path() / "lang/english/other.l", "0$other first\r\n");
  ShowCodeMessageFrom("other.l", 0, TMessageKind::Error);
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].text, u"other first");
  EXPECT_EQ(env.sink.boxes[0].caption, u"");
}

}  // namespace
}  // namespace k7
