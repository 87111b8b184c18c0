#pragma once

#include <filesystem>

namespace k7 {

// Plays an alert tone file for a preview; a player that cannot play simply stays silent.
class TonePlayer {
 public:
  virtual ~TonePlayer() = default;
  virtual void Play(const std::filesystem::path& file) = 0;
};

}  // namespace k7
