#include "pages/FramePwd.h"

#include "common/ErrorCodes.h"

namespace k7 {

TFramePwd::TFramePwd(QWidget* parent) : TPageFrame("FramePwd1", "ota.l", true, parent) {}

void TFramePwd::LoadFromCodeplug(const CodeplugFields& f) {
  otaProgramming_ = f.OtaProgrammingEnabled;
}

void TFramePwd::StoreToCodeplug(CodeplugFields& f) {
  f.OtaProgrammingEnabled = static_cast<std::uint16_t>(otaProgramming_);
  f.OtaProgrammingDisabled = static_cast<std::uint16_t>(IsOtaProgrammingOff());
}

int TFramePwd::CollectAdminPassword() { return kOk; }

int TFramePwd::CollectOwnerPassword() { return kOk; }

}  // namespace k7
