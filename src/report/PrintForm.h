#pragma once

#include <QDialog>
#include <QString>

#include "common/Text.h"
#include "report/core/Report.h"

class QPushButton;
class QTableView;

namespace k7 {

class FileDialogs;
class TElidedLabel;
class TFormCodeplug;
class TReportGridModel;

// The print window: the active codeplug window's report as a grid, section by section, which
// Save writes as a tab-separated UTF-16 text file. Nothing goes to a printer. The report is
// built when the window is first shown, from the pages as they are then; the window is modal,
// so they cannot change while it is open.
class TPrintForm : public QDialog {
  Q_OBJECT

 public:
  // form: the codeplug window to report; dialogs: where Save asks for the file name.
  TPrintForm(TFormCodeplug* form, FileDialogs* dialogs, QWidget* parent = nullptr);
  ~TPrintForm() override;

  // The header and the fixed column's width.
  void FormShow();
  // The captions from "print.l", the report built from the pages, the columns sized.
  void FormActivate();
  // Exit and Save.
  void TntButton1Click();
  void TntButton2Click();

  const TReport& Report() const { return report_; }
  QTableView* Grid() const { return grid_; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void UpdateLanguage();
  void AutoSizeColumns();
  // The widest text of the column's report rows, plus the cell margins.
  int ColumnTextWidth(int column) const;

  TFormCodeplug* form_;
  FileDialogs* dialogs_;
  TextList printLines_;
  TReport report_;
  bool built_ = false;

  TElidedLabel* lb_print_header_;
  QTableView* grid_;
  TReportGridModel* model_;
  QPushButton* saveButton_;
  QPushButton* exitButton_;
};

}  // namespace k7
