/*
 * Serves the print window's table from one TReportGrid held by value. SetGrid swaps in a new grid
 * inside a model reset, so the view drops its old rows first. data answers per cell: row 0 and
 * column 0 get the button background and the view's default font, and the other cells get the
 * Tahoma 8 cell font.
 */
#include "report/ReportGridModel.h"

#include <QApplication>
#include <QPalette>

#include "common/qt/QtText.h"

namespace k7 {

TReportGridModel::TReportGridModel(QObject* parent)
    : QAbstractTableModel(parent), cellFont_("Tahoma", 8) {
  // Starts with no rows, so the table stays empty until SetGrid is called.
  grid_.SetRowCount(0);
}

void TReportGridModel::SetGrid(TReportGrid grid) {
  beginResetModel();
  grid_ = std::move(grid);
  endResetModel();
}

int TReportGridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.RowCount();
}

int TReportGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : TReportGrid::kColumns;
}

QVariant TReportGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  // A cell is fixed when it is in row 0 or column 0: (0,5) and (3,0) are fixed, (3,5) is not.
  const bool fixed = index.row() == 0 || index.column() == 0;
  switch (role) {
    case Qt::DisplayRole:
      return ToQString(grid_.Cell(index.row(), index.column()));
    case Qt::FontRole:
      return fixed ? QVariant() : QVariant(cellFont_);
    case Qt::BackgroundRole:
      return fixed ? QVariant(QApplication::palette().button()) : QVariant();
    case Qt::TextAlignmentRole:
      return QVariant(Qt::AlignLeft | Qt::AlignTop);
    default:
      return {};
  }
}

}  // namespace k7
