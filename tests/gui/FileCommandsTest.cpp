#include <sys/stat.h>
#include <unistd.h>

#include "ShellTestSupport.h"
#include "common/ErrorCodes.h"
#include "common/qt/QtText.h"

namespace k7 {
namespace {

namespace fs = std::filesystem;
using test::FixtureKind;

class FileCommandsTest : public test::ShellTest {
 protected:
  QString PathIn(const std::string& name) const {
    return QString::fromStdString((dir.path() / name).string());
  }
  // The message that names a file that cannot be read.
  std::u16string UnreadableText(const QString& file) const {
    std::u16string text = test::MessageText(kErrFileUnreadable);
    const auto at = text.find(u"%1");
    return text.replace(at, 2, ToWide(file));
  }
};

// Everything that is there but cannot be read as a codeplug file is refused with its name;
// the other files of the same choice still open.
TEST_F(FileCommandsTest, OpenTellsWhichFileCannotBeRead) {
  const QString good = test::WriteCodeplugFile(dir.path() / "good.cp",
                                               test::ActiveProfileFixture(FixtureKind::Basic));
  fs::create_directory(dir.path() / "folder.cp");
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.cp").c_str(), 0600), 0);
  fs::create_symlink("loop.cp", dir.path() / "loop.cp");
  test::WriteFile(dir.path() / "huge.cp", std::string(kMaxRecordFileSize + 1, 'S'));
  std::vector<QString> unreadable = {PathIn("folder.cp"), PathIn("pipe.cp"), PathIn("loop.cp"),
                                     PathIn("huge.cp"), QStringLiteral("/dev/null")};
  if (::geteuid() != 0) {
    test::WriteCodeplugFile(dir.path() / "locked.cp", test::MakeFixture(FixtureKind::Basic));
    ASSERT_EQ(::chmod((dir.path() / "locked.cp").c_str(), 0200), 0);
    unreadable.push_back(PathIn("locked.cp"));
  }

  QStringList chosen(unreadable.begin(), unreadable.end());
  chosen.push_back(good);
  OpenFiles(chosen);

  std::vector<std::u16string> expected;
  for (const QString& file : unreadable) expected.push_back(UnreadableText(file));
  EXPECT_EQ(BoxTexts(), expected);
  for (const auto& box : env.sink.boxes) EXPECT_EQ(box.kind, TMessageKind::Error);
  ASSERT_EQ(form.CodeplugForms().size(), 1u);
  EXPECT_EQ(form.CaptionOf(form.ActiveCodeplugForm()), good);
}

// Each refusal of a choice of several files names its file, whatever the refusal.
TEST_F(FileCommandsTest, EachRefusedFileOfAChoiceIsNamed) {
  ImageBytes newer = test::ActiveProfileFixture(FixtureKind::Basic);
  newer[2] = 0x32;  // a country the program knows but does not serve
  const std::vector<QString> refused = {
      test::WriteCodeplugFile(dir.path() / "country.cp", newer),
      test::WriteCodeplugFile(dir.path() / "gsm.cp", test::ActiveProfileFixture(FixtureKind::Gsm)),
  };
  const QString good = test::WriteCodeplugFile(dir.path() / "good.cp",
                                               test::ActiveProfileFixture(FixtureKind::Basic));
  test::WriteFile(dir.path() / "text.cp", "not a codeplug");
  // The first good file binds the pager kind, so the refused kind comes after it.
  OpenFiles({refused[0], good, PathIn("text.cp"), refused[1]});
  EXPECT_EQ(BoxTexts(), (std::vector<std::u16string>{
                            test::MessageText(kErrCountryNotSupported) + u"\n" + ToWide(refused[0]),
                            test::MessageText(kInvalidCodeplugFile, {ToWide(PathIn("text.cp"))}),
                            test::MessageText(kFileOfAnotherPager, {ToWide(refused[1])})}));
  ASSERT_EQ(form.CodeplugForms().size(), 1u);
}

// What no codeplug file can replace is refused before any question.
TEST_F(FileCommandsTest, SaveAsOntoAFolderOrAPipeRefusesAtOnce) {
  OpenFiles({test::WriteCodeplugFile(dir.path() / "a.cp",
                                     test::ActiveProfileFixture(FixtureKind::Basic))});
  fs::create_directory(dir.path() / "folder.cp");
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.cp").c_str(), 0600), 0);
  for (const char* name : {"folder.cp", "pipe.cp"}) {
    SCOPED_TRACE(name);
    env.sink.boxes.clear();
    env.sink.answer = kButtonYes;
    dialogs.saveName = PathIn(name);
    form.menuFileSaveAs2Click();
    std::u16string text = test::MessageText(kErrNotAPlainFile);
    text.replace(text.find(u"%1"), 2, ToWide(PathIn(name)));
    EXPECT_EQ(BoxTexts(), std::vector{text});
    EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::Error);
  }
  EXPECT_TRUE(fs::is_directory(dir.path() / "folder.cp"));
  EXPECT_TRUE(fs::is_fifo(dir.path() / "pipe.cp"));
}

// A save that fails where no file was says nothing of an existing one.
TEST_F(FileCommandsTest, SaveAsIntoAMissingFolderSaysTheSaveFailed) {
  const QString file =
      test::WriteCodeplugFile(dir.path() / "a.cp", test::ActiveProfileFixture(FixtureKind::Basic));
  OpenFiles({file});
  dialogs.saveName = PathIn("no such folder/b.cp");
  form.menuFileSaveAs2Click();
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kErrSaveFailed)});
  EXPECT_FALSE(fs::exists(dir.path() / "no such folder"));
  EXPECT_EQ(form.CaptionOf(form.ActiveCodeplugForm()), file);
}

// A new file gets 0666 narrowed by the umask; a file it replaces keeps its own permissions.
TEST_F(FileCommandsTest, SaveAsGivesNewFilesTheUmasksPermissions) {
  const QString file =
      test::WriteCodeplugFile(dir.path() / "a.cp", test::ActiveProfileFixture(FixtureKind::Basic));
  OpenFiles({file});
  const mode_t old = ::umask(027);
  dialogs.saveName = PathIn("new.cp");
  form.menuFileSaveAs2Click();
  ::umask(old);
  struct stat info {};
  ASSERT_EQ(::stat((dir.path() / "new.cp").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);

  ASSERT_EQ(::chmod((dir.path() / "new.cp").c_str(), 0604), 0);
  env.sink.answer = kButtonYes;
  form.menuFileSaveAs2Click();
  ASSERT_EQ(::stat((dir.path() / "new.cp").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0604u);
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kAskOverwriteCodeplug)});
}

}  // namespace
}  // namespace k7
