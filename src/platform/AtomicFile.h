#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Whole-file reads and writes for the documents the program saves, so that a failed save never
// leaves a half-written file where the user's old one was.
namespace k7 {

// Replaces target with bytes, or leaves it exactly as it was and gives false. The bytes go to a
// temporary file in the target's folder that is renamed over the target only once it is
// complete on disk. An existing target keeps its permissions; a read-only one is not replaced;
// a symbolic link is followed and the file it names is replaced.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// The same replacement in two steps, for files that change together: the bytes are written in
// full to the temporary file when it is made, so a caller can make every file ready before
// Commit replaces any target, and give up with all targets as they were when one is not ready.
// Each Commit is a rename of its own: one that fails leaves the targets committed before it
// replaced. A replacement never committed leaves nothing.
class PreparedFile {
 public:
  PreparedFile(const std::filesystem::path& target, std::string_view bytes);
  ~PreparedFile();
  PreparedFile(const PreparedFile&) = delete;
  PreparedFile& operator=(const PreparedFile&) = delete;

  // Why the target cannot be replaced, as an errno value; 0 while it can.
  int Error() const { return error_; }
  // Renames the temporary file over the target: false when it was not ready or the rename
  // failed (Error says why).
  bool Commit();

 private:
  std::filesystem::path destination_;
  std::filesystem::path temporary_;
  int error_ = 0;
};

// Whether something that is not a regular file (a folder, a pipe, a device) stands at a name,
// following symbolic links: a save never replaces such a thing.
bool IsNotAFile(const std::filesystem::path& name);

// The content of a regular file; nothing when it cannot be read or holds more than maxBytes.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& file, std::size_t maxBytes);

}  // namespace k7
