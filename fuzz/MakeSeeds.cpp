// Writes a seed corpus for the fuzzers: every fixture kind as a raw image and as a .cp file.
#include <filesystem>
#include <fstream>
#include <string>

#include "codeplug/SRecords.h"
#include "fixtures/CodeplugFixtures.h"

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::filesystem::path imageDir = argv[1];
  const std::filesystem::path fileDir = argv[2];
  std::filesystem::create_directories(imageDir);
  std::filesystem::create_directories(fileDir);
  int n = 0;
  for (const auto kind : k7::test::kAllFixtureKinds) {
    const auto image = k7::test::MakeFixture(kind);
    const auto name = "fixture" + std::to_string(n++);
    std::ofstream(imageDir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    const std::string text = k7::WriteCodeplugRecords(image);
    std::ofstream(fileDir / name, std::ios::binary)
        .write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  return 0;
}
