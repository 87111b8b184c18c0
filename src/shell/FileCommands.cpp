#include <QFileInfo>
#include <filesystem>
#include <optional>

#include "codeplug/ChannelRegisters.h"
#include "codeplug/CodeplugFile.h"
#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/PageRules.h"
#include "common/ProgramState.h"
#include "common/qt/QtLocale.h"
#include "pages/FrameGeneral.h"
#include "platform/AtomicFile.h"
#include "shell/CodeplugForm.h"
#include "shell/FileDialogs.h"
#include "shell/MainForm.h"

// File > Open and File > Save As.
namespace k7 {
namespace {

std::filesystem::path PathOf(const QString& name) {
  return std::filesystem::path(name.toStdString());
}

void ShowError(int code) { ShowCodeMessage(State().LanguageId, code, TMessageKind::Error); }

}  // namespace

void TMainForm::menuFileOpen2Click() {
  auto& state = State();
  // The serial number and ICN the General page shows belong to a pager read, not to a file.
  state.PagerSerialText.fill(0);
  state.PagerIcnText.fill(0);
  if (services_.fileDialogs == nullptr) return;
  const QStringList files = services_.fileDialogs->OpenFileNames(this);
  if (files.isEmpty()) return;
  CodecContext ctx;
  ctx.EncodeTarget = -1;
  ctx.decimalSeparator = LocaleDecimalSeparator();
  TFormCodeplug* last = nullptr;
  for (const QString& file : files) {
    // Only a name that is gone is passed over in silence; anything else that is there but
    // cannot be read (a folder, a device, a link loop) is refused with its name.
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(PathOf(file), error)) ||
        !IsNameFree(file)) {
      continue;
    }
    std::unique_ptr<Codeplug> codeplug;
    TFormCodeplug* opened = nullptr;
    if (OpenCodeplugFile(PathOf(file), ctx, codeplug) != kOk ||
        (opened = OpenCodeplugWindow(file, std::move(codeplug))) == nullptr) {
      // A refused file leaves no first identity behind.
      ForgetFirstIdentityWhenNoWindow();
      continue;
    }
    SetWindowFile(opened, file);
    last = opened;
    state.CurrentFileName = CaptionOf(activeForm_).toStdString();
    SetMenuState(true, true, 2);
  }
  EndOpenOrReadCommand();
  if (last != nullptr) PutInFront(last);
}

void TMainForm::menuFileSaveAs2Click() {
  auto& state = State();
  TFormCodeplug* form = activeForm_;
  state.EncodeTarget = -1;
  if (form == nullptr) {
    ShowError(kErrNothingToWrite);
    return;
  }
  form->codeplug().image.LogoPending = false;
  form->CommitOpenCells();

  // The checks say why they refuse.
  int result = form->CheckBeforeSave();
  if (result == kOk) result = form->CheckCurrentPage();
  if (result != kOk) return;

  RefreshTree(form);
  StoreAllPages();
  CodeplugFields& fields = form->codeplug().fields;
  const char16_t separator = LocaleDecimalSeparator();
  if (RecomputePllRegisters(fields, separator) != kOk) {
    ShowError(kErrFrequency);
    return;
  }
  if (state.CurrentFileName.empty()) {
    ShowError(kErrNothingToWrite);
    return;
  }
  if (services_.fileDialogs == nullptr) return;
  const QString name = services_.fileDialogs->SaveFileName(this);
  if (name.isEmpty()) return;
  // No question about replacing what no codeplug file can replace.
  if (IsNotAFile(PathOf(name))) {
    ShowFileMessage(kErrNotAPlainFile, TMessageKind::Error, PathOf(name));
    return;
  }
  const QFileInfo target(name);
  if (HasFreeDiskSpace(PathOf(target.absolutePath())) != 1) {
    ShowCodeMessage(state.LanguageId, kErrDiskSpace, TMessageKind::Warning);
    return;
  }
  if (!IsNameFreeExceptActive(name)) {
    ShowError(kErrFileOpenElsewhere);
    return;
  }
  if (target.exists() &&
      ShowCodeMessage(state.LanguageId, kAskOverwriteCodeplug, TMessageKind::YesNo) != kButtonYes) {
    return;
  }
  CodecContext ctx;
  ctx.EncodeTarget = -1;
  ctx.decimalSeparator = separator;
  result = SaveCodeplugFile(PathOf(name), form->codeplug(), ctx);
  if (result != kOk) {
    // The old file is still there.
    ShowError(result == 0 ? kErrSaveFailed : result);
    return;
  }
  state.CurrentFileName = name.toStdString();
  savedShortName_ = target.fileName();
  for (TPageFrame* page :
       {form->Frame(kPageProfileOption), form->Frame(kPageFeatures), form->Frame(kPageGeneral),
        form->Frame(kPageRicOption), form->Frame(kPageProfile), form->Frame(kPagePassword),
        form->Frame(kPageCannedMsg), form->Frame(kPageGsm)}) {
    page->SetFileName(savedShortName_, name);
  }
  RenameCodeplugTab(form, name);
  SetWindowFile(form, name);
  form->MarkUnchanged();
  form->FrameGeneral1->ShowCodeplugVersion(fields.versions);
}

}  // namespace k7
