#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

// Small rules shared by the pages, the page tree and the codeplug model.
namespace k7 {

// The pager model as the pages use it, and its code in the model byte's high nibble.
enum TProductionType : int { kBasic = 0, kVivudEviv = 1, kGsm = 2, kQm = 3 };

int ProductionTypeFromCode(int code);
int ProductionTypeToCode(int type);

// Self-programming and over-the-air states: 16 x supported + option (or + disabled).
int GetSelfProgState(int spSupported, int productionType, int spOption);
int GetOtaState(int otaSupported, int productionType, int spOption, int otaDisabled);
// The special slots the two states reserve for their own profile, RIC and folder: the
// self-programming slot while the Self Programming Menu is on (state 1 or 17), the OTA slot while
// OTA programming is on (state 0 or 16). The user keeps only the slots that are not reserved.
struct TReservedSlots {
  bool selfProg = false;
  bool ota = false;
};
TReservedSlots ReservedSlots(int spState, int otaState);
// An OTA state of a known switch with OTA programming off: 1 or 17.
bool IsOtaOffState(int otaState);

// Which reserved-slot states a page's shows have found, so that a later switch of the Self
// Programming Menu or of OTA programming clears the slot that changed hands since, once. Each page
// that edits a slot's profile, RICs or folder keeps one.
class TReservedSlotMemory {
 public:
  // The states of a show (GetSelfProgState, GetOtaState).
  void Note(int spState, int otaState);
  // True once when the self-programming slot changed hands since a show: the menu is on and a
  // show found state 0, or the menu is off and a show found state 17.
  bool TakeSelfProgLapse(int selfProgMenu);
  // True once when the OTA slot changed hands: OTA programming on after a show that found state
  // 1, or off after one that found state 16.
  bool TakeOtaLapse(bool otaOn);
  // The same, for a page that only gives a slot back to the user: the menu off after a show in
  // state 17, OTA programming off after one in state 16.
  bool TakeSelfProgRelease(int selfProgMenu);
  bool TakeOtaRelease(bool otaOn);

  bool operator==(const TReservedSlotMemory&) const = default;

 private:
  bool ota1_ = false;
  bool ota16_ = false;
  bool sp0_ = false;
  bool sp17_ = false;
};
int MaxProfiles(int spState, int otaState);
int MaxProfilesBasicLite(int otaState);
// How many profiles the user may enable: the slots the states leave free, MaxProfilesBasicLite on
// a Vivud Eviv, MaxProfiles on any other pager.
int ProfileMaximum(int productionType, int spState, int otaState);

std::uint8_t SetBit(std::uint8_t byte, int bit, bool on);
int GetBit(std::uint8_t byte, int bit);

// A decimal number of digits only, saturating instead of overflowing; nothing for an empty text
// or one with any other character.
std::optional<std::uint64_t> ParseDigits(std::string_view text);

// The indexes (from 0) of the reserved profiles: the self-programming profile is the 31st, the
// OTA profile the last (the third on a Vivud Eviv).
inline constexpr int kSelfProgProfileIndex = 30;
int OtaProfileIndex(int productionType);

// The profile or RIC index named by the focused page-tree node (CurrentPageKey), or 9999.
inline constexpr int kNoPageIndex = 9999;
int ProfileIndexFromPageKey(int productionType);
int RicIndexFromPageKey();

// 0 when the folder's file system was measured and has less than 200 KB free, else 1: a space
// that cannot be measured (a folder that does not exist) is left for the save itself to judge.
int HasFreeDiskSpace(const std::filesystem::path& folder);

// An upper-case edit's character code: a letter a-z as its capital, any other code as it is.
constexpr std::uint16_t UpperCaseLetter(std::uint16_t code) {
  return code >= 'a' && code <= 'z' ? static_cast<std::uint16_t>(code - 'a' + 'A') : code;
}

// An 8-bit text (a string or a field's bytes) as an upper-case edit holds it from its first show:
// every character up to the closing zero through UpperCaseLetter, so that a save or a write gives
// it in capitals whether or not its page was looked at.
template <typename Text>
void UpperCaseLetters(Text& text) {
  for (auto& c : text) {
    if (c == 0) return;
    c = static_cast<std::remove_cvref_t<decltype(c)>>(
        UpperCaseLetter(static_cast<std::uint8_t>(c)));
  }
}

// Bytes source[start...] up to a zero byte, at most max of them.
std::string CopyTextBounded(std::span<const std::uint8_t> source, std::size_t start,
                            std::size_t max);

}  // namespace k7
