#pragma once

#include <memory>
#include <optional>

#include "codeplug/Codeplug.h"
#include "codeplug/CodeplugImage.h"
#include "codeplug/Identity.h"
#include "link/LinkProtocol.h"

// The one entry point of every command that talks to the pager: it keeps the user out of the
// main window while the operation runs.
namespace k7 {

enum PagerOperationNumber : int {
  kOpReadPager = 1,
  kOpWritePager = 2,
  kOpErasePager = 5,
  kOpWriteUserGuide = 6,
};

// What the dispatcher needs from the main window.
class PagerOperationHost {
 public:
  virtual ~PagerOperationHost() = default;
  // Off for the whole operation, so no second command can start.
  virtual void SetMainWindowEnabled(bool enabled) = 0;
};

// What an operation works on, and what a read hands back.
struct PagerOperationData {
  CodecContext context;               // the locale's decimal separator
  Codeplug* writeCodeplug = nullptr;  // write: the active window's, encoded in place
  // write: the identity that window took at load; unset, the codeplug image's own bytes 0..2
  std::optional<TPagerIdentity> codeplugIdentity;
  const UserGuideImage* userGuide = nullptr;  // user guide: the guide to send
  std::unique_ptr<Codeplug> readCodeplug;     // read: the new codeplug, set only on success
};

// Runs operation 1 (ReadPager), 2 (WritePager), 5 (erase: nothing to do, 1) or 6
// (WriteUserGuide) with the main window disabled, after forgetting the previous operation's
// answer code and password state. Returns the operation's result; any other operation, or one
// whose data is missing, runs nothing and gives 0. A failed write is shown here once more,
// unless the password dialog was cancelled.
int RunPagerOperation(int operation, PagerLink& link, PagerOperationHost& host,
                      PagerOperationData& data);

}  // namespace k7
