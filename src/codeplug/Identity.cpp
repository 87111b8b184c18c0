/*
 * Checks and decodes the three identity bytes (zero byte, model byte, variant byte) that tie a
 * codeplug to a pager, and converts between the General page's pager-type index, the RIC count
 * code and the RIC count. The model byte's high nibble, bit 3 and low three bits are read
 * separately. The dual-frequency bit is dropped before one identity is compared with another, so a
 * dual-frequency codeplug still matches the first identity.
 */
#include "codeplug/Identity.h"

#include "common/ErrorCodes.h"
#include "common/PageRules.h"

namespace k7 {

namespace {

// Countries 1 to 4 and anything above 8 are refused.
bool IsSupportedCountry(int code) { return code == 0 || (code >= 5 && code <= 8); }

}  // namespace

// Built on first call and then shared by every caller for the rest of the run.
IdentityState& ProgramIdentities() {
  static IdentityState state;
  return state;
}

TPagerIdentity ReadPagerIdentity(const ImageBytes& image) {
  return TPagerIdentity{image[0], image[1], image[2]};
}

TPagerIdentity WithoutDualFrequencyBit(TPagerIdentity identity) {
  identity.model &= static_cast<std::uint8_t>(~kDualFrequencyBit);
  return identity;
}

// The dual-frequency bit is not looked at. For example, 0x4A (type 4, count code 2) is accepted
// and 0x40 (count code 0) is not.
bool IsAcceptedModelByte(std::uint8_t model) {
  if (model == 0x20) return true;  // Vivud Eviv: one channel, 16 RICs only
  const int type = model >> 4;
  const int countCode = model & 0x07;
  return (type == 0 || type == 4 || type == 5) && countCode >= 1 && countCode <= 4;
}

int CheckPagerIdentity(std::uint8_t byte0, std::uint8_t model, std::uint8_t variant) {
  const int high = variant >> 4;
  const int low = variant & 0x0F;
  // The high nibble holds band width and band split together, so 6, 7, 14 and 15 are refused; the
  // country nibble may be at most 8.
  const bool variantOk = (high <= 5 || (high >= 8 && high <= 13)) && low <= 8;
  return byte0 == 0 && IsAcceptedModelByte(model) && variantOk ? 1 : 0;
}

int CheckCountryCode(std::uint8_t variant) {
  return IsSupportedCountry(variant & 0x0F) ? kOk : kErrCountryNotSupported;
}

int CheckCountryCodeRange(int& countryCode) {
  if (countryCode >= 0 && countryCode <= 8) return countryCode;
  countryCode = -1;
  return kErrCountryCode;
}

int CheckPagerMatchesCodeplug(const TPagerIdentity& pager, const TPagerIdentity& codeplug,
                              bool pagerReadRefused) {
  // The country is checked before a refused read, so an unsupported pager reports that first.
  if (CheckCountryCode(pager.variant) != kOk) return kErrCountryNotSupported;
  if (pagerReadRefused) return kErrReadRefused;
  // For example, pager 0x4A becomes 0x42, and codeplug 0x4A without bit 3 is also 0x42, so they
  // match.
  const std::uint8_t pagerModel = pager.model & 0x77;  // bits 3 and 7 say nothing of the model
  const TPagerIdentity ours = WithoutDualFrequencyBit(codeplug);
  if (pager.byte0 != ours.byte0 || pagerModel != ours.model || pager.variant != ours.variant) {
    return kErrPagerMismatch;
  }
  return kOk;
}

bool MatchFirstIdentity(std::optional<TPagerIdentity>& firstIdentity,
                        const TPagerIdentity& identity) {
  const TPagerIdentity key = WithoutDualFrequencyBit(identity);
  if (!firstIdentity) {
    firstIdentity = key;
    return true;
  }
  return *firstIdentity == key;
}

TModelFields DecodeModelByte(std::uint8_t model) {
  TModelFields fields;
  fields.ProductionTypeCode = model >> 4;
  fields.ProductionType = ProductionTypeFromCode(fields.ProductionTypeCode);
  fields.DualFrequency = (model & kDualFrequencyBit) != 0 ? 1 : 0;
  fields.CapcodeCountCode = model & 0x07;
  fields.RicCount = RicCountFromCountCode(fields.CapcodeCountCode);
  return fields;
}

TVariantFields DecodeVariantByte(std::uint8_t variant) {
  TVariantFields fields;
  fields.BandWidthOption = variant >> 7;
  fields.BandSplit = (variant >> 4) & 0x07;
  fields.CountryCode = variant & 0x0F;
  return fields;
}

int RicCountFromCountCode(int code) {
  switch (code) {
    case 0:
      return 16;
    case 1:
      return 32;
    case 2:
      return 64;
    case 3:
      return 96;
    case 4:
      return 128;
    default:
      return kErrInvalidCodeplug;
  }
}

int RicCountFromTypeIndex(int index, bool basicLite) {
  if (basicLite) return 16;
  // Index 0 gives count code 1 and 32 RICs; an index outside 0-3 gives 0.
  return index >= 0 && index <= 3 ? RicCountFromCountCode(index + 1) : 0;
}

int TypeIndexFromCountCode(int code, bool basicLite) {
  if (basicLite) return 0;
  // Count code 1 and any unknown code both map to index 0.
  return code >= 2 && code <= 4 ? code - 1 : 0;
}

int CountCodeFromTypeIndex(int index, bool basicLite) {
  if (basicLite) return 0;
  return index >= 0 && index <= 3 ? index + 1 : 0;
}

}  // namespace k7
