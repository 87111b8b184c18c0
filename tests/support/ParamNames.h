#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "fixtures/CodeplugFixtures.h"

// Names of parameterized cases: short, the same in every build, and fit for ctest -R.
namespace k7::test {

// A case's description as a test name: its words capitalised and joined, every other character
// dropped ("port above 65535" gives "PortAbove65535", "the window's sheet" "TheWindowsSheet").
std::string CaseName(std::string_view description);

// Names a case over the pager kinds after its kind: AllKinds/SaveAsTest.WritesWhat/Gsm.
std::string KindCaseName(const ::testing::TestParamInfo<FixtureKind>& info);

}  // namespace k7::test
