#include "pages/FrameGeneral.h"

#include "codeplug/Frequency.h"
#include "common/ErrorCodes.h"
#include "common/PageRules.h"
#include "platform/qt/QtLocale.h"

namespace k7 {

TFrameGeneral::TFrameGeneral(QWidget* parent)
    : TPageFrame("FrameGeneral1", "general.l", true, parent) {}

void TFrameGeneral::LoadFromCodeplug(const CodeplugFields& f) {
  productionType_ = ProductionTypeFromCode(f.ProductionTypeCode);
  dualFrequency_ = f.DualFrequency;
  capcodeCountCode_ = f.CapcodeCountCode;
  ricCount_ = f.RicCount;
  bandWidthOption_ = f.BandWidthOption;
  bandSplit_ = f.BandSplit;
  countryCode_ = f.CountryCode;
  frequencyTexts_ = f.FrequencyTexts;
  characterSet_ = f.cpbDis_Character_set;
  alertByFolder_ = f.cpfFma_Pfc_Mpc_Alert_By_Folder;
  spSupported_ = f.SpSupported;
  otaSupported_ = f.OtaSupported;
  selfProgOptionLoaded_ = f.SelfProgOption;
  auto& identities = ProgramIdentities();
  identity_ = identities.CodeplugIdentity;
  identities.CodeplugIdentity.reset();
}

void TFrameGeneral::StoreToCodeplug(CodeplugFields& f) {
  f.CapcodeCountCode = capcodeCountCode_;
  f.DualFrequency = dualFrequency_;
  f.BandSplit = bandSplit_;
  f.BandWidthOption = bandWidthOption_;
  f.FrequencyTexts = frequencyTexts_;
  f.CountryCode = countryCode_;
  f.cpbDis_Character_set = characterSet_;
  f.cpfFma_Pfc_Mpc_Alert_By_Folder = alertByFolder_;
  f.ProductionTypeCode = ProductionTypeToCode(productionType_);
  ProgramIdentities().CodeplugIdentity.reset();
}

void TFrameGeneral::ShowCodeplugVersion(const TWriterVersionTexts& versions) {
  versionText_ = QString::fromStdString(versions.WriterBuildLetter + versions.WriterVersionText);
}

int TFrameGeneral::CollectFrequencies() {
  const char16_t separator = LocaleDecimalSeparator();
  for (auto& text : frequencyTexts_) text = FrequencyTextToLocale(text, separator);
  return CheckFrequencyTexts(bandSplit_, frequencyTexts_[0], frequencyTexts_[1],
                             dualFrequency_ != 0, separator);
}

int TFrameGeneral::CollectOptions() { return kOk; }

}  // namespace k7
