#pragma once

#include <cstdint>

#include "pages/PageFrame.h"
#include "pages/PageTypes.h"

namespace k7 {

// The GSM page: the GSM/GPRS module of a GSM pager. Its ACK leading codes go to the Folder
// page; the folders' enables, prompts and lead codes come from there.
class TFrameGsm : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameGsm(QWidget* parent = nullptr);

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;

  // 1, or the code of the first check that failed.
  int CollectSettings();

  TAckLeadCodes GetAckLeadCodes() const { return ackLeadCodes_; }
  void SetFolderLeadCodes(const TFolderLeadCodes& codes) { folderLeadCodes_ = codes; }
  void SetFolderEnables(const TFolderEnableMask& mask) { folderEnables_ = mask; }
  void SetFolderPrompts(const TFolderPromptTable& prompts) { folderPrompts_ = prompts; }
  void SetCharacterSet(std::uint16_t value) { characterSet_ = value; }
  const TFolderLeadCodes& FolderLeadCodes() const { return folderLeadCodes_; }
  const TFolderEnableMask& FolderEnables() const { return folderEnables_; }
  const TFolderPromptTable& FolderPrompts() const { return folderPrompts_; }

 private:
  TAckLeadCodes ackLeadCodes_{};

  TFolderLeadCodes folderLeadCodes_{};
  TFolderEnableMask folderEnables_{};
  TFolderPromptTable folderPrompts_{};
  std::uint16_t characterSet_ = 0;
};

}  // namespace k7
