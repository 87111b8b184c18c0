// Writes arbitrary images as codeplug files and reads them back: an image with a pager's
// identity must come back byte for byte, any other must be refused and change nothing. The same
// text tagged as a user guide must read back as the same image whatever its identity.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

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
  static ImageBytes image;
  image.fill(0);
  std::copy_n(data, std::min(size, kImageSize), image.begin());
  std::string text = WriteCodeplugRecords(image);
  Require(HasRecordLines(text, "S1") && !HasRecordLines(text, "S2"));

  static ImageBytes back;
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

  for (std::size_t at = text.find("\nS1"); at != std::string::npos;
       at = text.find("\nS1", at + 1)) {
    text[at + 2] = '2';
  }
  static ImageBytes guide;
  Require(ReadUserGuideRecords(text, guide) == 0 && guide == image);
  return 0;
}
