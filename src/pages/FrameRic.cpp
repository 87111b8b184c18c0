#include "pages/FrameRic.h"

#include "common/ErrorCodes.h"

namespace k7 {

TFrameRic::TFrameRic(QWidget* parent) : TPageFrame("FrameRic1", "code.l", true, parent) {}

void TFrameRic::LoadFromCodeplug(const CodeplugFields& f) {
  table_.texts = f.cpbPsd_Capcode;
  table_.flags = f.cpbPsd_Capcode_Flags;
  sourcePrompts_ = f.cpbZel_Source_Prompt_Text;
  promptLengths_ = f.cpbZel_Source_Prompt_Length;
  promptOffsets_ = f.cpbZel_Source_Prompt_Offset;
  networkId_ = f.cpbFma_OOR_Act_Source_Index;
  spSupported_ = f.SpSupported;
  selfProgOptionLoaded_ = f.SelfProgOption;
  otaSupported_ = f.OtaSupported;
}

void TFrameRic::StoreToCodeplug(CodeplugFields& f) {
  f.cpbPsd_Capcode = table_.texts;
  f.cpbPsd_Capcode_Flags = table_.flags;
  f.cpbZel_Source_Prompt_Text = sourcePrompts_;
  f.cpbZel_Source_Prompt_Length = promptLengths_;
  f.cpbZel_Source_Prompt_Offset = promptOffsets_;
  f.cpbFma_OOR_Act_Source_Index = networkId_;
}

void TFrameRic::MarkFilledRics() {
  for (std::size_t r = 0; r < kRicTableSize; ++r) filledRics_[r] = table_.texts[r].empty() ? 0 : 1;
}

void TFrameRic::ClearSelfProgRics() {
  if (selfProgOption_ != 0) return;
  for (std::size_t r = 0; r < kRicTableSize; ++r) {
    if ((table_.flags[r] & kRicFlagSelfProg) == 0) continue;
    table_.texts[r].clear();
    table_.flags[r] = 0;
  }
}

int TFrameRic::CollectCapcode(int) { return 0; }

int TFrameRic::CheckFrequencyBits(int) { return kOk; }

TCapcodeList TFrameRic::GetCapcodes() const {
  TCapcodeList list;
  list.texts = table_.texts;
  for (std::size_t r = 0; r < kRicTableSize; ++r) {
    list.selfProg[r] = (table_.flags[r] & kRicFlagSelfProg) != 0 ? 1 : 0;
  }
  return list;
}

}  // namespace k7
