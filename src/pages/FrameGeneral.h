#pragma once

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codeplug/Identity.h"
#include "codeplug/Version.h"
#include "common/Text.h"
#include "pages/PageFrame.h"
#include "pages/core/PrintExports.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;

namespace k7 {

// The General page: what the pager's identity says about the pager, and the settings the other
// pages depend on (coding format, one or two channel frequencies, data inversion, Alert By
// Folder). The pager type, band, model and character set sit in a manufacturing box that is
// never shown; the page still holds and stores their values.
class TFrameGeneral : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameGeneral(QWidget* parent = nullptr);

  // Also takes the identity of the codeplug just read, which is then no longer pending.
  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;
  // Applies the language lines first when a new file was loaded since the last show.
  void ShowSettings() override;
  void InitPage() override;
  // The build letter and version of the program that last wrote the codeplug, e.g. "R1.5.5".
  void ShowCodeplugVersion(const TWriterVersionTexts& versions);
  const QString& CodeplugVersionText() const { return versionText_; }

  // The page check: the frequency step gives 1 or the code of CheckFrequencyTexts; the others
  // run only after it passed.
  int CollectFrequencies();
  int CollectOptions();
  void CollectSerialNumber();
  void CollectIcn();

  std::uint16_t GetRicCount() const { return static_cast<std::uint16_t>(ricCount_); }
  int GetProductionType() const { return productionType_; }
  int GetBandSplit() const { return bandSplit_; }
  std::uint16_t GetCharacterSet() const { return characterSet_; }
  int GetCharacterSetIndex() const;
  std::uint16_t GetDualFrequency() const { return static_cast<std::uint16_t>(dualFrequency_); }
  std::uint16_t GetAlertByFolder() const { return alertByFolder_; }
  std::uint16_t GetSpSupported() const { return spSupported_; }
  int GetOtaSupported() const { return otaSupported_; }
  // The identity taken at load, model byte without the dual-frequency bit; none when the
  // codeplug came without one.
  std::optional<TPagerIdentity> GetIdentity() const { return identity_; }
  // Read from the controls, as the report shows them.
  TGeneralPrintOptions GetPrintOptions() const;

  void SetOtaProgramming(int value) { otaProgramming_ = value; }
  void SetSelfProgOption(std::uint16_t value) { selfProgOption_ = value; }
  void SetProfileCount(std::uint16_t value) { profileCount_ = value; }

 signals:
  // A new pager model was chosen: the Profile page's source trees must follow it.
  void ProfileSourcesRebuildRequested(int productionType);

 private:
  void BuildSettingsBox();
  void BuildFrequencyBoxes();
  void BuildInfoBox();
  void BuildSelfProgBox();
  void BuildManufacturingBoxes();
  void ConnectHandlers();
  QLineEdit* FrequencyEdit(const char* name, int helpTag);

  void ApplyLanguage() override;
  void FillTypeCombos(int productionType, int ricValue, int bandItem, int countItem,
                      bool keepIndex);
  void ApplyFrequencyCount(int count);
  void ApplyGsmModuleRule();
  void RecheckFrequencies();
  void RebuildCodeplugTree(int ricNodes, int productionType, int apply);

  // Handlers of the lists the user changes.
  void cb_codingFormatChange();
  void cb_cpbPsd_Support_FreqCntChange();
  void cb_cpbZel_Capcode_Num_IndexClick();
  void cb_freqBandClick();
  void cb_nwBandChange();
  void cb_cpbZel_Country_CodeClick();
  void cb_cpb_Production_TypeClick();
  void cb_cpfZel_Support_GSM_Message_ReceivesChange();

  // Settings.
  QGroupBox* gb_settings;
  QLabel* lb_cpbPager_Serial_Number;
  QLineEdit* ed_cpbPager_Serial_Number;
  QLabel* lb_cpbCns_Customer_Serial_Number_Str;
  QLineEdit* ed_cpbCns_Customer_Serial_Number_Str;
  QLabel* lb_codingFormat;
  QComboBox* cb_codingFormat;
  QLabel* lb_cpbPsd_Support_FreqCnt;
  QComboBox* cb_cpbPsd_Support_FreqCnt;
  QCheckBox* ck_cpfPsd_Data_Inverse;
  QLabel* lb_cpfPsd_Data_Inverse;
  QCheckBox* ck_cpfFma_Pfc_Mpc_Alert_By_Folder;
  QLabel* lb_cpfFma_Pfc_Mpc_Alert_By_Folder;
  QComboBox* frequency_english;
  QComboBox* frequency_german;
  QGroupBox* gb_frequency;
  QLineEdit* ed_frequency;
  QComboBox* cb_cpfZel_Channel_Space_Freq1;
  QGroupBox* gb_frequency2;
  QLineEdit* ed_frequency2;
  QComboBox* cb_cpfZel_Channel_Space_Freq2;
  // Information.
  QGroupBox* gb_cus1;
  QLabel* info_label1;
  QLabel* info_label4;
  QLabel* info_label2;
  QLabel* info_label5;
  QLabel* info_label3;
  QLabel* info_label6;
  QLabel* info_label8;
  QLabel* info_label9;
  QGroupBox* gb_sp_info;
  QLabel* lb_sp_info_1;
  QLineEdit* ed_sp_freq;
  QLabel* lb_sp_info_2;
  QComboBox* cb_sp_codingFormat;
  // Manufacturing.
  QGroupBox* gb_mfg1;
  QComboBox* cb_cpbZel_Capcode_Num_Index;
  QComboBox* cb_freqBand;
  QComboBox* cb_nwBand;
  QComboBox* cb_cpbZel_Country_Code;
  QComboBox* cb_cpbDis_Character_set;
  QComboBox* cb_cpbZel_Pll_Ic_Type;
  QGroupBox* rg_cpfGsc_GSM_Factory;
  QButtonGroup* gsmFactoryButtons_;
  QComboBox* cb_cpb_Production_Type;
  QComboBox* cb_cpfZel_Support_GSM_Message_Receives;
  QGroupBox* gb_mfg_freq;
  std::array<QLineEdit*, 3> ed_mfg_freq{};
  QGroupBox* gb_mfg2;
  QLabel* lb_ICN;
  QLineEdit* ed_ICN;
  QGroupBox* TntGroupBox1;
  // D, R, QM and GSM board inventory numbers.
  std::array<QLineEdit*, 4> boardEdits_{};

  // The serial-number group: texts the page keeps, the board numbers and the pager's own.
  std::string keptSerialText_;
  std::string keptIcnText_;
  std::array<std::string, 4> boardTexts_;
  std::string pagerSerialText_;
  std::string pagerIcnText_;
  std::string inventoryNumber_;  // cpbCns_Customer_Serial_Number_Str

  std::array<WideText, 2> frequencyTexts_;
  std::array<WideText, 3> testFrequencyTexts_;  // the band's low, middle and high
  WideText spFrequencyText_;
  std::array<std::uint16_t, 20> keptValues_{};  // 0x0A00-0x0A05, carried unchanged

  int countryCode_ = 0;
  std::uint16_t characterSet_ = 0;
  int dualFrequency_ = 0;
  int codingFormat_ = 0;
  int spCodingFormat_ = 0;
  int bandSplit_ = 0;
  int bandWidthOption_ = 0;
  int capcodeCountCode_ = 0;
  std::array<int, 2> channelSpacing_{};
  std::uint16_t dataInverse_ = 0;
  std::uint16_t gsmMessageReceive_ = 0;
  std::uint16_t gsmFactory_ = 0;
  std::uint16_t selfProgOptionLoaded_ = 0;
  int otaSupported_ = 0;
  std::uint16_t spSupported_ = 0;
  int ricCount_ = 0;
  std::uint16_t alertByFolder_ = 0;
  bool pllLayout_ = false;
  int productionType_ = 0;
  std::optional<TPagerIdentity> identity_;
  QString versionText_;

  // From the other pages, through the window.
  int otaProgramming_ = 0;
  std::uint16_t selfProgOption_ = 0;
  std::uint16_t profileCount_ = 0;

  QString singleFreqText_;
  QString dualFreqText_;
  // The language lines last applied, so a show applies a newly loaded file once.
};

}  // namespace k7
