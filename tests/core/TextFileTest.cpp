/*
 * Tests the text-file helpers. DecodeTextLines picks UTF-16 or UTF-8 from a leading byte-order
 * mark and otherwise reads Windows-1252. It splits at CRLF, LF or a lone CR. ReadTextFileLines
 * adds the file-system layer, and the UTF-8 converters round-trip wide text.
 */
#include <gtest/gtest.h>

#include "common/TextFile.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

struct DecodeCase {
  const char* name;
  std::string bytes;
  std::vector<std::u16string> lines;
};

// A final line break adds no empty line, but empty lines between breaks are kept. Bad UTF-8
// sequences become U+FFFD, and an odd trailing UTF-16 byte is dropped.
TEST(TextFile, DecodesEncodingsAndLineBreaks) {
  const std::vector<DecodeCase> cases = {
      {"empty", "", {}},
      {"no final break", "a\r\nb", {u"a", u"b"}},
      {"final break adds no line", "a\r\nb\r\n", {u"a", u"b"}},
      {"LF and lone CR", "a\nb\rc", {u"a", u"b", u"c"}},
      {"empty lines kept", "\r\n\r\nx", {u"", u"", u"x"}},
      {"Windows-1252 without a mark", "\xE4\x80\x9F", {u"\u00E4\u20AC\u0178"}},
      {"UTF-8 with a mark", "\xEF\xBB\xBF\xC3\xA4\r\nb", {u"\u00E4", u"b"}},
      {"invalid UTF-8 is replaced",
       "\xEF\xBB\xBF"
       "a\xC3\r\n\xFF",
       {u"a\uFFFD", u"\uFFFD"}},
      {"overlong UTF-8 is refused", "\xEF\xBB\xBF\xC0\xAF", {u"\uFFFD"}},
      {"UTF-16 little-endian",
       std::string("\xFF\xFE"
                   "A\0\r\0\n\0\xE4\0",
                   10),
       {u"A", u"\u00E4"}},
      {"UTF-16 big-endian", std::string("\xFE\xFF\0A\0\n\x20\xAC", 8), {u"A", u"\u20AC"}},
      {"odd UTF-16 byte dropped",
       std::string("\xFF\xFE"
                   "A\0B",
                   5),
       {u"A"}},
  };
  for (const auto& c : cases) {
    const std::vector<std::u16string> lines = DecodeTextLines(c.bytes);
    EXPECT_EQ(lines, c.lines) << c.name;
    // Made at its size: no line is moved or copied while the list grows.
    EXPECT_EQ(lines.capacity(), lines.size()) << c.name;
  }
}

// A missing file and a folder both give an empty optional rather than an empty list of lines.
TEST(TextFile, MissingFileOrFolderIsNotText) {
  test::TempDir dir;
  EXPECT_FALSE(ReadTextFileLines(dir.path() / "none.l"));
  EXPECT_FALSE(ReadTextFileLines(dir.path()));
  test::WriteFile(dir.path() / "a.l", "x\r\ny");
  EXPECT_EQ(ReadTextFileLines(dir.path() / "a.l"), (std::vector<std::u16string>{u"x", u"y"}));
}

TEST(TextFile, Utf8RoundTripsThroughWideText) {
  const std::u16string text = u"a\u00E4\u20AC\U0001F600";
  EXPECT_EQ(WideFromUtf8(Utf8FromWide(text)), text);
  // The lone surrogate 0xD800 cannot be encoded, so it becomes the three-byte UTF-8 form of
  // U+FFFD, and the following x survives.
  EXPECT_EQ(Utf8FromWide(u"\xD800x"), "\xEF\xBF\xBDx");  // a lone surrogate
}

}  // namespace
}  // namespace k7
