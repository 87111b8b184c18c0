#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace k7::test {

// A fresh, empty folder under the system's temporary folder, removed when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// While it lives, the process works with the permissions of an ordinary user, so that file
// permissions bind a test run by the super-user too; the test's folder becomes that user's. An
// ordinary user stays who it is.
class OrdinaryUser {
 public:
  explicit OrdinaryUser(const std::filesystem::path& folder);
  ~OrdinaryUser();
  OrdinaryUser(const OrdinaryUser&) = delete;
  OrdinaryUser& operator=(const OrdinaryUser&) = delete;

 private:
  bool switched_ = false;
};

// While it lives, no file the process writes grows past maxBytes, as on a full disk: the write
// that would fails, for the super-user too.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(std::uintmax_t maxBytes);
  ~FileSizeLimit();
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  struct sigaction oldSignal_ {};
};

// The repository's folder, for tests that read the shipped data files.
std::filesystem::path SourceDir();

// Where the build writes the alert tone files beside the program.
std::filesystem::path ToneDir();

// The processor time the calling thread has used so far.
std::chrono::nanoseconds ThreadProcessorTime();

}  // namespace k7::test

#include <string>
#include <vector>

#include "common/MessageSink.h"

namespace k7::test {

// Records every message the core shows and answers questions with a chosen button.
class RecordingMessageSink : public MessageSink {
 public:
  struct Box {
    std::u16string text;
    std::u16string caption;
    TMessageKind kind;
  };

  int ShowBox(std::u16string_view text, std::u16string_view caption, TMessageKind kind) override {
    boxes.push_back({std::u16string(text), std::u16string(caption), kind});
    return answer;
  }
  void ShowPlain(std::u16string_view text) override { plain.emplace_back(text); }

  int answer = kButtonOk;
  std::vector<Box> boxes;
  std::vector<std::u16string> plain;
};

// Resets the program state and installs a recording sink and a program folder for one test.
class ProgramEnvironment {
 public:
  explicit ProgramEnvironment(const std::filesystem::path& programFolder);
  ~ProgramEnvironment();
  RecordingMessageSink sink;
};

// Writes a file, creating its folders.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace k7::test
