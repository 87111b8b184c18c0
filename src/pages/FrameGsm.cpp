#include "pages/FrameGsm.h"

#include "common/ErrorCodes.h"

namespace k7 {

TFrameGsm::TFrameGsm(QWidget* parent) : TPageFrame("FrameGsm1", "gsm.l", true, parent) {}

void TFrameGsm::LoadFromCodeplug(const CodeplugFields& f) {
  ackLeadCodes_ = f.cpwFma_Customer_ACK_Leading_Code;
}

void TFrameGsm::StoreToCodeplug(CodeplugFields& f) {
  f.cpwFma_Customer_ACK_Leading_Code = ackLeadCodes_;
}

int TFrameGsm::CollectSettings() { return kOk; }

}  // namespace k7
