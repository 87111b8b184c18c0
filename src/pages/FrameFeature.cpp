#include "pages/FrameFeature.h"

#include "common/ErrorCodes.h"

namespace k7 {

TFrameFeature::TFrameFeature(QWidget* parent)
    : TPageFrame("FrameFeature1", "feature.l", true, parent) {}

void TFrameFeature::LoadFromCodeplug(const CodeplugFields& f) {
  selfProgOption_ = f.cpfUif_Self_Prgm_Option;
  networkIdEnabled_ = f.cpf_Feature_Item16;
}

void TFrameFeature::StoreToCodeplug(CodeplugFields& f) {
  f.cpfUif_Self_Prgm_Option = selfProgOption_;
  f.cpf_Feature_Item16 = networkIdEnabled_;
}

int TFrameFeature::CheckEndOfMessageChar() { return kOk; }

}  // namespace k7
