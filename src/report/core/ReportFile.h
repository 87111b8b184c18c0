#pragma once

#include <filesystem>
#include <string>

#include "report/core/ReportGrid.h"

// The saved report: UTF-16 little-endian text with a byte-order mark, one line per grid row,
// each line the texts of grid columns 1 to 20 joined by tabs and ended by CR LF, without any
// quoting. Spreadsheets open it as tab-separated text.
namespace k7 {

inline constexpr int kReportFileLines = 10000;
inline constexpr int kReportFileColumns = 20;

// The file's bytes: ten thousand lines, or one per grid row when the grid has more.
std::string ReportFileBytes(const TReportGrid& grid);

// Writes the report through a temporary file that replaces the target only when complete:
// kOk, or kErrSaveFailed with the old file left as it was.
int SaveReportFile(const std::filesystem::path& file, const TReportGrid& grid);

}  // namespace k7
