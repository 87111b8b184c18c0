// Feeds arbitrary images, identity, stamps and block directory included, through the checks an
// opened file or a pager read meets before its fields are decoded: pager identity, country,
// model byte and address map, block directory, version stamps, image checksums; whatever passes
// them is decoded. The image fuzzer makes those bytes sound to reach the field codecs; this one
// leaves them to the fuzzer.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "codeplug/Checksum.h"
#include "codeplug/Codec.h"
#include "codeplug/CodeplugImage.h"
#include "codeplug/Identity.h"
#include "codeplug/Version.h"
#include "common/ErrorCodes.h"
#include "link/PagerOperations.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace k7;
  // Freed before the execution ends, so that the fuzzer's leak check has nothing to chase.
  const auto cp = std::make_unique<Codeplug>();
  auto& image = cp->image.bytes;
  std::copy_n(data, std::min(size, kImageSize), image.begin());

  IdentityState identities;
  const TPagerIdentity identity = ReadPagerIdentity(image);
  if (CheckPagerIdentity(identity.byte0, identity.model, identity.variant) != 1) return 0;
  MatchFirstIdentity(identities.FirstIdentity, identity);
  CheckCountryCode(identity.variant);
  CheckBlockDirectory(image);
  CheckBlock2Version(image);
  IsCodeplugVersionCompatible(ReadVersionStamp(image, kBlock1WriteStampOffset));
  if (LoadAddressMap(image[1], cp->map) != kOk) return 0;
  if (LoadBlockDirectory(image, cp->map, cp->fields.blocks) != kOk) return 0;
  VerifyImageChecksums(image, cp->map);
  DecodeCodeplug(*cp, CodecContext{});
  return 0;
}
