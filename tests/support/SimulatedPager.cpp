/*
 * Runs the pager simulator as a child process and reads back what it did. The constructor writes
 * the starting image to in.bin, spawns python3 with paths for the simulator's output files, reads
 * its first line to learn its pseudo-terminal, and registers the object under that terminal so
 * OnTerminal can find it. While it runs, SentOnceReceived follows its SYNC progress lines through
 * ReadProgress. Finish closes its input, waits for it to end, unregisters it and loads the record,
 * final image and guide, which List and Number then search as plain text.
 */
#include "support/SimulatedPager.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#include "codeplug/TextScrambler.h"
#include "support/TestSupport.h"

// Passed to posix_spawnp so the simulator gets the test's own environment.
extern char** environ;

namespace k7::test {

namespace fs = std::filesystem;

// Returns nullopt only when the file cannot be opened, so an empty file gives an empty string.
std::optional<std::string> ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Two lowercase digits per byte: {0x0a, 0xff} gives "0aff"; digits holds two digits and the
// terminator.
std::string HexOf(std::span<const std::uint8_t> bytes) {
  std::string text;
  char digits[3];
  for (const std::uint8_t byte : bytes) {
    std::snprintf(digits, sizeof digits, "%02x", byte);
    text += digits;
  }
  return text;
}

// resize pads to ten characters with spaces and cuts a longer password to its first ten: "abc"
// becomes "abc" followed by seven spaces before the shift.
std::string PasswordBlockHex(const std::string& password) {
  std::string padded = password;
  padded.resize(10, ' ');
  const std::string block = ShiftTextForward(padded);
  return HexOf({reinterpret_cast<const std::uint8_t*>(block.data()), block.size()});
}

namespace {

constexpr int kStartTimeoutMs = 60000;
// How long a simulator may take to answer, or to end, on a machine busy with other work.
constexpr auto kAnswerTimeout = std::chrono::seconds(60);

// Keyed by terminal path; a function-local static, so the map exists at its first use.
std::map<std::string, SimulatedPager*>& Running() {
  static std::map<std::string, SimulatedPager*> running;
  return running;
}

}  // namespace

SimulatedPager::SimulatedPager(const fs::path& dir, const ImageBytes& image,
                               const std::vector<std::string>& options)
    : dir_(dir) {
  // Counts up across the process (1, 2, ...), so a port can tell a new simulator on a reused
  // terminal path from the old one.
  static std::uint64_t started = 0;
  serial_ = ++started;
  WriteFile(dir_ / "in.bin",
            std::string_view(reinterpret_cast<const char*>(image.data()), image.size()));
  std::vector<std::string> args = {"python3",
                                   "-B",
                                   (SourceDir() / "tests/sim/pager_sim.py").string(),
                                   "--image",
                                   (dir_ / "in.bin").string(),
                                   "--image-out",
                                   (dir_ / "out.bin").string(),
                                   "--record",
                                   (dir_ / "record.json").string(),
                                   "--guide-out",
                                   (dir_ / "guide.bin").string(),
                                   "--timeout",
                                   "60",
                                   "--sync"};
  args.insert(args.end(), options.begin(), options.end());
  Spawn(args);
  // path_ stays empty when an assertion in Spawn failed, and such a simulator is not registered; a
  // later simulator on the same path replaces the entry.
  if (!path_.empty()) Running()[path_] = this;
}

void SimulatedPager::Finish() {
  if (pid_ <= 0) return;
  // Erases only this object's entry, so a newer simulator registered on the same terminal stays
  // findable.
  if (const auto it = Running().find(path_); it != Running().end() && it->second == this) {
    Running().erase(it);
  }
  // Closing the simulator's input is what ends it, so this comes before the wait.
  if (input_ >= 0) close(input_);
  input_ = -1;
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
  // Checks every 5 ms; past kAnswerTimeout the simulator is killed and reaped.
  while (waitpid(pid_, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > deadline) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  pid_ = -1;
  if (output_ >= 0) close(output_);
  output_ = -1;
  record_ = ReadFile(dir_ / "record.json").value_or("");
  const std::string out = ReadFile(dir_ / "out.bin").value_or("");
  // Only an out.bin of exactly the image's size replaces image_; otherwise it keeps its earlier
  // contents.
  if (out.size() == image_.size()) std::copy(out.begin(), out.end(), image_.begin());
  guide_ = ReadFile(dir_ / "guide.bin").value_or("");
}

std::vector<std::string> SimulatedPager::List(const std::string& key) const {
  std::vector<std::string> items;
  // Matches the exact text "key": [ with one space: "requests": ["a", "b"] gives {"a", "b"}; a
  // missing key gives an empty list.
  std::size_t at = record_.find("\"" + key + "\": [");
  if (at == std::string::npos) return items;
  at = record_.find('[', at) + 1;
  while (at < record_.size() && record_[at] != ']') {
    if (record_[at] == '"') {
      const std::size_t end = record_.find('"', at + 1);
      if (end == std::string::npos) break;
      items.push_back(record_.substr(at + 1, end - at - 1));
      at = end;
    }
    ++at;
  }
  return items;
}

// Skips the two quotes, the colon and the space (key.size() + 4) before reading: "count": 12,
// gives 12; a missing key gives -1.
long SimulatedPager::Number(const std::string& key) const {
  const std::size_t at = record_.find("\"" + key + "\": ");
  return at == std::string::npos ? -1 : std::stol(record_.substr(at + key.size() + 4));
}

SimulatedPager* SimulatedPager::OnTerminal(const std::string& path) {
  const auto it = Running().find(path);
  return it == Running().end() ? nullptr : it->second;
}

std::optional<std::uint64_t> SimulatedPager::SentOnceReceived(std::uint64_t received) {
  const auto deadline = std::chrono::steady_clock::now() + kAnswerTimeout;
  while (received_ < received) {
    if (!ReadProgress(deadline)) return std::nullopt;
  }
  return sent_;
}

bool SimulatedPager::ReadProgress(std::chrono::steady_clock::time_point deadline) {
  // Rounded up, so a deadline under a millisecond away still polls for one millisecond.
  const auto left =
      std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
  pollfd p{output_, POLLIN, 0};
  if (output_ < 0 || left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) {
    return false;
  }
  char chunk[512];
  const ssize_t n = read(output_, chunk, sizeof chunk);
  if (n <= 0) return false;
  progress_.append(chunk, static_cast<std::size_t>(n));
  // Takes every complete line, ignoring any that is not "SYNC in out"; "SYNC 12 30" sets received_
  // to 12 and sent_ to 30. A partial tail waits in progress_.
  for (std::size_t end = progress_.find('\n'); end != std::string::npos;
       end = progress_.find('\n')) {
    unsigned long long in = 0;
    unsigned long long out = 0;
    if (std::sscanf(progress_.c_str(), "SYNC %llu %llu", &in, &out) == 2) {
      received_ = in;
      sent_ = out;
    }
    progress_.erase(0, end + 1);
  }
  return true;
}

void SimulatedPager::Spawn(const std::vector<std::string>& args) {
  int in[2];
  int out[2];
  // O_CLOEXEC keeps other spawned children from holding these pipes, which would stop the
  // simulator from seeing its input close.
  ASSERT_EQ(pipe2(in, O_CLOEXEC), 0);
  ASSERT_EQ(pipe2(out, O_CLOEXEC), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  const std::string errors = (dir_ / "sim.err").string();
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT, 0644);
  std::vector<char*> argv;
  for (const auto& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  const int spawned = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends, so closing input_ reaches the simulator as end of input.
  close(in[0]);
  close(out[1]);
  input_ = in[1];
  output_ = out[0];
  ASSERT_EQ(spawned, 0);

  std::string line;
  char c = 0;
  // One byte at a time, so nothing past the first line is consumed; later lines are left for
  // ReadProgress.
  while (line.find('\n') == std::string::npos) {
    pollfd p{output_, POLLIN, 0};
    // Starting Python can take many seconds on a machine busy with builds.
    if (poll(&p, 1, kStartTimeoutMs) <= 0 || read(output_, &c, 1) != 1) break;
    line += c;
  }
  ASSERT_EQ(line.rfind("PTY /dev/", 0), 0u) << line << ReadFile(errors).value_or("");
  // Drops "PTY " and the newline: "PTY /dev/pts/3\n" gives "/dev/pts/3".
  path_ = line.substr(4, line.size() - 5);
}

}  // namespace k7::test
