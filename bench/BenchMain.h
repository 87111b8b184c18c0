#pragma once

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <vector>

// The benchmark programs' common end: the table on the console as usual, and an exit status that
// fails when a benchmark stopped with an error, so a run that breaks is seen (in CI too).
namespace k7::bench {

class ErrorCountingReporter : public benchmark::ConsoleReporter {
 public:
  ErrorCountingReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Color : OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.error_occurred) ++errors;
    }
    ConsoleReporter::ReportRuns(runs);
  }

  int errors = 0;
};

// Runs the benchmarks the command line picks; 0 when every one ran, 1 otherwise.
inline int RunBenchmarks(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  ErrorCountingReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return reporter.errors == 0 ? 0 : 1;
}

}  // namespace k7::bench

// The main of a benchmark program that needs nothing set up before the benchmarks.
#define K7_BENCHMARK_MAIN() \
  int main(int argc, char** argv) { return k7::bench::RunBenchmarks(argc, argv); }
