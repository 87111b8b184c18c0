#pragma once

#include <cstddef>
#include <vector>

#include "common/Text.h"

namespace k7 {

// The report as a grid of wide texts: row 0 and column 0 are the grid's fixed header and stay
// empty. It starts with ten thousand rows and grows when a section writes past its last row, so
// a codeplug with many profile sources is never cut short.
class TReportGrid {
 public:
  static constexpr int kColumns = 16;
  static constexpr int kInitialRows = 10000;

  TReportGrid() : rows_(kInitialRows) {}

  // A cell outside the columns is ignored; a row beyond the last makes the grid grow.
  void Set(int row, int column, WideText text);
  // Empty outside the grid.
  const WideText& Cell(int row, int column) const;

  int RowCount() const { return static_cast<int>(rows_.size()); }
  // Fits the grid to the report's end; rows beyond it are dropped.
  void SetRowCount(int rows);

 private:
  // An empty vector is a row without text, so that unused rows cost almost nothing.
  std::vector<std::vector<WideText>> rows_;
};

}  // namespace k7
