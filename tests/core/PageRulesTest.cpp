#include <gtest/gtest.h>

#include "common/ErrorCodes.h"
#include "common/PageRules.h"
#include "common/ProgramState.h"
#include "platform/Clock.h"
#include "platform/TonePlayer.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

class PageRulesTest : public ::testing::Test {
 protected:
  test::TempDir dir;
  test::ProgramEnvironment env{dir.path()};
};

TEST_F(PageRulesTest, ProductionTypeCodes) {
  const std::vector<std::pair<int, int>> fromCode = {{0, 0}, {2, 1}, {4, 2}, {5, 3},
                                                     {1, 1}, {3, 1}, {15, 1}};
  for (const auto& [code, type] : fromCode) EXPECT_EQ(ProductionTypeFromCode(code), type) << code;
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

TEST_F(PageRulesTest, ProfileCounts) {
  struct Case {
    int sp, ota, max;
  };
  const std::vector<Case> cases = {{1, 0, 30},  {17, 16, 30}, {1, 1, 31},   {17, 17, 31},
                                   {1, 5, 32},  {0, 0, 31},   {16, 16, 31}, {0, 17, 32},
                                   {16, 1, 32}, {3, 5, 32},   {17, 0, 30}};
  for (const auto& c : cases) EXPECT_EQ(MaxProfiles(c.sp, c.ota), c.max) << c.sp << "/" << c.ota;
  EXPECT_EQ(MaxProfilesBasicLite(0), 2);
  EXPECT_EQ(MaxProfilesBasicLite(16), 2);
  EXPECT_EQ(MaxProfilesBasicLite(1), 3);
}

TEST_F(PageRulesTest, TreeCountsAfterASwitch) {
  struct Case {
    const char* name;
    int spSupported, otaSupported, type, spOption, otaDisabled;
    std::uint16_t ricCount, shown, profiles;
    int reset;
    std::uint16_t shownAfter, profilesAfter;
  };
  const std::vector<Case> cases = {
      {"31 profiles fit with SP and OTA off", 1, 1, kBasic, 0, 1, 128, 128, 31, 0, 128, 31},
      {"SP on leaves room for 30", 1, 1, kBasic, 1, 0, 128, 128, 31, 1, 128, 1},
      {"30 profiles still fit", 1, 1, kBasic, 1, 0, 128, 128, 30, 0, 128, 30},
      {"Vivud Eviv with OTA on: 2", 1, 1, kVivudEviv, 1, 0, 64, 64, 3, 1, 64, 1},
      {"Vivud Eviv with OTA off: 3", 1, 1, kVivudEviv, 1, 1, 64, 64, 3, 0, 64, 3},
      {"more RIC nodes than RICs", 0, 0, kBasic, 0, 1, 64, 128, 2, 0, 64, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::uint16_t shown = c.shown;
    std::uint16_t profiles = c.profiles;
    EXPECT_EQ(FitTreeCountsToSwitches(c.spSupported, c.otaSupported, c.type, c.spOption,
                                      c.otaDisabled, c.ricCount, shown, profiles),
              c.reset);
    EXPECT_EQ(shown, c.shownAfter);
    EXPECT_EQ(profiles, c.profilesAfter);
  }
}

TEST_F(PageRulesTest, SpecialProfilesFollowTheUsersOnes) {
  struct Case {
    int spSupported, otaSupported, type, spOption, otaDisabled, n;
    int nodes, sp, ota;
  };
  const std::vector<Case> cases = {
      {1, 1, kBasic, 1, 0, 5, 7, 6, 7},        // both
      {1, 1, kBasic, 1, 1, 31, 32, 31, -1},    // SP only, at the limit
      {1, 1, kBasic, 1, 1, 30, 31, 31, -1},    // SP only
      {1, 1, kBasic, 0, 0, 4, 5, -1, 5},       // OTA only
      {1, 1, kVivudEviv, 1, 1, 2, 2, -1, -1},  // neither
      {0, 2, kBasic, 0, 0, 3, 3, -1, -1},      // OTA state "other"
  };
  for (const auto& c : cases) {
    State().SpProfileNumber = State().OtaProfileNumber = 77;
    EXPECT_EQ(AssignSpecialProfiles(c.spSupported, c.otaSupported, c.type, c.spOption,
                                    c.otaDisabled, c.n),
              c.nodes);
    EXPECT_EQ(State().SpProfileNumber, c.sp) << c.n;
    EXPECT_EQ(State().OtaProfileNumber, c.ota) << c.n;
  }
}

TEST_F(PageRulesTest, KeyFilters) {
  const std::u16string alnum = u"azAZ09\b";
  for (char16_t k : alnum) EXPECT_EQ(IsAlnumKey(k), 1) << int(k);
  for (char16_t k : std::u16string(u" -+_.\u00E4\u00C4\u0141"))
    EXPECT_EQ(IsAlnumKey(k), 0) << int(k);
  for (char16_t k : std::u16string(u"09+\b")) EXPECT_EQ(IsDigitPlusKey(k), 1) << int(k);
  for (char16_t k : std::u16string(u"a -*")) EXPECT_EQ(IsDigitPlusKey(k), 0) << int(k);
}

TEST_F(PageRulesTest, Bits) {
  EXPECT_EQ(SetBit(0x00, 7, true), 0x80);
  EXPECT_EQ(SetBit(0xFF, 0, false), 0xFE);
  EXPECT_EQ(SetBit(0x10, 4, true), 0x10);
  EXPECT_EQ(GetBit(0x80, 7), 1);
  EXPECT_EQ(GetBit(0x7F, 7), 0);
}

TEST_F(PageRulesTest, AnyFilled) {
  EXPECT_EQ(CheckAnyFilled(std::vector<std::string>{"", "", "5"}), kOk);
  EXPECT_EQ(CheckAnyFilled(std::vector<std::string>{"", ""}), kErrNoCapcode);
  EXPECT_EQ(CheckAnyFilled(std::vector<std::string>{}), kErrNoCapcode);
}

TEST_F(PageRulesTest, DuplicateCapcodes) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;
    std::vector<std::uint8_t> flags;
    std::uint8_t f1, f2;
    std::string e1, e2;
    int result, index;
  };
  const std::vector<Case> cases = {
      {"different frequencies", {"1234", "1234"}, {1, 2}, 0, 0, "", "", 1, 0},
      {"same frequency", {"1234", "99", "1234"}, {1, 1, 3}, 0, 0, "", "", 0, 3},
      {"leading zeros name the same capcode", {"0012345", "12345"}, {2, 2}, 0, 0, "", "", 0, 2},
      {"self-programming bit shared", {"8", "8"}, {4, 4}, 0, 0, "", "", 0, 2},
      {"empty entries ignored", {"", ""}, {1, 1}, 0, 0, "", "", 1, 0},
      {"clash with rapid start RIC", {"500"}, {1}, 1, 0, "500", "", 0, 999},
      {"clash with second extra", {"500"}, {2}, 1, 2, "600", "500", 0, 999},
      {"extra on other frequency", {"500"}, {1}, 2, 0, "500", "", 1, 0},
      {"extras clash", {"1"}, {1}, 1, 1, "700", "700", 0, 999},
      {"extras on different bits", {"1"}, {1}, 1, 2, "700", "700", 1, 0},
      {"self-programming bit does not clash with extras", {"500"}, {4}, 4, 0, "500", "", 1, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckDuplicateCapcodes(c.texts, c.flags, c.f1, c.f2, c.e1, c.e2), c.result) << c.name;
    EXPECT_EQ(State().DuplicateIndex, c.index) << c.name;
  }
}

TEST_F(PageRulesTest, PortNumbers) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"0", kOk},
      {"65535", kOk},
      {"65536", kErrPortNumberRange},
      {"", kErrPortNumberRange},
      {"-1", kErrPortNumberRange},
      {"12a", kErrPortNumberRange},
      {"99999999999999999999999", kErrPortNumberRange}};
  for (const auto& [text, result] : cases) EXPECT_EQ(CheckUInt16Text(text), result) << text;
}

TEST_F(PageRulesTest, ProfileIndexFromPageKey) {
  struct Case {
    std::string key;
    int type;
    int index;
  };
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
  State().CurrentPageKey.clear();
  EXPECT_EQ(ProfileIndexFromPageKey(kBasic), 0);
  EXPECT_EQ(State().CurrentPageKey, "P1 ");
}

TEST_F(PageRulesTest, RicIndexFromPageKey) {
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

TEST_F(PageRulesTest, TwoDigitNumbers) {
  EXPECT_EQ(TwoDigitNumber(0), "01");
  EXPECT_EQ(TwoDigitNumber(8), "09");
  EXPECT_EQ(TwoDigitNumber(9), "10");
  EXPECT_EQ(TwoDigitNumber(127), "128");
}

TEST_F(PageRulesTest, PcClockFromLocalTime) {
  struct FixedClock : LocalClock {
    LocalTime Now() const override { return {2026, 12, 1, 14, 6, 41, 42, 999}; }
  } clock;
  Services().clock = &clock;
  ReadPcClock();
  const auto& c = State().PcClock;
  EXPECT_EQ(c.year, 26);
  EXPECT_EQ(c.month, 12);
  EXPECT_EQ(c.weekdayBit, 2);  // Monday
  EXPECT_EQ(c.day, 14);
  EXPECT_EQ(c.hour, 6);
  EXPECT_EQ(c.minute, 41);
  EXPECT_EQ(c.second, 42);
  EXPECT_EQ(c.milliseconds, 999);
}

TEST_F(PageRulesTest, TonePreviewAsksForTheNumberedFile) {
  struct RecordingPlayer : TonePlayer {
    void Play(const std::filesystem::path& file) override { played.push_back(file); }
    std::vector<std::filesystem::path> played;
  } player;
  Services().tonePlayer = &player;
  PlayTonePreview(0);
  PlayTonePreview(27);
  PlayTonePreview(28);
  PlayTonePreview(-1);
  ASSERT_EQ(player.played.size(), 2u);
  EXPECT_EQ(player.played[0], dir.path() / "tone" / "STD Tone 1.mid");
  EXPECT_EQ(player.played[1], dir.path() / "tone" / "STD Tone 28.mid");
}

TEST_F(PageRulesTest, FreeDiskSpace) {
  EXPECT_EQ(HasFreeDiskSpace(dir.path()), 1);
  // Not measured is not "no space": the save says what went wrong.
  EXPECT_EQ(HasFreeDiskSpace(dir.path() / "no such folder"), 1);
}

TEST_F(PageRulesTest, CopyTextBounded) {
  const std::vector<std::uint8_t> source = {'a', 'b', 'c', 0, 'd', 'e', 'f'};
  EXPECT_EQ(CopyTextBounded(source, 0, 10), "abc");
  EXPECT_EQ(CopyTextBounded(source, 1, 1), "b");
  EXPECT_EQ(CopyTextBounded(source, 4, 10), "def");
  EXPECT_EQ(CopyTextBounded(source, 7, 10), "");
  EXPECT_EQ(CopyTextBounded(source, 100, 10), "");
}

TEST_F(PageRulesTest, PadPasswordText) {
  EXPECT_EQ(PadPasswordText("1 2", 3), "012");
  EXPECT_EQ(PadPasswordText("   ", 4), "0   ");
  EXPECT_EQ(PadPasswordText("12345", 3), "12345");
  EXPECT_EQ(PadPasswordText("", 2), "00");
}

}  // namespace
}  // namespace k7
