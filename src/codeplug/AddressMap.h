#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "codeplug/CodeplugImage.h"
#include "codeplug/ImageBytes.h"

namespace k7 {

#include "codeplug/AddressMapTable.inc"

// The image offset of every codeplug field. Each codeplug carries its own map, since the
// directory entries follow the blocks of that codeplug's image.
struct AddressMap {
  std::array<std::uint16_t, kMapEntryCount> offsets{};

  std::uint16_t operator[](MapEntry entry) const {
    return offsets[static_cast<std::size_t>(entry)];
  }
  std::uint16_t& operator[](MapEntry entry) { return offsets[static_cast<std::size_t>(entry)]; }

  friend bool operator==(const AddressMap&, const AddressMap&) = default;
};

// Fills the map from FieldOffsetTable, the same for every model byte the identity check
// accepts. Result kOk, or kErrBadIdentity with the map untouched for any other model byte.
int LoadAddressMap(std::uint8_t model_byte, AddressMap& map);

// Replaces the ten image-held entries (six block-directory starts, four upper-directory starts)
// and their start variables with the words stored in the image. A block directory refused by
// CheckBlockDirectory gives kErrInvalidCodeplug and changes nothing; otherwise kOk.
int LoadBlockDirectory(const ImageBytes& image, AddressMap& map, BlockVariables& blocks);

}  // namespace k7
