/*
 * Checks the profile rules, using helpers that build reservations, slot masks and the memory of
 * seen reservations. Covered: how many user profiles fit beside the reserved self-programming (SP)
 * and OTA profiles; the per-byte enable mask, with its memory of decoded slot bits and seen
 * reservations; and how a change in reservations lapses that memory. Also covered: which source
 * trees a RIC count reaches, how node states are read from, printed into and stored back into the
 * source bit set, and which nodes are disabled per profile. The last two tests run on the
 * ProgramTest fixture because fitting tree counts and assigning special profiles change the
 * program state.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/PageRules.h"
#include "common/ProgramState.h"
#include "pages/core/ProfileRules.h"
#include "support/ProgramTest.h"

namespace k7 {
namespace {

// Self-programming and OTA both supported; the menu option and OTA programming as given.
TProfileReservation Reservation(int productionType, int spOption, int otaProgramming) {
  // Both features count as supported, so the cases vary only the type, the menu option and OTA
  // programming.
  return {.spSupported = 1,
          .otaSupported = 1,
          .productionType = productionType,
          .selfProgOption = spOption,
          .otaProgramming = otaProgramming};
}

// Slots 1..n, plus the single slots listed.
std::uint32_t Slots(int upTo, std::initializer_list<int> more = {}) {
  // Slot s is bit s-1, e.g. Slots(2, {31}) is 0x3 | 1 << 30 = 0x40000003; Slots(0) is empty, and
  // Slots(32) sets bit 31.
  std::uint32_t mask = 0;
  for (int s = 1; s <= upTo; ++s) mask |= 1u << (s - 1);
  for (int s : more) mask |= 1u << (s - 1);
  return mask;
}

// What shows remember that found the self-programming and / or the OTA slot reserved.
TReservedSlotMemory SeenReserved(bool selfProg, bool ota) {
  TReservedSlotMemory seen;
  // The arguments differ by slot: the first is 17 when SP was seen reserved, and the second is 16
  // when OTA was. The tests only compare whole memories built this way, so equality with these
  // values is what matters.
  seen.Note(selfProg ? 17 : 16, ota ? 16 : 17);
  return seen;
}

// Element k holds slot bits 8k to 8k+7 in its low byte; the check flags any element that carries a
// high byte.
std::uint32_t MaskBits(const TProfileEnableMask& mask) {
  std::uint32_t bits = 0;
  for (std::size_t k = 0; k < mask.size(); ++k) {
    EXPECT_EQ(mask[k] & 0xFF00, 0) << "high bytes stay 0";
    bits |= std::uint32_t{mask[k]} << (8 * k);
  }
  return bits;
}

// Basic and GSM start from 32 and lose one per reserved slot, so both reserved gives 30 and one
// gives 31. Vivud Eviv starts from 3, and both reserved gives 2, because only its OTA slot counts.
TEST(ProfileRulesTest, CountMaximumFollowsTheReservedSlots) {
  struct Case {
    int type, spOption, ota, maximum;
  };
  for (const Case& c : {Case{kBasic, 1, 1, 30}, Case{kBasic, 1, 0, 31}, Case{kBasic, 0, 1, 31},
                        Case{kBasic, 0, 0, 32}, Case{kGsm, 1, 1, 30}, Case{kVivudEviv, 1, 1, 2},
                        Case{kVivudEviv, 0, 0, 3}}) {
    EXPECT_EQ(ProfileCountMaximum(Reservation(c.type, c.spOption, c.ota)), c.maximum)
        << c.type << " sp " << c.spOption << " ota " << c.ota;
  }
}

// The store steps of the enable mask, reservation states x counts x what was decoded and seen.
TEST(ProfileRulesTest, EnableMaskForEveryReservationAndCount) {
  struct Case {
    const char* name;
    int type, spOption, ota;
    TProfileSlotMemory memory;
    int count;
    std::uint32_t slots;
    TProfileSlotMemory after;
  };
  // Both special-slot bits decoded as enabled, and no reservation remembered.
  const TProfileSlotMemory bothDecoded{.otaSlotEnabled = 1, .spSlotEnabled = 1, .seen = {}};
  const TProfileSlotMemory noneDecoded{};
  // Same decoded bits, but OTA (otaSeen) or SP (spSeen) remembered as reserved, so turning it off
  // now makes it a lapsed slot.
  const TProfileSlotMemory otaSeen{
      .otaSlotEnabled = 1, .spSlotEnabled = 1, .seen = SeenReserved(false, true)};
  const TProfileSlotMemory spSeen{
      .otaSlotEnabled = 1, .spSlotEnabled = 1, .seen = SeenReserved(true, false)};
  // Worked case "sp reserved, OTA lapsed" with count 31: slots 1-30 come from the count and slot
  // 31 from the decoded SP bit. Slot 32, which a count of 31 would bring, is left out because OTA
  // was seen reserved and is now off. Afterwards the seen memory is empty while both decoded bits
  // stay.
  const Case cases[] = {
      // Both reserved: the decoded bits of slots 31 and 32 stay.
      {"both reserved", kBasic, 1, 1, bothDecoded, 5, Slots(5, {31, 32}), bothDecoded},
      {"both reserved", kBasic, 1, 1, bothDecoded, 30, Slots(30, {31, 32}), bothDecoded},
      {"both reserved, not decoded", kBasic, 1, 1, noneDecoded, 5, Slots(5), noneDecoded},
      {"both reserved, not decoded", kBasic, 1, 1, noneDecoded, 30, Slots(30), noneDecoded},
      // Only the self-programming slot reserved: slot 32 belongs to a count of 31 or 32.
      {"sp reserved", kBasic, 1, 0, bothDecoded, 5, Slots(5, {31}), bothDecoded},
      {"sp reserved", kBasic, 1, 0, bothDecoded, 30, Slots(30, {31}), bothDecoded},
      {"sp reserved", kBasic, 1, 0, bothDecoded, 31, Slots(30, {31, 32}), bothDecoded},
      {"sp reserved, not decoded", kBasic, 1, 0, noneDecoded, 31, Slots(30, {32}), noneDecoded},
      {"sp reserved, OTA lapsed", kBasic, 1, 0, otaSeen, 31, Slots(30, {31}), bothDecoded},
      // Only the OTA slot reserved: slot 31 belongs to a count of 31 or 32.
      {"ota reserved", kBasic, 0, 1, bothDecoded, 5, Slots(5, {32}), bothDecoded},
      {"ota reserved", kBasic, 0, 1, bothDecoded, 31, Slots(31, {32}), bothDecoded},
      {"ota reserved, not decoded", kBasic, 0, 1, noneDecoded, 31, Slots(31), noneDecoded},
      {"ota reserved, sp lapsed", kGsm, 0, 1, spSeen, 31, Slots(30, {32}), bothDecoded},
      // Nothing reserved: the count alone.
      {"none reserved", kBasic, 0, 0, bothDecoded, 5, Slots(5), bothDecoded},
      {"none reserved", kBasic, 0, 0, noneDecoded, 31, Slots(31), noneDecoded},
      {"none reserved", kQm, 0, 0, noneDecoded, 32, Slots(32), noneDecoded},
      {"none reserved, OTA lapsed", kBasic, 0, 0, otaSeen, 32, Slots(31), bothDecoded},
      {"none reserved, sp lapsed", kBasic, 0, 0, spSeen, 32, Slots(30, {32}), bothDecoded},
      // Vivud Eviv: slot 3 is the OTA slot.
      {"vivud ota reserved", kVivudEviv, 0, 1, bothDecoded, 1, Slots(1, {3}), bothDecoded},
      {"vivud ota reserved", kVivudEviv, 0, 1, bothDecoded, 2, Slots(3), bothDecoded},
      {"vivud ota reserved, not decoded", kVivudEviv, 0, 1, noneDecoded, 2, Slots(2), noneDecoded},
      {"vivud ota off", kVivudEviv, 0, 0, noneDecoded, 2, Slots(2), noneDecoded},
      {"vivud ota off", kVivudEviv, 0, 0, noneDecoded, 3, Slots(3), noneDecoded},
      {"vivud ota lapsed", kVivudEviv, 0, 0, otaSeen, 3, Slots(2), bothDecoded},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " count " + std::to_string(c.count));
    // A copy, because the build updates the memory in place and the cases are const.
    TProfileSlotMemory memory = c.memory;
    const auto mask =
        BuildProfileEnableMask(c.count, Reservation(c.type, c.spOption, c.ota), memory);
    EXPECT_EQ(MaskBits(mask), c.slots);
    EXPECT_EQ(memory.seen, c.after.seen);
    EXPECT_EQ(memory.otaSlotEnabled, c.after.otaSlotEnabled) << "the store keeps decoded bits";
    EXPECT_EQ(memory.spSlotEnabled, c.after.spSlotEnabled);
  }
}

TEST(ProfileRulesTest, AShowNotesReservationsAndForgetsLapsedSlots) {
  // Note records the current reservations; Drop then clears the decoded bit of any slot remembered
  // as reserved that no longer is, and forgets it.
  TProfileSlotMemory memory{.otaSlotEnabled = 1, .spSlotEnabled = 1, .seen = {}};
  NoteReservedProfileSlots(Reservation(kBasic, 1, 1), memory);
  EXPECT_EQ(memory.seen, SeenReserved(true, true));
  DropLapsedProfileSlots(Reservation(kBasic, 1, 1), memory);
  EXPECT_EQ(memory.otaSlotEnabled, 1) << "still reserved";

  // OTA programming switched off: the decoded slot-32 bit is forgotten, once.
  DropLapsedProfileSlots(Reservation(kBasic, 1, 0), memory);
  EXPECT_EQ(memory.seen, SeenReserved(true, false));
  EXPECT_EQ(memory.otaSlotEnabled, 0);
  EXPECT_EQ(memory.spSlotEnabled, 1);
  // SP is still reserved and decoded, so slot 31 stays in the mask; slot 32 is gone even though
  // nothing else changed.
  auto mask = BuildProfileEnableMask(30, Reservation(kBasic, 1, 0), memory);
  EXPECT_EQ(MaskBits(mask), Slots(30, {31}));

  // The menu switched off: the slot-31 bit goes too.
  DropLapsedProfileSlots(Reservation(kBasic, 0, 0), memory);
  EXPECT_EQ(memory.seen, SeenReserved(false, false));
  EXPECT_EQ(memory.spSlotEnabled, 0);
  mask = BuildProfileEnableMask(30, Reservation(kBasic, 0, 0), memory);
  EXPECT_EQ(MaskBits(mask), Slots(30));

  // Vivud Eviv has no self-programming slot to forget.
  TProfileSlotMemory vivud{.spSlotEnabled = 1, .seen = SeenReserved(true, false)};
  DropLapsedProfileSlots(Reservation(kVivudEviv, 0, 0), vivud);
  EXPECT_EQ(vivud.seen, SeenReserved(true, false));
  EXPECT_EQ(vivud.spSlotEnabled, 1);
}

// A count of 16 or 32 reaches tree 0; 64, 96 and 128 reach one more tree each. Other counts, here
// 0 and 48, give no visibility answer and reach no tree.
TEST(ProfileRulesTest, TreesReachedAndShownByRicCount) {
  struct Case {
    int ricCount;
    std::array<int, 4> shown;  // 1 shown, 0 hidden, -1 unchanged
  };
  for (const Case& c : {Case{16, {1, 0, 0, 0}}, Case{32, {1, 0, 0, 0}}, Case{64, {1, 1, 0, 0}},
                        Case{96, {1, 1, 1, 0}}, Case{128, {1, 1, 1, 1}}, Case{0, {-1, -1, -1, -1}},
                        Case{48, {-1, -1, -1, -1}}}) {
    for (int t = 0; t < kSourceTreeCount; ++t) {
      const auto visible = SourceTreeVisibility(t, c.ricCount);
      // Maps an empty optional to -1, so "leave the tree as it is" can be told apart from hidden.
      const int shown = visible ? (*visible ? 1 : 0) : -1;
      EXPECT_EQ(shown, c.shown[static_cast<std::size_t>(t)]) << c.ricCount << " tree " << t;
      EXPECT_EQ(IsSourceTreeReached(t, c.ricCount), shown == 1);
    }
  }
  // Only the first tree of Vivud Eviv is half size; the others and every Basic tree have 128
  // nodes.
  EXPECT_EQ(SourceTreeNodeCount(0, kVivudEviv), 64);
  EXPECT_EQ(SourceTreeNodeCount(1, kVivudEviv), 128);
  EXPECT_EQ(SourceTreeNodeCount(0, kBasic), 128);
}

TEST(ProfileRulesTest, StatesShowAndStoreOnlySourcesOfRicsWithCapcodes) {
  // Indexed by RIC number minus one. A nonzero entry marks a RIC that has a capcode, and each tree
  // holds 32 RICs of four nodes.
  std::array<std::uint16_t, 128> filled{};
  filled[32] = 1;  // RIC 33: tree 1, nodes 0-3
  filled[34] = 1;  // RIC 35: tree 1, nodes 8-11
  TProfileSourceSet set{};
  set[16] = 0xFF;  // sources 128-135: RIC 33 A-D, RIC 34 A-D (no capcode)
  set[17] = 0x01;  // source 136: RIC 35 A

  // Only tree 1 is read: RIC 34's nodes 4-7 are set but hidden for lack of a capcode, and RIC 35
  // shows just node 8 (source A).
  const auto states = SourceTreeStatesFromSet(set, 1, filled);
  for (int i = 0; i < 128; ++i) {
    const bool expected = i < 4 || i == 8;
    EXPECT_EQ(states[static_cast<std::size_t>(i)], expected ? 1 : 0) << i;
  }
  // Tree 0 has no set bits, so every state is 0.
  EXPECT_EQ(SourceTreeStatesFromSet(set, 0, filled), TSourceTreeStates{});

  // A shown, checked node prints as 2, and a node of a RIC without a capcode prints as 0 even when
  // its bit is set.
  const auto print = PrintSourceTreeStates(set, 1, filled);
  EXPECT_EQ(print[0], 2);
  EXPECT_EQ(print[4], 0) << "RIC 34 has no capcode";
  EXPECT_EQ(print[8], 2);

  // Collecting: every checked node of a filled RIC, nothing else of the tree.
  TSourceTreeStates checked{};
  checked.fill(1);
  TProfileSourceSet out{};
  out[0] = 0xAA;  // another tree's bits stay
  // RICs 33 and 35 fill nodes 0-3 and 8-11, i.e. the low four bits of bytes 16 and 17. Every other
  // byte of tree 1 is cleared, while byte 0 of tree 0 is kept.
  StoreSourceTreeStates(out, 1, 128, checked, filled);
  EXPECT_EQ(out[0], 0xAA);
  EXPECT_EQ(out[16], 0x0F);
  EXPECT_EQ(out[17], 0x0F);
  for (std::size_t b = 18; b < 32; ++b) EXPECT_EQ(out[b], 0) << b;

  // A 64-node first tree (16 RICs) never stores bits 64-127.
  filled.fill(1);
  TProfileSourceSet vivud{};
  vivud.fill(0xFF);
  // Nodes 0-63 give bytes 0-7; bytes 8-15, the rest of tree 0, end up 0 rather than keeping their
  // 0xFF.
  StoreSourceTreeStates(vivud, 0, 64, checked, filled);
  for (std::size_t b = 0; b < 8; ++b) EXPECT_EQ(vivud[b], 0xFF) << b;
  for (std::size_t b = 8; b < 16; ++b) EXPECT_EQ(vivud[b], 0) << b;
  EXPECT_EQ(vivud[16], 0xFF) << "tree 1 untouched";

  // The reached trees are cleared, the rest kept.
  TProfileSourceSet clear{};
  clear.fill(0xFF);
  // A count of 64 reaches trees 0 and 1, i.e. bytes 0-31 at 16 bytes per tree; bytes 32-63 of
  // trees 2 and 3 are kept.
  ClearReachedSources(clear, 64);
  for (std::size_t b = 0; b < 32; ++b) EXPECT_EQ(clear[b], 0) << b;
  for (std::size_t b = 32; b < 64; ++b) EXPECT_EQ(clear[b], 0xFF) << b;
}

TEST(ProfileRulesTest, DisabledNodesForReservedProfilesAndSelfProgrammingRics) {
  std::array<std::uint8_t, 128> selfProg{};
  selfProg[4] = 1;   // RIC 5: tree 0, nodes 16-19
  selfProg[40] = 1;  // RIC 41: tree 1, nodes 32-35
  enum Expect { kNone, kAll, kSelfProgRics };
  struct Case {
    const char* name;
    TProfileReservation r;
    int profile;
    int ricCount;
    Expect expect;
  };
  const TProfileReservation menuOn = Reservation(kBasic, 1, 0);
  const TProfileReservation otaOn = Reservation(kBasic, 0, 1);
  const TProfileReservation neither = Reservation(kBasic, 0, 0);
  TProfileReservation menuUnsupported = menuOn;
  menuUnsupported.spSupported = 0;  // sp 1: the menu counts as on
  // From the cases: with the menu on, or with SP unsupported, profile 31 has every node disabled
  // and the other profiles only the nodes of SP RICs. With OTA on, profile 32 (or profile 3 on
  // Vivud Eviv) is fully disabled. With neither, nothing is disabled, and Vivud Eviv ignores the
  // menu value.
  const Case cases[] = {
      {"menu on, profile 1", menuOn, 0, 128, kSelfProgRics},
      {"menu on, profile 30", menuOn, 29, 64, kSelfProgRics},
      {"menu on, profile 31", menuOn, 30, 128, kAll},
      {"menu on, profile 32", menuOn, 31, 128, kSelfProgRics},
      {"menu on unsupported, profile 31", menuUnsupported, 30, 128, kAll},
      {"ota on, profile 32", otaOn, 31, 128, kAll},
      {"ota on, profile 31", otaOn, 30, 128, kNone},
      {"neither, profile 31", neither, 30, 128, kNone},
      {"neither, profile 32", neither, 31, 128, kNone},
      {"vivud ota on, profile 3", Reservation(kVivudEviv, 0, 1), 2, 16, kAll},
      {"vivud ota on, profile 2", Reservation(kVivudEviv, 0, 1), 1, 16, kNone},
      {"vivud ota off, profile 3", Reservation(kVivudEviv, 0, 0), 2, 16, kNone},
      {"vivud menu value ignored", Reservation(kVivudEviv, 1, 0), 30, 16, kNone},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int t = 0; t < kSourceTreeCount; ++t) {
      const auto disabled = DisabledSourceNodes(t, c.profile, c.ricCount, c.r, selfProg);
      const bool reached = IsSourceTreeReached(t, c.ricCount);
      for (int i = 0; i < 128; ++i) {
        // selfProg[4] is RIC 5, i.e. nodes 16-19 of tree 0; selfProg[40] is RIC 41, the ninth RIC
        // of tree 1, i.e. nodes 32-35.
        const bool selfProgRic = (t == 0 && i >= 16 && i < 20) || (t == 1 && i >= 32 && i < 36);
        bool expected = false;
        // Trees that the RIC count does not reach are expected to have nothing disabled.
        if (reached && c.expect == kAll) expected = true;
        if (reached && c.expect == kSelfProgRics) expected = selfProgRic;
        ASSERT_EQ(disabled[static_cast<std::size_t>(i)] != 0, expected)
            << "tree " << t << " node " << i;
      }
    }
  }
}

// The page tree notes where it placed the reserved profiles in the program state.
using ProfileTreeCountsTest = test::ProgramTest;

// The result is 1 when the profile count exceeds what the switches allow; the count then drops to
// 1. For example, Basic with SP on and OTA on allows 30, so 31 resets to 1. Independently, shown
// RIC nodes are cut down to the RIC count, so 128 becomes 64.
TEST_F(ProfileTreeCountsTest, TreeCountsAfterASwitch) {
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
    // The argument is "OTA disabled", the inverse of OTA programming, so 1 means the OTA slot is
    // free.
    EXPECT_EQ(FitTreeCountsToSwitches(c.spSupported, c.otaSupported, c.type, c.spOption,
                                      c.otaDisabled, c.ricCount, shown, profiles),
              c.reset);
    EXPECT_EQ(shown, c.shownAfter);
    EXPECT_EQ(profiles, c.profilesAfter);
  }
}

// Worked numbers: with 5 user profiles and both reserved, SP becomes 6, OTA becomes 7 and the
// nodes 7. With SP only, 30 gives SP 31 and 31 nodes, while 31 at the limit keeps SP at 31 with 32
// nodes. OTA state 2 reserves nothing.
TEST_F(ProfileTreeCountsTest, SpecialProfilesFollowTheUsersOnes) {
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
    // 77 matches no expected value, so each check shows the number was written, including the -1
    // for an unreserved profile.
    State().SpProfileNumber = State().OtaProfileNumber = 77;
    EXPECT_EQ(AssignSpecialProfiles(c.spSupported, c.otaSupported, c.type, c.spOption,
                                    c.otaDisabled, c.n),
              c.nodes);
    EXPECT_EQ(State().SpProfileNumber, c.sp) << c.n;
    EXPECT_EQ(State().OtaProfileNumber, c.ota) << c.n;
  }
}

}  // namespace
}  // namespace k7
