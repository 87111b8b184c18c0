/*
 * Converts the model byte's production-type code, packs the self-programming and OTA switches into
 * states of 16 x supported + option, and derives from those states the reserved slots and the
 * profile maximum. TReservedSlotMemory remembers which of those states a page's shows found, so
 * that a later switch of the menu or of OTA programming reports a slot that changed hands once.
 * The page-key readers take the focused node's key from the shared ProgramState, and an empty key
 * is first written back there as a default, so calling them can change that state. Small bit,
 * digit, disk-space and byte-copy helpers complete the file.
 */
#include "common/PageRules.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "common/ProgramState.h"

namespace k7 {
namespace {

// The cast through unsigned char keeps bytes 0x80 and up from reaching toupper as negative values,
// which it does not accept.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Only the first prefix.size() characters are compared, so an empty prefix matches any text.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    if (Upper(text[i]) != Upper(prefix[i])) return false;
  }
  return true;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StartsWithNoCase(a, b);
}

// Turns a one-based number into a zero-based index: "07" gives 6, "0" gives -1, and an empty or
// non-digit text gives kNoPageIndex.
int NumberMinusOne(std::string_view digits) {
  const auto n = ParseDigits(digits);
  return n ? static_cast<int>(*n) - 1 : kNoPageIndex;
}

}  // namespace

std::optional<std::uint64_t> ParseDigits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    // Clamping after each digit keeps value * 10 far below the 64-bit limit, so a long run of
    // digits stays at 2^40 instead of wrapping.
    value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(c - '0'), 1ULL << 40);
  }
  return value;
}

// Codes 1 and 3 and any unknown code read as kVivudEviv; an unknown type written by
// ProductionTypeToCode becomes 1, which reads back as kVivudEviv too.
int ProductionTypeFromCode(int code) {
  switch (code) {
    case 0:
      return kBasic;
    case 2:
      return kVivudEviv;
    case 4:
      return kGsm;
    case 5:
      return kQm;
    default:
      return kVivudEviv;
  }
}

int ProductionTypeToCode(int type) {
  switch (type) {
    case kBasic:
      return 0;
    case kVivudEviv:
      return 2;
    case kGsm:
      return 4;
    case kQm:
      return 5;
    default:
      return 1;
  }
}

// Example: supported 1 and option 1 give 17. A Vivud Eviv, or a flag other than 0 or 1, gives 0.
int GetSelfProgState(int spSupported, int productionType, int spOption) {
  if (productionType == kVivudEviv) return 0;
  if ((spSupported != 0 && spSupported != 1) || (spOption != 0 && spOption != 1)) return 0;
  return 16 * spSupported + spOption;
}

// Example: supported 1 and not disabled give 16, which ReservedSlots reads as OTA programming on.
// A flag other than 0 or 1 gives 1, an OTA-off state.
int GetOtaState(int otaSupported, int /*productionType*/, int /*spOption*/, int otaDisabled) {
  if ((otaSupported != 0 && otaSupported != 1) || (otaDisabled != 0 && otaDisabled != 1)) return 1;
  return 16 * otaSupported + otaDisabled;
}

TReservedSlots ReservedSlots(int spState, int otaState) {
  return {.selfProg = spState == 1 || spState == 17, .ota = otaState == 0 || otaState == 16};
}

bool IsOtaOffState(int otaState) { return otaState == 1 || otaState == 17; }

// Only the states that a later switch can turn into a change of hands are kept, and each flag
// stays set until a Take call clears it.
void TReservedSlotMemory::Note(int spState, int otaState) {
  if (otaState == 1) ota1_ = true;
  if (otaState == 16) ota16_ = true;
  if (spState == 0) sp0_ = true;
  if (spState == 17) sp17_ = true;
}

bool TReservedSlotMemory::TakeSelfProgLapse(int selfProgMenu) {
  // Menu 1 consults sp0_ and menu 0 consults sp17_; any other menu value returns false and clears
  // nothing.
  bool& flag = selfProgMenu == 1 ? sp0_ : sp17_;
  if (!(selfProgMenu == 1 || selfProgMenu == 0) || !flag) return false;
  flag = false;
  return true;
}

bool TReservedSlotMemory::TakeOtaLapse(bool otaOn) {
  bool& flag = otaOn ? ota1_ : ota16_;
  if (!flag) return false;
  flag = false;
  return true;
}

bool TReservedSlotMemory::TakeSelfProgRelease(int selfProgMenu) {
  // Only menu 0 after a show in state 17 counts; menu 1 after state 0 is left for
  // TakeSelfProgLapse.
  return selfProgMenu == 0 && TakeSelfProgLapse(selfProgMenu);
}

bool TReservedSlotMemory::TakeOtaRelease(bool otaOn) { return !otaOn && TakeOtaLapse(otaOn); }

// Example: states 17 and 16 reserve both slots, giving 31 - 1 = 30; states 1 and 17 give 32 - 1 =
// 31. An OTA state other than 0, 1, 16 and 17 gives 32 whatever the self-programming state.
int MaxProfiles(int spState, int otaState) {
  const TReservedSlots reserved = ReservedSlots(spState, otaState);
  const int sp = reserved.selfProg ? 1 : 0;
  if (reserved.ota) return 31 - sp;
  if (IsOtaOffState(otaState)) return 32 - sp;
  return 32;
}

// A Vivud Eviv pager has no self-programming slot: its state is 0.
int MaxProfilesBasicLite(int otaState) { return ReservedSlots(0, otaState).ota ? 2 : 3; }

int ProfileMaximum(int productionType, int spState, int otaState) {
  return productionType == kVivudEviv ? MaxProfilesBasicLite(otaState)
                                      : MaxProfiles(spState, otaState);
}

std::uint8_t SetBit(std::uint8_t byte, int bit, bool on) {
  // bit & 7 keeps the shift inside the byte, so bit 9 addresses bit 1.
  const auto mask = static_cast<std::uint8_t>(1u << (bit & 7));
  return on ? byte | mask : byte & static_cast<std::uint8_t>(~mask);
}

int GetBit(std::uint8_t byte, int bit) { return (byte >> (bit & 7)) & 1; }

int OtaProfileIndex(int productionType) { return productionType == kVivudEviv ? 2 : 31; }

int ProfileIndexFromPageKey(int productionType) {
  auto& key = State().CurrentPageKey;
  // An empty key is stored as "P1 " in the shared state and so yields index 0.
  if (key.empty()) key = "P1 ";
  if (EqualsNoCase(key, "PROFIL") || EqualsNoCase(key, "PROFILE")) return kNoPageIndex;
  // Keys starting with "P" but not "PA" carry one or two digits between the P and the first space:
  // "P12 x" gives 11, "P3" gives 2, "P123" reads only "12". A lone "P" gives kNoPageIndex.
  if (Upper(key[0]) == 'P' && !(key.size() > 1 && Upper(key[1]) == 'A')) {
    const std::string_view head = std::string_view(key).substr(0, key.find(' '));
    if (head.size() < 2) return kNoPageIndex;
    return NumberMinusOne(head.size() < 3 ? head.substr(1, 1) : head.substr(1, 2));
  }
  if (StartsWithNoCase(key, "SP")) return kSelfProgProfileIndex;
  if (StartsWithNoCase(key, "OTA")) return OtaProfileIndex(productionType);
  return kNoPageIndex;
}

int RicIndexFromPageKey() {
  auto& key = State().CurrentPageKey;
  // An empty key is stored as "RIC 01=" in the shared state and yields index 0.
  if (key.empty()) key = "RIC 01=";
  if (!StartsWithNoCase(key, "RIC")) return kNoPageIndex;
  const std::string_view k = key;
  // Two digits when '=' stands at position 6 ("RIC 01=" gives 0), otherwise three ("RIC 101="
  // gives 100).
  const std::size_t digits = k.size() > 6 && k[6] == '=' ? 2 : 3;
  if (k.size() < 4) return kNoPageIndex;
  return NumberMinusOne(k.substr(4, digits));
}

int HasFreeDiskSpace(const std::filesystem::path& folder) {
  std::error_code ec;
  const auto space = std::filesystem::space(folder, ec);
  // Free space is counted in 1024-byte units; an error from space() answers 1.
  return ec || space.available / 1024 >= 200 ? 1 : 0;
}

std::string CopyTextBounded(std::span<const std::uint8_t> source, std::size_t start,
                            std::size_t max) {
  std::string out;
  // A start at or past the end of source gives an empty text.
  for (std::size_t i = start; i < source.size() && out.size() < max && source[i] != 0; ++i) {
    out.push_back(static_cast<char>(source[i]));
  }
  return out;
}

}  // namespace k7
