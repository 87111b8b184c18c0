// Help > "ZEL User Manual" through the desktop's own launcher, as the program finds it on an X
// display: stand-ins for the desktop's tools on PATH take the place of a PDF viewer.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QThread>
#include <QUrl>
#include <filesystem>
#include <string>

#include "common/ProgramState.h"
#include "manual/ManualDocument.h"
#include "shell/MainForm.h"
#include "shell/QtUrlOpener.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

// A shell script of the test's, standing in for a desktop tool.
void WriteTool(const std::filesystem::path& file, const std::string& body) {
  test::WriteFile(file, "#!/bin/sh\n" + body + "\n");
  std::filesystem::permissions(file, std::filesystem::perms::owner_all);
}

// The launcher gets the manual whatever the desktop's MIME tool knows: a plain window manager's
// xdg-mime names no application for PDF files, while xdg-open still shows them through its own
// fallbacks. No box comes.
TEST(ManualLauncherTest, TheLauncherGetsTheManualWhateverTheMimeToolKnows) {
  test::TempDir dir;
  test::ProgramEnvironment env{test::SourceDir() / "data"};
  QtUrlOpener opener;
  TMainForm form{ShellServices{nullptr, &opener}};
  ASSERT_TRUE(form.FormShow());
  const auto manual = dir.path() / "program" / kManualPdfName;
  test::WriteFile(manual, "%PDF-1.4\n");
  Services().programFolder = manual.parent_path();
  const auto tools = dir.path() / "bin";
  const auto received = dir.path() / "received";
  // The launcher's arguments, a line each, written whole or not at all.
  WriteTool(tools / "xdg-open",
            "printf '%s\\n' \"$@\" >\"$0.part\" && mv \"$0.part\" '" + received.string() + "'");
  WriteTool(tools / "xdg-mime", "exit 0");  // no application for any type

  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QByteArray::fromStdString(tools.string()) + ':' + path);
  form.menuHelpTopicsClick();
  qputenv("PATH", path);
  EXPECT_TRUE(env.sink.boxes.empty());
  EXPECT_TRUE(env.sink.plain.empty());

  // The launcher runs on its own; it is given time to spare on a busy machine.
  QElapsedTimer waited;
  waited.start();
  while (!std::filesystem::exists(received) && waited.elapsed() < 60000) QThread::msleep(10);
  QFile file(QString::fromStdString(received.string()));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the launcher was not started";
  const QStringList arguments = QString::fromUtf8(file.readAll()).split('\n');
  ASSERT_EQ(arguments.size(), 2) << "one argument: " << arguments.join(' ').toStdString();
  EXPECT_EQ(QUrl(arguments[0]).toLocalFile().toStdString(), manual.string());
}

}  // namespace
}  // namespace k7
