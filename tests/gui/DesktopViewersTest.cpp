// Whether the desktop has an application for PDF files, as xdg-mime tells it: stand-ins for the
// tool answer as a desktop would.
#include <gtest/gtest.h>

#include <QString>
#include <filesystem>
#include <string>

#include "shell/XdgDesktopViewers.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

using Answer = DesktopViewers::Answer;

// Room to spare on a busy machine for a tool that answers.
constexpr int kAnswerWaitMs = 60000;

// A stand-in for the query tool that answers only the question the program asks, with body.
QString QueryTool(const std::filesystem::path& file, const std::string& body) {
  test::WriteFile(
      file, "#!/bin/sh\n[ \"$*\" = 'query default application/pdf' ] || exit 2\n" + body + "\n");
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  return QString::fromStdString(file.string());
}

TEST(XdgDesktopViewers, TheToolsAnswerIsTakenOnlyWhenItIsClean) {
  struct Case {
    const char* what;
    const char* body;
    Answer answer;
  };
  const Case cases[] = {
      {"names the default application", "echo org.example.Viewer.desktop", Answer::Registered},
      {"names none", "", Answer::None},
      {"answers a blank line", "echo", Answer::None},
      {"fails after naming one", "echo org.example.Viewer.desktop; exit 4", Answer::Unknown},
      {"fails without a word", "exit 3", Answer::Unknown},
      {"is killed", "kill -KILL $$", Answer::Unknown},
  };
  test::TempDir dir;
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const QString tool = QueryTool(dir.path() / ("tool" + std::to_string(++n)), c.body);
    EXPECT_EQ(XdgDesktopViewers(tool, kAnswerWaitMs).ViewerFor("application/pdf"), c.answer);
  }
}

TEST(XdgDesktopViewers, AMissingToolIsNoAnswer) {
  test::TempDir dir;
  const QString missing = QString::fromStdString((dir.path() / "xdg-mime").string());
  EXPECT_EQ(XdgDesktopViewers(missing, kAnswerWaitMs).ViewerFor("application/pdf"),
            Answer::Unknown);
}

// A tool that keeps the user waiting is given up; had it been waited for, its empty answer
// would say that no application is registered.
TEST(XdgDesktopViewers, AToolTooSlowToWaitForIsNoAnswer) {
  test::TempDir dir;
  const QString slow = QueryTool(dir.path() / "xdg-mime", "exec sleep 20");
  EXPECT_EQ(XdgDesktopViewers(slow, 100).ViewerFor("application/pdf"), Answer::Unknown);
}

}  // namespace
}  // namespace k7
