#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

// Small rules shared by the pages, the page tree and the codeplug model.
namespace k7 {

// The pager model as the pages use it, and its code in the model byte's high nibble.
enum TProductionType : int { kBasic = 0, kVivudEviv = 1, kGsm = 2, kQm = 3 };

int ProductionTypeFromCode(int code);
int ProductionTypeToCode(int type);

// Self-programming and over-the-air states: 16 x supported + option (or + disabled).
int GetSelfProgState(int spSupported, int productionType, int spOption);
int GetOtaState(int otaSupported, int productionType, int spOption, int otaDisabled);
int MaxProfiles(int spState, int otaState);
int MaxProfilesBasicLite(int otaState);
// The tree's counts after the Self Programming Menu or the OTA switch changed: a profile count
// the switches no longer allow falls back to one profile, and no more RIC nodes are shown than
// the pager has. 1 when the profile count fell back (the tree is then built anew), else 0.
int FitTreeCountsToSwitches(int spSupported, int otaSupported, int productionType, int spOption,
                            int otaDisabled, std::uint16_t ricCount, std::uint16_t& shownRicCount,
                            std::uint16_t& profileCount);
// Places the SP and OTA profiles behind the n enabled ones (SpProfileNumber, OtaProfileNumber)
// and returns the number of profile nodes.
int AssignSpecialProfiles(int spSupported, int otaSupported, int productionType, int spOption,
                          int otaDisabled, int enabledProfiles);

// Key filters of the edit fields: 1 accepts the key, 0 drops it.
int IsAlnumKey(char16_t key);
int IsDigitPlusKey(char16_t key);

std::uint8_t SetBit(std::uint8_t byte, int bit, bool on);
int GetBit(std::uint8_t byte, int bit);

// 1 when any text is filled, otherwise -71.
int CheckAnyFilled(std::span<const std::string> texts);

// 1 when no capcode is used twice on a common frequency bit, 0 otherwise with DuplicateIndex
// set to the second entry (1-based) or 999 for a clash with one of the two extra capcodes.
// Flag bytes: bit 0 frequency 1, bit 1 frequency 2, bit 2 self-programming.
int CheckDuplicateCapcodes(std::span<const std::string> texts, std::span<const std::uint8_t> flags,
                           std::uint8_t extraFlags1, std::uint8_t extraFlags2,
                           std::string_view extra1, std::string_view extra2);

// 1 for a port number 0..65535, otherwise -87.
int CheckUInt16Text(std::string_view text);

// The profile or RIC index named by the focused page-tree node (CurrentPageKey), or 9999.
inline constexpr int kNoPageIndex = 9999;
int ProfileIndexFromPageKey(int productionType);
int RicIndexFromPageKey();
// "01" for index 0, ... "09", "10", ...
std::string TwoDigitNumber(int index);

// Takes the local time into PcClock.
void ReadPcClock();
// Plays "STD Tone <index + 1>.mid" from the tone folder, for index 0..27.
void PlayTonePreview(int index);
// 0 when the folder's file system was measured and has less than 200 KB free, else 1: a space
// that cannot be measured (a folder that does not exist) is left for the save itself to judge.
int HasFreeDiskSpace(const std::filesystem::path& folder);

// Bytes source[start...] up to a zero byte, at most max of them.
std::string CopyTextBounded(std::span<const std::uint8_t> source, std::size_t start,
                            std::size_t max);
// Drops the spaces (unless nothing else is left) and fills with "0" in front up to length.
std::string PadPasswordText(std::string_view text, std::size_t length);

}  // namespace k7
