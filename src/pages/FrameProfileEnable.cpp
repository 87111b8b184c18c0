#include "pages/FrameProfileEnable.h"

#include "common/PageRules.h"

namespace k7 {

TFrameProfileEnable::TFrameProfileEnable(QWidget* parent)
    : TPageFrame("FrameProfileEnable1", "profile.l", false, parent) {}

void TFrameProfileEnable::LoadFromCodeplug(const CodeplugFields& f) {
  multiProfile_ = f.cpfPfc_Multi_Profile_Active;
  spSupported_ = f.SpSupported;
  productionType_ = f.ProductionType;
  otaSupported_ = f.OtaSupported;
  count_ = f.EnabledProfileCount;
  otaSlotEnabled_ = f.OtaProfileEnabled;
  spSlotEnabled_ = f.SpProfileEnabled;
}

void TFrameProfileEnable::StoreToCodeplug(CodeplugFields& f) {
  f.EnabledProfileCount = count_;
  f.cpfPfc_Multi_Profile_Active = multiProfile_;
}

std::uint16_t TFrameProfileEnable::GetMultiProfile() {
  if (productionType_ == kVivudEviv) multiProfile_ = 0;
  return multiProfile_;
}

}  // namespace k7
