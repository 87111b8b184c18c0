/*
 * Pins the rules behind the page tree, one rule at a time. They map production type codes both
 * ways and derive the self-programming and OTA states. From those states they compute the reserved
 * profile slots and the profile maximum. TReservedSlotMemory is a one-shot memory of which slots a
 * page last saw reserved. Profile and RIC indices are parsed from the current page key held in
 * program state. The rest are small helpers: a disk-space check, a-z upper-casing, bit access and
 * a bounded text copy.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "common/PageRules.h"
#include "common/ProgramState.h"
#include "support/ProgramTest.h"

namespace k7 {
namespace {

using PageRulesTest = test::ProgramTest;

TEST_F(PageRulesTest, ProductionTypeCodes) {
  // Codes 0, 2, 4 and 5 give types 0 to 3; any other code, such as 1, 3 or 15, gives type 1.
  const std::vector<std::pair<int, int>> fromCode = {{0, 0}, {2, 1}, {4, 2}, {5, 3},
                                                     {1, 1}, {3, 1}, {15, 1}};
  for (const auto& [code, type] : fromCode) EXPECT_EQ(ProductionTypeFromCode(code), type) << code;
  // The reverse map sends a type outside 0 to 3, such as 4 or -1, to code 1.
  const std::vector<std::pair<int, int>> toCode = {{0, 0}, {1, 2}, {2, 4}, {3, 5}, {4, 1}, {-1, 1}};
  for (const auto& [type, code] : toCode) EXPECT_EQ(ProductionTypeToCode(type), code) << type;
}

TEST_F(PageRulesTest, SelfProgrammingAndOtaStates) {
  EXPECT_EQ(GetSelfProgState(1, kVivudEviv, 1), 0);
  EXPECT_EQ(GetSelfProgState(1, kBasic, 1), 17);
  EXPECT_EQ(GetSelfProgState(1, kGsm, 0), 16);
  EXPECT_EQ(GetSelfProgState(0, kBasic, 1), 1);
  EXPECT_EQ(GetOtaState(2, 0, 0, 0), 1);
  EXPECT_EQ(GetOtaState(1, 0, 0, 1), 17);
  EXPECT_EQ(GetOtaState(0, 0, 0, 0), 0);
  EXPECT_EQ(GetOtaState(1, 0, 0, 3), 1);
}

// The one test of a reserved slot and the one profile maximum, from the switches as every caller
// has them: the profile counts and special profiles, the codec's count of enabled profiles, the
// page tree's RIC captions, the Profile Option, Profile, Code, Folder and General pages, and the
// tree counts after the Features or Password page changed a switch.
TEST_F(PageRulesTest, ReservedSlotsAndProfileMaximumFollowTheSwitches) {
  struct Case {
    const char* name;
    int spSupported, otaSupported, type, spOption, otaDisabled;
    bool selfProg, ota;
    int maximum;
  };
  // Every case holds that the maximum is 32 (3 for Vivud Eviv) less one per reserved slot. For
  // example, both reserved gives 30. An unknown support, menu or switch value frees only its own
  // slot, leaving 31.
  const Case cases[] = {
      {"both supported, menu and OTA on", 1, 1, kBasic, 1, 0, true, true, 30},
      {"both supported, menu and OTA off", 1, 1, kBasic, 0, 1, false, false, 32},
      {"menu on, OTA off", 1, 1, kBasic, 1, 1, true, false, 31},
      {"menu off, OTA on", 1, 1, kBasic, 0, 0, false, true, 31},
      {"GSM pager, both on", 1, 1, kGsm, 1, 0, true, true, 30},
      {"QM pager, both off", 1, 1, kQm, 0, 1, false, false, 32},
      {"neither supported: the switches still reserve", 0, 0, kBasic, 1, 0, true, true, 30},
      {"neither supported, both off", 0, 0, kBasic, 0, 1, false, false, 32},
      {"Vivud Eviv has no self-programming slot", 1, 1, kVivudEviv, 1, 0, false, true, 2},
      {"Vivud Eviv with OTA off", 1, 1, kVivudEviv, 1, 1, false, false, 3},
      {"unknown self-programming support", 2, 1, kBasic, 1, 0, false, true, 31},
      {"unknown menu value", 1, 1, kBasic, 2, 0, false, true, 31},
      {"unknown OTA support", 1, 2, kBasic, 1, 0, true, false, 31},
      {"unknown OTA switch", 1, 1, kBasic, 1, 3, true, false, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int sp = GetSelfProgState(c.spSupported, c.type, c.spOption);
    const int ota = GetOtaState(c.otaSupported, c.type, c.spOption, c.otaDisabled);
    // The same two states feed ReservedSlots and ProfileMaximum, so both must agree on every
    // switch setting.
    const TReservedSlots reserved = ReservedSlots(sp, ota);
    EXPECT_EQ(reserved.selfProg, c.selfProg);
    EXPECT_EQ(reserved.ota, c.ota);
    EXPECT_EQ(ProfileMaximum(c.type, sp, ota), c.maximum);
  }
}

TEST_F(PageRulesTest, SelfProgSlotLapsesOnceAfterTheMenuChanged) {
  // The argument is the switch as it stands now. A lapse is reported when it disagrees with what
  // the last Note saw, and only for the first Take after that Note.
  TReservedSlotMemory flags;
  EXPECT_FALSE(flags.TakeSelfProgLapse(0));
  EXPECT_FALSE(flags.TakeSelfProgLapse(1));
  flags.Note(17, 0);  // shown while self programming held its slot
  EXPECT_FALSE(flags.TakeSelfProgLapse(1)) << "still held";
  EXPECT_TRUE(flags.TakeSelfProgLapse(0));
  EXPECT_FALSE(flags.TakeSelfProgLapse(0)) << "once";
  flags.Note(0, 0);  // shown while the slot was the user's
  EXPECT_TRUE(flags.TakeSelfProgLapse(1));
  EXPECT_FALSE(flags.TakeSelfProgLapse(1));
}

TEST_F(PageRulesTest, OtaSlotLapsesOnceAfterOtaProgrammingChanged) {
  TReservedSlotMemory flags;
  // State 16 is noted as the OTA slot reserved, so true (still reserved) is no lapse while false
  // is.
  flags.Note(1, 16);
  EXPECT_FALSE(flags.TakeOtaLapse(true));
  EXPECT_TRUE(flags.TakeOtaLapse(false));
  EXPECT_FALSE(flags.TakeOtaLapse(false));
  flags.Note(1, 1);
  EXPECT_TRUE(flags.TakeOtaLapse(true));
  EXPECT_FALSE(flags.TakeOtaLapse(true));
  // A show in state 0 (OTA not supported, programming on) notes nothing.
  flags.Note(1, 0);
  EXPECT_FALSE(flags.TakeOtaLapse(false));
}

// A page that only gives slots back passes over a slot that a show found free.
TEST_F(PageRulesTest, ASlotIsReleasedOnceOnlyAfterAShowFoundItReserved) {
  TReservedSlotMemory flags;
  flags.Note(0, 1);  // both slots the user's
  EXPECT_FALSE(flags.TakeSelfProgRelease(1));
  EXPECT_FALSE(flags.TakeOtaRelease(true));
  EXPECT_TRUE(flags.TakeSelfProgLapse(1)) << "kept for a page that takes both ways";
  EXPECT_TRUE(flags.TakeOtaLapse(true));
  flags.Note(17, 16);  // both reserved
  EXPECT_FALSE(flags.TakeSelfProgRelease(1)) << "still reserved";
  EXPECT_FALSE(flags.TakeOtaRelease(true));
  EXPECT_TRUE(flags.TakeSelfProgRelease(0));
  EXPECT_FALSE(flags.TakeSelfProgRelease(0)) << "once";
  EXPECT_TRUE(flags.TakeOtaRelease(false));
  EXPECT_FALSE(flags.TakeOtaRelease(false));
}

TEST_F(PageRulesTest, ProfileCounts) {
  struct Case {
    int sp, ota, max;
  };
  // For example, (1, 0) and (17, 16) leave 30 profiles, (1, 1) leaves 31, and (0, 17) leaves 32.
  const std::vector<Case> cases = {{1, 0, 30},  {17, 16, 30}, {1, 1, 31},   {17, 17, 31},
                                   {1, 5, 32},  {0, 0, 31},   {16, 16, 31}, {0, 17, 32},
                                   {16, 1, 32}, {3, 5, 32},   {17, 0, 30}};
  for (const auto& c : cases) EXPECT_EQ(MaxProfiles(c.sp, c.ota), c.max) << c.sp << "/" << c.ota;
  EXPECT_EQ(MaxProfilesBasicLite(0), 2);
  EXPECT_EQ(MaxProfilesBasicLite(16), 2);
  EXPECT_EQ(MaxProfilesBasicLite(1), 3);
}

TEST_F(PageRulesTest, Bits) {
  // Bit 0 is the least significant; setting a bit that is already set leaves the byte as it was.
  EXPECT_EQ(SetBit(0x00, 7, true), 0x80);
  EXPECT_EQ(SetBit(0xFF, 0, false), 0xFE);
  EXPECT_EQ(SetBit(0x10, 4, true), 0x10);
  EXPECT_EQ(GetBit(0x80, 7), 1);
  EXPECT_EQ(GetBit(0x7F, 7), 0);
}

TEST_F(PageRulesTest, ProfileIndexFromPageKey) {
  struct Case {
    std::string key;
    int type;
    int index;
  };
  // A key of P or p followed by digits gives that number less one. "SP" gives slot 30, and "OTA"
  // gives 31, or 2 for Vivud Eviv. Any other key, including "P" with no digits, gives 9999.
  const std::vector<Case> cases = {
      {"P3 Night", kBasic, 2},          {"P12 Day", kBasic, 11},   {"p7", kBasic, 6},
      {"PROFILE", kBasic, 9999},        {"Profil", kBasic, 9999},  {"Password / OTA", kBasic, 9999},
      {"SP Self", kBasic, 30},          {"OTA x", kBasic, 31},     {"OTA x", kVivudEviv, 2},
      {"Profile Option", kBasic, 9999}, {"General", kBasic, 9999}, {"P", kBasic, 9999},
  };
  for (const auto& c : cases) {
    State().CurrentPageKey = c.key;
    EXPECT_EQ(ProfileIndexFromPageKey(c.type), c.index) << c.key;
  }
  // An empty key counts as the first profile page and is written back to State as "P1 ".
  State().CurrentPageKey.clear();
  EXPECT_EQ(ProfileIndexFromPageKey(kBasic), 0);
  EXPECT_EQ(State().CurrentPageKey, "P1 ");
}

TEST_F(PageRulesTest, RicIndexFromPageKey) {
  // The number after "RIC " and before "=" counts from 1, with any case and two or three digits. A
  // key without it gives 9999, and an empty key becomes "RIC 01=" with index 0.
  const std::vector<std::pair<std::string, int>> cases = {
      {"RIC 01=0001234", 0}, {"RIC 64=", 63}, {"RIC 100=0000008", 99}, {"ric 05=", 4},
      {"Rapid Call", 9999},  {"RIC", 9999},   {"General", 9999}};
  for (const auto& [key, index] : cases) {
    State().CurrentPageKey = key;
    EXPECT_EQ(RicIndexFromPageKey(), index) << key;
  }
  State().CurrentPageKey.clear();
  EXPECT_EQ(RicIndexFromPageKey(), 0);
  EXPECT_EQ(State().CurrentPageKey, "RIC 01=");
}

TEST_F(PageRulesTest, FreeDiskSpace) {
  EXPECT_EQ(HasFreeDiskSpace(dir.path()), 1);
  // Not measured is not "no space": the save says what went wrong.
  EXPECT_EQ(HasFreeDiskSpace(dir.path() / "no such folder"), 1);
}

// Only a-z change; the code page's other letters, signs and whatever follows the closing zero
// stay as they are.
TEST_F(PageRulesTest, UpperCaseLetters) {
  std::string text = "az AZ09`{@[\xE9\xFF";
  UpperCaseLetters(text);
  EXPECT_EQ(text, "AZ AZ09`{@[\xE9\xFF");
  // Upper-casing stops at the first zero byte, so 'c' and 'd' after it keep their case.
  std::array<std::uint8_t, 6> field = {'a', 'b', 0, 'c', 'd', 0};
  UpperCaseLetters(field);
  EXPECT_EQ(field, (std::array<std::uint8_t, 6>{'A', 'B', 0, 'c', 'd', 0}));
  EXPECT_EQ(UpperCaseLetter('q'), 'Q');
  EXPECT_EQ(UpperCaseLetter('Q'), 'Q');
  EXPECT_EQ(UpperCaseLetter(0xE9), 0xE9);
  EXPECT_EQ(UpperCaseLetter(0), 0);
}

TEST_F(PageRulesTest, CopyTextBounded) {
  const std::vector<std::uint8_t> source = {'a', 'b', 'c', 0, 'd', 'e', 'f'};
  // The copy stops at a zero byte, at the given count, or at the end. A start at or past the end
  // gives an empty string.
  EXPECT_EQ(CopyTextBounded(source, 0, 10), "abc");
  EXPECT_EQ(CopyTextBounded(source, 1, 1), "b");
  EXPECT_EQ(CopyTextBounded(source, 4, 10), "def");
  EXPECT_EQ(CopyTextBounded(source, 7, 10), "");
  EXPECT_EQ(CopyTextBounded(source, 100, 10), "");
}

}  // namespace
}  // namespace k7
