/*
 * Checks that ProfileCountAfterRicPick keeps a profile count that still fits once the
 * self-programming and OTA reservations for a production type are taken, and returns 1 when it
 * does not. For example, kBasic with both options on keeps 30 but turns 31 into 1. A count of 0
 * stays 0 in every case.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "common/PageRules.h"
#include "pages/core/GeneralRules.h"

namespace k7 {
namespace {

TEST(GeneralRules, AProfileCountTheReservedSlotsNoLongerAllowFallsBackToOne) {
  struct Case {
    const char* name;
    int type, spOption, otaProgramming;
    std::uint16_t count, after;
  };
  const Case cases[] = {
      {"both reserved: 30 fit", kBasic, 1, 1, 30, 30},
      {"both reserved: 31 do not", kBasic, 1, 1, 31, 1},
      {"nothing reserved: 32 fit", kGsm, 0, 0, 32, 32},
      {"OTA reserved: 32 do not", kQm, 0, 1, 32, 1},
      {"Vivud Eviv, OTA reserved: 2 fit", kVivudEviv, 0, 1, 2, 2},
      {"Vivud Eviv, OTA reserved: 3 do not", kVivudEviv, 1, 1, 3, 1},
      {"Vivud Eviv, OTA off: 3 fit", kVivudEviv, 1, 0, 3, 3},
      {"no profile stays none", kBasic, 1, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both features are reported as supported in every case, so only the production type and the
    // two option flags change the result.
    const TProfileReservation r{.spSupported = 1,
                                .otaSupported = 1,
                                .productionType = c.type,
                                .selfProgOption = c.spOption,
                                .otaProgramming = c.otaProgramming};
    EXPECT_EQ(ProfileCountAfterRicPick(c.count, r), c.after);
  }
}

}  // namespace
}  // namespace k7
