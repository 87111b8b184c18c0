#pragma once

#include <cstdint>
#include <optional>

#include "codeplug/ImageBytes.h"

// The pager identity: the first three bytes of every codeplug, and the three bytes the pager
// sends in each handshake. It ties a codeplug to the pager model and country it was made for.
namespace k7 {

struct TPagerIdentity {
  std::uint8_t byte0 = 0;    // always 0
  std::uint8_t model = 0;    // production type (4-7), two frequencies (3), RIC count code (0-2)
  std::uint8_t variant = 0;  // band width option (7), band split (4-6), country code (0-3)
  friend bool operator==(const TPagerIdentity&, const TPagerIdentity&) = default;
};

inline constexpr std::uint8_t kDualFrequencyBit = 0x08;
// The model value of a pager that has not been identified.
inline constexpr std::uint8_t kNoPagerModel = 255;

// Identities shared by all codeplug windows: the first identity is the one every later file and
// pager read must match, so it cannot belong to one window.
struct IdentityState {
  TPagerIdentity PagerIdentity{0, kNoPagerModel, 0};
  std::optional<TPagerIdentity> CodeplugIdentity;  // model byte without the dual-frequency bit
  std::optional<TPagerIdentity> FirstIdentity;     // set while codeplug windows stay open
};

IdentityState& ProgramIdentities();

// The fields the pages show from the model byte and the variant byte.
struct TModelFields {
  int ProductionTypeCode = 0;  // 0 Basic, 2 Vivud Eviv, 4 GSM, 5 QM
  int ProductionType = 0;      // TProductionType of the code
  int DualFrequency = 0;
  int CapcodeCountCode = 0;
  int RicCount = 0;  // 16, 32, 64, 96 or 128; kErrInvalidCodeplug for an unknown count code
};
struct TVariantFields {
  int BandWidthOption = 0;  // 0 "Wide", 1 "Wide / Narrow"
  int BandSplit = 0;
  int CountryCode = 0;
};

TPagerIdentity ReadPagerIdentity(const ImageBytes& image);
TPagerIdentity WithoutDualFrequencyBit(TPagerIdentity identity);

bool IsAcceptedModelByte(std::uint8_t model);
// 1 when the three bytes can belong to a pager this program knows, else 0.
int CheckPagerIdentity(std::uint8_t byte0, std::uint8_t model, std::uint8_t variant);
// 1 when the variant byte's country is supported, else kErrCountryNotSupported.
int CheckCountryCode(std::uint8_t variant);
// The code itself for 0-8; otherwise sets countryCode to -1 and gives kErrCountryCode.
int CheckCountryCodeRange(int& countryCode);
// Before Write Pager: does the pager at hand fit the codeplug being written?
int CheckPagerMatchesCodeplug(const TPagerIdentity& pager, const TPagerIdentity& codeplug,
                              bool pagerReadRefused);
// Records identity as the first one when none is set, else tells whether it matches the first;
// the dual-frequency bit is ignored either way.
bool MatchFirstIdentity(std::optional<TPagerIdentity>& firstIdentity,
                        const TPagerIdentity& identity);

TModelFields DecodeModelByte(std::uint8_t model);
TVariantFields DecodeVariantByte(std::uint8_t variant);
int RicCountFromCountCode(int code);

// The General page's pager-type list: index 0-3 = 32, 64, 96, 128 RICs; a Vivud Eviv pager
// (basicLite) always has 16.
int RicCountFromTypeIndex(int index, bool basicLite);
int TypeIndexFromCountCode(int code, bool basicLite);
int CountCodeFromTypeIndex(int index, bool basicLite);

}  // namespace k7
