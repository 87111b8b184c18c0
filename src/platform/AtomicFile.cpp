#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <string>
#include <system_error>

namespace k7 {

namespace {

namespace fs = std::filesystem;

constexpr int kTemporaryNameAttempts = 100;
// Narrowed by the umask at creation; a new file keeps exactly that, as any program's new file.
constexpr mode_t kNewFileMode = 0666;
constexpr std::size_t kReadChunk = 65536;

// The file a save really replaces: the one a symbolic link names, not the link.
std::optional<fs::path> SaveDestination(const fs::path& target) {
  struct stat linkInfo {};
  if (::lstat(target.c_str(), &linkInfo) != 0 || !S_ISLNK(linkInfo.st_mode)) return target;
  std::error_code error;
  fs::path resolved = fs::canonical(target, error);
  if (error) return std::nullopt;
  return resolved;
}

// What the save may do with the destination: replace it (keeping its permissions), create it,
// or nothing at all.
struct DestinationMode {
  bool allowed = false;
  std::optional<mode_t> kept;  // the replaced file's permissions; none for a new file
};

DestinationMode JudgeDestination(const fs::path& destination) {
  struct stat info {};
  if (::stat(destination.c_str(), &info) != 0) return {errno == ENOENT, std::nullopt};
  if (!S_ISREG(info.st_mode) || ::access(destination.c_str(), W_OK) != 0) return {};
  return {true, info.st_mode & 07777};
}

// Creates a file of a name nobody else uses, in the destination's folder so that the final
// rename stays on one file system.
int CreateTemporaryFile(const fs::path& destination, fs::path& temporary) {
  static std::atomic<unsigned> counter{0};
  const fs::path folder = destination.has_parent_path() ? destination.parent_path() : ".";
  for (int attempt = 0; attempt < kTemporaryNameAttempts; ++attempt) {
    temporary = folder / (".k7-save-" + std::to_string(::getpid()) + "-" +
                          std::to_string(counter.fetch_add(1)) + ".tmp");
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kNewFileMode);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

bool WriteFileAtomically(const fs::path& target, std::string_view bytes) {
  const std::optional<fs::path> destination = SaveDestination(target);
  if (!destination) return false;
  const DestinationMode mode = JudgeDestination(*destination);
  if (!mode.allowed) return false;

  fs::path temporary;
  const int fd = CreateTemporaryFile(*destination, temporary);
  if (fd < 0) return false;
  bool ok =
      (!mode.kept || ::fchmod(fd, *mode.kept) == 0) && WriteAll(fd, bytes) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temporary.c_str(), destination->c_str()) == 0;
  if (!ok) ::unlink(temporary.c_str());
  return ok;
}

bool IsNotAFile(const fs::path& name) {
  std::error_code error;
  const fs::file_status status = fs::status(name, error);
  return fs::exists(status) && !fs::is_regular_file(status);
}

std::optional<std::string> ReadWholeFile(const fs::path& file, std::size_t maxBytes) {
  // Non-blocking, so that a named pipe chosen by mistake cannot hang the open.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::nullopt;
  std::optional<std::string> content;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
      static_cast<std::uintmax_t>(info.st_size) <= maxBytes) {
    // One allocation: the size the file has and a byte more, so that the read which finds the
    // end needs no room of its own. Only a file that grows meanwhile needs more.
    content.emplace(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t got = 0;
    for (;;) {
      if (got == content->size()) content->resize(std::min(got + kReadChunk, maxBytes + 1));
      const ssize_t n = ::read(fd, content->data() + got, content->size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        if (n < 0) content.reset();
        break;
      }
      got += static_cast<std::size_t>(n);
      // The size is checked again while reading: the file may grow after the check above.
      if (got > maxBytes) {
        content.reset();
        break;
      }
    }
    if (content) content->resize(got);
  }
  ::close(fd);
  return content;
}

}  // namespace k7
