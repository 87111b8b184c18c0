// Open-and-decode and encode-and-save of a fixture codeplug.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "codeplug/Codec.h"
#include "codeplug/CodeplugFile.h"
#include "codeplug/SRecords.h"
#include "common/ErrorCodes.h"
#include "fixtures/CodeplugFixtures.h"
#include "platform/AtomicFile.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

void OpenAndDecode(benchmark::State& state) {
  test::TempDir dir;
  const auto path = dir.path() / "fixture.cp";
  test::WriteFile(path, WriteCodeplugRecords(test::MakeFixture(test::FixtureKind::Gsm)));
  for (auto _ : state) {
    ProgramIdentities() = IdentityState{};
    std::unique_ptr<Codeplug> cp;
    if (OpenCodeplugFile(path, CodecContext{}, cp) != 1) {
      state.SkipWithError("open failed");
      break;
    }
    benchmark::DoNotOptimize(cp);
  }
}
BENCHMARK(OpenAndDecode)->Unit(benchmark::kMicrosecond);

std::unique_ptr<Codeplug> DecodedFixture() {
  auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Gsm);
  DecodeCodeplug(*cp, CodecContext{});
  return cp;
}

// Encode and the file text, without touching the disk.
void EncodeAndFormat(benchmark::State& state) {
  auto cp = DecodedFixture();
  for (auto _ : state) {
    EncodeCodeplugForFile(*cp, CodecContext{});
    benchmark::DoNotOptimize(WriteCodeplugRecords(cp->image.bytes));
  }
}
BENCHMARK(EncodeAndFormat)->Unit(benchmark::kMicrosecond);

// The whole save, including the flush to disk that keeps the old file safe until the new one
// is complete.
void EncodeAndSave(benchmark::State& state) {
  test::TempDir dir;
  auto cp = DecodedFixture();
  for (auto _ : state) {
    if (SaveCodeplugFile(dir.path() / "out.cp", *cp, CodecContext{}) != 1) {
      state.SkipWithError("save failed");
      break;
    }
  }
}
BENCHMARK(EncodeAndSave)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace k7

K7_BENCHMARK_MAIN()
