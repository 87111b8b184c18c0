/*
 * Converts between pager bytes and wide text under a national variant. The variant number picks a
 * small table of byte/character pairs; each byte or character is looked up in that table first and
 * otherwise goes through the Windows-1252 code page. Incoming pager text stops at its first zero
 * byte. The buffer writers end what they write with a zero byte.
 */
#include "common/Charset.h"

#include <algorithm>

#include "common/CodePage.h"

namespace k7 {
namespace {

constexpr CharsetPair kGerman[] = {{0x40, u'§'}, {0x5B, u'Ä'}, {0x5C, u'Ö'}, {0x5D, u'Ü'},
                                   {0x7B, u'ä'}, {0x7C, u'ö'}, {0x7D, u'ü'}, {0x7E, u'ß'}};
constexpr CharsetPair kIdentity[] = {{0x23, 0x23}, {0x24, 0x24}, {0x40, 0x40}, {0x5B, 0x5B},
                                     {0x5C, 0x5C}, {0x5D, 0x5D}, {0x5E, 0x5E}, {0x5F, 0x5F},
                                     {0x60, 0x60}, {0x7B, 0x7B}, {0x7C, 0x7C}, {0x7D, 0x7D},
                                     {0x7E, 0x7E}};
constexpr CharsetPair kItalian[] = {{0x40, u'ù'}, {0x5B, u'°'}, {0x5D, u'é'}, {0x7B, u'à'},
                                    {0x7C, u'ò'}, {0x7D, u'è'}, {0x7E, u'ì'}};
constexpr CharsetPair kFrench[] = {{0x23, u'ê'}, {0x40, u'à'}, {0x5B, u'°'}, {0x5C, u'Ç'},
                                   {0x5D, u'î'}, {0x5F, u'ô'}, {0x7B, u'é'}, {0x7C, u'ù'},
                                   {0x7D, u'è'}, {0x7E, u'û'}};
constexpr CharsetPair kDefault[] = {{0x23, u'#'}};

// A linear search is enough, since the largest table has 13 pairs. With the German table, 0x5B
// gives 'Ä', while 0x41 matches no pair and comes from the code page as 'A'.
char16_t ToWide(std::uint8_t byte, TCharsetVariantTable table) {
  const auto it = std::find_if(table.begin(), table.end(),
                               [byte](const CharsetPair& p) { return p.pagerByte == byte; });
  return it != table.end() ? it->wide : WideFromCodePage(byte);
}

// The first pair whose character matches wins. Under German, 'Ä' gives 0x5B. A character in
// neither the table nor the code page becomes '?'.
std::uint8_t ToPager(char16_t ch, TCharsetVariantTable table) {
  const auto it =
      std::find_if(table.begin(), table.end(), [ch](const CharsetPair& p) { return p.wide == ch; });
  return it != table.end() ? it->pagerByte : CodePageFromWide(ch);
}

}  // namespace

// Variants 2 and 5 share one table that maps each listed byte to itself.
TCharsetVariantTable SelectCharsetVariant(int variant) {
  switch (variant) {
    case 1:
      return kGerman;
    case 2:
    case 5:
      return kIdentity;
    case 3:
      return kItalian;
    case 4:
      return kFrench;
    default:
      return kDefault;
  }
}

WideText PagerTextToWide(std::string_view text, int variant) {
  const auto table = SelectCharsetVariant(variant);
  WideText out;
  for (char c : text) {
    // Bytes after the terminator are not converted.
    if (c == '\0') break;
    out.push_back(ToWide(static_cast<std::uint8_t>(c), table));
  }
  return out;
}

WideText PagerCharToWide(std::uint8_t byte, int variant) {
  return WideText(1, ToWide(byte, SelectCharsetVariant(variant)));
}

std::string WideToPager(std::u16string_view text, int variant) {
  const auto table = SelectCharsetVariant(variant);
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) out.push_back(static_cast<char>(ToPager(c, table)));
  return out;
}

void WideToPagerText(std::span<std::uint8_t> dest, std::u16string_view text, int variant) {
  if (text.empty() || dest.empty()) return;
  const std::string bytes = WideToPager(text, variant);
  // One byte is kept for the terminator. An 8-byte dest and a 10-character text copy 7 bytes and
  // put the zero at index 7. The earlier empty check keeps size() - 1 from wrapping.
  const std::size_t n = std::min(bytes.size(), dest.size() - 1);
  std::copy_n(bytes.begin(), n, dest.begin());
  dest[n] = 0;
}

void WideToPagerChar(std::span<std::uint8_t, 2> dest, std::u16string_view text, int variant) {
  // Only the first character is written; the rest of the text is ignored.
  if (text.empty()) return;
  dest[0] = ToPager(text[0], SelectCharsetVariant(variant));
  dest[1] = 0;
}

}  // namespace k7
