#pragma once

#include <cstdint>

#include "pages/PageFrame.h"
#include "pages/PageTypes.h"

namespace k7 {

// The Folder page: the 32 message folders with their prompts and lead codes. Their enables,
// prompts and lead codes go to the Code and GSM pages; the GSM page's ACK leading codes come
// back for the lead-code check.
class TFrameFolder : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameFolder(QWidget* parent = nullptr);

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;

  int CollectLeadCodes();
  // Also run before a save or a write: 1 or a lead-code code.
  int CheckLeadCodes();

  TFolderEnableMask GetFolderEnables() const { return enables_; }
  TFolderLeadCodes GetLeadCodes() const { return leadCodes_; }
  TFolderPromptTable GetFolderPrompts() const { return prompts_; }

  void SetAckLeadCodes(const TAckLeadCodes& codes) { ackLeadCodes_ = codes; }
  void SetCharacterSet(std::uint16_t value) { characterSet_ = value; }
  void SetSelfProgOption(std::uint16_t value) { selfProgOption_ = value; }
  void SetAlertByFolder(std::uint16_t value) { alertByFolder_ = value; }
  void SetProductionType(int value) { productionType_ = value; }
  void SetOtaProgramming(int value) { otaProgramming_ = value; }
  const TAckLeadCodes& AckLeadCodes() const { return ackLeadCodes_; }

 private:
  TFolderEnableMask enables_{};
  TFolderLeadCodes leadCodes_{};
  TFolderPromptTable prompts_{};
  std::array<std::uint16_t, kFolderPromptCount> promptLengths_{};
  std::array<std::uint16_t, kFolderPromptCount> promptOffsets_{};

  TAckLeadCodes ackLeadCodes_{};
  std::uint16_t characterSet_ = 0;
  std::uint16_t selfProgOption_ = 0;
  std::uint16_t alertByFolder_ = 0;
  int productionType_ = 0;
  int otaProgramming_ = 0;
};

}  // namespace k7
