/*
 * Runs the make_codeplug tool as a child process and judges it only by what it leaves behind. For
 * each fixture kind, the written codeplug must open with the library's own reader and equal that
 * kind's sample image and identity, and an --image file must equal the codeplug's bytes exactly.
 * The command-line tests pin three cases. Help exits 0 and wrong arguments exit 2, each with fixed
 * texts and an empty directory. A refused file exits 1 with one reason per refused name, and no
 * file is touched or created.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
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

// Passed to posix_spawn so the tool runs with the test's own environment.
extern char** environ;

namespace k7 {
namespace {

namespace fs = std::filesystem;
using test::FixtureKind;

// status is the tool's exit code, or -1 when it could not be spawned or did not exit normally; out
// and err hold what it printed on each stream.
struct ToolRun {
  int status;
  std::string out;
  std::string err;
};

// Runs make_codeplug with its output and error output caught in files of dir.
ToolRun MakeCodeplug(const fs::path& dir, std::vector<std::string> args) {
  // posix_spawn, unlike posix_spawnp, does no PATH search, so argv[0] must be the tool's full path
  // as given by K7_MAKE_CODEPLUG.
  args.insert(args.begin(), K7_MAKE_CODEPLUG);
  std::vector<char*> argv;
  // The pointers point into the strings of args, which is held by value and left unchanged until
  // the spawn; the null entry ends argv as posix_spawn requires.
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  const fs::path out = dir / "stdout";
  const fs::path err = dir / "stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Descriptors 1 and 2 of the child open on files in dir, truncated on each run. They are removed
  // before returning, so emptiness checks on dir see only what the tool wrote.
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = -1;
  // When the spawn failed there is no child to wait for, and status keeps its -1.
  if (spawned == 0) waitpid(pid, &status, 0);
  // A child ended by a signal counts as -1. Each capture is read up to 1 << 20 bytes, and a failed
  // read counts as empty output.
  ToolRun run{WIFEXITED(status) ? WEXITSTATUS(status) : -1,
              ReadWholeFile(out, 1 << 20).value_or(""), ReadWholeFile(err, 1 << 20).value_or("")};
  fs::remove(out);
  fs::remove(err);
  return run;
}

// SetUp chooses English and clears the program identities. TearDown clears them again, so
// identities set while opening a codeplug do not carry into the next test. env points the
// program's data at the source tree and collects any message boxes in its sink.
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
  // Arguments are KIND then FILE; a successful run prints nothing on either stream.
  const ToolRun run = MakeCodeplug(dir.path(), {test::KindName(GetParam()), file});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out + run.err, "");

  std::unique_ptr<Codeplug> cp;
  CodecContext ctx;
  // A result of 1 is success. The sink must then hold no box, so the file opened without a single
  // warning.
  ASSERT_EQ(OpenCodeplugFile(file, ctx, cp), 1);
  EXPECT_TRUE(env.sink.boxes.empty());
  EXPECT_EQ(ReadPagerIdentity(cp->image.bytes), test::FixtureIdentity(GetParam()));
  EXPECT_EQ(cp->image.bytes, sample::SampleImage(GetParam()));
  // Profile 1 is enabled and active, as a pager holds it.
  EXPECT_EQ(cp->fields.EnabledProfileCount, 1);
  EXPECT_EQ(cp->fields.ProfileStates[0], kProfileActive);
}

TEST_P(MakeCodeplugTest, WritesTheSameCodeplugAsThePagersMemory) {
  const fs::path file = dir.path() / "pager.cp";
  const fs::path image = dir.path() / "pager.bin";
  // --image goes before the positional arguments.
  const ToolRun run =
      MakeCodeplug(dir.path(), {"--image", image, test::KindName(GetParam()), file});
  ASSERT_EQ(run.status, 0) << run.err;

  // Reading up to one byte more than kImageSize lets an oversized image fail the size check
  // instead of being cut to fit.
  const std::string memory = ReadWholeFile(image, kImageSize + 1).value_or("");
  ASSERT_EQ(memory.size(), kImageSize);
  std::unique_ptr<Codeplug> cp;
  CodecContext ctx;
  ASSERT_EQ(OpenCodeplugFile(file, ctx, cp), 1);
  // Each char is turned into uint8_t first, so bytes from 0x80 up compare equal even where char is
  // signed.
  EXPECT_TRUE(std::equal(memory.begin(), memory.end(), cp->image.bytes.begin(),
                         [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }));
}

// Every TEST_P above runs once for each kind in kAllFixtureKinds.
INSTANTIATE_TEST_SUITE_P(AllKinds, MakeCodeplugTest, ::testing::ValuesIn(test::kAllFixtureKinds),
                         test::KindCaseName);

// Where a test's file names go: a name with a dot is a file in dir.
std::vector<std::string> InDir(const fs::path& dir, const std::vector<std::string>& args) {
  std::vector<std::string> inDir;
  for (const std::string& arg : args) {
    // For example "a.cp" becomes dir/a.cp, while "Gsm", "--image" and "-h" pass unchanged.
    inDir.push_back(arg.find('.') == std::string::npos ? arg : (dir / arg).string());
  }
  return inDir;
}

TEST(MakeCodeplugCommandLineTest, HelpPrintsTheUsageWithEveryKindAndWritesNothing) {
  const std::vector<std::vector<std::string>> cases = {
      {"--help"}, {"-h"}, {"Gsm", "a.cp", "-h"}, {"--bogus", "--help"}};
  for (const auto& args : cases) {
    test::TempDir dir;
    const ToolRun run = MakeCodeplug(dir.path(), InDir(dir.path(), args));
    EXPECT_EQ(run.status, 0) << ::testing::PrintToString(args);
    EXPECT_TRUE(run.out.starts_with("usage: make_codeplug [-h] [--image IMAGE] KIND FILE\n"))
        << run.out;
    for (const FixtureKind kind : test::kAllFixtureKinds) {
      EXPECT_NE(run.out.find(test::KindName(kind)), std::string::npos) << test::KindName(kind);
    }
    // What the two writes promise: both files ready before either is replaced, not both or
    // neither, which two renames cannot keep.
    EXPECT_NE(run.out.find("Both files are written in full before either replaces what was"),
              std::string::npos)
        << run.out;
    EXPECT_EQ(run.out.find("neither"), std::string::npos) << run.out;
    EXPECT_EQ(run.err, "");
    // Help writes no file, and the captures are already removed, so dir stays empty.
    EXPECT_TRUE(fs::is_empty(dir.path())) << ::testing::PrintToString(args);
  }
}

TEST(MakeCodeplugCommandLineTest, WrongArgumentsAreSaidWithTheUsageAndWriteNothing) {
  struct Case {
    std::vector<std::string> args;
    const char* said;
  };
  // Each message goes to stderr after "make_codeplug: ", followed by the usage line and a hint,
  // with exit status 2.
  const Case cases[] = {
      {{}, "KIND and FILE are missing"},
      {{"Gsm"}, "FILE is missing"},
      {{"Bogus", "a.cp"}, "unknown kind 'Bogus' (kinds: Basic, DualFrequency, Gsm, VivudEviv)"},
      {{"gsm", "a.cp"}, "unknown kind 'gsm' (kinds: Basic, DualFrequency, Gsm, VivudEviv)"},
      {{"Gsm", "a.cp", "extra"}, "unexpected argument extra"},
      {{"--bogus", "Gsm", "a.cp"}, "unknown option --bogus"},
      {{"Gsm", "a.cp", "--image"}, "--image needs a file"},
      {{"--image", "-x", "Gsm", "a.cp"}, "--image needs a file"},
      {{"--image", "a.bin", "--image", "b.bin", "Gsm", "a.cp"}, "--image given twice"},
      // The image's file forgotten: --image took the kind.
      {{"--image", "Gsm", "a.cp"},
       "--image took the kind 'Gsm' as its file name; give the image file after --image"},
      {{"--image", "VivudEviv"},
       "--image took the kind 'VivudEviv' as its file name; give the image file after --image"},
      {{"a.cp", "--image", "Basic"},
       "--image took the kind 'Basic' as its file name; give the image file after --image"},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    const ToolRun run = MakeCodeplug(dir.path(), InDir(dir.path(), c.args));
    EXPECT_EQ(run.status, 2) << c.said;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, std::string("make_codeplug: ") + c.said +
                           "\nusage: make_codeplug [-h] [--image IMAGE] KIND FILE\n"
                           "try make_codeplug --help\n");
    EXPECT_TRUE(fs::is_empty(dir.path())) << c.said;
  }
}

// A file that cannot be written is named with the reason, and then neither file is written: an
// old codeplug stays as it was. A name below a regular file fails for any user, root included.
TEST(MakeCodeplugCommandLineTest, AFileThatCannotBeWrittenIsNamedWithItsReasonAndNothingIsWritten) {
  struct Case {
    const char* file;
    const char* image;  // none: no --image
    std::vector<std::pair<const char*, int>> refused;
  };
  // "plain" is a regular file, so any name below it fails with ENOTDIR; "missing" does not exist,
  // giving ENOENT; "folder" is a directory, giving EISDIR. The last case refuses both files and
  // reports them in order: the codeplug first, then the image.
  const Case cases[] = {
      {"missing/pager.cp", nullptr, {{"missing/pager.cp", ENOENT}}},
      {"old.cp", "plain/pager.bin", {{"plain/pager.bin", ENOTDIR}}},
      {"plain/pager.cp", "old.cp", {{"plain/pager.cp", ENOTDIR}}},
      {"old.cp", "folder", {{"folder", EISDIR}}},
      {"missing/pager.cp",
       "plain/pager.bin",
       {{"missing/pager.cp", ENOENT}, {"plain/pager.bin", ENOTDIR}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + std::string(" ") + (c.image ? c.image : "-"));
    test::TempDir dir;
    test::WriteFile(dir.path() / "old.cp", "old");
    test::WriteFile(dir.path() / "plain", "plain");
    fs::create_directory(dir.path() / "folder");
    std::vector<std::string> args = {"Gsm", (dir.path() / c.file).string()};
    // The --image pair is put in front of KIND, where the tool expects options.
    if (c.image) args.insert(args.begin(), {"--image", (dir.path() / c.image).string()});

    const ToolRun run = MakeCodeplug(dir.path(), args);
    // Exit status 1 marks a write failure, apart from the 2 given for wrong arguments.
    EXPECT_EQ(run.status, 1);
    std::string said;
    for (const auto& [name, error] : c.refused) {
      said += "make_codeplug: cannot write " + (dir.path() / name).string() + ": " +
              std::strerror(error) + "\n";
    }
    EXPECT_EQ(run.err, said);
    EXPECT_EQ(ReadWholeFile(dir.path() / "old.cp", 100), "old");
    // Nothing new beside them, not even a temporary file.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 3);
    EXPECT_TRUE(fs::is_empty(dir.path() / "folder"));
  }
}

}  // namespace
}  // namespace k7
