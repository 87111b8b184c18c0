/*
 * Builds two fixed table pairs, one for the default national character set and one for the German
 * set, each holding a charset menu table and a whole upper-area image. Each pair is built only
 * once, on first use. WriteDefaultTables picks a pair by the codeplug's character-set field and
 * copies both tables to the image at their address-map entries. BuildPair places the national
 * codes, the upper directory, a marker, the version stamps and the stored check words; every other
 * byte stays zero.
 */
#include "codeplug/DefaultTables.h"

#include <algorithm>
#include <span>
#include <string_view>

#include "codeplug/FieldAccess.h"
#include "codeplug/Version.h"

namespace k7 {
namespace {

// The 13 national character positions: "#$@[\]^_`{|}~".
constexpr std::size_t kNationalCount = 13;

// The check words are stored exactly as given; nothing here recomputes them when the codes or
// characters change.
struct NationalSet {
  std::array<std::uint8_t, kNationalCount> pagerCodes;  // as the pager's menu shows them
  std::array<char16_t, kNationalCount> unicode;         // as the pager's font table names them
  std::uint8_t flags;
  std::uint16_t menuCheckWord;
  std::uint16_t upperChecksum;
};

constexpr NationalSet kDefaultSet{
    {0x23, 0x24, 0x40, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x7B, 0x7C, 0x7D, 0x7E},
    {u'#', u'$', u'@', u'[', u'\\', u']', u'^', u'_', u'`', u'{', u'|', u'}', u'~'},
    0x00,
    0xEB10,
    0x5906};

constexpr NationalSet kGermanSet{
    {0x23, 0x24, 0x40, 0x7F, 0x8E, 0x92, 0x5E, 0x5F, 0x60, 0x99, 0x9D, 0x9F, 0xA0},
    {u'#', u'$', u'@', u'\u00C4', u'\u00D6', u'\u00DC', u'^', u'_', u'`', u'\u00E4', u'\u00F6',
     u'\u00FC', u'\u00DF'},
    0x10,
    0x518B,
    0x3406};

// Charset menu table, positions from its start.
constexpr std::size_t kMenuSpacePosition = 13;
// The flags byte directly follows the 13 national codes and the space at 13.
constexpr std::size_t kMenuFlagsPosition = 14;
// Four directory entries of 4 bytes each fill positions 218 to 233. The constant word at 234 and
// the check word at 236 then end exactly at the table size of 238.
constexpr std::size_t kMenuDirectoryPosition = 218;
constexpr std::size_t kMenuOnePosition = 234;
constexpr std::size_t kMenuCheckPosition = 236;

// Each start and length is written as a little-endian word pair into the menu table.
struct UpperDirectoryEntry {
  std::uint16_t start;
  std::uint16_t length;
};
// Blocks B, C, A and D, in the order the directory holds them.
constexpr std::array<UpperDirectoryEntry, 4> kUpperDirectory = {
    {{0x9A00, 0x2B00}, {0xC500, 0x3A00}, {0x9A00, 0x0000}, {0xFF00, 0x0100}}};

// Upper area, image offsets.
constexpr std::size_t kUpperBase = 0x8200;
// These are image offsets; subtracting kUpperBase gives the index into upperArea. For example,
// 0x9980 - 0x8200 = 0x1780.
constexpr std::size_t kMarkerOffset = 0x9980;
constexpr std::string_view kMarker = "515151";
constexpr std::size_t kUnicodeNationalOffset = 0xFF3E;
constexpr std::size_t kUpperWriteStampOffset = 0xFFF8;
// Three big-endian stamps at 0xFFF8, 0xFFFA and 0xFFFC, which leaves 0xFFFE for the little-endian
// checksum word.
constexpr std::array<TVersionStamp, 3> kUpperStamps = {0x4132, 0x4140, 0x4140};
constexpr std::size_t kUpperChecksumOffset = 0xFFFE;

void PutWordLE(std::span<std::uint8_t> table, std::size_t position, std::uint16_t value) {
  WriteWordLE(&table[position], value);
}
void PutWordBE(std::span<std::uint8_t> table, std::size_t position, std::uint16_t value) {
  WriteWordBE(&table[position], value);
}

DefaultTablePair BuildPair(const NationalSet& set) {
  // Value-initialised arrays, so every byte not set below is zero.
  DefaultTablePair pair;

  auto& menu = pair.charsetMenu;
  std::copy(set.pagerCodes.begin(), set.pagerCodes.end(), menu.begin());
  menu[kMenuSpacePosition] = 0x20;
  menu[kMenuFlagsPosition] = set.flags;
  for (std::size_t i = 0; i < kUpperDirectory.size(); ++i) {
    PutWordLE(menu, kMenuDirectoryPosition + 4 * i, kUpperDirectory[i].start);
    PutWordLE(menu, kMenuDirectoryPosition + 4 * i + 2, kUpperDirectory[i].length);
  }
  PutWordLE(menu, kMenuOnePosition, 0x0001);
  PutWordLE(menu, kMenuCheckPosition, set.menuCheckWord);

  auto& upper = pair.upperArea;
  std::copy(kMarker.begin(), kMarker.end(), upper.begin() + (kMarkerOffset - kUpperBase));
  // The national characters and a space; the space lands on the GSM fields at 0xFF58, which the
  // GSM encoder rewrites after the copy.
  std::size_t position = kUnicodeNationalOffset - kUpperBase;
  // 13 big-endian words from 0xFF3E take 26 bytes and end at 0xFF58.
  for (char16_t c : set.unicode) {
    PutWordBE(upper, position, static_cast<std::uint16_t>(c));
    position += 2;
  }
  PutWordBE(upper, position, u' ');
  for (std::size_t i = 0; i < kUpperStamps.size(); ++i) {
    PutWordBE(upper, kUpperWriteStampOffset - kUpperBase + 2 * i, kUpperStamps[i]);
  }
  PutWordLE(upper, kUpperChecksumOffset - kUpperBase, set.upperChecksum);
  return pair;
}

}  // namespace

const DefaultTablePair& DefaultTablesFor(std::uint16_t characterSet) {
  // Function-local statics are built on the first call, and the returned references stay valid for
  // the program's lifetime.
  static const DefaultTablePair kDefaultPair = BuildPair(kDefaultSet);
  static const DefaultTablePair kGermanPair = BuildPair(kGermanSet);
  // Any character-set value other than 1 gets the default pair.
  return characterSet == kGermanCharacterSet ? kGermanPair : kDefaultPair;
}

void WriteDefaultTables(Codeplug& cp) {
  const DefaultTablePair& pair = DefaultTablesFor(cp.fields.cpbDis_Character_set);
  // CopyToImage cuts each copy at the end of the image, whatever offset the map holds.
  CopyToImage(cp.image.bytes, cp.map[MapEntry::cpbZel_Charset_Menu_Table], pair.charsetMenu.data(),
              pair.charsetMenu.size());
  CopyToImage(cp.image.bytes, cp.map[MapEntry::cpbZel_Upper_Area], pair.upperArea.data(),
              pair.upperArea.size());
}

}  // namespace k7
