#include "codeplug/CodeplugFile.h"

#include <optional>

#include "codeplug/Codec.h"
#include "codeplug/Identity.h"
#include "codeplug/SRecords.h"
#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "platform/AtomicFile.h"

namespace k7 {
namespace {

// Every refusal names its file: several files may be opened at once.
int Refuse(CodeText text, const std::filesystem::path& file) {
  ShowFileMessage(text, TMessageKind::Error, file);
  return text.code;
}
// A file that is not a codeplug this program can open says so with its name.
int Refuse(int code, const std::filesystem::path& file) {
  return Refuse(code == kErrInvalidCodeplug ? kInvalidCodeplugFile : OwnText(code), file);
}

// The reader judges a file's identity against the first codeplug's before its records: a sound
// identity of another pager is what refused the file, and closing that pager's codeplugs is the
// way out.
bool IsAnotherPagersFile(const ImageBytes& image, const std::optional<TPagerIdentity>& first) {
  const TPagerIdentity identity = ReadPagerIdentity(image);
  return first && CheckPagerIdentity(identity.byte0, identity.model, identity.variant) == 1 &&
         WithoutDualFrequencyBit(identity) != *first;
}

}  // namespace

int OpenCodeplugFile(const std::filesystem::path& file, const CodecContext& ctx,
                     std::unique_ptr<Codeplug>& opened) {
  const auto text = ReadWholeFile(file, kMaxRecordFileSize);
  if (!text) return Refuse(kErrFileUnreadable, file), 0;
  if (!HasRecordLines(*text, "S1")) return Refuse(kErrInvalidCodeplug, file), 0;

  auto cp = std::make_unique<Codeplug>();
  auto& image = cp->image.bytes;
  // The file text is parsed where it lies, into the codeplug that a success hands over.
  const std::optional<TPagerIdentity> first = ProgramIdentities().FirstIdentity;
  const int model = ReadCodeplugRecordsInPlace(*text, image, ProgramIdentities());
  if (model == kErrInvalidCodeplug) {
    return Refuse(IsAnotherPagersFile(image, first) ? kFileOfAnotherPager : kInvalidCodeplugFile,
                  file),
           0;
  }
  if (CheckCountryCode(image[2]) != kOk) return Refuse(kErrCountryNotSupported, file);
  if (LoadAddressMap(static_cast<std::uint8_t>(model), cp->map) != kOk ||
      LoadBlockDirectory(image, cp->map, cp->fields.blocks) != kOk) {
    return Refuse(kErrInvalidCodeplug, file), 0;
  }
  if (const int decoded = DecodeCodeplug(*cp, ctx); decoded != 0) return Refuse(decoded, file), 0;
  opened = std::move(cp);
  return 1;
}

int SaveCodeplugFile(const std::filesystem::path& file, Codeplug& cp, const CodecContext& ctx) {
  CodecContext forFile = ctx;
  forFile.EncodeTarget = -1;
  if (const int r = EncodeCodeplugForFile(cp, forFile); r != kOk) return r;
  DecodeVersionText(cp.image.bytes, cp.fields.versions);
  return WriteFileAtomically(file, WriteCodeplugRecords(cp.image.bytes)) ? 1 : 0;
}

}  // namespace k7
