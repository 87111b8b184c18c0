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

// The file a save really replaces: the one a symbolic link names, not the link; nothing when the
// link leads nowhere (error says why).
std::optional<fs::path> SaveDestination(const fs::path& target, int& error) {
  struct stat linkInfo {};
  if (::lstat(target.c_str(), &linkInfo) != 0 || !S_ISLNK(linkInfo.st_mode)) return target;
  std::error_code failure;
  fs::path resolved = fs::canonical(target, failure);
  if (!failure) return resolved;
  error = failure.value();
  return std::nullopt;
}

// What the save may do with the destination: replace it (keeping its permissions), create it,
// or nothing at all.
struct DestinationMode {
  int error = 0;               // why it may do nothing
  std::optional<mode_t> kept;  // the replaced file's permissions; none for a new file
};

DestinationMode JudgeDestination(const fs::path& destination) {
  struct stat info {};
  if (::stat(destination.c_str(), &info) != 0) return {errno == ENOENT ? 0 : errno, {}};
  if (S_ISDIR(info.st_mode)) return {EISDIR, {}};
  if (!S_ISREG(info.st_mode)) return {ENOTSUP, {}};
  if (::access(destination.c_str(), W_OK) != 0) return {errno, {}};
  return {0, info.st_mode & 07777};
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

// 0 once every byte is written, else why not.
int WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return errno;
    // A regular file that takes nothing has no room left.
    if (written == 0) return ENOSPC;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

bool WriteFileAtomically(const fs::path& target, std::string_view bytes) {
  return PreparedFile(target, bytes).Commit();
}

PreparedFile::PreparedFile(const fs::path& target, std::string_view bytes) {
  const std::optional<fs::path> destination = SaveDestination(target, error_);
  if (!destination) return;
  destination_ = *destination;
  const DestinationMode mode = JudgeDestination(destination_);
  error_ = mode.error;
  if (error_ != 0) return;

  const int fd = CreateTemporaryFile(destination_, temporary_);
  if (fd < 0) {
    error_ = errno;
    temporary_.clear();  // the name tried last may be another program's file
    return;
  }
  if (mode.kept && ::fchmod(fd, *mode.kept) != 0) error_ = errno;
  if (error_ == 0) error_ = WriteAll(fd, bytes);
  if (error_ == 0 && ::fsync(fd) != 0) error_ = errno;
  if (::close(fd) != 0 && error_ == 0) error_ = errno;
}

PreparedFile::~PreparedFile() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

bool PreparedFile::Commit() {
  if (error_ != 0 || temporary_.empty()) return false;
  if (::rename(temporary_.c_str(), destination_.c_str()) != 0) {
    error_ = errno;
    return false;
  }
  temporary_.clear();
  return true;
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
