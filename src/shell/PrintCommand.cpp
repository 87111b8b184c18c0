#include "codeplug/ChannelRegisters.h"
#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "platform/qt/QtLocale.h"
#include "report/PrintForm.h"
#include "shell/CodeplugForm.h"
#include "shell/MainForm.h"

// Options > Printer.
namespace k7 {

void TMainForm::menuPrinterClick() {
  // The window the last activation left, as Save As takes it.
  TFormCodeplug* form = activeForm_;
  if (form == nullptr) return;
  const std::uint16_t language = State().LanguageId;
  form->FinishOpenEdits();
  const int result = form->CheckCurrentPage();
  if (result == kErrFrequencyText) {
    ShowCodeMessage(language, kErrFrequencyText, TMessageKind::Error);
    return;
  }
  // The pages are stored whatever the check said; a failing page has shown its own message.
  RefreshTree(form);
  StoreAllPages();
  if (result != kOk) return;
  if (RecomputePllRegisters(form->codeplug().fields, LocaleDecimalSeparator()) != kOk) {
    ShowCodeMessage(language, kErrFrequency, TMessageKind::Error);
    return;
  }
  // A new window each time, deleted when it closes.
  TPrintForm printForm(form, services_.fileDialogs, this);
  printForm.exec();
}

}  // namespace k7
