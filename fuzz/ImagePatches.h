// Inputs of the image targets: a fixture chosen by the first byte, then patches written over
// it. A valid image stays valid where the fuzzer does not touch it, so a few input bytes reach
// the checks and codecs that a whole mutated image would fail before.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "codeplug/ImageBytes.h"
#include "fixtures/CodeplugFixtures.h"

namespace k7::fuzz {

// The fixture images, made once.
inline const ImageBytes& FixtureImage(std::uint8_t choice) {
  static const auto images = [] {
    std::array<ImageBytes, std::size(test::kAllFixtureKinds)> made{};
    for (std::size_t i = 0; i < made.size(); ++i)
      made[i] = test::MakeFixture(test::kAllFixtureKinds[i]);
    return made;
  }();
  return images[choice % images.size()];
}

// Each patch: a big-endian image offset, a length byte, then that many bytes (fewer at the end
// of the input); a patch reaching past the image end is cut there.
inline void ApplyPatches(std::span<const std::uint8_t> patches, ImageBytes& image) {
  while (patches.size() >= 3) {
    const std::size_t offset = static_cast<std::size_t>(patches[0] << 8 | patches[1]);
    const std::size_t given = std::min<std::size_t>(patches[2], patches.size() - 3);
    std::copy_n(patches.begin() + 3, std::min(given, image.size() - offset),
                image.begin() + offset);
    patches = patches.subspan(3 + given);
  }
}

}  // namespace k7::fuzz
