/*
 * Fills the read, write, acknowledge and exchange waits from the program state; the other waits
 * keep their defaults.
 */
#include "link/LinkTimings.h"

#include "common/ProgramState.h"

namespace k7 {

LinkTimings LinkTimings::Configured() {
  const auto& state = State();
  LinkTimings timings;
  timings.readHeaderDelayMs = state.ReadHeaderDelayMs;
  timings.writeBlockDelayMs = state.WriteBlockDelayMs;
  timings.ackDelayMs = state.AckDelayMs;
  timings.exchangeGapMs = state.ExchangeGapMs;
  return timings;
}

}  // namespace k7
