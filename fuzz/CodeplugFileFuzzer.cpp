// Feeds arbitrary file text to the codeplug and user-guide record readers. A whole file is
// 176 KB of hex that the fuzzer would have to keep sound to get anywhere, so the inputs are
// pieces of files the size of a few records (scripts/fuzz.sh caps them), built from the record
// prefixes in CodeplugFileFuzzer.dict. That a read image decodes is the image fuzzer's matter.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "codeplug/SRecords.h"
#include "common/ErrorCodes.h"

namespace {

void Require(bool property) {
  if (!property) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace k7;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  static ImageBytes image;
  ReadUserGuideRecords(text, image);
  IdentityState identities;
  const int model = ReadCodeplugRecords(text, image, identities);
  // Only a read that gave a model byte may leave an identity behind.
  Require((model >= 0) == identities.CodeplugIdentity.has_value());
  return 0;
}
