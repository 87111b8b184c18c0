#pragma once

#include <gtest/gtest.h>

#include "support/TestSupport.h"

namespace k7::test {

// A test that starts from a fresh program state with an empty program folder, and leaves no
// service it installed behind.
class ProgramTest : public ::testing::Test {
 protected:
  TempDir dir;
  ProgramEnvironment env{dir.path()};
};

}  // namespace k7::test
