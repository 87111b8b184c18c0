/*
 * Checks WriteFileAtomically, PreparedFile and ReadWholeFile against real files, with each test in
 * its own test::TempDir. Content, Names and Mode are the probes: Content reads back through
 * ReadWholeFile itself, Names lists a folder so a leftover temporary file shows up as an extra
 * entry, and Mode reads the permission bits with stat. Failure tests compare a listing taken
 * before the call with one taken after, so they show both that the target kept its bytes and that
 * nothing else was created. PreparedFile splits a write into a preparation, reported through
 * Error(), and a later Commit that does the replacement.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <string>
#include <vector>

#include "platform/AtomicFile.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

namespace fs = std::filesystem;

// The 1 MiB limit covers every file these tests write, the largest being 300000 bytes. A failed
// read becomes a text that no test writes, so a missing file never compares equal to expected
// content.
std::string Content(const fs::path& file) {
  return ReadWholeFile(file, 1 << 20).value_or("<unreadable>");
}

// The names are sorted so comparisons do not depend on directory order.
std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The mask keeps the permission, setuid, setgid and sticky bits and drops the file-type bits.
// EXPECT is used because the helper returns a value; after a failed stat, the zeroed info yields
// mode 0.
mode_t Mode(const fs::path& file) {
  struct stat info {};
  EXPECT_EQ(::stat(file.c_str(), &info), 0);
  return info.st_mode & 07777;
}

TEST(AtomicFile, WritesAndReplacesTheWholeFile) {
  test::TempDir dir;
  const fs::path file = dir.path() / "a.cp";
  // The length 6 is given so the embedded NUL is kept, and the CR LF and 0xFF bytes sit beside it.
  const std::string binary("x\0y\r\n\xFF", 6);
  const std::string big(300000, 'b');
  // Each write replaces the one before and the last is empty, so a replacement must also shrink
  // the file to zero bytes.
  for (const std::string& bytes : {std::string("first\r\n"), binary, big, std::string()}) {
    EXPECT_TRUE(WriteFileAtomically(file, bytes)) << bytes.size();
    EXPECT_EQ(Content(file), bytes) << bytes.size();
  }
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.cp"});
}

TEST(AtomicFile, ReplacedFileKeepsItsPermissions) {
  test::TempDir dir;
  const fs::path file = dir.path() / "a.cp";
  test::WriteFile(file, "old");
  // The mode 0640 must survive the replacement; a freshly created file would take its mode from
  // the umask instead.
  ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
  EXPECT_TRUE(WriteFileAtomically(file, "new"));
  EXPECT_EQ(Mode(file), 0640u);
  EXPECT_EQ(Content(file), "new");
}

// A new file gets what any program's new file gets: 0666 narrowed by the umask.
TEST(AtomicFile, NewFileModeFollowsTheUmask) {
  test::TempDir dir;
  // Each mask gets its own file name, so every pass creates a new file. For example, 022 gives
  // new-18 because to_string prints the value in decimal.
  for (const mode_t mask : {mode_t{022}, mode_t{077}, mode_t{002}}) {
    const mode_t old = ::umask(mask);
    const fs::path file = dir.path() / ("new-" + std::to_string(mask) + ".cp");
    // The result is held and the old umask is restored before any assertion, so a failing
    // ASSERT_TRUE cannot leave the process umask changed for later tests.
    const bool written = WriteFileAtomically(file, "new");
    ::umask(old);
    ASSERT_TRUE(written) << mask;
    // For example, mask 077 gives 0666 & ~077 = 0600, and mask 002 gives 0664.
    EXPECT_EQ(Mode(file), 0666u & ~mask) << mask;
  }
}

TEST(AtomicFile, SymbolicLinkIsFollowed) {
  test::TempDir dir;
  test::WriteFile(dir.path() / "real.cp", "old");
  fs::create_symlink("real.cp", dir.path() / "link.cp");
  EXPECT_TRUE(WriteFileAtomically(dir.path() / "link.cp", "new"));
  // The write goes through the relative link to real.cp, and the link itself stays a link.
  EXPECT_TRUE(fs::is_symlink(dir.path() / "link.cp"));
  EXPECT_EQ(Content(dir.path() / "real.cp"), "new");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"link.cp", "real.cp"}));
}

TEST(AtomicFile, FailedWriteChangesNothing) {
  test::TempDir dir;
  test::WriteFile(dir.path() / "plain", "plain file");
  test::WriteFile(dir.path() / "folder.cp" / "inner", "inner file");
  const std::vector<std::string> before = Names(dir.path());

  // Each path fails for a different reason: a missing parent, a target that is a directory, a
  // parent that is a regular file, and a place under /proc where no regular file can be created.
  const std::vector<std::pair<const char*, fs::path>> cases = {
      {"folder missing", dir.path() / "none" / "a.cp"},
      {"target is a folder", dir.path() / "folder.cp"},
      {"folder is a file", dir.path() / "plain" / "a.cp"},
      {"folder takes no new files", "/proc/k7-atomic-file-test.cp"}};
  for (const auto& [name, target] : cases) {
    EXPECT_FALSE(WriteFileAtomically(target, "new")) << name;
    // The listing taken before must still hold after each failure, so no temporary or partial file
    // is left behind.
    EXPECT_EQ(Names(dir.path()), before) << name;
  }
  EXPECT_EQ(Content(dir.path() / "plain"), "plain file");
  EXPECT_EQ(Content(dir.path() / "folder.cp" / "inner"), "inner file");
  EXPECT_EQ(Names(dir.path() / "folder.cp"), std::vector<std::string>{"inner"});
  EXPECT_FALSE(fs::exists("/proc/k7-atomic-file-test.cp"));
}

TEST(AtomicFile, ReadOnlyFolderOrFileIsNotReplaced) {
  test::TempDir dir;
  const test::OrdinaryUser user(dir.path());
  const fs::path folder = dir.path() / "locked";
  const fs::path file = folder / "a.cp";
  test::WriteFile(file, "old");

  // At 0555 no new entry can be made in the folder, so the write fails even though the file is
  // writable. The folder goes back to 0755 before the second half of the test.
  ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
  EXPECT_FALSE(WriteFileAtomically(file, "new"));
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  EXPECT_EQ(Content(file), "old");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"a.cp"});

  // Now the folder is writable but the file is read-only, and the file is still not replaced.
  ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
  EXPECT_FALSE(WriteFileAtomically(file, "new"));
  EXPECT_EQ(Content(file), "old");
  EXPECT_EQ(Names(folder), std::vector<std::string>{"a.cp"});
}

// Files that change together: each target is replaced by its own commit only, and a file never
// committed leaves its target and folder as they were. The commits are not one step: one that
// fails (its target became a folder after the preparation) says why and keeps its target, and
// the target committed before it stays replaced.
TEST(AtomicFile, PreparedFileReplacesItsTargetOnlyWhenCommitted) {
  test::TempDir dir;
  const fs::path kept = dir.path() / "kept.cp";
  const fs::path replaced = dir.path() / "replaced.cp";
  const fs::path refused = dir.path() / "refused.cp";
  test::WriteFile(kept, "old");
  test::WriteFile(replaced, "old");
  test::WriteFile(refused, "old");
  {
    // The three objects live in this scope, so their destructors have run before the checks below.
    // notCommitted is never committed and is only destroyed.
    const PreparedFile notCommitted(kept, "new");
    PreparedFile committed(replaced, "new");
    PreparedFile failing(refused, "new");
    EXPECT_EQ(notCommitted.Error(), 0);
    EXPECT_EQ(committed.Error(), 0);
    EXPECT_EQ(failing.Error(), 0);
    EXPECT_EQ(Content(replaced), "old");
    EXPECT_TRUE(committed.Commit());
    EXPECT_EQ(Content(replaced), "new");
    // Turning refused.cp into a non-empty folder after its preparation makes the later Commit
    // fail.
    fs::remove(refused);
    fs::create_directory(refused);
    test::WriteFile(refused / "kept", "kept");
    EXPECT_FALSE(failing.Commit());
    // Commit reports the cause through Error(). The earlier commit of replaced.cp stays in effect.
    EXPECT_EQ(failing.Error(), EISDIR);
  }
  EXPECT_EQ(Content(kept), "old");
  EXPECT_EQ(Content(replaced), "new");
  EXPECT_EQ(Content(refused / "kept"), "kept");
  EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"kept.cp", "refused.cp", "replaced.cp"}));
}

TEST(AtomicFile, PreparedFileSaysWhyItCannotReplaceItsTarget) {
  test::TempDir dir;
  test::WriteFile(dir.path() / "plain", "plain file");
  fs::create_directory(dir.path() / "folder.cp");
  // The FIFO is a target that is not a regular file; the expected error for it is ENOTSUP.
  ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
  fs::create_symlink("none.cp", dir.path() / "dangling.cp");
  const std::vector<std::string> before = Names(dir.path());

  struct Case {
    const char* name;
    fs::path target;
    int error;
  };
  const Case cases[] = {{"folder missing", dir.path() / "none" / "a.cp", ENOENT},
                        {"target is a folder", dir.path() / "folder.cp", EISDIR},
                        {"folder is a file", dir.path() / "plain" / "a.cp", ENOTDIR},
                        {"target is a pipe", dir.path() / "pipe", ENOTSUP},
                        {"link leads nowhere", dir.path() / "dangling.cp", ENOENT}};
  for (const Case& c : cases) {
    // Each failure already shows after preparation through Error(), and Commit still returns false
    // afterwards.
    PreparedFile file(c.target, "new");
    EXPECT_EQ(file.Error(), c.error) << c.name;
    EXPECT_FALSE(file.Commit()) << c.name;
    EXPECT_EQ(Names(dir.path()), before) << c.name;
  }
  EXPECT_TRUE(fs::is_empty(dir.path() / "folder.cp"));
}

// A write that stops part of the way, as on a full disk, leaves the old file and no other.
TEST(AtomicFile, AWriteThatFailsKeepsTheOldFile) {
  test::TempDir dir;
  const fs::path file = dir.path() / "a.cp";
  test::WriteFile(file, "old");
  // Starting at true means the EXPECT_FALSE below can only pass if the call really returned false.
  bool written = true;
  {
    // The 16-byte size limit ends with this scope, so reading the file back afterwards is not
    // limited.
    const test::FileSizeLimit fullDisk(16);
    written = WriteFileAtomically(file, std::string(1000, 'n'));
  }
  EXPECT_FALSE(written);
  EXPECT_EQ(Content(file), "old");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"a.cp"});
}

TEST(AtomicFile, ReadWholeFileKeepsToItsLimit) {
  test::TempDir dir;
  const std::string bytes(
      "0123\r\n\0\xFF\x1A"
      "9",
      10);
  test::WriteFile(dir.path() / "ten", bytes);
  // The limit is inclusive and is never met by truncation: the 10-byte file reads whole with limit
  // 10 and gives no value with limit 9.
  EXPECT_EQ(ReadWholeFile(dir.path() / "ten", 10), bytes);
  EXPECT_FALSE(ReadWholeFile(dir.path() / "ten", 9));

  // More than one read.
  const std::string big(200001, 'z');
  test::WriteFile(dir.path() / "big", big);
  EXPECT_EQ(ReadWholeFile(dir.path() / "big", big.size()), big);
  EXPECT_FALSE(ReadWholeFile(dir.path() / "big", big.size() - 1));

  test::WriteFile(dir.path() / "empty", "");
  // An empty file read with limit 0 gives an empty string, not a failure.
  EXPECT_EQ(ReadWholeFile(dir.path() / "empty", 0), "");

  ASSERT_EQ(::mkfifo((dir.path() / "pipe").c_str(), 0600), 0);
  EXPECT_FALSE(ReadWholeFile(dir.path() / "pipe", 100));  // and does not wait for a writer
  // A missing path and a directory both give no value.
  EXPECT_FALSE(ReadWholeFile(dir.path() / "missing", 100));
  EXPECT_FALSE(ReadWholeFile(dir.path(), 100));
}

}  // namespace
}  // namespace k7
