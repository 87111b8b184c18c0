#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "codeplug/Codeplug.h"
#include "codeplug/CodeplugImage.h"
#include "codeplug/Identity.h"
#include "link/OperationDispatcher.h"  // the operation numbers

namespace k7 {

// What a pager operation takes and gives.
struct PagerTransfer {
  // Write Pager: the active window's codeplug, to be encoded for the pager and sent.
  Codeplug* writeCodeplug = nullptr;
  // Write Pager: the identity that window's General page took at load (model byte without the
  // dual-frequency bit); none for a codeplug that came without one.
  std::optional<TPagerIdentity> codeplugIdentity;
  // Read Pager: receives the decoded codeplug, and only when the read succeeded.
  std::unique_ptr<Codeplug> readCodeplug;
  // The locale's decimal separator, for the frequency texts.
  char16_t decimalSeparator = u'.';
  // Write User Guide: the guide to send.
  const UserGuideImage* userGuide = nullptr;
  // Called with the transfer's percentage whenever the link moves its progress bar.
  std::function<void(int)> progress;
};

// The one entry point of every command that talks to the pager. The shell disables its main
// window around the call. The dispatcher clears LinkAnswerCode and PasswordAsked and shows the
// progress window while the operation runs; the operation shows every failure once (none for
// -74, a cancelled password dialog), so the shell shows none.
class PagerDispatcher {
 public:
  virtual ~PagerDispatcher() = default;
  // 1, or the operation's error code; 0 for an operation it does not know.
  virtual int RunPagerOperation(int operation, PagerTransfer& transfer) = 0;
};

}  // namespace k7
