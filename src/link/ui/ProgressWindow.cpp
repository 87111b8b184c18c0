/*
 * A parentless progress window that refuses every close until EndOperation sets ended_;
 * WA_DeleteOnClose then deletes it on that close. ShowPercent moves the bar and rebuilds the title
 * from ProgressCaption; for example, caption "Reading" and 40 give "Reading 40 %".
 */
#include "link/ui/ProgressWindow.h"

#include <QCloseEvent>
#include <QFrame>
#include <QProgressBar>
#include <QVBoxLayout>

#include "common/ProgramState.h"
#include "common/qt/QtText.h"
#include "link/ui/WindowPlacement.h"

namespace k7 {

TFmProgressBar1::TFmProgressBar1()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::MSWindowsFixedSizeDialogHint) {
  setObjectName("FmProgressBar1");
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle("Progress");

  auto* panel = new QFrame(this);
  panel->setObjectName("Panel1");
  panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  ProgressBar1 = new QProgressBar(panel);
  ProgressBar1->setObjectName("ProgressBar1");
  ProgressBar1->setRange(0, 100);
  ProgressBar1->setValue(0);
  ProgressBar1->setTextVisible(false);
  ProgressBar1->setMinimumWidth(300);
  auto* inner = new QVBoxLayout(panel);
  inner->addWidget(ProgressBar1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(panel);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  adjustSize();
  // Centred once, at construction.
  CenterOnScreen(*this);
}

void TFmProgressBar1::ShowPercent(int percent) {
  ProgressBar1->setValue(percent);
  setWindowTitle(ToQString(State().ProgressCaption) + QStringLiteral(" %1 %").arg(percent));
}

int TFmProgressBar1::Position() const { return ProgressBar1->value(); }

void TFmProgressBar1::EndOperation() {
  ended_ = true;
  close();
}

// Closes from the window manager and from close() both pass through here; before ended_ is set,
// all of them are ignored.
void TFmProgressBar1::closeEvent(QCloseEvent* event) { event->setAccepted(ended_); }

}  // namespace k7
