#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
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

namespace {

// The user and group "nobody" on every Linux system.
constexpr uid_t kNobodyUser = 65534;
constexpr gid_t kNobodyGroup = 65534;

}  // namespace

// The real ids change too, as access() checks by them; the saved ones keep the way back.
OrdinaryUser::OrdinaryUser(const std::filesystem::path& folder) {
  if (::geteuid() != 0) return;
  // The group first: once the user is nobody, the group can no longer be changed.
  if (::chown(folder.c_str(), kNobodyUser, kNobodyGroup) != 0 ||
      ::setresgid(kNobodyGroup, kNobodyGroup, 0) != 0 ||
      ::setresuid(kNobodyUser, kNobodyUser, 0) != 0) {
    ADD_FAILURE() << "cannot work as an ordinary user: " << std::strerror(errno);
    return;
  }
  switched_ = true;
}

OrdinaryUser::~OrdinaryUser() {
  if (switched_ && (::setresuid(0, 0, 0) != 0 || ::setresgid(0, 0, 0) != 0)) {
    ADD_FAILURE() << "cannot work as the super-user again: " << std::strerror(errno);
  }
}

FileSizeLimit::FileSizeLimit(std::uintmax_t maxBytes) {
  // Past the limit the kernel also sends a signal that would end the process.
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  ::sigaction(SIGXFSZ, &ignore, &oldSignal_);
  ::getrlimit(RLIMIT_FSIZE, &old_);
  rlimit limit = old_;
  limit.rlim_cur = static_cast<rlim_t>(maxBytes);
  if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
    ADD_FAILURE() << "cannot limit the file size: " << std::strerror(errno);
  }
}

FileSizeLimit::~FileSizeLimit() {
  ::setrlimit(RLIMIT_FSIZE, &old_);
  ::sigaction(SIGXFSZ, &oldSignal_, nullptr);
}

std::filesystem::path SourceDir() { return K7_SOURCE_DIR; }

std::filesystem::path ToneDir() { return K7_TONE_DIR; }

std::chrono::nanoseconds ThreadProcessorTime() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec);
}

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
