#include "link/OperationDispatcher.h"

#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "link/LinkExchange.h"
#include "link/PagerOperations.h"

namespace k7 {
namespace {

// The main window stays disabled exactly as long as the operation runs.
class DisabledMainWindow {
 public:
  explicit DisabledMainWindow(PagerOperationHost& host) : host_(host) {
    host_.SetMainWindowEnabled(false);
  }
  ~DisabledMainWindow() { host_.SetMainWindowEnabled(true); }
  DisabledMainWindow(const DisabledMainWindow&) = delete;
  DisabledMainWindow& operator=(const DisabledMainWindow&) = delete;

 private:
  PagerOperationHost& host_;
};

int Run(int operation, PagerLink& link, PagerOperationData& data) {
  switch (operation) {
    case kOpReadPager:
      return ReadPager(link, data.context, data.readCodeplug);
    case kOpWritePager: {
      if (!data.writeCodeplug) return kErrLinkNoData;
      const TPagerIdentity identity = data.codeplugIdentity.value_or(
          WithoutDualFrequencyBit(ReadPagerIdentity(data.writeCodeplug->image.bytes)));
      return WritePager(link, *data.writeCodeplug, identity, data.context);
    }
    case kOpErasePager:
      // Each operation stages its transfers in a buffer of its own: nothing is left to erase.
      return kOk;
    case kOpWriteUserGuide:
      return data.userGuide ? WriteUserGuide(link, *data.userGuide) : kErrLinkNoData;
    default:
      return kErrLinkNoData;
  }
}

}  // namespace

int RunPagerOperation(int operation, PagerLink& link, PagerOperationHost& host,
                      PagerOperationData& data) {
  const DisabledMainWindow disabled(host);
  ResetLinkOperationState();
  return Run(operation, link, data);
}

}  // namespace k7
