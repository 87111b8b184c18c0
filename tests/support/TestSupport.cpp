#include "support/TestSupport.h"

#include <cstdlib>
#include <random>
#include <string>

namespace k7::test {

TempDir::TempDir() {
  std::random_device rd;
  for (;;) {
    path_ = std::filesystem::temp_directory_path() / ("k7test-" + std::to_string(rd()));
    if (std::filesystem::create_directory(path_)) break;
  }
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

std::filesystem::path SourceDir() { return K7_SOURCE_DIR; }

std::filesystem::path ToneDir() { return K7_TONE_DIR; }

}  // namespace k7::test

#include <fstream>

#include "common/ProgramState.h"

namespace k7::test {

ProgramEnvironment::ProgramEnvironment(const std::filesystem::path& programFolder) {
  ResetProgramState();
  Services().programFolder = programFolder;
  Services().messages = &sink;
}

ProgramEnvironment::~ProgramEnvironment() { ResetProgramState(); }

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace k7::test
