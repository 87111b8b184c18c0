// Feeds images through the whole codec: decode, then encode for the pager, or encode for a file
// and decode the result again. The identity, the stamps and the block directory are made sound
// so that every input reaches the field codecs rather than stopping at the first check.
//
// Input: one byte choosing the fixture and the encoding (bit 7 set: for the pager), then patches
// over the fixture (see ImagePatches.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "ImagePatches.h"
#include "codeplug/Codec.h"
#include "common/ErrorCodes.h"

namespace {

constexpr std::uint8_t kModels[] = {0x02, 0x0B, 0x44, 0x20};
constexpr std::uint16_t kDirectory[] = {0x1A00, 1280,  0x1F00, 768,  0x2200, 768,
                                        0x2500, 17664, 0x6A00, 4864, 0x7D00, 1280};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace k7;
  if (size == 0) return 0;
  // Everything the codec allocates is freed before the execution ends, so that the fuzzer's
  // leak check has nothing to chase.
  const auto cp = std::make_unique<Codeplug>();
  auto& image = cp->image.bytes;
  image = fuzz::FixtureImage(data[0]);
  fuzz::ApplyPatches(std::span(data + 1, size - 1), image);
  image[0] = 0;
  if (std::find(std::begin(kModels), std::end(kModels), image[1]) == std::end(kModels))
    image[1] = kModels[image[1] % 4];
  image[2] = static_cast<std::uint8_t>(image[2] & 0xF0);  // country 0
  // Keep the logo and canned lengths the fuzzer chose when they still fit their blocks.
  const std::uint16_t logoLength = ReadWordLE(&image[0x19E2]);
  const std::uint16_t cannedLength = ReadWordLE(&image[0x19F2]);
  for (std::size_t i = 0; i < std::size(kDirectory); ++i)
    WriteWordLE(&image[0x19E0 + 2 * i], kDirectory[i]);
  if (logoLength >= 4 && logoLength <= 1280) WriteWordLE(&image[0x19E2], logoLength);
  if (cannedLength >= 4 && cannedLength <= 4864) WriteWordLE(&image[0x19F2], cannedLength);
  for (const std::size_t stamps : {0x07F8, 0x19F8, 0x81F8}) {
    for (std::size_t i = 0; i < 3; ++i) WriteWordBE(&image[stamps + 2 * i], 0x2155);
  }
  if (LoadAddressMap(image[1], cp->map) != kOk) return 0;
  if (LoadBlockDirectory(image, cp->map, cp->fields.blocks) != kOk) return 0;
  const CodecContext ctx;
  if (DecodeCodeplug(*cp, ctx) != 0) return 0;
  if ((data[0] & 0x80) != 0) {
    CodecContext pagerCtx;
    pagerCtx.EncodeTarget = 1;
    pagerCtx.pager = ReadPagerOwnedValues(image);
    EncodeCodeplugForPager(*cp, pagerCtx);
    return 0;
  }
  EncodeCodeplugForFile(*cp, ctx);
  DecodeCodeplug(*cp, ctx);
  return 0;
}
