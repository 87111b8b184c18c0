#include "report/core/ReportFile.h"

#include <algorithm>

#include "common/ErrorCodes.h"
#include "platform/AtomicFile.h"

namespace k7 {
namespace {

void AppendUnit(std::string& out, char16_t unit) {
  out.push_back(static_cast<char>(unit & 0xFF));
  out.push_back(static_cast<char>(unit >> 8));
}

void AppendText(std::string& out, const WideText& text) {
  for (char16_t unit : text) AppendUnit(out, unit);
}

}  // namespace

std::string ReportFileBytes(const TReportGrid& grid) {
  const int lines = std::max(kReportFileLines, grid.RowCount());
  std::string out;
  // Every line has its 19 tabs and CR LF; the cells' texts come on top.
  out.reserve(2 + static_cast<std::size_t>(lines) * 2 * (kReportFileColumns + 1) + 65536);
  AppendUnit(out, 0xFEFF);
  for (int row = 0; row < lines; ++row) {
    for (int column = 1; column <= kReportFileColumns; ++column) {
      if (column > 1) AppendUnit(out, u'\t');
      // Columns beyond the grid's read as empty.
      AppendText(out, grid.Cell(row, column));
    }
    AppendUnit(out, u'\r');
    AppendUnit(out, u'\n');
  }
  return out;
}

int SaveReportFile(const std::filesystem::path& file, const TReportGrid& grid) {
  return WriteFileAtomically(file, ReportFileBytes(grid)) ? kOk : kErrSaveFailed;
}

}  // namespace k7
