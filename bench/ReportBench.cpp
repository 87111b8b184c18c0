// The print report of a GSM pager with 128 RICs and all 32 profiles enabled: building the grid
// from the snapshot, and saving it. The argument is the number of sources in each profile; 290
// gives a report of about ten thousand rows, 512 one of about seventeen thousand.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "BenchMain.h"
#include "common/ErrorCodes.h"
#include "fixtures/ReportFixtures.h"
#include "report/core/Report.h"
#include "report/core/ReportFile.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

// The process's peak resident memory so far, in megabytes.
double PeakMegabytes() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Count(benchmark::State& state, const TReport& report) {
  state.counters["rows"] = report.rowCount;
  state.counters["peak_MB"] = PeakMegabytes();
}

void BuildGrid(benchmark::State& state) {
  const TReportSnapshot snapshot = test::MakeLargeReportSnapshot(static_cast<int>(state.range(0)));
  TReport report;
  for (auto _ : state) {
    report = BuildReport(snapshot);
    benchmark::DoNotOptimize(report);
  }
  Count(state, report);
}
BENCHMARK(BuildGrid)->Arg(290)->Arg(512)->Unit(benchmark::kMillisecond);

void SaveFile(benchmark::State& state) {
  test::TempDir dir;
  const TReport report =
      BuildReport(test::MakeLargeReportSnapshot(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    if (SaveReportFile(dir.path() / "report.csv", report.grid) != kOk) {
      state.SkipWithError("save failed");
      break;
    }
  }
  Count(state, report);
}
BENCHMARK(SaveFile)->Arg(290)->Arg(512)->Unit(benchmark::kMillisecond);

// One whole report as the print window makes and saves it.
void BuildAndSave(benchmark::State& state) {
  test::TempDir dir;
  const TReportSnapshot snapshot = test::MakeLargeReportSnapshot(static_cast<int>(state.range(0)));
  TReport report;
  for (auto _ : state) {
    report = BuildReport(snapshot);
    if (SaveReportFile(dir.path() / "report.csv", report.grid) != kOk) {
      state.SkipWithError("save failed");
      break;
    }
  }
  Count(state, report);
}
BENCHMARK(BuildAndSave)->Arg(290)->Arg(512)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace k7

K7_BENCHMARK_MAIN()
