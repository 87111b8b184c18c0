/*
 * Runs the whole decode and encode of a codeplug by calling each region's codec in a fixed order.
 * Decoding does block 1 (version text, model and variant bytes, frequencies, settings), then block
 * 2 (version check, GSM grouped fields, RIC and source tables, settings, variable blocks, GSM
 * block), and stops at the first nonzero result. Encoding writes block 1, stamps and sums it, may
 * add the default tables, then writes block 2 and the GSM block, each stamped before its checksum.
 * DecodedOnce links the two: a file encode writes the default tables only once a decode has run.
 */
#include "codeplug/Codec.h"

#include "codeplug/Block1Codec.h"
#include "codeplug/BlockCodec.h"
#include "codeplug/Checksum.h"
#include "codeplug/DefaultTables.h"
#include "codeplug/GsmCodec.h"
#include "codeplug/RicSourceCodec.h"
#include "codeplug/SettingsCodec.h"
#include "common/ErrorCodes.h"
#include "common/PageRules.h"

namespace k7 {
namespace {

constexpr int kModelByteOffset = 1;
constexpr int kVariantByteOffset = 2;
constexpr std::size_t kPagerInfo1Offset = 0x0241;
constexpr std::size_t kPagerInfo2Offset = 0x0251;

bool IsKnownProductionCode(int code) { return code == 0 || code == 2 || code == 4; }

// Both encodes share everything but the stamps and, for a file, the default tables.
int EncodeCodeplug(Codeplug& cp, const CodecContext& ctx, StampTarget target) {
  auto& image = cp.image.bytes;
  EncodeBlock1Fields(cp, ctx);
  // EncodeBlock1Fields already summed block 1, but the stamps change it, so the checksum is
  // written again after them.
  WriteBlock1Stamps(image, target);
  WriteBlock1Checksum(image);
  // The unsent area has no checksum, so the tables may follow the block-1 checksum.
  if (target == StampTarget::File && cp.DecodedOnce) WriteDefaultTables(cp);
  // A capcode failure is returned only at the end, so block 2 and the GSM block still get their
  // stamps and checksums.
  const int result = EncodeBlock2Fields(cp);
  WriteBlock2Stamps(image, target);
  WriteBlock2Checksum(image);
  WriteGsmBlockStamps(image, target);
  WriteGsmBlockChecksum(image);
  return result;
}

}  // namespace

int DecodeCodeplug(Codeplug& cp, const CodecContext& ctx) {
  // Set before any step runs, so even a decode that fails counts for the default tables of a later
  // file encode.
  cp.DecodedOnce = true;
  int result = DecodeBlock1Fields(cp, ctx);
  if (result == 0) result = DecodeBlock2Fields(cp);
  if (result != 0) return result;
  // Runs only when both blocks decoded without error; it is given SelfProgOption, whose bit at
  // 0x188A lies inside block 2's range.
  ClearSelfProgRics(cp.fields.SelfProgOption, cp.fields);
  return 0;
}

int DecodeBlock1Fields(Codeplug& cp, const CodecContext& ctx) {
  const auto& image = cp.image.bytes;
  auto& f = cp.fields;
  // Success here is 1, unlike this function's 0, so any other value is passed up unchanged.
  if (const int r = DecodeVersionText(image, f.versions); r != 1) return r;
  // The model and variant subobjects are replaced whole, so none of their earlier values survive a
  // decode.
  static_cast<TModelFields&>(f) = DecodeModelByte(image[kModelByteOffset]);
  static_cast<TVariantFields&>(f) = DecodeVariantByte(image[kVariantByteOffset]);
  if (!IsKnownProductionCode(f.ProductionTypeCode)) return kErrInvalidCodeplug;
  if (CheckCountryCodeRange(f.CountryCode) == kErrCountryCode) return kErrCountryCode;
  // The texts use the caller's decimal separator, so RecomputePllRegisters must be given the same
  // one to parse them back.
  f.FrequencyTexts[0] = FrequencyText(DecodeFrequency1(image, f.pll), ctx.decimalSeparator);
  f.FrequencyTexts[1] = FrequencyText(DecodeFrequency2(image, f.pll), ctx.decimalSeparator);
  const SpFrequency sp = DecodeSpFrequency(image, ctx.decimalSeparator);
  f.SpFrequencyText = sp.SpFrequencyText;
  f.sp_codingFormat = sp.sp_codingFormat;
  DecodeBlock1Settings(cp);
  return 0;
}

int DecodeBlock2Fields(Codeplug& cp) {
  if (const int r = CheckBlock2Version(cp.image.bytes); r != 1) return r;
  DecodeGsmGroupedFields(cp);
  DecodeRicSourceTables(cp);
  DecodeBlock2Settings(cp);
  DecodeVariableBlocks(cp);
  DecodeGsmBlockFields(cp);
  return 0;
}

int EncodeCodeplugForPager(Codeplug& cp, const CodecContext& ctx) {
  return EncodeCodeplug(cp, ctx, StampTarget::Pager);
}

int EncodeCodeplugForFile(Codeplug& cp, const CodecContext& ctx) {
  return EncodeCodeplug(cp, ctx, StampTarget::File);
}

void EncodeBlock1Fields(Codeplug& cp, const CodecContext& ctx) {
  auto& image = cp.image.bytes;
  // The model byte belongs to the pager: Write Pager keeps the pager's own. The variant byte is
  // never written.
  if (ctx.EncodeTarget != -1) image[kModelByteOffset] = ctx.pager.modelByte;
  // Bit 3 carries the dual-frequency flag whichever model byte was kept.
  image[kModelByteOffset] = SetBit(image[kModelByteOffset], 3, cp.fields.DualFrequency != 0);
  WritePllRegisters(cp.fields.pll, cp.fields.DualFrequency, image);
  EncodeBlock1Settings(cp, ctx);
  ApplyBlock1FixedFills(image);
  // Summed here so this function leaves block 1 consistent on its own; EncodeCodeplug sums it
  // again after stamping.
  WriteBlock1Checksum(image);
}

int EncodeBlock2Fields(Codeplug& cp) {
  const int result = EncodeRicSourceTables(cp);
  // Rewritten after the table encode, so any table bytes that fall within block 1's range are
  // covered by its checksum.
  WriteBlock1Checksum(cp.image.bytes);
  EncodeBlock2Settings(cp);
  EncodeVariableBlocks(cp);
  EncodeGsmFields(cp);
  return result;
}

PagerOwnedValues ReadPagerOwnedValues(const ImageBytes& compareImage) {
  PagerOwnedValues pager;
  // Each text is copied without its last byte, which keeps the zero of value-initialisation, so
  // both texts stay terminated.
  pager.modelByte = compareImage[kModelByteOffset];
  std::copy_n(compareImage.begin() + kPagerInfo1Offset, pager.PagerInfoText1.size() - 1,
              pager.PagerInfoText1.begin());
  std::copy_n(compareImage.begin() + kPagerInfo2Offset, pager.PagerInfoText2.size() - 1,
              pager.PagerInfoText2.begin());
  pager.spacing = ReadPagerPllBits(compareImage);
  return pager;
}

}  // namespace k7
