#pragma once

#include <QString>
#include <cstdint>

#include "pages/PageFrame.h"
#include "pages/PageTypes.h"

namespace k7 {

// The Code page: one RIC at a time out of the RIC table, with the prompts of its sources. The
// RIC table, the source prompts and the filled and active sources go from here to the Profile
// and Rapid Call pages.
class TFrameRic : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameRic(QWidget* parent = nullptr);

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;

  // Filled-RIC flag of every RIC := whether its capcode text is not empty.
  void MarkFilledRics();
  // With the Self Programming Menu off, self-programming RICs are emptied.
  void ClearSelfProgRics();

  // The page check of RIC r: CollectCapcode gives 0 on success, CheckFrequencyBits 1.
  int CollectCapcode(int ric);
  int CheckFrequencyBits(int ric);

  TRicTable GetRicTable() const { return table_; }
  TRicFlags GetRicFlags() const { return table_.flags; }
  TCapcodeList GetCapcodes() const;
  TSourcePromptTable GetSourcePrompts() const { return sourcePrompts_; }
  TActiveSourceMap GetActiveSources() const { return activeSources_; }
  TFilledRicFlags GetFilledRics() const { return filledRics_; }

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
  void SetCodeCaption(const QString& caption) { codeCaption_ = caption; }
  const QString& CodeCaption() const { return codeCaption_; }

 private:
  TRicTable table_;
  TSourcePromptTable sourcePrompts_{};
  std::array<std::uint16_t, kSourcePromptCount> promptLengths_{};
  std::array<std::uint16_t, kSourcePromptCount> promptOffsets_{};
  TActiveSourceMap activeSources_{};
  TFilledRicFlags filledRics_{};
  std::uint16_t networkId_ = 0;
  std::uint16_t spSupported_ = 0;
  std::uint16_t selfProgOptionLoaded_ = 0;
  int otaSupported_ = 0;

  std::uint16_t ricCount_ = 0;
  std::uint16_t dualFrequency_ = 0;
  std::uint16_t alertByFolder_ = 0;
  std::uint16_t characterSet_ = 0;
  std::uint16_t selfProgOption_ = 0;
  int productionType_ = 0;
  int otaProgramming_ = 0;
  int networkIdEnabled_ = 0;
  TRapidRics rapidRics_;
  TFolderPromptTable folderPrompts_{};
  TFolderEnableMask folderEnables_{};
  QString codeCaption_;
};

}  // namespace k7
