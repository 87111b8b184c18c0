#include "codeplug/ChannelRegisters.h"
#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "common/qt/QtLocale.h"
#include "report/PrintForm.h"
#include "shell/CodeplugForm.h"
#include "shell/MainForm.h"

// Options > Printer.
namespace k7 {

void TMainForm::menuPrinterClick() {
  // The window the last activation left, as Save As takes it.
  TFormCodeplug* form = activeForm_;
  if (form == nullptr) return;
  form->CommitOpenCells();
  // The check says why it refuses.
  const int result = form->CheckCurrentPage();
  if (result == kErrFrequencyText) return;
  // The pages are stored whatever else the check said.
  RefreshTree(form);
  StoreAllPages();
  if (result != kOk) return;
  if (RecomputePllRegisters(form->codeplug().fields, LocaleDecimalSeparator()) != kOk) {
    ShowCodeMessage(State().LanguageId, kErrFrequency, TMessageKind::Error);
    return;
  }
  // A new window each time, deleted when it closes.
  TPrintForm printForm(form, services_.fileDialogs, this);
  printForm.exec();
}

}  // namespace k7
