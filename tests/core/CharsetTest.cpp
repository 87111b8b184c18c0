#include <gtest/gtest.h>

#include <array>

#include "common/Charset.h"
#include "common/CodePage.h"

namespace k7 {
namespace {

TEST(Charset, VariantSizes) {
  const std::vector<std::pair<int, std::size_t>> cases = {{0, 1},  {1, 8},  {2, 13}, {3, 7},
                                                          {4, 10}, {5, 13}, {6, 1},  {-1, 1}};
  for (const auto& [variant, size] : cases) {
    EXPECT_EQ(SelectCharsetVariant(variant).size(), size) << variant;
  }
}

TEST(Charset, PagerTextToWide) {
  struct Case {
    int variant;
    std::string pager;
    std::u16string wide;
  };
  const std::vector<Case> cases = {
      {1, "\x5B\x41\x7E", u"\u00C4A\u00DF"},
      {1, "\x40\x5C\x5D\x7B\x7C\x7D", u"\u00A7\u00D6\u00DC\u00E4\u00F6\u00FC"},
      {3, "\x5C\x40\x5B", u"\\\u00F9\u00B0"},  // 0x5C has no pair under variant 3
      {4, "\x23\x5F\x7E", u"\u00EA\u00F4\u00FB"},
      {2, "#@[~", u"#@[~"},
      {0, "#@[", u"#@["},
      {1, std::string("ab\0cd", 5), u"ab"},  // stops at the first zero
      {0, "\xE9\x80", u"\u00E9\u20AC"},      // high bytes take their code-page characters
  };
  for (const auto& c : cases) {
    EXPECT_EQ(PagerTextToWide(c.pager, c.variant), c.wide) << c.variant << " " << c.pager;
  }
  EXPECT_EQ(PagerCharToWide(0x40, 1), u"\u00A7");
  EXPECT_EQ(PagerCharToWide(0x40, 0), u"@");
}

TEST(Charset, WideToPager) {
  struct Case {
    int variant;
    std::u16string wide;
    std::string pager;
  };
  const std::vector<Case> cases = {
      {1, u"\u00E4\u00F6\u00FC", "\x7B\x7C\x7D"},
      {1, u"\u00A7\u00DF", "\x40\x7E"},
      {2, u"\u00E9", "\xE9"},  // no pair: the code-page byte
      {4, u"\u00E9\u00C7", "\x7B\x5C"},
      {0, u"\u4E2D", "?"},  // nothing in the code page
      {3, u"\u00B0\u00E8", "\x5B\x7D"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(WideToPager(c.wide, c.variant), c.pager) << c.variant;
  }
}

TEST(Charset, FixedBuffersAreBoundedAndEmptyTextLeavesThemAlone) {
  std::array<std::uint8_t, 4> dest = {9, 9, 9, 9};
  WideToPagerText(dest, u"", 1);
  EXPECT_EQ(dest, (std::array<std::uint8_t, 4>{9, 9, 9, 9}));
  WideToPagerText(dest, u"\u00C4bcdef", 1);
  EXPECT_EQ(dest, (std::array<std::uint8_t, 4>{0x5B, 'b', 'c', 0}));

  std::array<std::uint8_t, 2> one = {7, 7};
  WideToPagerChar(one, u"", 1);
  EXPECT_EQ(one, (std::array<std::uint8_t, 2>{7, 7}));
  WideToPagerChar(one, u"\u00DCx", 1);
  EXPECT_EQ(one, (std::array<std::uint8_t, 2>{0x5D, 0}));
}

// National variants use 0x01-0x7F; above that only the plain variant can give every byte back
// (under variant 1, say, the code-page byte of "Ä" comes back as the variant's 0x5B).
TEST(Charset, PagerBytesSurviveARoundTrip) {
  for (int variant = 0; variant <= 5; ++variant) {
    for (int b = 1; b < (variant == 0 ? 256 : 128); ++b) {
      const std::string byte(1, static_cast<char>(b));
      EXPECT_EQ(WideToPager(PagerTextToWide(byte, variant), variant), byte)
          << "variant " << variant << " byte " << b;
    }
  }
}

TEST(CodePage, UnmappableCharactersBecomeQuestionMarks) {
  EXPECT_EQ(CodePageFromWide(u"\u20AC\u0178\u00FF\u0100"), "\x80\x9F\xFF?");
  EXPECT_EQ(WideFromCodePage(std::string("\x81\x8D")), u"\u0081\u008D");
}

}  // namespace
}  // namespace k7
