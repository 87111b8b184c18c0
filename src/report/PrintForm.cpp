#include "report/PrintForm.h"

#include <QFileInfo>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>

#include "common/ErrorCodes.h"
#include "common/LanguagePack.h"
#include "common/Messages.h"
#include "common/PageRules.h"
#include "common/ProgramState.h"
#include "common/qt/QtText.h"
#include "link/ui/WindowPlacement.h"
#include "platform/AtomicFile.h"
#include "report/ElidedLabel.h"
#include "report/ReportGridModel.h"
#include "report/SnapshotFillers.h"
#include "report/core/ReportFile.h"
#include "shell/FileDialogs.h"

namespace k7 {
namespace {

constexpr int kExitLine = 5;
constexpr int kSaveLine = 6;
constexpr int kCaptionLine = 7;
constexpr int kFixedColumnWidth = 20;
constexpr int kCellMargins = 6;
constexpr int kRowHeight = 16;
// Designed column widths, until the report sizes them.
constexpr int kDesignedWidths[] = {64, 37, 31, 31, 36, 30, 33, 33, 36, 39, 33, 38, 34, 36, 37, 64};

QFont TahomaPixels(int pixels) {
  QFont font("Tahoma");
  font.setPixelSize(pixels);
  return font;
}

QFrame* Panel(QWidget* parent, const char* name) {
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  return panel;
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setFixedSize(140, 30);
  button->setAutoDefault(false);
  return button;
}

std::filesystem::path PathOf(const QString& name) { return name.toStdU16String(); }

}  // namespace

TPrintForm::TPrintForm(TFormCodeplug* form, FileDialogs* dialogs, QWidget* parent)
    : QDialog(parent), form_(form), dialogs_(dialogs) {
  setObjectName("PrintForm");
  setWindowTitle("Print Report");
  setFont(TahomaPixels(11));
  ResizeWithinScreen(*this, 1190, 790);

  auto* splitter = new QSplitter(Qt::Vertical, this);
  splitter->setObjectName("Splitter2");
  splitter->setHandleWidth(5);
  splitter->setChildrenCollapsible(false);

  QFrame* panel1 = Panel(splitter, "Panel1");
  QFrame* header = Panel(panel1, "pl_print_header");
  header->setFixedHeight(28);
  // A long file name is shortened, so that the window with its buttons stays on the screen.
  lb_print_header_ = new TElidedLabel("name", header);
  lb_print_header_->setObjectName("lb_print_header");
  lb_print_header_->setFont(TahomaPixels(16));
  auto* headerLayout = new QHBoxLayout(header);
  headerLayout->setContentsMargins(4, 0, 4, 0);
  headerLayout->addWidget(lb_print_header_);

  model_ = new TReportGridModel(this);
  grid_ = new QTableView(panel1);
  grid_->setObjectName("TntStringGrid1");
  grid_->setModel(model_);
  grid_->horizontalHeader()->hide();
  grid_->verticalHeader()->hide();
  grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // The fixed column is 20 pixels wide and an empty one 6.
  grid_->horizontalHeader()->setMinimumSectionSize(1);
  grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  grid_->setWordWrap(false);
  // A column is its widest text plus a few pixels: the text is drawn whole in it, never cut
  // short with an ellipsis for the want of the item margins' last pixel.
  grid_->setTextElideMode(Qt::ElideNone);
  grid_->setShowGrid(true);
  for (int column = 0; column < static_cast<int>(std::size(kDesignedWidths)); ++column) {
    grid_->setColumnWidth(column, kDesignedWidths[column]);
  }
  auto* panel1Layout = new QVBoxLayout(panel1);
  panel1Layout->setContentsMargins(0, 0, 0, 0);
  panel1Layout->setSpacing(0);
  panel1Layout->addWidget(header);
  panel1Layout->addWidget(grid_);

  QFrame* panel3 = Panel(splitter, "Panel3");
  panel3->setFixedHeight(45);
  QFrame* panel2 = Panel(panel3, "Panel2");
  panel2->setFixedWidth(341);
  saveButton_ = Button(panel2, "TntButton2", "Save");
  exitButton_ = Button(panel2, "TntButton1", "Exit");
  auto* buttons = new QHBoxLayout(panel2);
  buttons->addWidget(saveButton_);
  buttons->addWidget(exitButton_);
  auto* panel3Layout = new QHBoxLayout(panel3);
  panel3Layout->setContentsMargins(0, 0, 0, 0);
  panel3Layout->addStretch();
  panel3Layout->addWidget(panel2);

  splitter->addWidget(panel1);
  splitter->addWidget(panel3);
  splitter->setStretchFactor(0, 1);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter);

  connect(exitButton_, &QPushButton::clicked, this, &TPrintForm::TntButton1Click);
  connect(saveButton_, &QPushButton::clicked, this, &TPrintForm::TntButton2Click);
}

TPrintForm::~TPrintForm() = default;

void TPrintForm::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Built once: the pages cannot change while this modal window is open, and the user's column
  // widths and scroll position survive the save dialog.
  if (built_) return;
  built_ = true;
  FormShow();
  FormActivate();
  CenterOnOwner(*this, parentWidget());
}

void TPrintForm::FormShow() {
  // Only the file name: a codeplug read from the pager is named "NONAME" and a number.
  const QString name = QString::fromStdString(State().CurrentFileName);
  lb_print_header_->SetWholeText(QFileInfo(name).fileName());
  grid_->setColumnWidth(0, kFixedColumnWidth);
}

void TPrintForm::UpdateLanguage() {
  // A missing file has been reported by the loader; the captions stay as they were.
  if (auto lines = zelLangPack().LoadLanguageFile("print.l")) {
    printLines_ = std::move(*lines);
    exitButton_->setText(ToQString(printLines_[kExitLine]));
    saveButton_->setText(ToQString(printLines_[kSaveLine]));
    setWindowTitle(ToQString(printLines_[kCaptionLine]));
  }
}

void TPrintForm::FormActivate() {
  UpdateLanguage();
  if (form_ != nullptr) report_ = BuildReport(SnapshotOfWindow(*form_, printLines_));
  model_->SetGrid(report_.grid);
  AutoSizeColumns();
}

int TPrintForm::ColumnTextWidth(int column) const {
  const QFontMetrics metrics(model_->CellFont());
  int widest = 0;
  const TReportGrid& grid = model_->Grid();
  for (int row = 1; row < grid.RowCount(); ++row) {
    const WideText& text = grid.Cell(row, column);
    if (!text.empty()) widest = std::max(widest, metrics.horizontalAdvance(ToQString(text)));
  }
  return widest + kCellMargins;
}

void TPrintForm::AutoSizeColumns() {
  // An empty column keeps only its margins.
  for (int column = 1; column < TReportGrid::kColumns; ++column) {
    grid_->setColumnWidth(column, ColumnTextWidth(column));
  }
}

void TPrintForm::TntButton1Click() { close(); }

void TPrintForm::TntButton2Click() {
  if (dialogs_ == nullptr) return;
  const QString name = dialogs_->ReportFileName(this);
  if (name.isEmpty()) return;
  if (IsNotAFile(PathOf(name))) {
    ShowFileMessage(kErrNotAPlainFile, TMessageKind::Error, PathOf(name));
    return;
  }
  const QFileInfo target(name);
  const std::uint16_t language = State().LanguageId;
  // The space that counts is that of the folder the report goes to.
  if (HasFreeDiskSpace(PathOf(target.absolutePath())) != 1) {
    ShowCodeMessage(language, kErrDiskSpace, TMessageKind::Warning);
    return;
  }
  if (target.exists() &&
      ShowCodeMessage(language, kErrReportExists, TMessageKind::YesNo) != kButtonYes) {
    return;
  }
  // A failed write leaves the old file as it was, and says so.
  if (SaveReportFile(PathOf(name), report_.grid) != kOk) {
    ShowCodeMessage(language, kErrSaveFailed, TMessageKind::Error);
  }
}

}  // namespace k7
