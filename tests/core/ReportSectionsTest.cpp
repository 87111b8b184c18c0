/*
 * Checks BuildReport section by section on snapshots from MakeReportSnapshot, where most captions
 * and values are control names, so the expected texts are those names. The sections run General,
 * Code, Folder, Profile, Alert, Password / OTA, Features and Rapid Call; a GSM pager adds GSM and
 * Canned Message. Each section starts where the previous one ended, and report.ends records the
 * row at which the next title stands. So each test locates its section from the preceding end and
 * checks rows relative to it. ExpectRow compares a whole row, so a stray text in any other column
 * also fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/ReportFixtures.h"
#include "report/core/Report.h"
#include "report/core/ReportSections.h"

namespace k7::test {
namespace {

// The pager types handed to MakeReportSnapshot in these tests.
constexpr int kBasic = 0;
constexpr int kVivudEviv = 1;
constexpr int kGsm = 2;
constexpr int kQm = 3;

// A setting label cell is its caption followed by two tabs.
std::u16string L(const std::u16string& caption) { return caption + u"\t\t"; }

// Columns 1.. of a row hold exactly these texts; every other cell of the row is empty.
void ExpectRow(const TReport& report, int row, const std::vector<std::u16string>& cells) {
  SCOPED_TRACE("row " + std::to_string(row));
  for (int column = 0; column < TReportGrid::kColumns; ++column) {
    // For column 0 the index wraps to the largest size_t; the column >= 1 test keeps it out of the
    // lookup, so column 0 is always expected empty.
    const std::size_t index = static_cast<std::size_t>(column) - 1;
    const std::u16string expected = column >= 1 && index < cells.size() ? cells[index] : u"";
    EXPECT_EQ(report.grid.Cell(row, column), expected) << "column " << column;
  }
}

void ExpectEmptyRow(const TReport& report, int row) { ExpectRow(report, row, {}); }

// Rows of label + value pairs from first on.
void ExpectSettings(const TReport& report, int first,
                    const std::vector<std::pair<std::u16string, std::u16string>>& rows) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    ExpectRow(report, first + static_cast<int>(i), {L(rows[i].first), rows[i].second});
  }
}

// Row 0 is empty, the title is in row 1 and nine settings fill rows 2-10; two empty rows follow,
// and the Code title stands in row 13.
TEST(ReportGeneralTest, WritesRowsOneToTenAndEndsAtThirteen) {
  const TReport report = BuildReport(MakeReportSnapshot(kBasic));
  ExpectEmptyRow(report, 0);
  ExpectRow(report, 1, {u"[ General ]"});
  ExpectSettings(
      report, 2,
      {{u"info_label1", u"info_label4"},
       {u"lb_cpbPager_Serial_Number", u"ed_cpbPager_Serial_Number"},
       {u"lb_cpbCns_Customer_Serial_Number_Str", u"ed_cpbCns_Customer_Serial_Number_Str"},
       {u"lb_codingFormat", u"cb_codingFormat"},
       {u"lb_cpbPsd_Support_FreqCnt", u"cb_cpbPsd_Support_FreqCnt"},
       {u"lb_cpfPsd_Data_Inverse", u"Enabled"},
       {u"lb_cpfFma_Pfc_Mpc_Alert_By_Folder", u"Disabled"},
       {u"gb_frequency", u"ed_frequency"},
       {u"gb_frequency2", u"ed_frequency2"}});
  ExpectEmptyRow(report, 11);
  ExpectEmptyRow(report, 12);
  EXPECT_EQ(report.ends.general, 13);
  EXPECT_EQ(report.grid.Cell(13, 1), u"[ Code ]");
}

// Without the second frequency row 10 is left empty, but the section still ends at 13.
TEST(ReportGeneralTest, VivudEvivHasNoSecondFrequency) {
  const TReport report = BuildReport(MakeReportSnapshot(kVivudEviv));
  ExpectRow(report, 9, {L(u"gb_frequency"), u"ed_frequency"});
  ExpectEmptyRow(report, 10);
  EXPECT_EQ(report.ends.general, 13);
}

// The title keeps characters an 8-bit code page cannot hold.
TEST(ReportGeneralTest, TitlesKeepTheirWideText) {
  TReportSnapshot s = MakeReportSnapshot(kBasic);
  s.titles[0] = u"Allgemein \u0100\u4E2D";  // outside the 8-bit code page
  const TReport report = BuildReport(s);
  EXPECT_EQ(report.grid.Cell(1, 1), u"[ Allgemein \u0100\u4E2D ]");
}

TEST(ReportCodeTest, WithoutCapcodesHasTitleAndHeaderOnly) {
  const TReport report = BuildReport(MakeReportSnapshot(kBasic));
  const int t = report.ends.general;
  ExpectRow(report, t, {u"[ Code ]"});
  // The Code header lists fifteen columns: RIC, capcode, encryption, the two capcode flags and ten
  // per-source settings.
  ExpectRow(report, t + 1,
            {u"RIC", u"Capcode", u"lb_cpbMdc_Encryption_Ric", u"lb_cpbPsd_Capcode_F1",
             u"lb_cpbPsd_Capcode_F2", u"lb_sourcePrompt", u"lb_functionType",
             u"lb_cpbPsd_Fma_Msg_Info_Tbl_folder", u"lb_priority", u"lb_escalating", u"lb_fixAlert",
             u"lb_interruptVib", u"lb_alertMode", u"lb_alertPattern", u"lb_pagingBacklight"});
  ExpectEmptyRow(report, t + 2);
  // The Folder title stands two rows below the header.
  EXPECT_EQ(report.ends.code, t + 3);
  EXPECT_EQ(report.grid.Cell(t + 3, 1), u"[ Folder ]");
}

// A RIC with a capcode takes four rows, one per source A-D; source k of RIC index r is entry 4r +
// k. Here flags 2 gives F1 off and F2 on, and bit 4 of the encryption mask marks RIC 5 encrypted.
TEST(ReportCodeTest, ListsTheOnlyCapcodeUnderItsNumberOnFourRows) {
  TReportSnapshot s = MakeReportSnapshot(kBasic);
  TPrintRics& r = s.code.rics;
  const std::size_t ric = 4;  // RIC 5
  r.capcodes[ric] = "0012345";
  r.flags[ric] = 2;              // F2 only
  r.encryptionMask[0] = 1 << 4;  // RIC 5 encrypted
  const char types[] = {'X', 'T', 'N', 'A'};
  // Each entry is a folder number plus one, so folders 2, 0 and 5 sit at positions 0, 1 and 2. The
  // number after # in the expected folder cells is that position, and folder 9, not found, falls
  // back to position 0.
  r.folderList = {3, 1, 6};                      // list positions of folders 2, 0 and 5
  const std::uint16_t folders[] = {0, 2, 5, 9};  // folder 9 is not in the list
  for (std::size_t k = 0; k < 4; ++k) {
    const std::size_t source = 4 * ric + k;
    // Source C has no prompt; its row is still written, with an empty prompt cell.
    r.prompts[source] = k == 2 ? std::string() : "Prompt " + std::to_string(k);
    r.types[source] = types[k];
    r.folders[source] = folders[k];
    r.priority[source] = k == 0;
    r.escalating[source] = k == 1;
    r.fixAlert[source] = k == 2;
    // Only source D has a nonzero vibration value, so only its interrupt-vibration cell shows
    // Enabled.
    r.vibration[source] = k == 3 ? 7 : 0;
    r.alertMode[source] = static_cast<std::uint8_t>(k);
    r.alertPattern[source] = static_cast<std::uint8_t>(17 - k);
    r.backlight[source] = static_cast<std::uint8_t>(k % 3);
  }
  const TReport report = BuildReport(s);
  const int h = report.ends.general + 1;
  const std::u16string off = u"Disabled";
  const std::u16string on = u"Enabled";
  ExpectRow(report, h + 1,
            {u"5", u"0012345", on, off, on, u"Prompt 0", u"cb_function00#00",
             u"cb_cpbPsd_Fma_Msg_Info_Tbl_folder1#01", on, off, off, off, u"cb_alertMode1#00",
             u"cb_alertPattern1#17", u"cb_cpbMpc_Message_Paging_backlight00#00"});
  ExpectRow(report, h + 2,
            {u"5", u"0012345", on, off, on, u"Prompt 1", u"cb_function00#01",
             u"cb_cpbPsd_Fma_Msg_Info_Tbl_folder2#00", off, on, off, off, u"cb_alertMode2#01",
             u"cb_alertPattern2#16", u"cb_cpbMpc_Message_Paging_backlight01#01"});
  ExpectRow(report, h + 3,
            {u"5", u"0012345", on, off, on, u"", u"cb_function00#02",
             u"cb_cpbPsd_Fma_Msg_Info_Tbl_folder3#02", off, off, on, off, u"cb_alertMode3#02",
             u"cb_alertPattern3#15", u"cb_cpbMpc_Message_Paging_backlight02#02"});
  ExpectRow(report, h + 4,
            {u"5", u"0012345", on, off, on, u"Prompt 3", u"cb_function00#03",
             u"cb_cpbPsd_Fma_Msg_Info_Tbl_folder4#00", off, off, off, on, u"cb_alertMode4#03",
             u"cb_alertPattern4#14", u"cb_cpbMpc_Message_Paging_backlight03#00"});
  ExpectEmptyRow(report, h + 5);
  // Four RIC rows and one empty row put the Folder title at h+6.
  EXPECT_EQ(report.ends.code, h + 6);
}

// RICs are listed in index order: RIC 1 on rows h+1 to h+4 and RIC 128 on rows h+5 to h+8, with
// source D of RIC 128 on h+8. An empty row follows, and the Folder title lands at h+10.
TEST(ReportCodeTest, ListsRicsInIndexOrderUpToTheLastSlot) {
  TReportSnapshot s = MakeReportSnapshot(kBasic);
  s.code.rics.capcodes[127] = "2097151";
  s.code.rics.capcodes[0] = "0000008";
  s.code.rics.prompts[4 * 127 + 3] = "Last";
  const TReport report = BuildReport(s);
  const int h = report.ends.general + 1;
  EXPECT_EQ(report.grid.Cell(h + 1, 1), u"1");
  EXPECT_EQ(report.grid.Cell(h + 5, 1), u"128");
  EXPECT_EQ(report.grid.Cell(h + 8, 2), u"2097151");
  EXPECT_EQ(report.grid.Cell(h + 8, 6), u"Last");
  EXPECT_EQ(report.ends.code, h + 10);
}

// RIC index 2 is RIC 3. While the option is enabled, its label is appended on all four source
// rows, and switching it off leaves the plain number.
TEST(ReportCodeTest, NetworkIdRicLabelNamesTheOptionOnlyWhenEnabled) {
  TReportSnapshot s = MakeReportSnapshot(kBasic);
  s.code.rics.capcodes[2] = "0000016";
  s.code.rics.networkIdRic = 2;
  s.code.rics.networkIdEnabled = 1;
  TReport report = BuildReport(s);
  const int h = report.ends.general + 1;
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(report.grid.Cell(h + k, 1), u"3, lb_cpbFma_OOR_Act_Source_Index Enabled");
  }
  s.code.rics.networkIdEnabled = 0;
  report = BuildReport(s);
  EXPECT_EQ(report.grid.Cell(h + 1, 1), u"3");
}

// With alerts set per folder, the Code header and rows stop at the folder column, 8, and columns 9
// on stay empty.
TEST(ReportCodeTest, AlertByFolderLeavesEightColumns) {
  TReportSnapshot s = MakeReportSnapshot(kBasic);
  s.general.options.alertByFolder = 1;
  s.code.rics.capcodes[0] = "0000008";
  const TReport report = BuildReport(s);
  const int h = report.ends.general + 1;
  EXPECT_EQ(report.grid.Cell(h, 8), u"lb_cpbPsd_Fma_Msg_Info_Tbl_folder");
  EXPECT_EQ(report.grid.Cell(h + 1, 8), u"cb_cpbPsd_Fma_Msg_Info_Tbl_folder1#00");
  for (int column = 9; column < TReportGrid::kColumns; ++column) {
    EXPECT_EQ(report.grid.Cell(h, column), u"");
    EXPECT_EQ(report.grid.Cell(h + 1, column), u"");
  }
}

// The cases: an alert mode of 200, a pattern of 18 (17 was valid above), a backlight of 255, a
// folder list with no items and type 'A' (item 3) against two function items all miss their lists.
// Each such cell is left empty.
TEST(ReportCodeTest, IndexesOutsideTheListsGiveEmptyCells) {
  TReportSnapshot s = MakeReportSnapshot(kBasic);
  s.code.rics.capcodes[0] = "0000008";
  s.code.rics.alertMode[0] = 200;
  s.code.rics.alertPattern[0] = 18;
  s.code.rics.backlight[0] = 255;
  s.code.rics.folderList[0] = 1;  // folder 0 at position 0 ...
  s.code.folderItems[0].clear();  // ... of a list without items
  s.code.functionItems.resize(2);
  s.code.rics.types[0] = 'A';
  const TReport report = BuildReport(s);
  const int row = report.ends.general + 2;
  for (int column : {7, 8, 13, 14, 15}) EXPECT_EQ(report.grid.Cell(row, column), u"") << column;
}

// Without alerts per folder each folder row has five columns. Thirty-two rows follow the header,
// then an empty row, and the next title stands at h+34.
TEST(ReportFolderTest, ListsThirtyTwoFoldersWithFiveColumnsWithoutAlertByFolder) {
  TReportSnapshot s = MakeReportSnapshot(kQm);
  s.folder.folders[0] = {true, false, u"A1", u"Inbox"};
  s.folder.folders[31] = {false, true, u"ZZ", u"Last"};
  const TReport report = BuildReport(s);
  const int h = report.ends.code + 1;
  ExpectRow(report, h - 1, {u"[ Folder ]"});
  ExpectRow(
      report, h,
      {u"lb_folder#", u"Folder Enable", u"Leading Enable", u"Leading Code", u"lb_folderPrompt"});
  ExpectRow(report, h + 1, {u"1", u"Enabled", u"Disabled", u"A1", u"Inbox"});
  ExpectRow(report, h + 2, {u"2", u"Disabled", u"Disabled", u"", u""});
  ExpectRow(report, h + 32, {u"32", u"Disabled", u"Enabled", u"ZZ", u"Last"});
  ExpectEmptyRow(report, h + 33);
  EXPECT_EQ(report.ends.folder, h + 34);
}

// Seven alert columns are appended. Mode 3 shows as item #03, and pattern 40 lies beyond its list,
// so that cell is empty.
TEST(ReportFolderTest, AlertByFolderAddsTheAlertColumns) {
  TReportSnapshot s = MakeReportSnapshot(kBasic);
  s.general.options.alertByFolder = 1;
  TReportFolder& f = s.folder.folders[2];
  f.priority = true;
  f.vibration = true;
  f.alertMode = 3;
  f.alertPattern = 40;  // beyond the list: empty
  f.backlight = 2;
  const TReport report = BuildReport(s);
  const int h = report.ends.code + 1;
  ExpectRow(report, h,
            {u"lb_folder#", u"Folder Enable", u"Leading Enable", u"Leading Code",
             u"lb_folderPrompt", u"lb_folder_priority", u"lb_folder_escalating",
             u"lb_folder_fixAlert", u"lb_folder_interruptVib", u"lb_folder_alertMode",
             u"lb_folder_alertPattern", u"lb_folder_pagingBacklight"});
  ExpectRow(report, h + 3,
            {u"3", u"Disabled", u"Disabled", u"", u"", u"Enabled", u"Disabled", u"Disabled",
             u"Enabled", u"cb_alertMode1#03", u"", u"cb_cpbMpc_Message_Paging_backlight0#02"});
}

// Vivud Eviv lists ten folders, so the section ends two rows after folder 10.
TEST(ReportFolderTest, VivudEvivListsTenFolders) {
  const TReport report = BuildReport(MakeReportSnapshot(kVivudEviv));
  const int h = report.ends.code + 1;
  EXPECT_EQ(report.grid.Cell(h + 10, 1), u"10");
  ExpectEmptyRow(report, h + 11);
  EXPECT_EQ(report.ends.folder, h + 12);
}

// Rows are the enable count, the multi-profile option, the header, one row per active profile, an
// empty row, and then one block per enabled profile. Each block holds a subtitle plus a row for
// each source whose value is 2. Source 6 holds 1 and is left out, and source 200 is skipped
// because 32 RICs reach only tree 0.
TEST(ReportProfileTest, OneEnabledActiveProfileWithItsSources) {
  TReportSnapshot s = MakeReportSnapshot(kBasic);
  s.profile.prompts[0] = "Day";
  s.profile.states[0] = 2;
  s.profileOption.multiProfile = 1;
  s.code.rics.prompts[5] = "Fire";
  s.code.rics.prompts[9] = "";
  s.code.rics.prompts[31] = "Last of tree 0";
  s.code.rics.prompts[200] = "Tree 1";
  for (std::size_t source : {5, 9, 31, 200}) s.profile.sources[0][source] = 2;
  s.profile.sources[0][6] = 1;  // only 2 counts
  const TReport report = BuildReport(s);
  const int t = report.ends.folder;
  const int c = t + 1;
  ExpectRow(report, t, {u"[ Profile ]"});
  ExpectRow(report, c, {u"lb_enableProfile1", u"cb_cplPsd_Profile_Enable"});
  ExpectRow(report, c + 1, {u"lb_cpfPfc_Multi_Profile_Active", u"On"});
  ExpectRow(report, c + 2, {u"Active Profile #", u"Profile Name"});
  ExpectRow(report, c + 3, {u"1", u"Day"});
  ExpectEmptyRow(report, c + 4);
  ExpectRow(report, c + 5, {u"[ Profile 1 profileTree32 ]"});
  // 32 RICs: only the first tree is looked at; a source without a prompt still takes its row.
  ExpectRow(report, c + 6, {u"Fire"});
  ExpectEmptyRow(report, c + 7);
  ExpectRow(report, c + 8, {u"Last of tree 0"});
  ExpectEmptyRow(report, c + 9);
  ExpectEmptyRow(report, c + 10);
  EXPECT_EQ(report.ends.profile, c + 11);
}

// Item 3 reaches all four trees, so source 511 is listed. Profiles 2 and 4 are active and get rows
// in the active list, but only the three enabled profiles get blocks, so profile 4's source is
// never printed. That is three subtitles plus one source row, then two empty rows.
TEST(ReportProfileTest, InactiveEnabledProfilesGetTheirBlockAndAllTreesAreRead) {
  TReportSnapshot s = MakeReportSnapshot(kBasic);
  s.general.options.ricCountItem = 3;
  s.profileOption.enabledCountIndex = 2;  // three profiles
  s.profile.states = {0, 2, 0, 2};        // profile 4 is active but not enabled
  s.profile.prompts[1] = "Night";
  s.profile.prompts[3] = "Away";
  s.code.rics.prompts[511] = "Last source";
  s.profile.sources[2][511] = 2;
  s.profile.sources[3][0] = 2;  // beyond the enabled count
  const TReport report = BuildReport(s);
  const int c = report.ends.folder + 1;
  ExpectRow(report, c + 3, {u"2", u"Night"});
  ExpectRow(report, c + 4, {u"4", u"Away"});
  ExpectEmptyRow(report, c + 5);
  ExpectRow(report, c + 6, {u"[ Profile 1 profileTree32 ]"});
  ExpectRow(report, c + 7, {u"[ Profile 2 profileTree32 ]"});
  ExpectRow(report, c + 8, {u"[ Profile 3 profileTree32 ]"});
  ExpectRow(report, c + 9, {u"Last source"});
  EXPECT_EQ(report.ends.profile, c + 6 + 4 + 2);
}

// With no selection there are no blocks: the header row, one empty row and the two closing empty
// rows bring the end to c+6.
TEST(ReportProfileTest, MultiProfileIndexOutsideTheListGivesAnEmptyCell) {
  TReportSnapshot s = MakeReportSnapshot(kBasic);
  s.profileOption.multiProfile = 5;
  s.profileOption.enabledCountIndex = -1;  // no selection: no profile block
  const TReport report = BuildReport(s);
  const int c = report.ends.folder + 1;
  EXPECT_EQ(report.grid.Cell(c + 1, 2), u"");
  EXPECT_EQ(report.ends.profile, c + 6);
}

// Fifteen settings come first, then only the first five switches, all off; the sixth is never
// listed, even when on.
TEST(ReportAlertTest, FifteenSettingsAndFiveOfTheSixSwitches) {
  TReportSnapshot s = MakeReportSnapshot(kBasic);
  s.alert.switches = {};
  s.alert.switches[5].on = true;  // only the sixth: not listed
  for (int i = 0; i < 6; ++i)
    s.alert.switches[static_cast<std::size_t>(i)].caption = u"S" + std::u16string(1, u'0' + i);
  const TReport report = BuildReport(s);
  const int c = report.ends.profile + 1;
  ExpectRow(report, c - 1, {u"[ Alert ]"});
  ExpectSettings(
      report, c,
      {{u"lb_cpbMpc_Alert_Duration", u"cb_cpbMpc_Alert_Duration"},
       {u"lb_Vibrator_Alert_Delay", u"cb_cpfMpc_Vibrator_Alert_Delay"},
       {u"lb_cpfMpc_Out_Of_Range", u"cb_cpfMpc_Out_Of_Range"},
       {u"lb_cpbPsd_Out_Of_Range_Time", u"cb_cpbPsd_Out_Of_Range_Time"},
       {u"lb_cpbUif_Out_Of_Range_Timeout", u"cb_cpbUif_Out_Of_Range_Timeout"},
       {u"lb_cpwMpc_Priority_Alert_pattern_index", u"cb_cpwMpc_Priority_Alert_pattern_index"},
       {u"rg_cpfMpc_Alert_mode", u"rg_cpfMpc_Alert_mode item"},
       {u"rg_cpfMpc_Vibrate_Interval", u"rg_cpfMpc_Vibrate_Interval item"},
       {u"rg_cpfMpc_Alert_Volume", u"rg_cpfMpc_Alert_Volume item"},
       {u"lb_cpbPsd_Dynamic_Priority_Alert_Leadcode", u"ed_cpbPsd_Dynamic_Priority_Alert_Leadcode"},
       {u"rg_cpfPsd_Reminder_Alert", u"rg_cpfPsd_Reminder_Alert item"},
       {u"lb_cpbPsd_Reminder_Alert_interval", u"cb_cpbPsd_Reminder_Alert_interval"},
       {u"lb_cpbPfc_Reminder_Timeout_Period", u"cb_cpbPfc_Reminder_Timeout_Period"},
       {u"lb_reminder_alert_pattern", u"cb_cpbPsd_Reminder_Alert_pattern_index"},
       {u"lb_cpbMpc_Rac_Alert_Duration", u"cb_cpbMpc_Rac_Alert_Duration"},
       {u"S0", u"Disabled"},
       {u"S1", u"Disabled"},
       {u"S2", u"Disabled"},
       {u"S3", u"Disabled"},
       {u"S4", u"Disabled"}});
  ExpectEmptyRow(report, c + 20);
  EXPECT_EQ(report.ends.alert, c + 21);
}

// Each password character becomes one asterisk, and the validity duration is joined into hours,
// minutes and seconds.
TEST(ReportPasswordTest, MasksPasswordsAndJoinsTheTimeout) {
  const TReport report = BuildReport(MakeReportSnapshot(kBasic));
  const int c = report.ends.alert + 1;
  ExpectRow(report, c - 1, {u"[ Password / OTA ]"});
  ExpectSettings(report, c,
                 {{u"rg_cpbDlc_security", u"rg_cpbDlc_security item"},
                  {u"gb_cpbDlc_Password", u"******"},
                  {u"rg_cpfFma_Rf_Programming_Disabled", u"rb_cpfFma_Rf_Programming_Enable"},
                  {u"gb_otaPassword", u"***"},
                  {u"rg_cpfFma_Rf_Silent_Program", u"rg_cpfFma_Rf_Silent_Program item"},
                  {u"lb_cpfPfc_Rd_Msg_Pswd_Enable", u"cb_cpfPfc_Rd_Msg_Pswd_Enable"},
                  {u"lb_cpbPfc_Rd_Msg_Pswd_User_Change", u"cb_cpbPfc_Rd_Msg_Pswd_User_Change"},
                  {u"lb_cpwFc_Password_LRUD", u"****"},
                  {u"lb_cpwPfc_Rd_Msg_Ower_Pswd", u"**"},
                  {u"lb_cpwPfc_Rd_Msg_Valid_Duration", u"1h 30m 0s"}});
  ExpectEmptyRow(report, c + 10);
  EXPECT_EQ(report.ends.password, c + 11);
}

// The OTA row names whichever radio button is checked, or is empty when neither is. With the
// programming password cleared, its cell stays empty instead of being masked.
TEST(ReportPasswordTest, OtaProgrammingShowsTheCheckedButton) {
  struct Case {
    bool disable, enable;
    std::u16string shown;
  };
  for (const Case& k :
       {Case{true, false, u"rb_cpfFma_Rf_Programming_Disable"},
        Case{false, true, u"rb_cpfFma_Rf_Programming_Enable"}, Case{false, false, u""}}) {
    TReportSnapshot s = MakeReportSnapshot(kBasic);
    s.password.otaDisable.on = k.disable;
    s.password.otaEnable.on = k.enable;
    s.password.programmingPassword.value.clear();
    const TReport report = BuildReport(s);
    const int c = report.ends.alert + 1;
    EXPECT_EQ(report.grid.Cell(c + 2, 2), k.shown);
    EXPECT_EQ(report.grid.Cell(c + 1, 2), u"");  // an empty password stays empty
  }
}

// The section holds a menu-options table (header and eight groups), an empty row, the
// standby-prompt header with three prompts, and an empty row. Then come 17 switch rows, with odd
// ones on, and 29 settings; the end follows at t+63.
TEST(ReportFeaturesTest, MenuOptionsStandbyPromptsSwitchesAndSettings) {
  const TReport report = BuildReport(MakeReportSnapshot(kBasic));
  const int t = report.ends.password;
  ExpectRow(report, t, {u"[ Features ]"});
  ExpectRow(report, t + 1, {L(u"vst1 header"), u"vst1 column 1", u"vst1 column 2"});
  // Values 0, 3, 6, ... are on.
  ExpectRow(report, t + 2, {L(u"vst1 group 0"), u"Enabled", u"Disabled"});
  ExpectRow(report, t + 3, {L(u"vst1 group 1"), u"Disabled", u"Enabled"});
  ExpectRow(report, t + 9, {L(u"vst1 group 7"), u"Disabled", u"Enabled"});
  ExpectEmptyRow(report, t + 10);
  ExpectRow(report, t + 11, {u"Standby Prompt #", u"Enable Standby Prompt", u"Standby Prompt"});
  ExpectRow(report, t + 12, {u"1", u"Enabled", u"Standby 1"});
  ExpectRow(report, t + 13, {u"2", u"Disabled", u"Standby 2"});
  ExpectRow(report, t + 14, {u"3", u"Enabled", u"Standby \u20AC"});
  ExpectEmptyRow(report, t + 15);
  for (int sw = 0; sw < 17; ++sw) {
    ExpectRow(report, t + 16 + sw,
              {L(u"vst2 item " + std::u16string(1, u'A' + sw)), sw % 2 ? u"Enabled" : u"Disabled"});
  }
  ExpectSettings(
      report, t + 33,
      {{u"lb_cpfBlc_Normal_Backlight", u"cb_cpfBlc_Normal_Backlight"},
       {u"lb_cpbUif_Backlight_Op_Control_Flag", u"cb_cpbUif_Backlight_Op_Control_Flag"},
       {u"lb_cpbBlc_Backlight_Flash_Enable", u"cb_cpbBlc_Backlight_Flash_Enable"},
       {u"lb_cpbFma_Max_Msgs_In_Folder", u"cb_cpbFma_Max_Msgs_In_Folder"},
       {u"lb_cpbDis_Optimal_Contrast", u"cb_cpbDis_Optimal_Contrast"},
       {u"lb_cpfDis_Display_Format", u"cb_cpfDis_Display_Format"},
       {u"lb_cpbBlc_Normal_Backlight_Duty", u"cb_cpbBlc_Normal_Backlight_Duty"},
       {u"lb_cpbUif_Saved_Window_Timeout", u"cb_cpbUif_Saved_Window_Timeout"},
       {u"lb_cpbUif_State_Timeout", u"cb_cpbUif_State_Timeout"},
       {u"lb_cpbUif_Toolbar_Prompt_Timeout", u"cb_cpbUif_Toolbar_Prompt_Timeout"},
       {u"lb_cpbIlc_Indicator_Led_Red_Cycle", u"cb_cpbIlc_Indicator_Led_Red_Cycle"},
       {u"lb_cpbIlc_Indicator_Led_Green_Cycle", u"cb_cpbIlc_Indicator_Led_Green_Cycle"},
       {u"lb_cpbPsd_Fma_Rmm_Eot_Char", u"ed_cpbPsd_Fma_Rmm_Eot_Char"},
       {u"lb_cpbUif_UI_Operation_Mode", u"cb_cpbUif_UI_Operation_Mode"},
       {u"lb_cpbUif_Key_Lock_Enable", u"cb_cpbUif_Key_Lock_Enable"},
       {u"lb_cpbUif_Auto_Key_Lock_Time", u"cs_cpbUif_Auto_Key_Lock_Time"},
       {u"lb_cpbUif_Read_Msg_State_Timeout", u"cs_cpbUif_Read_Msg_State_Timeout"},
       {u"lb_cpfFma_Rmm_duplication", u"Enabled"},
       {u"lb_cpfFma_Duplication_Recorrect", u"Disabled"},
       {u"lb_cpbFma_Seq_Lockout_Period", u"cs_cpbFma_Seq_Lockout_Period"},
       {u"lb_cpbFma_Repeat_Allow_Error_CharNum", u"cb_cpbFma_Repeat_Allow_Error_CharNum"},
       {u"lb_cpwFma_Repeat_Allow_Match_CharNum", u"cs_cpwFma_Repeat_Allow_Match_CharNum"},
       {u"lb_cpfUif_On_Off_Duty_Option", u"Enabled"},
       {u"lb_cpfUif_Alert_Setting_Option", u"Disabled"},
       {u"lb_cpfUif_Self_Prgm_Option", u"Enabled"},
       {u"lb_cpbDlc_Relay_On_By_Capcode", u"Disabled"},
       {u"lb_cpbDlc_Relay_Auto_Off_Timeout", u"30sec"},
       {u"rg_cpbPsd_Addr_Dec_Err", u"rg_cpbPsd_Addr_Dec_Err item"},
       {u"rg_cpbPsd_Data_Dec_Err", u"rg_cpbPsd_Data_Dec_Err item"}});
  ExpectEmptyRow(report, t + 62);
  EXPECT_EQ(report.ends.features, t + 63);
}

// Without the self-programming option row, every later row moves up by one and the section ends at
// t+62.
TEST(ReportFeaturesTest, VivudEvivLeavesOutTheSelfProgrammingRow) {
  const TReport report = BuildReport(MakeReportSnapshot(kVivudEviv));
  const int t = report.ends.password;
  ExpectRow(report, t + 56, {L(u"lb_cpfUif_Alert_Setting_Option"), u"Disabled"});
  ExpectRow(report, t + 57, {L(u"lb_cpbDlc_Relay_On_By_Capcode"), u"Disabled"});
  ExpectRow(report, t + 58, {L(u"lb_cpbDlc_Relay_Auto_Off_Timeout"), u"30sec"});
  ExpectRow(report, t + 60, {L(u"rg_cpbPsd_Data_Dec_Err"), u"rg_cpbPsd_Data_Dec_Err item"});
  ExpectEmptyRow(report, t + 61);
  EXPECT_EQ(report.ends.features, t + 62);
}

// Rapid Call has eleven settings and an empty row. For every pager but GSM it ends the report, so
// both the row count and the grid's row count equal its end, and the GSM and canned ends stay 0.
TEST(ReportRapidTest, ElevenRowsEndTheReportOfEveryPagerButGsm) {
  for (int type : {kBasic, kVivudEviv, kQm}) {
    const TReport report = BuildReport(MakeReportSnapshot(type));
    const int t = report.ends.features;
    ExpectRow(report, t, {u"[ Rapid Call ]"});
    ExpectSettings(
        report, t + 1,
        {{u"lb_rcDelimterDisable", u"Enabled"},
         {u"lb_rcRicDelimiter", u"ed_rcRicDelimiter"},
         {u"lb_rcRicDelimiterFrame", u"ed_rcRicDelimiterFrame"},
         {u"lb_cpbPsd_Rapid_Del_Capcode_F1", u"Enabled"},
         {u"lb_cpbPsd_Rapid_Del_Capcode_F2", u"Disabled"},
         {u"lb_rcAlphaDisable", u"Disabled"},
         {u"lb_rcRicAlpha", u"ed_rcRicAlpha"},
         {u"lb_rcRicAlphaFrame", u"ed_rcRicAlphaFrame"},
         {u"lb_cpbPsd_Rapid_Alp_Capcode_F1", u"Disabled"},
         {u"lb_cpbPsd_Rapid_Alp_Capcode_F2", u"Enabled"},
         {u"gb_cpwPsd_Rc_Addr_Drop_PatchNum_Index", u"cb_cpwPsd_Rc_Addr_Drop_PatchNum_Index"}});
    EXPECT_EQ(report.ends.rapid, t + 13);
    EXPECT_EQ(report.rowCount, t + 13);
    EXPECT_EQ(report.grid.RowCount(), t + 13);
    ExpectEmptyRow(report, t + 12);
    EXPECT_EQ(report.ends.gsm, 0);
    EXPECT_EQ(report.ends.canned, 0);
  }
}

// The PIN is masked while the GPRS password cell stays empty. After an empty row, the ACK table's
// header leaves column 1 empty, and seven ACK rows follow on t+24 to t+30.
TEST(ReportGsmTest, GsmSectionSettingsAndAckCodeTable) {
  const TReport report = BuildReport(MakeReportSnapshot(kGsm));
  const int t = report.ends.rapid;
  ExpectRow(report, t, {u"[ GSM ]"});
  ExpectSettings(
      report, t + 1,
      {{u"lb_cpbGsc_Msg_PagerID", u"ed_cpbGsc_Msg_PagerID"},
       {u"lb_cpbGss_GSM_ACK_ID_Options", u"cb_cpbGss_GSM_ACK_ID_Options"},
       {u"lb_cpbGsc_Pin_Code", u"****"},
       {u"lb_cpbGss_SMS_Phone_Number", u"ed_cpbGss_SMS_Phone_Number"},
       {u"lb_cpfUif_Emergency_ACK_Message_Option", u"cb_cpfUif_Emergency_ACK_Message_Option"},
       {u"lb_cpbGss_Emergency_ACK_Context", u"ed_cpbGss_Emergency_ACK_Context"},
       {u"lb_cpbGss_GPRS_Enable", u"cb_cpbGss_GPRS_Enable"},
       {u"lb_cpbGsc_GPRS_IP_Address", u"ed_cpbGsc_GPRS_IP_Address"},
       {u"lb_cpbGsc_GPRS_IP_PORT", u"ed_cpbGsc_GPRS_IP_PORT"},
       {u"lb_cpbGss_GPRS_APN", u"ed_cpbGss_GPRS_APN"},
       {u"lb_cpbGss_GPRS_Name", u"ed_cpbGss_GPRS_Name"},
       {u"lb_cpbGss_GPRS_Username", u"ed_cpbGss_GPRS_Username"},
       {u"lb_cpbGss_GPRS_Password", u""},
       {u"lb_cpbGss_Max_ACK_Timeout_Timer", u"cs_cpbGss_Max_ACK_Timeout_Timer"},
       {u"lb_cpbGss_GSM_ACK_Format", u"ed_cpbGss_GSM_ACK_Format"},
       {u"lb_cpbFma_Dummy_Msg_ACK_Enable", u"cb_cpbFma_Dummy_Msg_ACK_Enable"},
       {u"lb_cpbFma_OTA_Dummy_Max_Period_Timer", u"cs_cpbFma_OTA_Dummy_Max_Period_Timer"},
       {u"lb_cpbFma_OTA_Dummy_Min_Period_Timer", u"cs_cpbFma_OTA_Dummy_Min_Period_Timer"},
       {u"lb_cpbPfc_OTA_Dummy_Out_Range_Cnt", u"cs_cpbPfc_OTA_Dummy_Out_Range_Cnt"},
       {u"lb_cpbPfc_OTA_Dummy_In_Range_Cnt", u"cs_cpbPfc_OTA_Dummy_In_Range_Cnt"},
       {u"lb_cpbDlc_Relay_Auto_ACK_Enable", u"cb_cpbDlc_Relay_Auto_ACK_Enable"}});
  ExpectEmptyRow(report, t + 22);
  ExpectRow(
      report, t + 23,
      {u"", L(u"lb_cpwFma_Customer_ACK_Leading_Code"), L(u"lb_cpbFma_Customer_ACK_Mode_Selete_b0"),
       L(u"lb_cpbFma_Customer_ACK_Mode_Selete_b1"), L(u"lb_cpbFma_Customer_ACK_Mode_Selete_b2"),
       L(u"lb_cpbFma_Customer_ACK_Mode_Selete_b3")});
  ExpectRow(report, t + 24,
            {L(u"lb_GSM_ACK_Leading_Code_Setting_ACK1"), u"ed_cpwFma_Customer_ACK_Leading_Code1",
             u"Enabled", u"Disabled", u"Disabled", u"cb_cpbFma_Customer_ACK_Mode_Selete_b3_1"});
  ExpectRow(report, t + 30,
            {L(u"lb_GSM_ACK_Leading_Code_Setting_ACK7"), u"ed_cpwFma_Customer_ACK_Leading_Code7",
             u"Enabled", u"Disabled", u"Enabled", u"cb_cpbFma_Customer_ACK_Mode_Selete_b3_7"});
  ExpectEmptyRow(report, t + 31);
  EXPECT_EQ(report.ends.gsm, t + 32);
}

// Twelve numbered rows follow the title and header, and an empty message leaves only the label. An
// empty row closes the section and the report at t+15.
TEST(ReportGsmTest, CannedSectionListsTwelveRowsAndEndsTheReport) {
  TReportSnapshot s = MakeReportSnapshot(kGsm);
  s.canned.messages = {u"Yes", u"", u"No"};
  const TReport report = BuildReport(s);
  const int t = report.ends.gsm;
  ExpectRow(report, t, {u"[ Canned Message ]"});
  ExpectRow(report, t + 1, {L(u"lb_cpbFma_can_revsion_check1"), u"lb_cpbFma_can_revsion_check2"});
  ExpectRow(report, t + 2, {L(u"1"), u"Yes"});
  ExpectRow(report, t + 3, {L(u"2")});
  ExpectRow(report, t + 4, {L(u"3"), u"No"});
  ExpectRow(report, t + 13, {L(u"12")});
  EXPECT_EQ(report.ends.canned, t + 15);
  EXPECT_EQ(report.rowCount, t + 15);
  EXPECT_EQ(report.grid.RowCount(), t + 15);
  ExpectEmptyRow(report, t + 14);
}

TEST(ReportGrowthTest, ManyProfileSourcesGrowTheGridPastTenThousandRows) {
  const TReport report = BuildReport(MakeLargeReportSnapshot(512));
  // The title, three rows, 32 active profiles, an empty row, 32 blocks of a sub-title and 512
  // prompts each, two empty rows.
  EXPECT_EQ(report.ends.profile, report.ends.folder + 1 + 3 + 32 + 1 + 32 * 513 + 2);
  EXPECT_GT(report.rowCount, TReportGrid::kInitialRows);
  EXPECT_EQ(report.grid.RowCount(), report.rowCount);
  EXPECT_EQ(report.grid.Cell(report.ends.gsm, 1), u"[ Canned Message ]");
  // The row before the closing empty row holds label 12 with its two tabs.
  EXPECT_EQ(report.grid.Cell(report.ends.canned - 2, 1), u"12\t\t");
}

// Characters are counted, not 16-bit units: the surrogate-pair emoji gives one asterisk.
TEST(ReportHelpersTest, MaskCountsCharactersNotUnits) {
  EXPECT_EQ(MaskedText(u""), u"");
  EXPECT_EQ(MaskedText(u"ab\u00E9"), u"***");
  EXPECT_EQ(MaskedText(u"a\U0001F600"), u"**");
}

// Text is cut at the first zero byte, and bytes above 0x7F are mapped through an 8-bit code page,
// so 0xE9 becomes é and 0x80 becomes €.
TEST(ReportHelpersTest, PageTextsStopAtTheirZeroByteAndWidenThroughTheCodePage) {
  EXPECT_EQ(WidenPageText(std::string("Caf\xE9\0junk", 9)), u"Caf\u00E9");
  EXPECT_EQ(WidenPageText("\x80"), u"\u20AC");
}

// Returns the first position whose entry equals the folder number plus one: folder 7 finds 8 at 3
// before 5. An empty entry never matches folder -1, and a miss returns 0, the same as a hit at
// position 0.
TEST(ReportHelpersTest, FolderListPositionFindsTheFirstMatch) {
  std::array<std::uint16_t, kReportFolders> list{};
  list[3] = 8;
  list[5] = 8;
  EXPECT_EQ(FolderListPosition(7, list), 3);
  EXPECT_EQ(FolderListPosition(-1, list), 0);  // empty entries never match
  EXPECT_EQ(FolderListPosition(30, list), 0);
}

}  // namespace
}  // namespace k7::test
