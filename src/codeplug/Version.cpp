/*
 * Reads, checks and writes the big-endian version stamps that a block of the codeplug image holds
 * at a write, a save and a writer-version offset. The compatibility check sorts a stamp into kOk,
 * kErrVersionTooOld or kErrVersionTooNew. DecodeVersionText turns block 1's writer stamp into
 * display texts, and the three block writers share one helper that stamps kProgramStamp.
 */
#include "codeplug/Version.h"

#include "common/ErrorCodes.h"

namespace k7 {

namespace {

void WriteBlockStamps(ImageBytes& image, StampTarget target, std::size_t writeOffset,
                      std::size_t saveOffset, std::size_t writerOffset) {
  // A pager target stamps the write offset and any other target the save offset; the other one
  // keeps what the image holds.
  WriteVersionStamp(image, target == StampTarget::Pager ? writeOffset : saveOffset, kProgramStamp);
  WriteVersionStamp(image, writerOffset, kProgramStamp);
}

}  // namespace

TVersionStamp ReadVersionStamp(const ImageBytes& image, std::size_t offset) {
  return ReadWordBE(&image[offset]);
}

void WriteVersionStamp(ImageBytes& image, std::size_t offset, TVersionStamp stamp) {
  WriteWordBE(&image[offset], stamp);
}

TBuildTypeName BuildTypeName(TBuildType type) {
  switch (type) {
    case 0:
      return {"Develop", "D"};
    case 1:
      return {"Customer", "B"};
    case 2:
      return {"Customer", "R"};
    case 3:
      return {"Manufacture", "B"};
    case 4:
      return {"Manufacture", "R"};
    default:
      return {"", ""};
  }
}

// The too-old test runs first, so an old stamp fails even for a development build; other builds
// reject build types above 4, the last one BuildTypeName names.
int IsCodeplugVersionCompatible(TVersionStamp stamp, TVersionStamp own) {
  if (StampVersion(stamp) < StampVersion(kMinimumVersion)) return kErrVersionTooOld;
  if (StampBuildType(own) == 0) {
    // A development build reads only development codeplugs.
    return StampBuildType(stamp) == 0 && StampVersion(own) >= StampVersion(stamp)
               ? kOk
               : kErrVersionTooNew;
  }
  if (StampBuildType(stamp) > 4 || StampVersion(stamp) > StampVersion(own)) {
    return kErrVersionTooNew;
  }
  return kOk;
}

int DecodeVersionText(const ImageBytes& image, TWriterVersionTexts& texts) {
  const int write = IsCodeplugVersionCompatible(ReadVersionStamp(image, kBlock1WriteStampOffset));
  const int save = IsCodeplugVersionCompatible(ReadVersionStamp(image, kBlock1SaveStampOffset));
  // The digits are cleared first so that an image with no compatible block-1 stamp leaves them
  // empty.
  for (std::string& digit : texts.WriterVersionDigits) digit.clear();
  if (write == kOk || save == kOk) {
    const TVersionStamp writer = ReadVersionStamp(image, kBlock1WriterVersionOffset);
    const TBuildTypeName build = BuildTypeName(StampBuildType(writer));
    texts.WriterBuildName = build.name;
    texts.WriterBuildLetter = build.letter;
    // Each digit is one nibble of the stamp's low 12 bits, for example 0x0123 gives "1", "2", "3"
    // and the text "1.2.3".
    texts.WriterVersionDigits[0] = std::to_string((writer >> 8) & 0x0F);
    texts.WriterVersionDigits[1] = std::to_string((writer >> 4) & 0x0F);
    texts.WriterVersionDigits[2] = std::to_string(writer & 0x0F);
    texts.WriterVersionText = texts.WriterVersionDigits[0] + "." + texts.WriterVersionDigits[1] +
                              "." + texts.WriterVersionDigits[2];
  }
  // Only too new is passed on; a stamp that is too old still returns kOk here.
  return write == kErrVersionTooNew || save == kErrVersionTooNew ? kErrVersionTooNew : kOk;
}

int CheckBlock2Version(const ImageBytes& image) {
  return IsCodeplugVersionCompatible(ReadVersionStamp(image, kBlock2WriteStampOffset));
}

void WriteBlock1Stamps(ImageBytes& image, StampTarget target) {
  WriteBlockStamps(image, target, kBlock1WriteStampOffset, kBlock1SaveStampOffset,
                   kBlock1WriterVersionOffset);
}

void WriteBlock2Stamps(ImageBytes& image, StampTarget target) {
  WriteBlockStamps(image, target, kBlock2WriteStampOffset, kBlock2SaveStampOffset,
                   kBlock2WriterVersionOffset);
}

void WriteGsmBlockStamps(ImageBytes& image, StampTarget target) {
  WriteBlockStamps(image, target, kGsmBlockWriteStampOffset, kGsmBlockSaveStampOffset,
                   kGsmBlockWriterVersionOffset);
}

}  // namespace k7
