#pragma once

#include <QString>
#include <array>
#include <cstdint>

#include "common/PageRules.h"
#include "pages/PageFrame.h"
#include "pages/RicFunctions.h"
#include "pages/core/PageTypes.h"
#include "pages/core/PrintExports.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace k7 {

// The Code page: one RIC at a time out of the RIC table, the one the page tree names, with the
// four functions of that RIC. The RIC table, the source prompts and the filled and active
// sources go from here to the Profile and Rapid Call pages through the window.
class TFrameRic : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameRic(QWidget* parent = nullptr);

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;
  void ShowSettings() override;
  void InitPage() override;

  // Filled-RIC flag of every RIC := whether its capcode text is not empty.
  void MarkFilledRics();
  // With the Self Programming Menu off, self-programming RICs are emptied.
  void ClearSelfProgRics();

  // The page check of RIC r, in the window's order. CollectCapcode gives 0 or -13, -22, -71;
  // CheckFrequencyBits 1 or -67; the function collects 0.
  int CollectCapcode(int ric);
  int CheckFrequencyBits(int ric);
  int CollectFunctionTypes(int ric);
  int CollectPriority(int ric);
  int CollectUnusedAttribute(int ric);
  int CollectFixAlert(int ric);
  int CollectVibration(int ric);
  int CollectEscalating(int ric);
  int CollectEncryption(int ric);
  int CollectAlertMode(int ric);
  int CollectAlertPattern(int ric);
  int CollectBacklight(int ric);
  int CollectSourcePrompts(int ric);
  void CollectEncryptionRic(int ric);
  void CollectNetworkId(int ric);
  int CollectFolders(int ric);

  // After the Folder page's check: every source's folder revalidated against the enabled
  // folders and written into the window's field variables at once.
  void FillFolderLists(CodeplugFields& fields);
  static int FindFolderItem(int folder, const TFolderItemList& list) {
    return k7::FindFolderItem(folder, list);
  }

  TRicTable GetRicTable() const { return table_; }
  TRicFlags GetRicFlags() const { return table_.flags; }
  TCapcodeList GetCapcodes() const;
  TSourcePromptTable GetSourcePrompts() const { return sources_.prompts; }
  TActiveSourceMap GetActiveSources() const { return sources_.active; }
  TFilledRicFlags GetFilledRics() const { return filledRics_; }
  TPrintRics GetPrintRics() const;

  void SetRicCount(std::uint16_t value) { ricCount_ = value; }
  void SetDualFrequency(std::uint16_t value) { dualFrequency_ = value; }
  void SetAlertByFolder(std::uint16_t value) { alertByFolder_ = value; }
  void SetCharacterSet(std::uint16_t value) { characterSet_ = value; }
  void SetSelfProgOption(std::uint16_t value) { selfProgOption_ = value; }
  void SetProductionType(int value) { productionType_ = value; }
  void SetOtaProgramming(int value) { otaProgramming_ = value; }
  void SetNetworkIdEnabled(int value) { networkIdEnabled_ = value; }
  void SetRapidRics(const TRapidRics& rics) { rapidRics_ = rics; }
  void SetFolderPrompts(const TFolderPromptTable& prompts) { folderPrompts_ = prompts; }
  void SetFolderEnables(const TFolderEnableMask& mask) { folderEnables_ = mask; }

  // The caption of the RIC group ("RIC 05"), set by the window for the RIC shown.
  void SetCodeCaption(const QString& caption);
  QString CodeCaption() const;

 private:
  TRicStates ComputeStates() const;
  TReservedRics Reserved(const TRicStates& states) const {
    return {states, ricCount_, selfProgCopy_};
  }
  bool IsRic(int ric) const { return ric >= 0 && ric < static_cast<int>(kRicTableSize); }
  bool SelfProgLocked() const { return selfProgOptionLoaded_ == 1 && spSupported_ == 1; }
  bool EncryptionRic(int ric) const;
  void SetEncryptionRic(int ric, bool on);

  void BuildRicControls(QWidget* parent);
  void ApplyVisibility();
  void ApplyPriorityRule();
  // The frequency boxes are shown only to a dual-frequency pager.
  void ApplyFrequencyPanel();
  void ApplyNetworkIdRule();
  void ApplyAccessRules(int ric, const TRicStates& states);
  void SetEditingEnabled(bool enabled);
  void LapseOtaRic(bool showing);
  // A RIC marked for self programming loses its mark and its capcode once the menu gave it back.
  void ClearSelfProgRic(int ric, bool showing);
  void ShowFrequencyBits(int ric);

  // Function columns (RicFunctions.cpp).
  void ShowFunctionTypes(int ric);
  void ShowAttributes(int ric);
  void ShowPrompts(int ric);
  void ShowFolderLists(int ric, const TRicStates& states);
  void FillFolderCombos(const TFolderItemList& items, int ric);
  void PlayTone(int function);
  void Button1Click();

  // Controls of the RIC entry.
  QGroupBox* gb_code_ = nullptr;
  QLineEdit* ed_code_ = nullptr;
  QWidget* pnl_F1F2_ = nullptr;
  QCheckBox* ck_F1_ = nullptr;
  QLabel* lb_F1_ = nullptr;
  QCheckBox* ck_F2_ = nullptr;
  QLabel* lb_F2_ = nullptr;
  QCheckBox* ck_F3_ = nullptr;
  QLabel* lb_F3_ = nullptr;
  QCheckBox* ck_encryptionRic_ = nullptr;
  QLabel* lb_encryptionRic_ = nullptr;
  QCheckBox* ck_networkId_ = nullptr;
  QLabel* lb_networkId_ = nullptr;
  QLabel* lb_isOta_ = nullptr;
  QLabel* lb_isSelf_ = nullptr;
  QPushButton* Button1_ = nullptr;
  TSpinEdit* cs_edit_ = nullptr;
  TFunctionControls fn_;

  // The page's values.
  TRicTable table_;
  std::array<std::uint8_t, 16> encryptionRics_{};
  std::array<std::uint8_t, kRicTableSize> selfProgCopy_{};
  TFilledRicFlags filledRics_{};
  TSourceTables sources_;
  std::uint16_t networkId_ = 0;
  int networkIdEnabled_ = 0;
  std::uint16_t ricCount_ = 0;
  std::uint16_t dualFrequency_ = 0;
  std::uint16_t alertByFolder_ = 0;
  std::uint16_t characterSet_ = 0;
  int productionType_ = 0;
  std::uint16_t selfProgOption_ = 0;  // the Self Programming Menu
  std::uint16_t selfProgOptionLoaded_ = 0;
  std::uint16_t spSupported_ = 0;
  int otaSupported_ = 0;
  int otaProgramming_ = 0;
  TFolderEnableMask folderEnables_{};
  TFolderPromptTable folderPrompts_{};
  TFolderItemList folderItems_{};
  TRapidRics rapidRics_;
  TReservedSlotMemory seen_;
};

}  // namespace k7
