// The GSM page's ACK leading codes tab: seven codes with their modes.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "common/CodePage.h"
#include "common/qt/QtText.h"
#include "pages/FrameGsmRows.h"
#include "pages/PageKit.h"

namespace k7 {

using namespace gsm_page;

// Builds a grid: a header row of five framed captions, then one row per ACK code with its label,
// code edit, three mode checks and a path list.
void TFrameGsm::BuildLeadCodeTab(QWidget* tab) {
  auto* outer = new QVBoxLayout(tab);
  QGroupBox* group =
      MakeGroup(tab, {"lb_GSM_ACK_Leading_Code_Setting", 28}, "GSM ACK Leading Code Setting", 41);
  outer->addWidget(group);
  outer->addStretch(1);
  auto* grid = new QGridLayout(group);
  struct Column {
    const char* panel;
    const char* label;
    int tag;
    const char* caption;
    int line;
  };
  const Column columns[] = {
      {"Panel20", "lb_cpwFma_Customer_ACK_Leading_Code", 20, "GSM Leading Code", 42},
      {"Panel1", "lb_cpbFma_Customer_ACK_Mode_Selete_b0", 21, "Received ACK", 43},
      {"Panel3", "lb_cpbFma_Customer_ACK_Mode_Selete_b1", 22, "Read ACK", 44},
      {"Panel5", "lb_cpbFma_Customer_ACK_Mode_Selete_b2", 23, "Response ACK", 45},
      {"Panel7", "lb_cpbFma_Customer_ACK_Mode_Selete_b3", 27, " ACK Message Transmission Path", 54},
  };
  // Header panels sit in row 0 from column 1 on, leaving column 0 free for the row labels. The
  // five entries of columns match this bound.
  for (int c = 0; c < 5; ++c) {
    auto* panel = new QFrame(group);
    panel->setObjectName(columns[c].panel);
    SetHelpTag(panel, 24);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(panel);
    layout->addWidget(
        MakeLabel(panel, {columns[c].label, columns[c].tag}, columns[c].caption, columns[c].line));
    grid->addWidget(panel, 0, c + 1);
  }
  for (int i = 0; i < kGsmAckCodeCount; ++i) {
    // Rows are numbered from 1: i = 0 becomes "ACK 1" in grid row 1, under the header.
    const QString n = QString::number(i + 1);
    grid->addWidget(MakeLabel(group, {"lb_GSM_ACK_Leading_Code_Setting_ACK" + n, 189}, "ACK " + n),
                    i + 1, 0);
    ackCodeEdits_[i] = MakeEdit(group, {"ed_cpwFma_Customer_ACK_Leading_Code" + n, 20}, 2,
                                TKeyFilter::PrintableSpace);
    grid->addWidget(ackCodeEdits_[i], i + 1, 1);
    // Check b goes in column b + 2, under its caption: b = 0 (received) in column 2, b = 2
    // (response) in column 4. Its object name carries both b and the row number, e.g. b1_3.
    for (int b = 0; b < 3; ++b) {
      ackKindBoxes_[i][b] =
          MakeCheck(group, {QString("ck_cpbFma_Customer_ACK_Mode_Selete_b%1_%2").arg(b).arg(n), 0});
      grid->addWidget(ackKindBoxes_[i][b], i + 1, b + 2, Qt::AlignCenter);
    }
    ackPathLists_[i] = MakeList(group, {"cb_cpbFma_Customer_ACK_Mode_Selete_b3_" + n, 27}, kSmsGprs,
                                0, TItemLines::Each({55, 56}));
    grid->addWidget(ackPathLists_[i], i + 1, 5);
  }
}

// Copies settings_.ack into the controls, row by row. Any nonzero flag checks its box.
void TFrameGsm::ShowLeadingCodes() {
  for (int i = 0; i < kGsmAckCodeCount; ++i) {
    ShowText(ackCodeEdits_[i], FromBytes(AckCodeText(settings_.ack.codes, i)));
    ackKindBoxes_[i][0]->setChecked(settings_.ack.received[i] != 0);
    ackKindBoxes_[i][1]->setChecked(settings_.ack.read[i] != 0);
    ackKindBoxes_[i][2]->setChecked(settings_.ack.response[i] != 0);
    ShowItem(ackPathLists_[i], settings_.ack.path[i]);
  }
}

// A row whose code edit is empty has its three checks cleared and greyed, and its path list
// greyed. The checks are cleared before being disabled, so a greyed row keeps no stale flag.
void TFrameGsm::UpdateLeadingCodeRows() {
  for (int i = 0; i < kGsmAckCodeCount; ++i) {
    const bool used = !ackCodeEdits_[i]->text().isEmpty();
    for (QCheckBox* box : ackKindBoxes_[i]) {
      if (!used) box->setChecked(false);
      box->setEnabled(used);
    }
    ackPathLists_[i]->setEnabled(used);
  }
}

void TFrameGsm::CollectLeadingCodes() {
  // Runs the row rule first, so a row with an empty code is stored with all three flags 0.
  UpdateLeadingCodeRows();
  GsmAckCodes& ack = settings_.ack;
  for (int i = 0; i < kGsmAckCodeCount; ++i) {
    // The edit's text goes through wide text into code-page bytes before it is stored as code i.
    SetAckCode(ack.codes, i, CodePageFromWide(ToWide(ackCodeEdits_[i]->text())));
    ack.received[i] = ackKindBoxes_[i][0]->isChecked() ? 1 : 0;
    ack.read[i] = ackKindBoxes_[i][1]->isChecked() ? 1 : 0;
    ack.response[i] = ackKindBoxes_[i][2]->isChecked() ? 1 : 0;
    TakeIndex(ackPathLists_[i], ack.path[i]);
  }
}

}  // namespace k7
