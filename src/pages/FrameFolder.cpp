#include "pages/FrameFolder.h"

#include "common/ErrorCodes.h"

namespace k7 {

TFrameFolder::TFrameFolder(QWidget* parent)
    : TPageFrame("FrameFolder1", "folder.l", true, parent) {}

void TFrameFolder::LoadFromCodeplug(const CodeplugFields& f) {
  enables_ = f.cplPsd_Folder_Enable;
  leadCodes_ = f.cpbPsd_Dynamic_Folder_Leadcode;
  prompts_ = f.cpbZel_Folder_Prompt_Text;
  promptLengths_ = f.cpbZel_Folder_Prompt_Length;
  promptOffsets_ = f.cpbZel_Folder_Prompt_Offset;
}

void TFrameFolder::StoreToCodeplug(CodeplugFields& f) {
  f.cplPsd_Folder_Enable = enables_;
  f.cpbPsd_Dynamic_Folder_Leadcode = leadCodes_;
  f.cpbZel_Folder_Prompt_Text = prompts_;
  f.cpbZel_Folder_Prompt_Length = promptLengths_;
  f.cpbZel_Folder_Prompt_Offset = promptOffsets_;
}

int TFrameFolder::CollectLeadCodes() { return kOk; }

int TFrameFolder::CheckLeadCodes() { return kOk; }

}  // namespace k7
