#include "codeplug/CodeplugFile.h"

#include "codeplug/Codec.h"
#include "codeplug/SRecords.h"
#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "platform/AtomicFile.h"

namespace k7 {
namespace {

int ShowError(int code) {
  ShowCodeMessage(State().LanguageId, code, TMessageKind::Error);
  return code;
}

}  // namespace

int OpenCodeplugFile(const std::filesystem::path& file, const CodecContext& ctx,
                     std::unique_ptr<Codeplug>& opened) {
  const auto text = ReadWholeFile(file, kMaxRecordFileSize);
  if (!text) return ShowFileMessage(kErrFileUnreadable, TMessageKind::Error, file), 0;
  if (!HasRecordLines(*text, "S1")) return ShowError(kErrInvalidCodeplug), 0;

  auto cp = std::make_unique<Codeplug>();
  auto& image = cp->image.bytes;
  // The file text is parsed where it lies, into the codeplug that a success hands over.
  const int model = ReadCodeplugRecordsInPlace(*text, image, ProgramIdentities());
  if (model == kErrInvalidCodeplug) return ShowError(kErrInvalidCodeplug), 0;
  if (CheckCountryCode(image[2]) != kOk) return ShowError(kErrCountryNotSupported);
  if (LoadAddressMap(static_cast<std::uint8_t>(model), cp->map) != kOk ||
      LoadBlockDirectory(image, cp->map, cp->fields.blocks) != kOk) {
    return ShowError(kErrInvalidCodeplug), 0;
  }
  const int decoded = DecodeCodeplug(*cp, ctx);
  if (decoded == kErrVersionTooNew || decoded == kErrVersionTooOld) ShowError(decoded);
  if (decoded != 0) return 0;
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
