#include <QAction>
#include <QScopedValueRollback>
#include <utility>

#include "common/ErrorCodes.h"
#include "common/MessageSink.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "common/qt/QtLocale.h"
#include "pages/FrameGeneral.h"
#include "shell/CodeplugForm.h"
#include "shell/MainForm.h"
#include "shell/PagerDispatcher.h"

// Program > Read Pager and Program > Write Pager.
namespace k7 {

namespace {

// Minimizing the progress window minimizes the whole program under some window managers: the
// operation's messages come with the program back on the screen, not alone on an empty desktop.
class MessagesWithTheProgram : public MessageSink {
 public:
  explicit MessagesWithTheProgram(TMainForm& form) : form_(form), outer_(Services().messages) {
    Services().messages = this;
  }
  ~MessagesWithTheProgram() override { Services().messages = outer_; }
  MessagesWithTheProgram(const MessagesWithTheProgram&) = delete;
  MessagesWithTheProgram& operator=(const MessagesWithTheProgram&) = delete;

  int ShowBox(std::u16string_view text, std::u16string_view caption, TMessageKind kind) override {
    BringBack();
    return outer_->ShowBox(text, caption, kind);
  }
  void ShowPlain(std::u16string_view text) override {
    BringBack();
    outer_->ShowPlain(text);
  }

 private:
  void BringBack() {
    if (form_.isMinimized()) form_.BringToFront();
  }

  TMainForm& form_;
  MessageSink* outer_;
};

}  // namespace

int TMainForm::RunPagerOperation(int operation, PagerTransfer& transfer) {
  if (services_.pagerDispatcher == nullptr) return 0;
  const RunningCommand operationUnderWay(*this);
  // No command may start while the pager is busy.
  SetMenuState(false, false, 0);
  int result = 0;
  {
    const QScopedValueRollback busy(pagerBusy_, true);
    const MessagesWithTheProgram messages(*this);
    result = services_.pagerDispatcher->RunPagerOperation(operation, transfer);
  }
  SetMenuState(true, true, 0);
  // Back also when the operation said nothing.
  if (isMinimized()) BringToFront();
  return result;
}

void TMainForm::RequestClose() {
  if (commandDepth_ > 0) {
    // Kept until the outermost command has returned: the password dialog asks only during one.
    closeRequested_ = true;
  } else {
    // Queued: what asked (the outermost command on its way out) returns first, and the close
    // comes from the program's own event loop.
    QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
  }
}

QString TMainForm::ReadCodeplugName() const {
  // Numbered after the open windows, and never the name of one still open.
  int number = static_cast<int>(windows_.size()) + 1;
  while (!IsNameFree(QStringLiteral("NONAME%1").arg(number))) ++number;
  return QStringLiteral("NONAME%1").arg(number);
}

void TMainForm::readPagerClick() {
  const RunningCommand command(*this);
  auto& state = State();
  state.PagerSerialText.fill(0);
  state.PagerIcnText.fill(0);
  ShowStatus(1);
  PagerTransfer transfer;
  transfer.decimalSeparator = LocaleDecimalSeparator();
  const int result = RunPagerOperation(kOpReadPager, transfer);
  // The operation has shown its failure. A read that claims success without a codeplug has
  // read nothing, which nobody has said yet.
  if (result == kOk && transfer.readCodeplug == nullptr) {
    ShowCodeMessage(state.LanguageId, kErrLinkNoData, TMessageKind::Error);
  }
  if (result != kOk || transfer.readCodeplug == nullptr) {
    ForgetFirstIdentityWhenNoWindow();
  } else if (TFormCodeplug* form =
                 OpenCodeplugWindow(ReadCodeplugName(), std::move(transfer.readCodeplug))) {
    state.CurrentFileName = CaptionOf(activeForm_).toStdString();
    SetMenuState(true, true, 2);
    PutInFront(form);
  } else {
    ForgetFirstIdentityWhenNoWindow();
  }
  ShowStatus(99);
  EndOpenOrReadCommand();
}

void TMainForm::writePagerClick() {
  const RunningCommand command(*this);
  auto& state = State();
  state.EncodeTarget = 1;
  TFormCodeplug* form = activeForm_;
  if (state.CurrentFileName.empty() || form == nullptr) {
    ShowCodeMessage(state.LanguageId, kErrNothingToWrite, TMessageKind::Error);
    return;
  }
  form->CommitOpenCells();
  // A refusing page check has said why.
  if (form->CheckCurrentPage() == kOk) {
    StoreAllPages();
    if (SendCodeplugToPager(form) == kOk) form->MarkUnchanged();
  }
  form->codeplug().image.LogoPending = false;
}

int TMainForm::SendCodeplugToPager(TFormCodeplug* form) {
  ShowStatus(2);
  PagerTransfer transfer;
  transfer.writeCodeplug = &form->codeplug();
  transfer.codeplugIdentity = form->FrameGeneral1->GetIdentity();
  transfer.decimalSeparator = LocaleDecimalSeparator();
  const int result = RunPagerOperation(kOpWritePager, transfer);
  if (result == kOk) ShowCodeMessage(State().LanguageId, kMsgWritten, TMessageKind::Information);
  return result;
}

}  // namespace k7
