#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "codeplug/ImageBytes.h"

namespace k7::test {

std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Bytes in hex, as the simulator takes them (--password-block).
std::string HexOf(std::span<const std::uint8_t> bytes);

// The block the program sends for a typed password, in hex as the simulator records it.
std::string PasswordBlockHex(const std::string& password);

// The simulated pager (tests/sim/pager_sim.py) as a child process on a pseudo-terminal: its
// input is a pipe (closing it ends the simulator), its first output line names the terminal, the
// later ones say how far it has got (--sync). What it received and the image it ended with are
// read back by Finish().
class SimulatedPager {
 public:
  SimulatedPager(const std::filesystem::path& dir, const ImageBytes& image,
                 const std::vector<std::string>& options);
  ~SimulatedPager() { Finish(); }
  SimulatedPager(const SimulatedPager&) = delete;
  SimulatedPager& operator=(const SimulatedPager&) = delete;

  // The pseudo-terminal the program opens as the pager's port.
  const std::string& path() const { return path_; }

  // Ends the simulator and reads what it left behind.
  void Finish();

  // The running simulator on that terminal; null when none runs there.
  static SimulatedPager* OnTerminal(const std::string& path);
  // Tells this simulator from an earlier one on the same terminal.
  std::uint64_t serial() const { return serial_; }
  // Waits until the simulator has taken in at least received bytes from its terminal and sent
  // every answer to them; the bytes it has sent in all by then. Nothing when it has ended or
  // did not get there within a minute.
  std::optional<std::uint64_t> SentOnceReceived(std::uint64_t received);

  const ImageBytes& image() const { return image_; }
  const std::string& guide() const { return guide_; }

  // The strings of a list in the record ("requests", "areas_read", ...).
  std::vector<std::string> List(const std::string& key) const;
  long Number(const std::string& key) const;

 private:
  void Spawn(const std::vector<std::string>& args);

  // Takes in the progress lines the simulator has written by the deadline; false at its end.
  bool ReadProgress(std::chrono::steady_clock::time_point deadline);

  std::filesystem::path dir_;
  std::uint64_t serial_;
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string path_;
  std::string progress_;  // output not yet taken as a whole line
  std::uint64_t received_ = 0;
  std::uint64_t sent_ = 0;
  std::string record_;
  ImageBytes image_{};
  std::string guide_;
};

}  // namespace k7::test
