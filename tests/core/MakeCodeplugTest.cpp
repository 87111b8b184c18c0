#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "codeplug/Codec.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/Identity.h"
#include "common/LanguagePack.h"
#include "common/ProgramState.h"
#include "fixtures/CodeplugFixtures.h"
#include "platform/AtomicFile.h"
#include "sample/SampleCodeplug.h"
#include "support/ParamNames.h"
#include "support/TestSupport.h"

extern char** environ;

namespace k7 {
namespace {

namespace fs = std::filesystem;
using test::FixtureKind;

struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// Runs make_codeplug with its output and error output caught in files of dir.
ToolRun MakeCodeplug(const fs::path& dir, std::vector<std::string> args) {
  args.insert(args.begin(), K7_MAKE_CODEPLUG);
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const fs::path out = dir / "stdout";
  const fs::path err = dir / "stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = -1;
  if (spawned == 0) waitpid(pid, &status, 0);
  ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
              ReadWholeFile(out, 1 << 20).value_or(""), ReadWholeFile(err, 1 << 20).value_or("")};
  fs::remove(out);
  fs::remove(err);
  return run;
}

class MakeCodeplugTest : public ::testing::TestWithParam<FixtureKind> {
 protected:
  void SetUp() override {
    zelLangPack().SetLanguageId(kEnglishLanguageId);
    ProgramIdentities() = IdentityState{};
  }
  void TearDown() override { ProgramIdentities() = IdentityState{}; }

  test::TempDir dir;
  test::ProgramEnvironment env{test::SourceDir() / "data"};
};

TEST_P(MakeCodeplugTest, WritesAFileThatOpensAsACodeplugOfTheKind) {
  const fs::path file = dir.path() / "pager.cp";
  const ToolRun run = MakeCodeplug(dir.path(), {test::KindName(GetParam()), file});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out + run.err, "");

  std::unique_ptr<Codeplug> cp;
  CodecContext ctx;
  ASSERT_EQ(OpenCodeplugFile(file, ctx, cp), 1);
  EXPECT_TRUE(env.sink.boxes.empty());
  EXPECT_EQ(ReadPagerIdentity(cp->image.bytes), test::FixtureIdentity(GetParam()));
  EXPECT_EQ(cp->image.bytes, sample::SampleImage(GetParam()));
}

TEST_P(MakeCodeplugTest, WritesTheSameCodeplugAsThePagersMemory) {
  const fs::path file = dir.path() / "pager.cp";
  const fs::path image = dir.path() / "pager.bin";
  const ToolRun run =
      MakeCodeplug(dir.path(), {"--image", image, test::KindName(GetParam()), file});
  ASSERT_EQ(run.status, 0) << run.err;

  const std::string memory = ReadWholeFile(image, kImageSize + 1).value_or("");
  ASSERT_EQ(memory.size(), kImageSize);
  std::unique_ptr<Codeplug> cp;
  CodecContext ctx;
  ASSERT_EQ(OpenCodeplugFile(file, ctx, cp), 1);
  EXPECT_TRUE(std::equal(memory.begin(), memory.end(), cp->image.bytes.begin(),
                         [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
}

INSTANTIATE_TEST_SUITE_P(AllKinds, MakeCodeplugTest, ::testing::ValuesIn(test::kAllFixtureKinds),
                         test::KindCaseName);

TEST(MakeCodeplugCommandLineTest, HelpPrintsTheUsageWithEveryKind) {
  test::TempDir dir;
  const ToolRun run = MakeCodeplug(dir.path(), {"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_TRUE(run.out.starts_with("usage: make_codeplug")) << run.out;
  for (const FixtureKind kind : test::kAllFixtureKinds) {
    EXPECT_NE(run.out.find(test::KindName(kind)), std::string::npos) << test::KindName(kind);
  }
  EXPECT_EQ(run.err, "");
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(MakeCodeplugCommandLineTest, WrongArgumentsPrintTheUsageAndWriteNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"Gsm"},
      {"Pocsag", "a.cp"},
      {"gsm", "a.cp"},
      {"Gsm", "a.cp", "b.cp"},
      {"--bogus", "Gsm", "a.cp"},
      {"Gsm", "a.cp", "--image"},
      {"--image", "a.bin", "--image", "b.bin", "Gsm", "a.cp"},
  };
  for (const auto& args : cases) {
    test::TempDir dir;
    std::vector<std::string> inDir;
    for (const std::string& arg : args) {
      inDir.push_back(arg.find('.') == std::string::npos ? arg : (dir.path() / arg).string());
    }
    const ToolRun run = MakeCodeplug(dir.path(), inDir);
    EXPECT_EQ(run.status, 2) << ::testing::PrintToString(args);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("usage: make_codeplug")) << run.err;
    EXPECT_TRUE(fs::is_empty(dir.path())) << ::testing::PrintToString(args);
  }
}

TEST(MakeCodeplugCommandLineTest, AFileThatCannotBeWrittenIsNamedAndFails) {
  test::TempDir dir;
  const fs::path file = dir.path() / "missing" / "pager.cp";
  const ToolRun run = MakeCodeplug(dir.path(), {"Basic", file});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find(file.string()), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(file));
}

}  // namespace
}  // namespace k7
