#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/ErrorCodes.h"
#include "pages/core/RicRules.h"

namespace k7 {
namespace {

TEST(RicRules, AnyFilled) {
  EXPECT_EQ(CheckAnyFilled(std::vector<std::string>{"", "", "5"}), kOk);
  EXPECT_EQ(CheckAnyFilled(std::vector<std::string>{"", ""}), kErrNoCapcode);
  EXPECT_EQ(CheckAnyFilled(std::vector<std::string>{}), kErrNoCapcode);
}

}  // namespace
}  // namespace k7
