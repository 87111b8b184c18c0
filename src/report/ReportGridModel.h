#pragma once

#include <QAbstractTableModel>
#include <QFont>

#include "report/core/ReportGrid.h"

namespace k7 {

// The report grid as the print window's table shows it: row 0 and column 0 are the grid's fixed
// header, drawn like buttons; the report's own cells use the report font.
class TReportGridModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  explicit TReportGridModel(QObject* parent = nullptr);

  void SetGrid(TReportGrid grid);
  const TReportGrid& Grid() const { return grid_; }
  const QFont& CellFont() const { return cellFont_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  TReportGrid grid_;
  QFont cellFont_;
};

}  // namespace k7
