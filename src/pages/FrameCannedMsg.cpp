#include "pages/FrameCannedMsg.h"

namespace k7 {

TFrameCannedMsg::TFrameCannedMsg(QWidget* parent)
    : TPageFrame("FrameCannedMsg1", "canned.l", true, parent) {}

void TFrameCannedMsg::LoadFromCodeplug(const CodeplugFields& f) {
  countByte_ = f.cpbZel_Canned_Count_Byte;
  count_ = f.cpbZel_Canned_Count;
  offsets_ = f.cpbZel_Canned_Offset;
  lengths_ = f.cpbZel_Canned_Length;
  texts_ = f.cpbZel_Canned_Text;
  revision_ = f.cpbFma_can_revsion_check;
}

void TFrameCannedMsg::StoreToCodeplug(CodeplugFields& f) {
  f.cpbZel_Canned_Count_Byte = countByte_;
  f.cpbZel_Canned_Count = count_;
  f.cpbZel_Canned_Offset = offsets_;
  f.cpbZel_Canned_Length = lengths_;
  f.cpbZel_Canned_Text = texts_;
  f.cpbFma_can_revsion_check = revision_;
}

}  // namespace k7
