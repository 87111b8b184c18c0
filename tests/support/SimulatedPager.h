#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "codeplug/ImageBytes.h"

namespace k7::test {

std::optional<std::string> ReadFile(const std::filesystem::path& path);

// The simulated pager (tests/sim/pager_sim.py) as a child process on a pseudo-terminal: its
// input is a pipe (closing it ends the simulator), its first output line names the terminal.
// What it received and the image it ended with are read back by Finish().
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

  const ImageBytes& image() const { return image_; }
  const std::string& guide() const { return guide_; }

  // The strings of a list in the record ("requests", "areas_read", ...).
  std::vector<std::string> List(const std::string& key) const;
  long Number(const std::string& key) const;

 private:
  void Spawn(const std::vector<std::string>& args);

  std::filesystem::path dir_;
  pid_t pid_ = -1;
  int input_ = -1;
  int output_ = -1;
  std::string path_;
  std::string record_;
  ImageBytes image_{};
  std::string guide_;
};

}  // namespace k7::test
