// Writes images as codeplug files and reads them back: an image with a pager's identity must
// come back byte for byte, any other must be refused and change nothing. The same text tagged
// as a user guide must read back as the same image whatever its identity.
//
// Input: one byte choosing the fixture and which reading to check (bit 7 set: the user guide),
// then patches over the fixture (see ImagePatches.h). Every execution writes a whole file, so
// each reads it once.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "ImagePatches.h"
#include "codeplug/Identity.h"
#include "codeplug/SRecords.h"
#include "common/ErrorCodes.h"

namespace {

void Require(bool property) {
  if (!property) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace k7;
  if (size == 0) return 0;
  static ImageBytes image;
  image = fuzz::FixtureImage(data[0]);
  fuzz::ApplyPatches(std::span(data + 1, size - 1), image);
  std::string text = WriteCodeplugRecords(image);
  Require(HasRecordLines(text, "S1") && !HasRecordLines(text, "S2"));

  static ImageBytes back;
  if ((data[0] & 0x80) != 0) {
    for (std::size_t at = text.find("\nS1"); at != std::string::npos;
         at = text.find("\nS1", at + 1)) {
      text[at + 2] = '2';
    }
    Require(ReadUserGuideRecords(text, back) == 0 && back == image);
    return 0;
  }

  back.fill(0xA5);
  IdentityState identities;
  const int model = ReadCodeplugRecords(text, back, identities);
  if (CheckPagerIdentity(image[0], image[1], image[2]) == 1) {
    Require(model == image[1] && back == image);
    Require(identities.FirstIdentity.has_value() && identities.CodeplugIdentity.has_value());
  } else {
    Require(model == kErrInvalidCodeplug && !identities.CodeplugIdentity);
    Require(std::all_of(back.begin(), back.end(), [](std::uint8_t b) { return b == 0xA5; }));
  }
  return 0;
}
