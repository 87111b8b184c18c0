#pragma once

#include <cstdint>

#include "pages/core/ProfileRules.h"

// The General page's rules that need no window.
namespace k7 {

// The profile count after a pick in the RIC count list: a count above what the reserved profile
// slots leave the user falls back to one profile.
std::uint16_t ProfileCountAfterRicPick(std::uint16_t profileCount, const TProfileReservation& r);

}  // namespace k7
