// Feeds arbitrary file text to the record reader, then decodes whatever it accepts.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codeplug/Codec.h"
#include "codeplug/SRecords.h"
#include "common/ErrorCodes.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace k7;
  static Codeplug cp;
  cp = Codeplug{};
  IdentityState identities;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  ImageBytes guide{};
  ReadUserGuideRecords(text, guide);
  const int model = ReadCodeplugRecords(text, cp.image.bytes, identities);
  if (model < 0 || LoadAddressMap(static_cast<std::uint8_t>(model), cp.map) != kOk) return 0;
  if (LoadBlockDirectory(cp.image.bytes, cp.map, cp.fields.blocks) != kOk) return 0;
  DecodeCodeplug(cp, CodecContext{});
  return 0;
}
