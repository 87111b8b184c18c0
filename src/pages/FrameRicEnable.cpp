#include "pages/FrameRicEnable.h"

namespace k7 {

TFrameRicEnable::TFrameRicEnable(QWidget* parent)
    : TPageFrame("FrameRicEnable1", "code.l", false, parent) {}

void TFrameRicEnable::LoadFromCodeplug(const CodeplugFields& f) {
  shownRicCount_ = static_cast<std::uint16_t>(f.RicCount);
}

}  // namespace k7
