/*
 * Checks the file form of the report grid: ReportFileBytes writes a UTF-16 little-endian
 * byte-order mark and then one CR LF line per row, each holding columns 1 to 20 joined by tabs,
 * with at least 10000 lines. SaveReportFile writes those bytes and on failure keeps any old file.
 * Lines decodes the bytes back so the tests can compare whole lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "common/ErrorCodes.h"
#include "fixtures/ReportFixtures.h"
#include "platform/AtomicFile.h"
#include "report/core/Report.h"
#include "report/core/ReportFile.h"
#include "support/TestSupport.h"

namespace k7::test {
namespace {

// The file's text after the byte-order mark, split into its CR LF lines.
std::vector<std::u16string> Lines(const std::string& bytes) {
  std::u16string text;
  // Pairs are read low byte first from index 2, past the byte-order mark; an odd trailing byte is
  // dropped.
  for (std::size_t i = 2; i + 1 < bytes.size(); i += 2) {
    text.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  std::vector<std::u16string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(u"\r\n", start)) != std::u16string::npos;
       start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  // Any text after the last CR LF would be a line written without its terminator.
  EXPECT_EQ(start, text.size()) << "text after the last CR LF";
  return lines;
}

std::u16string Tabs(int count) { return std::u16string(static_cast<std::size_t>(count), u'\t'); }

TEST(ReportFileTest, TenThousandTabSeparatedUtf16Lines) {
  const TReport report = BuildReport(MakeReportSnapshot(0));
  const std::string bytes = ReportFileBytes(report.grid);
  ASSERT_GE(bytes.size(), 2u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]), 0xFF);
  EXPECT_EQ(static_cast<unsigned char>(bytes[1]), 0xFE);
  // The last line ends in CR LF encoded as two 16-bit units.
  EXPECT_EQ(bytes.substr(bytes.size() - 4), std::string("\r\0\n\0", 4));
  const std::vector<std::u16string> lines = Lines(bytes);
  ASSERT_EQ(lines.size(), 10000u);
  // An empty row is 19 tabs: the separators between columns 1 and 20.
  EXPECT_EQ(lines[0], Tabs(19));
  // A title row, a setting row (the label's own two tabs, then the separator) and the empty
  // rows after the report.
  EXPECT_EQ(lines[1], u"[ General ]" + Tabs(19));
  // The label cell carries two tabs of its own, which, with the separator, gives three tabs before
  // the value in column 2; 18 separators follow.
  EXPECT_EQ(lines[3], u"lb_cpbPager_Serial_Number\t\t\ted_cpbPager_Serial_Number" + Tabs(18));
  EXPECT_EQ(lines[report.rowCount], Tabs(19));
  EXPECT_EQ(lines[9999], Tabs(19));
}

TEST(ReportFileTest, EveryLineHasNineteenSeparatorsBeyondTheTabsInItsCells) {
  TReportSnapshot s = MakeReportSnapshot(2);
  s.code.rics.capcodes[0] = "0000008";
  const TReport report = BuildReport(s);
  const std::vector<std::u16string> lines = Lines(ReportFileBytes(report.grid));
  ASSERT_EQ(lines.size(), 10000u);
  for (int row = 0; row < static_cast<int>(lines.size()); ++row) {
    long cellTabs = 0;
    for (int column = 1; column < TReportGrid::kColumns; ++column) {
      const std::u16string& cell = report.grid.Cell(row, column);
      cellTabs += std::count(cell.begin(), cell.end(), u'\t');
    }
    const auto& line = lines[static_cast<std::size_t>(row)];
    ASSERT_EQ(std::count(line.begin(), line.end(), u'\t'), 19 + cellTabs) << "row " << row;
  }
}

TEST(ReportFileTest, WideTextsAreWrittenAsUtf16LittleEndian) {
  TReportGrid grid;
  // The emoji is a surrogate pair, so its two 16-bit units must come through unchanged.
  grid.Set(2, 1, u"\u00C4\u20AC\U0001F600");
  grid.Set(2, 15, u"x");
  const std::vector<std::u16string> lines = Lines(ReportFileBytes(grid));
  // Column 1 plus 14 tabs reaches column 15, and 5 more tabs reach column 20.
  EXPECT_EQ(lines[2], u"\u00C4\u20AC\U0001F600" + Tabs(14) + u"x" + Tabs(5));
}

TEST(ReportFileTest, AGridPastTenThousandRowsKeepsEveryRow) {
  const TReport report = BuildReport(MakeLargeReportSnapshot(512));
  ASSERT_GT(report.rowCount, 10000);
  const std::vector<std::u16string> lines = Lines(ReportFileBytes(report.grid));
  // A grid larger than the minimum is written in full, one line per row.
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(report.rowCount));
  EXPECT_EQ(lines[static_cast<std::size_t>(report.ends.gsm)], u"[ Canned Message ]" + Tabs(19));
}

TEST(ReportFileTest, SaveWritesTheBytesAndReplacesAnOldFile) {
  TempDir dir;
  const auto file = dir.path() / "report.csv";
  { std::ofstream(file) << "old"; }
  const TReport report = BuildReport(MakeReportSnapshot(1));
  ASSERT_EQ(SaveReportFile(file, report.grid), kOk);
  EXPECT_EQ(ReadWholeFile(file, 1 << 24), ReportFileBytes(report.grid));
}

// As on a full disk.
TEST(ReportFileTest, AFailedSaveKeepsTheOldFile) {
  TempDir dir;
  const auto file = dir.path() / "report.csv";
  { std::ofstream(file) << "old"; }
  int result = kOk;
  {
    // Writes are limited to 16 bytes inside this scope, far below a full report, so the save fails
    // partway through.
    const FileSizeLimit fullDisk(16);
    result = SaveReportFile(file, BuildReport(MakeReportSnapshot(0)).grid);
  }
  EXPECT_EQ(result, kErrSaveFailed);
  EXPECT_EQ(ReadWholeFile(file, 1 << 24), std::string("old"));
}

TEST(ReportFileTest, AFolderInTheWayIsNotReplaced) {
  TempDir dir;
  const auto target = dir.path() / "report.csv";
  // A directory at the target path makes the save fail and is left as it was.
  std::filesystem::create_directory(target);
  EXPECT_EQ(SaveReportFile(target, BuildReport(MakeReportSnapshot(0)).grid), kErrSaveFailed);
  EXPECT_TRUE(std::filesystem::is_directory(target));
}

}  // namespace
}  // namespace k7::test
