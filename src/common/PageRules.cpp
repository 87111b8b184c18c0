#include "common/PageRules.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "common/ErrorCodes.h"
#include "common/ProgramState.h"
#include "platform/Clock.h"
#include "platform/TonePlayer.h"

namespace k7 {
namespace {

bool IsBit0(int state) { return state == 1 || state == 17; }
bool IsCleared(int state) { return state == 0 || state == 16; }

// A decimal number of digits only, saturating instead of overflowing.
std::optional<std::uint64_t> ParseDigits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(c - '0'), 1ULL << 40);
  }
  return value;
}

// Capcodes are the same when their numbers are: "12345" and "0012345" name one pager address.
bool SameCapcode(std::string_view a, std::string_view b) {
  const auto x = ParseDigits(a);
  const auto y = ParseDigits(b);
  return x && y ? *x == *y : a == b;
}

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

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

int NumberMinusOne(std::string_view digits) {
  const auto n = ParseDigits(digits);
  return n ? static_cast<int>(*n) - 1 : kNoPageIndex;
}

}  // namespace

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

int GetSelfProgState(int spSupported, int productionType, int spOption) {
  if (productionType == kVivudEviv) return 0;
  if ((spSupported != 0 && spSupported != 1) || (spOption != 0 && spOption != 1)) return 0;
  return 16 * spSupported + spOption;
}

int GetOtaState(int otaSupported, int /*productionType*/, int /*spOption*/, int otaDisabled) {
  if ((otaSupported != 0 && otaSupported != 1) || (otaDisabled != 0 && otaDisabled != 1)) return 1;
  return 16 * otaSupported + otaDisabled;
}

int MaxProfiles(int spState, int otaState) {
  const int sp = IsBit0(spState) ? 1 : 0;
  if (IsCleared(otaState)) return 31 - sp;
  if (IsBit0(otaState)) return 32 - sp;
  return 32;
}

int MaxProfilesBasicLite(int otaState) { return IsCleared(otaState) ? 2 : 3; }

int FitTreeCountsToSwitches(int spSupported, int otaSupported, int productionType, int spOption,
                            int otaDisabled, std::uint16_t ricCount, std::uint16_t& shownRicCount,
                            std::uint16_t& profileCount) {
  const int sp = GetSelfProgState(spSupported, productionType, spOption);
  const int ota = GetOtaState(otaSupported, productionType, spOption, otaDisabled);
  const int maximum =
      productionType == kVivudEviv ? MaxProfilesBasicLite(ota) : MaxProfiles(sp, ota);
  shownRicCount = std::min(shownRicCount, ricCount);
  if (profileCount <= maximum) return 0;
  profileCount = 1;
  return 1;
}

int AssignSpecialProfiles(int spSupported, int otaSupported, int productionType, int spOption,
                          int otaDisabled, int enabledProfiles) {
  const int sp = GetSelfProgState(spSupported, productionType, spOption);
  const int ota = GetOtaState(otaSupported, productionType, spOption, otaDisabled);
  const int n = enabledProfiles;
  auto& state = State();
  state.SpProfileNumber = -1;
  state.OtaProfileNumber = -1;
  if (IsBit0(sp) && IsCleared(ota)) {
    state.SpProfileNumber = n + 1;
    state.OtaProfileNumber = n + 2;
    return n + 2;
  }
  if (IsBit0(sp) && IsBit0(ota)) {
    state.SpProfileNumber = n >= 31 ? n : n + 1;
    return n + 1;
  }
  if (IsCleared(ota)) {
    state.OtaProfileNumber = n + 1;
    return n + 1;
  }
  return n;
}

int IsAlnumKey(char16_t key) {
  return (key >= u'a' && key <= u'z') || (key >= u'A' && key <= u'Z') ||
                 (key >= u'0' && key <= u'9') || key == 8
             ? 1
             : 0;
}

int IsDigitPlusKey(char16_t key) {
  return (key >= u'0' && key <= u'9') || key == 8 || key == u'+' ? 1 : 0;
}

std::uint8_t SetBit(std::uint8_t byte, int bit, bool on) {
  const auto mask = static_cast<std::uint8_t>(1u << (bit & 7));
  return on ? byte | mask : byte & static_cast<std::uint8_t>(~mask);
}

int GetBit(std::uint8_t byte, int bit) { return (byte >> (bit & 7)) & 1; }

int CheckAnyFilled(std::span<const std::string> texts) {
  return std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty(); })
             ? kOk
             : kErrNoCapcode;
}

int CheckDuplicateCapcodes(std::span<const std::string> texts, std::span<const std::uint8_t> flags,
                           std::uint8_t extraFlags1, std::uint8_t extraFlags2,
                           std::string_view extra1, std::string_view extra2) {
  constexpr int kExtraClash = 999;
  auto& duplicate = State().DuplicateIndex;
  duplicate = 0;
  const std::size_t n = std::min(texts.size(), flags.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (texts[i].empty()) continue;
    for (int bit = 0; bit < 3; ++bit) {
      if (!GetBit(flags[i], bit)) continue;
      for (std::size_t j = i + 1; j < n; ++j) {
        if (!texts[j].empty() && GetBit(flags[j], bit) && SameCapcode(texts[i], texts[j])) {
          duplicate = static_cast<int>(j) + 1;
          return 0;
        }
      }
    }
  }
  const auto clashes = [](std::uint8_t f1, std::string_view t1, std::uint8_t f2,
                          std::string_view t2) { return (f1 & f2 & 0x03) && SameCapcode(t1, t2); };
  for (std::size_t i = 0; i < n; ++i) {
    if (texts[i].empty()) continue;
    if ((!extra1.empty() && clashes(flags[i], texts[i], extraFlags1, extra1)) ||
        (!extra2.empty() && clashes(flags[i], texts[i], extraFlags2, extra2))) {
      duplicate = kExtraClash;
      return 0;
    }
  }
  if (extra1.empty() || extra2.empty()) return 1;
  if (clashes(extraFlags1, extra1, extraFlags2, extra2)) {
    duplicate = kExtraClash;
    return 0;
  }
  return 1;
}

int CheckUInt16Text(std::string_view text) {
  const auto value = ParseDigits(text);
  return value && *value <= 65535 ? kOk : kErrPortNumberRange;
}

int ProfileIndexFromPageKey(int productionType) {
  auto& key = State().CurrentPageKey;
  if (key.empty()) key = "P1 ";
  if (EqualsNoCase(key, "PROFIL") || EqualsNoCase(key, "PROFILE")) return kNoPageIndex;
  if (Upper(key[0]) == 'P' && !(key.size() > 1 && Upper(key[1]) == 'A')) {
    const std::string_view head = std::string_view(key).substr(0, key.find(' '));
    if (head.size() < 2) return kNoPageIndex;
    return NumberMinusOne(head.size() < 3 ? head.substr(1, 1) : head.substr(1, 2));
  }
  if (StartsWithNoCase(key, "SP")) return 30;
  if (StartsWithNoCase(key, "OTA")) return productionType == kVivudEviv ? 2 : 31;
  return kNoPageIndex;
}

int RicIndexFromPageKey() {
  auto& key = State().CurrentPageKey;
  if (key.empty()) key = "RIC 01=";
  if (!StartsWithNoCase(key, "RIC")) return kNoPageIndex;
  const std::string_view k = key;
  const std::size_t digits = k.size() > 6 && k[6] == '=' ? 2 : 3;
  if (k.size() < 4) return kNoPageIndex;
  return NumberMinusOne(k.substr(4, digits));
}

std::string TwoDigitNumber(int index) {
  const int n = index + 1;
  return (n < 10 && n >= 0 ? "0" : "") + std::to_string(n);
}

void ReadPcClock() {
  const LocalTime now = Services().clock->Now();
  auto& c = State().PcClock;
  c.year = static_cast<std::uint16_t>(now.year % 1000);
  c.month = static_cast<std::uint16_t>(now.month);
  c.weekdayBit = static_cast<std::uint16_t>(1u << (now.weekday & 7));
  c.day = static_cast<std::uint16_t>(now.day);
  c.hour = static_cast<std::uint16_t>(now.hour);
  c.minute = static_cast<std::uint16_t>(now.minute);
  c.second = static_cast<std::uint16_t>(now.second);
  c.milliseconds = static_cast<std::uint16_t>(now.millisecond);
}

void PlayTonePreview(int index) {
  if (index < 0 || index > 27) return;
  Services().tonePlayer->Play(Services().programFolder / "tone" /
                              ("STD Tone " + std::to_string(index + 1) + ".mid"));
}

int HasFreeDiskSpace(const std::filesystem::path& folder) {
  std::error_code ec;
  const auto space = std::filesystem::space(folder, ec);
  return ec || space.available / 1024 >= 200 ? 1 : 0;
}

std::string CopyTextBounded(std::span<const std::uint8_t> source, std::size_t start,
                            std::size_t max) {
  std::string out;
  for (std::size_t i = start; i < source.size() && out.size() < max && source[i] != 0; ++i) {
    out.push_back(static_cast<char>(source[i]));
  }
  return out;
}

std::string PadPasswordText(std::string_view text, std::size_t length) {
  std::string out;
  std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != ' '; });
  if (out.empty()) out = text;
  if (out.size() < length) out.insert(0, length - out.size(), '0');
  return out;
}

}  // namespace k7
