/*
 * A picked RIC count resets a profile count above the reserved maximum to 1.
 */
#include "pages/core/GeneralRules.h"

namespace k7 {

std::uint16_t ProfileCountAfterRicPick(std::uint16_t profileCount, const TProfileReservation& r) {
  return profileCount > ProfileCountMaximum(r) ? 1 : profileCount;
}

}  // namespace k7
