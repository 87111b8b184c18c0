#pragma once

#include <array>
#include <cstdint>

#include "common/PageRules.h"
#include "pages/PageFrame.h"
#include "pages/core/FolderRules.h"
#include "pages/core/PageTypes.h"
#include "pages/core/PrintExports.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

namespace k7 {

class TFrozenScrollArea;

using TFolderBytes = std::array<std::uint8_t, kFolderCount>;
using TFolderWords = std::array<std::uint16_t, kFolderCount>;

// The per-folder alert attributes, in the order of the page's columns: priority, fix alert,
// escalating, vibration interval, alert mode, alert pattern, backlight.
inline constexpr std::size_t kFolderAttributeCount = 7;
using TFolderAttributes = std::array<TFolderBytes, kFolderAttributeCount>;

// The Folder page: the 32 message folders with their enables, prompts and lead codes, and with
// Alert By Folder each folder's alert attributes. Its enables, prompts and lead codes go to the
// Code and GSM pages; the GSM page's ACK leading codes come back for the lead-code check.
class TFrameFolder : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameFolder(QWidget* parent = nullptr);

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;
  void ShowSettings() override;
  void InitPage() override;

  // The page check, in the window's order; CollectLeadCodes gives the check's result.
  void CollectEnables();
  void CollectPrompts();
  int CollectLeadCodes(const QString& pageCaption);
  void CollectAlertAttributes();
  // Also run before a save or a write, with another page in front: 1 or a lead-code code,
  // shown here. A message about two folders names them and the page by its caption.
  int CheckLeadCodes(const QString& pageCaption);
  // The print copies of alert mode, pattern and backlight.
  void CopyAttributeWords();

  TFolderEnableMask GetFolderEnables() const { return enables_; }
  TFolderLeadCodes GetLeadCodes() const { return leadCodes_; }
  TFolderPromptTable GetFolderPrompts() const { return prompts_; }
  // For the print window: per folder, the controls' states and texts and the attribute words.
  TReportFolders GetPrintFolders() const;

  void SetAckLeadCodes(const TAckLeadCodes& codes) { ackLeadCodes_ = codes; }
  void SetCharacterSet(std::uint16_t value) { characterSet_ = value; }
  void SetSelfProgOption(std::uint16_t value) { selfProgOption_ = value; }
  void SetAlertByFolder(std::uint16_t value) { alertByFolder_ = value; }
  void SetProductionType(int value) { productionType_ = value; }
  void SetOtaProgramming(int value) { otaProgramming_ = value; }
  const TAckLeadCodes& AckLeadCodes() const { return ackLeadCodes_; }

 private:
  // The controls of one folder row.
  struct Row {
    QCheckBox* enable = nullptr;
    QLineEdit* prompt = nullptr;
    QCheckBox* leadBox = nullptr;
    QLineEdit* lead = nullptr;
    std::array<QWidget*, kFolderAttributeCount> attributes{};  // check boxes and lists
    QPushButton* tone = nullptr;
  };

  void BuildFolderColumns(TFrozenScrollArea* area, QWidget* content);
  void BuildAttributeColumns(TFrozenScrollArea* area, QWidget* content);

  int SelfProgState() const;
  int OtaState() const;
  bool VivudEviv() const { return productionType_ == kVivudEviv; }
  int OtaFolder() const;  // index of the OTA folder
  int ShownFolders() const;

  void ApplyFolderRule(int folder);
  void ApplySelfProgFolderRule();
  void ApplyOtaFolderRule();
  void LapseSelfProgFolder();
  void LapseOtaFolder();
  void ClearFolder(int folder);
  void SetFolderControlsEnabled(int folder, bool enabled);
  // What a click on an enable or lead-code box does.
  void ApplyRowRules();
  void ApplyAttributeColumns();
  void ApplyLayout();
  void ShowAttributes();

  std::array<Row, kFolderCount> rows_;
  std::array<QFrame*, 3> folderPanels_{};                           // Panel0, Panel23, Panel7
  std::array<QFrame*, kFolderAttributeCount> attributePanels_{};    // pl_folder_...
  std::array<QFrame*, kFolderAttributeCount> attributeHeadings_{};  // pl_priority, ...

  // The page's values.
  TFolderEnableMask enables_{};
  TFolderLeadCodes leadCodes_{};
  TFolderPromptTable prompts_{};
  std::array<std::uint16_t, kFolderPromptCount> promptLengths_{};
  std::array<std::uint16_t, kFolderPromptCount> promptOffsets_{};
  TFolderAttributes attributes_{};
  TFolderWords modeWords_{};
  TFolderWords patternWords_{};
  TFolderWords backlightWords_{};

  TAckLeadCodes ackLeadCodes_{};
  std::uint16_t characterSet_ = 0;
  std::uint16_t selfProgOption_ = 0;
  std::uint16_t alertByFolder_ = 0;
  int productionType_ = 0;
  int otaProgramming_ = 0;
  std::uint16_t spSupported_ = 0;
  int otaSupported_ = 0;
  TReservedSlotMemory seen_;
};

}  // namespace k7
