#include "pages/FrameAlert.h"

#include "common/ErrorCodes.h"

namespace k7 {

TFrameAlert::TFrameAlert(QWidget* parent) : TPageFrame("FrameAlert1", "alert.l", true, parent) {}

int TFrameAlert::CollectSettings() { return kOk; }

}  // namespace k7
