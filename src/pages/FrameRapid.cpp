#include "pages/FrameRapid.h"

#include "common/ErrorCodes.h"

namespace k7 {
namespace {

// Seven decimal digits at most, as the page's 8-byte texts hold them.
constexpr std::size_t kRapidTextLength = 7;

}  // namespace

TFrameRapid::TFrameRapid(QWidget* parent) : TPageFrame("FrameRapid1", "rapid.l", true, parent) {}

void TFrameRapid::LoadFromCodeplug(const CodeplugFields& f) {
  rics_.startText = f.cpbPsd_Rapid_Del_Capcode.substr(0, kRapidTextLength);
  rics_.alphaText = f.cpbPsd_Rapid_Alp_Capcode.substr(0, kRapidTextLength);
  rics_.flags = f.cpbPsd_Rapid_Flags;
  startEnabled_ = (rics_.flags[0] & kRapidFlagInUse) != 0 ? 1 : 0;
  alphaEnabled_ = (rics_.flags[1] & kRapidFlagInUse) != 0 ? 1 : 0;
  timeoutItem_ = f.cpwPsd_Rc_Addr_Drop_PatchNum_Index;
}

void TFrameRapid::StoreToCodeplug(CodeplugFields& f) {
  f.cpbPsd_Rapid_Del_Capcode = rics_.startText;
  f.cpbPsd_Rapid_Alp_Capcode = rics_.alphaText;
  f.cpbPsd_Rapid_Flags[0] = static_cast<std::uint8_t>(rics_.flags[0] | startEnabled_ * 4);
  f.cpbPsd_Rapid_Flags[1] = static_cast<std::uint8_t>(rics_.flags[1] | alphaEnabled_ * 4);
  f.cpbPsd_Rapid_Del_Enable = startEnabled_;
  f.cpbPsd_Rapid_Alp_Enable = alphaEnabled_;
  f.cpwPsd_Rc_Addr_Drop_PatchNum_Index = timeoutItem_;
}

int TFrameRapid::CollectFrequencyBits() { return kOk; }

int TFrameRapid::CollectRics() { return kOk; }

}  // namespace k7
