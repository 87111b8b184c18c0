// Key passwords (2 bits a key, first key highest) and the password time-out.

#include <gtest/gtest.h>

#include <string>

#include "common/KeyPassword.h"
#include "pages/core/PasswordRules.h"

namespace k7 {
namespace {

// The rows give L=0, R=1, U=2 and D=3, with the last key in bits 0–1; for example, "UDLR" packs to
// 10 11 00 01.
TEST(KeyPassword, PacksTheFirstKeyHighest) {
  struct Case {
    std::string keys;
    std::uint32_t value;
  };
  const Case cases[] = {
      {"", 0},
      {"LR", 0b0001},
      {"DL", 0b1100},
      {"UDLR", 0b10110001},
      {"DLLLLLLL", 0xC000},        // eight keys fill bits 0-15
      {"DLLLLLLLLLLL", 0xC00000},  // twelve keys: the first lands in bits 22-23
      {"LLLLLLLLLLLD", 0x000003},  // and the last in bits 0-1
      {"RRRRRRRRRRRR", 0x555555},
      {"DDDDDDDDDDDDDDDD", 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    ASSERT_EQ(PackKeyPassword(c.keys), c.value);
    // The length has to be passed because leading L keys pack to zero bits.
    EXPECT_EQ(KeyPasswordText(c.value, c.keys.size()), c.keys);
  }
}

TEST(KeyPassword, RefusesWhatIsNotAKey) {
  // PackKeyPassword refuses lowercase keys even though IsKeyPasswordKey accepts them. Seventeen
  // keys would need more than 32 bits.
  for (const char* keys : {"LRX", "lr", "L R", "12", "DDDDDDDDDDDDDDDDD"}) {
    EXPECT_FALSE(PackKeyPassword(keys).has_value()) << keys;
  }
  for (char16_t key : {u'L', u'R', u'U', u'D', u'l', u'r', u'u', u'd'}) {
    EXPECT_EQ(IsKeyPasswordKey(key), 1);
  }
  for (char16_t key : {u'A', u'x', u'0', u' ', u'\u00dc'}) EXPECT_EQ(IsKeyPasswordKey(key), 0);
}

TEST(KeyPassword, TimeoutFromHoursMinutesSeconds) {
  struct Case {
    std::u16string h, m, s;
    std::uint16_t seconds;
    bool accepted;
  };
  // A total of 1 to 43200 seconds is accepted. Any refused input reports 43200, and leading zeros
  // are allowed.
  const Case cases[] = {
      {u"12", u"0", u"0", 43200, true},
      {u"12", u"0", u"1", 43200, false},
      {u"0", u"0", u"0", 43200, false},
      {u"0", u"0", u"1", 1, true},
      {u"1", u"2", u"5", 3725, true},
      {u"", u"", u"30", 30, true},  // an empty field counts 0
      {u"", u"", u"", 43200, false},
      {u"0", u"720", u"0", 43200, true},
      {u"0", u"0", u"43201", 43200, false},
      // A 16-bit sum would wrap 65548 h to 12 h; a wide one refuses it.
      {u"65548", u"0", u"0", 43200, false},
      {u"0", u"65536", u"0", 43200, false},
      {u"99999999", u"99999999", u"99999999", 43200, false},
      {u"1a", u"0", u"0", 43200, false},
      {u"-1", u"0", u"0", 43200, false},
      {u"1", u" 5", u"0", 43200, false},
      {u"00000001", u"0", u"0", 3600, true},
  };
  for (const Case& c : cases) {
    const PasswordTimeout t = PasswordTimeoutSeconds(c.h, c.m, c.s);
    EXPECT_EQ(t.seconds, c.seconds) << std::string(c.h.begin(), c.h.end());
    EXPECT_EQ(t.accepted, c.accepted) << std::string(c.h.begin(), c.h.end());
  }
}

// Text longer than the width comes back unchanged, and an empty text becomes zeros up to the
// width.
TEST(KeyPassword, PadPasswordText) {
  EXPECT_EQ(PadPasswordText("1 2", 3), "012");
  EXPECT_EQ(PadPasswordText("   ", 4), "0   ");
  EXPECT_EQ(PadPasswordText("12345", 3), "12345");
  EXPECT_EQ(PadPasswordText("", 2), "00");
}

}  // namespace
}  // namespace k7
