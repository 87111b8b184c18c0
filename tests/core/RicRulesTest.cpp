/*
 * Checks the RIC rules through their free functions: which reserved RIC slots the self-programming
 * and OTA states take, and which folder a reserved RIC ties to. It also covers folder lists
 * without reserved folders, the per-source folder walk after a collect or before a store, the
 * source tables' round trip, and duplicate capcodes. Table-driven tests name each case in their
 * failures. The duplicate check runs under ProgramTest because it reports through State().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/ErrorCodes.h"
#include "common/PageRules.h"
#include "common/ProgramState.h"
#include "pages/core/RicRules.h"
#include "support/ProgramTest.h"

namespace k7 {
namespace {

// Folders 1-based as the page numbers them: bit f - 1 set for each.
TFolderEnableMask Enabled(std::initializer_list<int> folders) {
  // Folder f sets bit (f - 1) % 8 of byte (f - 1) / 8, so folder 10 sets 0x02 in byte 1 and folder
  // 32 sets 0x80 in byte 3.
  TFolderEnableMask mask{};
  for (int f : folders) mask[static_cast<std::size_t>((f - 1) / 8)] |= 1u << ((f - 1) % 8);
  return mask;
}

// Entries past the given items stay 0. More items than the list holds would overrun it, since
// std::copy does not check.
TFolderItemList Items(std::initializer_list<std::uint16_t> items) {
  TFolderItemList list{};
  std::copy(items.begin(), items.end(), list.begin());
  return list;
}

TEST(RicRules, AnyFilled) {
  EXPECT_EQ(CheckAnyFilled(std::vector<std::string>{"", "", "5"}), kOk);
  EXPECT_EQ(CheckAnyFilled(std::vector<std::string>{"", ""}), kErrNoCapcode);
  EXPECT_EQ(CheckAnyFilled(std::vector<std::string>{}), kErrNoCapcode);
}

TEST(RicRules, StatesTakeTheReservedSlots) {
  struct Case {
    const char* name;
    int spSupported, otaSupported, type, spOption, otaProgramming;
    int sp, ota;
    bool spTaken, otaTaken;
  };
  // With both supported and both on, self programming gets slot 17 and OTA slot 16. With both off
  // the slots swap and neither is taken. An OTA programming value of 2 leaves OTA untaken at slot
  // 17.
  const Case cases[] = {
      {"menu and OTA programming on", 1, 1, kBasic, 1, 1, 17, 16, true, true},
      {"menu and OTA programming off", 1, 1, kBasic, 0, 0, 16, 17, false, false},
      {"neither supported, both on", 0, 0, kGsm, 1, 1, 1, 0, true, true},
      {"Vivud Eviv takes no self-programming RICs", 1, 1, kVivudEviv, 1, 1, 0, 16, false, true},
      {"OTA programming of an unknown value is off", 1, 1, kBasic, 1, 2, 17, 17, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TRicStates s =
        RicStates(c.spSupported, c.otaSupported, c.type, c.spOption, c.otaProgramming);
    EXPECT_EQ(s.sp, c.sp);
    EXPECT_EQ(s.ota, c.ota);
    EXPECT_EQ(s.spTaken, c.spTaken);
    EXPECT_EQ(s.otaTaken, c.otaTaken);
  }
}

TEST(RicRules, ReservedRicsAndTheirFolders) {
  std::array<std::uint8_t, kRicTableSize> selfProg{};
  selfProg[2] = 1;
  selfProg[63] = 1;
  const TRicStates both{.otaTaken = true, .spTaken = true};
  EXPECT_EQ((TReservedRics{both, 64, selfProg}.FolderOf(63)), kOtaFolder) << "OTA comes first";
  EXPECT_EQ((TReservedRics{both, 64, selfProg}.FolderOf(2)), kSelfProgFolder);
  EXPECT_EQ((TReservedRics{both, 64, selfProg}.FolderOf(3)), -1);
  const TRicStates otaOnly{.otaTaken = true};
  // Without spTaken the self-programming flags count for nothing, so RIC 2 is ordinary. The OTA
  // RIC is the last one in use: RIC 31 of 32, as RIC 63 was of 64.
  EXPECT_EQ((TReservedRics{otaOnly, 64, selfProg}.FolderOf(2)), -1);
  EXPECT_EQ((TReservedRics{otaOnly, 32, selfProg}.FolderOf(31)), kOtaFolder);
  EXPECT_EQ((TReservedRics{TRicStates{}, 64, selfProg}.FolderOf(63)), -1);
}

TEST(RicRules, FolderListsLeaveOutWhatReservedRicsTake) {
  const TFolderEnableMask enables = Enabled({1, 3, 10, 31, 32});
  EXPECT_EQ(FolderItems(enables, -1, -1), Items({1, 3, 10, 31, 32}));
  // The last two arguments are 0-based folders to leave out, -1 for none, so 2 and 9 drop folders
  // 3 and 10.
  EXPECT_EQ(FolderItems(enables, 2, 9), Items({1, 31, 32}));
  const TRicStates both{.otaTaken = true, .spTaken = true};
  // With both states taken, kBasic loses folders 31 and 32, while kVivudEviv loses 10 and 31 and
  // keeps 32.
  EXPECT_EQ(OrdinaryFolderItems(enables, both, kBasic), Items({1, 3, 10}));
  EXPECT_EQ(OrdinaryFolderItems(enables, both, kVivudEviv), Items({1, 3, 32}));
  EXPECT_EQ(OrdinaryFolderItems(enables, TRicStates{}, kBasic), Items({1, 3, 10, 31, 32}));
}

TEST(RicRules, FindFolderItemSkipsEmptyEntries) {
  // Takes a 0-based folder and returns a list position: folder 6 is number 7, found at position 1.
  EXPECT_EQ(FindFolderItem(6, Items({3, 7})), 1);
  EXPECT_EQ(FindFolderItem(2, Items({3, 7})), 0);
  EXPECT_EQ(FindFolderItem(4, Items({3, 7})), 0) << "no such item: the first";
  // Index -1 would be number 0, the value of the list's padding, so the padding must be skipped
  // rather than found at position 2.
  EXPECT_EQ(FindFolderItem(-1, Items({3, 7})), 0) << "an empty entry names no folder";
}

// The one walk over every source's folder, as the check after a collect, the folder lists of the
// Folder page's check and the store take it.
TEST(RicRules, ReservedFoldersForEveryWalk) {
  std::array<std::uint8_t, kRicTableSize> selfProg{};
  selfProg[1] = 1;
  // Sources go four to a RIC (0-3 are RIC 0, 4-7 RIC 1, 8-11 RIC 2, 12-15 RIC 3), and a RIC past
  // the count in use is handled as ordinary.
  const TReservedRics reserved{{.otaTaken = true, .spTaken = true}, 3, selfProg};
  // RIC 0 ordinary, RIC 1 self programming, RIC 2 the OTA RIC, RIC 3 past the RICs in use.
  SourceValues start{};
  start.fill(7);
  const std::array<std::uint8_t, 16> first = {
      0, 5, kOtaFolder, kSelfProgFolder, 1, 2, 3, 4, 5, 6, 7, 8, kOtaFolder, 9, kSelfProgFolder, 4};
  std::copy(first.begin(), first.end(), start.begin());
  struct Case {
    const char* name;
    bool store;
    TFolderItemList held;
    std::array<std::uint8_t, 16> after;
    std::uint8_t rest;  // every source from RIC 4 on, which held folder 7
  };
  const std::uint8_t sp = kSelfProgFolder;
  const std::uint8_t ota = kOtaFolder;
  // On collect, the list {5, 1} holds 0-based folders 4 and 0. Source 0 keeps 0, while source 1
  // (folder 5) and the reserved values on RIC 0 fall to 4, the first held folder. Sources 4-11
  // take their RIC's reserved folder whatever they held. An empty list leaves ordinary sources
  // alone, and the store turns reserved folders on ordinary RICs into 0.
  const Case cases[] = {
      {"collect: what the list holds stays, the rest takes its first folder",
       false,
       Items({5, 1}),
       {0, 4, 4, 4, sp, sp, sp, sp, ota, ota, ota, ota, 4, 4, 4, 4},
       4},
      {"an empty list leaves the ordinary RICs alone",
       false,
       Items({}),
       {0, 5, ota, sp, sp, sp, sp, sp, ota, ota, ota, ota, ota, 9, sp, 4},
       7},
      {"store: no ordinary RIC keeps a reserved folder",
       true,
       Items({}),
       {0, 5, 0, 0, sp, sp, sp, sp, ota, ota, ota, ota, 0, 9, 0, 4},
       7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SourceValues folders = start;
    if (c.store) {
      ForceReservedFolders(folders, reserved);
    } else {
      RevalidateFolders(folders, c.held, reserved);
    }
    EXPECT_TRUE(std::equal(c.after.begin(), c.after.end(), folders.begin()));
    EXPECT_TRUE(std::all_of(folders.begin() + 16, folders.end(),
                            [&c](std::uint8_t f) { return f == c.rest; }));
  }
}

// Each field cycles with its own period (4, 32, 2, 3, 5, 7, 8, 6, 18, 11, 13), so a field or
// source swapped between Load and Store shows as a mismatch.
TEST(RicRules, SourceTablesStoreWhatTheyLoaded) {
  CodeplugFields in;
  for (std::size_t s = 0; s < kSourceCount; ++s) {
    in.cpbPsd_Source_Type[s] = "XTNA"[s % 4];
    in.cpbPsd_Fma_Msg_Info_Tbl_folder[s] = static_cast<std::uint8_t>(s % 32);
    in.priority[s] = s % 2;
    in.fixAlert[s] = s % 3 == 0;
    in.interruptVib[s] = s % 5 == 0;
    in.crescendo[s] = s % 7 == 0;
    in.cpbMpc_Message_Paging_backlight[s] = static_cast<std::uint8_t>(s % 8);
    in.alertMode[s] = static_cast<std::uint8_t>(s % 6);
    in.alertPattern[s] = static_cast<std::uint8_t>(s % 18);
    in.cpbMdc_Encryption_Source[s] = s % 11 == 0;
    in.cpf_Source_Flag_3[s] = s % 13 == 0;
  }
  // Only source 511 gets a prompt, which checks that the tables reach the last source.
  SetText(in.cpbZel_Source_Prompt_Text[511], "Last");
  in.cpbZel_Source_Prompt_Length[511] = 4;
  in.cpbZel_Source_Prompt_Offset[511] = 1234;
  TSourceTables tables;
  tables.Load(in);
  CodeplugFields out;
  tables.Store(out);
  EXPECT_EQ(out.cpbPsd_Source_Type, in.cpbPsd_Source_Type);
  EXPECT_EQ(out.cpbPsd_Fma_Msg_Info_Tbl_folder, in.cpbPsd_Fma_Msg_Info_Tbl_folder);
  EXPECT_EQ(TextOf(out.cpbZel_Source_Prompt_Text[511]), "Last");
  EXPECT_EQ(out.cpbZel_Source_Prompt_Length, in.cpbZel_Source_Prompt_Length);
  EXPECT_EQ(out.cpbZel_Source_Prompt_Offset, in.cpbZel_Source_Prompt_Offset);
  EXPECT_EQ(out.priority, in.priority);
  EXPECT_EQ(out.fixAlert, in.fixAlert);
  EXPECT_EQ(out.interruptVib, in.interruptVib);
  EXPECT_EQ(out.crescendo, in.crescendo);
  EXPECT_EQ(out.cpbMpc_Message_Paging_backlight, in.cpbMpc_Message_Paging_backlight);
  EXPECT_EQ(out.alertMode, in.alertMode);
  EXPECT_EQ(out.alertPattern, in.alertPattern);
  EXPECT_EQ(out.cpbMdc_Encryption_Source, in.cpbMdc_Encryption_Source);
  EXPECT_EQ(out.cpf_Source_Flag_3, in.cpf_Source_Flag_3);
}

// The capcode check reports the clashing entry through the program state.
using RicRulesStateTest = test::ProgramTest;

// Result 1 means no clash and 0 a clash. DuplicateIndex holds the 1-based position of the later
// clashing entry, 999 for a clash with an extra RIC, or 0. It is set on each call, since the state
// carries over between cases. Entries clash when their flags share a bit (1 and 3 do, 1 and 2 do
// not), and capcodes compare as numbers.
TEST_F(RicRulesStateTest, DuplicateCapcodes) {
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

}  // namespace
}  // namespace k7
