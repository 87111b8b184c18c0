// Start-up of the main window and opening a codeplug file into a new window, each until it has
// painted itself. Offscreen unless QT_QPA_PLATFORM says otherwise; run under scripts/with-x.sh
// with QT_QPA_PLATFORM=xcb for the figures of a real display. The windows a repetition made are
// deleted before the next, outside the timing, so each starts as the first did.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QMdiSubWindow>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "BenchMain.h"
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

// Notes the first paint of any widget the test picks, from the time it is made.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(std::function<bool(QWidget*)> watched) : watched_(std::move(watched)) {
    qApp->installEventFilter(this);
  }
  ~PaintWatch() override { qApp->removeEventFilter(this); }

  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::Paint && object->isWidgetType() &&
        watched_(static_cast<QWidget*>(object))) {
      painted_ = true;
    }
    return false;
  }

  // Handles events until a watched widget has been painted; one pass paints the whole window.
  bool Wait() {
    QElapsedTimer timer;
    timer.start();
    while (!painted_ && !timer.hasExpired(10000)) QApplication::processEvents();
    return painted_;
  }

 private:
  std::function<bool(QWidget*)> watched_;
  bool painted_ = false;
};

// Closed windows are only scheduled for deletion; outside an event loop nothing deletes them.
void DeleteClosedWindows() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

bool InsideCodeplugWindow(QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    if (qobject_cast<QMdiSubWindow*>(widget)) return true;
  }
  return false;
}

void StartUp(benchmark::State& state) {
  test::ProgramEnvironment env{test::SourceDir() / "data"};
  for (auto _ : state) {
    PaintWatch watch([](QWidget* widget) { return qobject_cast<TMainForm*>(widget->window()); });
    auto form = std::make_unique<TMainForm>();
    if (!form->FormShow()) {
      state.SkipWithError("language files missing");
      break;
    }
    form->showMaximized();
    if (!watch.Wait()) {
      state.SkipWithError("the main window was never painted");
      break;
    }
    state.PauseTiming();
    form.reset();
    DeleteClosedWindows();
    state.ResumeTiming();
  }
  // The program's own start adds loading it and making the application object to this.
  state.SetLabel("to painted; goal under X for the whole program 250 ms");
}
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly();

// Closes the codeplug window the repetition opened; what went wrong, or empty.
std::string CloseTheOpenedWindow(TMainForm& form, const test::RecordingMessageSink& sink) {
  if (form.CodeplugForms().size() != 1) return "not one codeplug window open";
  QPointer<QWidget> window = form.CodeplugForms()[0]->parentWidget();
  window->close();
  DeleteClosedWindows();
  // The pages leave a pager's codeplug as it was read: closing it asks nothing.
  if (!sink.boxes.empty()) {
    return "closing asked: " + QString::fromStdU16String(sink.boxes[0].text).toStdString();
  }
  return window ? "the closed window was not deleted" : "";
}

void OpenCodeplugWindow(benchmark::State& state) {
  test::TempDir dir;
  test::ProgramEnvironment env{test::SourceDir() / "data"};
  const auto path = dir.path() / "fixture.cp";
  test::WriteFile(path, WriteCodeplugRecords(test::ActiveProfileFixture(test::FixtureKind::Gsm)));
  ChosenFile dialogs(QString::fromStdString(path.string()));
  TMainForm form({&dialogs, nullptr, nullptr, nullptr});
  if (!form.FormShow()) {
    state.SkipWithError("language files missing");
    return;
  }
  form.showMaximized();
  PaintWatch([&form](QWidget* widget) { return widget->window() == &form; }).Wait();
  for (auto _ : state) {
    PaintWatch watch(InsideCodeplugWindow);
    form.menuFileOpen2Click();
    if (!watch.Wait()) {
      state.SkipWithError("the codeplug window was never painted");
      break;
    }
    state.PauseTiming();
    if (const std::string error = CloseTheOpenedWindow(form, env.sink); !error.empty()) {
      state.SkipWithError(error.c_str());
      break;
    }
    state.ResumeTiming();
  }
  state.SetLabel("to painted; goal under X 150 ms");
}
BENCHMARK(OpenCodeplugWindow)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly();

}  // namespace
}  // namespace k7

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return k7::bench::RunBenchmarks(argc, argv);
}
