/*
 * Stores the grid sparsely: the row vector grows on a write past its end, and a row's cells are
 * allocated only on its first write.
 */
#include "report/core/ReportGrid.h"

#include <utility>

namespace k7 {

void TReportGrid::Set(int row, int column, WideText text) {
  // Negative rows and columns outside 0 to 15 are dropped silently.
  if (row < 0 || column < 0 || column >= kColumns) return;
  if (row >= RowCount()) rows_.resize(static_cast<std::size_t>(row) + 1);
  auto& cells = rows_[static_cast<std::size_t>(row)];
  if (cells.empty()) cells.resize(kColumns);
  cells[static_cast<std::size_t>(column)] = std::move(text);
}

const WideText& TReportGrid::Cell(int row, int column) const {
  static const WideText kEmpty;
  if (row < 0 || row >= RowCount() || column < 0 || column >= kColumns) return kEmpty;
  const auto& cells = rows_[static_cast<std::size_t>(row)];
  return cells.empty() ? kEmpty : cells[static_cast<std::size_t>(column)];
}

void TReportGrid::SetRowCount(int rows) {
  rows_.resize(rows > 0 ? static_cast<std::size_t>(rows) : 0);
}

}  // namespace k7
