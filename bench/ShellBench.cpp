// Start-up of the main window and opening a codeplug file into a new window, offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMdiSubWindow>

#include "codeplug/SRecords.h"
#include "common/ProgramState.h"
#include "fixtures/CodeplugFixtures.h"
#include "shell/CodeplugForm.h"
#include "shell/FileDialogs.h"
#include "shell/MainForm.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

class ChosenFile : public FileDialogs {
 public:
  explicit ChosenFile(QString file) : file_(std::move(file)) {}
  QStringList OpenFileNames(QWidget*) override { return {file_}; }
  QString SaveFileName(QWidget*) override { return {}; }
  QString ReportFileName(QWidget*) override { return {}; }

 private:
  QString file_;
};

void StartUp(benchmark::State& state) {
  test::ProgramEnvironment env{test::SourceDir() / "data"};
  for (auto _ : state) {
    TMainForm form;
    if (!form.FormShow()) state.SkipWithError("language files missing");
    form.show();
    QApplication::processEvents();
  }
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond);

void OpenCodeplugWindow(benchmark::State& state) {
  test::TempDir dir;
  test::ProgramEnvironment env{test::SourceDir() / "data"};
  const auto path = dir.path() / "fixture.cp";
  test::WriteFile(path, WriteCodeplugRecords(test::MakeFixture(test::FixtureKind::Gsm)));
  ChosenFile dialogs(QString::fromStdString(path.string()));
  TMainForm form({&dialogs, nullptr, nullptr, nullptr});
  if (!form.FormShow()) state.SkipWithError("language files missing");
  form.show();
  for (auto _ : state) {
    form.menuFileOpen2Click();
    QApplication::processEvents();
    state.PauseTiming();
    if (form.CodeplugForms().size() != 1) state.SkipWithError("no window");
    for (TFormCodeplug* window : form.CodeplugForms()) window->parentWidget()->close();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}
BENCHMARK(OpenCodeplugWindow)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace k7

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
