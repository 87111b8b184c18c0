#include <QLabel>

#include "link/ui/LogoConverter.h"
#include "link/ui/UserGuideTool.h"
#include "pages/FrameGeneral.h"
#include "shell/CodeplugForm.h"
#include "shell/MainForm.h"
#include "shell/PagerDispatcher.h"

// Options > User Guide Tools and Options > Power On Logo Converter.
namespace k7 {

void TMainForm::menuUserGuideClick() {
  // The tool's writes are pager operations: a close request waits for the tool to close.
  const RunningCommand command(*this);
  UserGuideToolHost host;
  host.activeCharacterSet = [this]() -> std::optional<std::uint16_t> {
    if (activeForm_ == nullptr) return std::nullopt;
    return activeForm_->FrameGeneral1->GetCharacterSet();
  };
  host.writeUserGuide = [this](const UserGuideImage& guide,
                               const std::function<void(int)>& progress) {
    PagerTransfer transfer;
    transfer.userGuide = &guide;
    transfer.progress = progress;
    return RunPagerOperation(kOpWriteUserGuide, transfer);
  };
  host.programModeLabel = findChild<QLabel*>("lb_uge_status");
  host.dialogs = services_.toolDialogs;
  TForm2 tool(std::move(host), this);
  tool.exec();
}

void TMainForm::menuUserPowerOnClick() {
  TForm3 converter(activeForm_ ? &activeForm_->codeplug().image : nullptr, services_.toolDialogs,
                   this);
  converter.exec();
}

}  // namespace k7
