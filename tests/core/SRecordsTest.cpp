/*
 * Checks the S-record reader and writer for codeplug and user-guide images. This covers the hex
 * helpers, line filtering, the writer's exact text, round trips of saved files, the forms the
 * reader accepts and refuses, the base address, the identity rules and the user-guide loaders with
 * their message boxes. The helpers build record lines from an image with their own checksum, and
 * each FileCase edits the lines of a saved file, so every refused case isolates one fault.
 * ExpectRefused checks both read functions and confirms that a refused read changes neither the
 * image nor the codeplug identity.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "codeplug/SRecords.h"
#include "common/ErrorCodes.h"
#include "fixtures/CodeplugFixtures.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

using Lines = std::vector<std::string>;

// A record line with any count byte, its checksum worked out as the file format defines it.
std::string RecordLine(std::string_view tag, unsigned address, const std::uint8_t* data,
                       std::size_t n, int count) {
  // Holds six hex digits plus the terminator, so the count must fit one byte and the address 16
  // bits. A wider value would be cut by snprintf.
  char field[8];
  std::string line(tag);
  std::snprintf(field, sizeof field, "%02X%04X", count, address);
  line += field;
  // The sum takes the count, both address bytes and the data, and the checksum is the low byte of
  // its complement. Count 0x13, address 0x0050 and zero data sum to 0x63, giving 0x9C.
  unsigned sum = static_cast<unsigned>(count) + (address >> 8) + (address & 0xFF);
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(field, sizeof field, "%02X", data[i]);
    line += field;
    sum += data[i];
  }
  std::snprintf(field, sizeof field, "%02X", ~sum & 0xFF);
  return line + field;
}

// The record for image bytes [offset, offset + n) at the given address.
std::string Record(const ImageBytes& image, std::size_t offset, std::size_t n, unsigned address,
                   std::string_view tag = "S1") {
  // The count covers the two address bytes, the data and the checksum byte, hence n + 3, so 16
  // data bytes give 0x13.
  return RecordLine(tag, address, &image[offset], n, static_cast<int>(n + 3));
}
std::string Record(const ImageBytes& image, std::size_t offset, std::size_t n) {
  return Record(image, offset, n, static_cast<unsigned>(offset));
}

// Header, 16-byte records 0..4095 at lines 1..4096, terminator.
Lines FileLines(const ImageBytes& image, std::string_view tag = "S1") {
  // The header and terminator are the writer's fixed lines. Between them, records step through the
  // image 16 bytes at a time.
  Lines lines{"S00A4355535F43500000"};
  for (std::size_t offset = 0; offset < kImageSize; offset += 16) {
    lines.push_back(Record(image, offset, 16, static_cast<unsigned>(offset), tag));
  }
  lines.push_back("S9030000FC");
  return lines;
}

std::string Join(const Lines& lines, std::string_view lineBreak = "\r\n") {
  std::string text;
  for (const std::string& line : lines) text.append(line).append(lineBreak);
  return text;
}

Lines Split(const std::string& text) {
  Lines lines;
  std::size_t start = 0;
  // Splits only at CRLF, the writer's line break. Text left after the last break fails the EXPECT
  // below.
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
    lines.push_back(text.substr(start, end - start));
  }
  EXPECT_EQ(start, text.size()) << "text after the last line break";
  return lines;
}

ImageBytes Filled(std::uint8_t value) {
  ImageBytes image;
  image.fill(value);
  return image;
}

// Checks a refused codeplug read: nothing of the file reached the image or the codeplug identity.
void ExpectRefused(std::string_view text, IdentityState& identities, const char* name) {
  // The 0xA5 fill and the preset identity make any change by a refused read visible. The identity
  // must come back empty, not kept.
  ImageBytes image = Filled(0xA5);
  identities.CodeplugIdentity = TPagerIdentity{0, 0x42, 0x10};
  EXPECT_EQ(ReadCodeplugRecords(text, image, identities), kErrInvalidCodeplug) << name;
  EXPECT_EQ(image, Filled(0xA5)) << name;
  EXPECT_FALSE(identities.CodeplugIdentity) << name;
  // Read in place into a fresh image, the same file is refused the same way.
  ImageBytes fresh{};
  // The in-place read starts from a zeroed image, and only its result and identity are checked.
  identities.CodeplugIdentity = TPagerIdentity{0, 0x42, 0x10};
  EXPECT_EQ(ReadCodeplugRecordsInPlace(text, fresh, identities), kErrInvalidCodeplug) << name;
  EXPECT_FALSE(identities.CodeplugIdentity) << name;
}

TEST(SRecords, HexHelpers) {
  // Digits outside 0-9, A-F and a-f map to 0, including the neighbours '/' and ':'. Nibbles out of
  // range give '0'.
  const std::vector<std::pair<char, int>> digits = {{'0', 0},  {'9', 9},  {'A', 10}, {'F', 15},
                                                    {'a', 10}, {'f', 15}, {'G', 0},  {'g', 0},
                                                    {' ', 0},  {'\0', 0}, {'/', 0},  {':', 0}};
  for (const auto& [digit, value] : digits) EXPECT_EQ(HexToNibble(digit), value) << digit;
  const std::vector<std::pair<int, char>> nibbles = {{0, '0'},  {9, '9'},  {10, 'A'},
                                                     {15, 'F'}, {16, '0'}, {-1, '0'}};
  for (const auto& [nibble, digit] : nibbles) EXPECT_EQ(NibbleToHex(nibble), digit) << nibble;
}

TEST(SRecords, KeepValidCharsDropsControlsAndStopsAt256) {
  EXPECT_EQ(KeepValidChars("S1 13\tA~\r\n\x7F\x80\xE4"), "S1 13A~");
  EXPECT_EQ(KeepValidChars(""), "");
  // The limit counts input characters, not kept ones. The LF is character 256 and is dropped, so y
  // and z are never reached and 255 characters remain.
  const std::string longText = std::string(255, 'x') + "\nyz";
  EXPECT_EQ(KeepValidChars(longText), std::string(255, 'x'));
  EXPECT_EQ(KeepValidChars(std::string(300, 'x')), std::string(256, 'x'));
}

TEST(SRecords, WriterFormIsByteExact) {
  ImageBytes image{};
  for (int i = 0; i < 16; ++i) image[0xABC0 + i] = static_cast<std::uint8_t>(0xF0 + i);
  const std::string text = WriteCodeplugRecords(image);

  // 22 + 4096 x 44 + 12 bytes.
  EXPECT_EQ(text.size(), 180258u);
  const Lines lines = Split(text);
  ASSERT_EQ(lines.size(), 4098u);
  EXPECT_EQ(lines[0], "S00A4355535F43500000");
  // ~(0x13) = 0xEC
  EXPECT_EQ(lines[1], "S1130000" + std::string(32, '0') + "EC");
  // 0x13 + 0xAB + 0xC0 + (0xF0 + ... + 0xFF) = 0x10F6; ~0xF6 = 0x09
  EXPECT_EQ(lines[1 + 0xABC], "S113ABC0F0F1F2F3F4F5F6F7F8F9FAFBFCFDFEFF09");
  // 0x13 + 0xFF + 0xF0 = 0x202; ~0x02 = 0xFD
  EXPECT_EQ(lines[4096], "S113FFF0" + std::string(32, '0') + "FD");
  EXPECT_EQ(lines[4097], "S9030000FC");
  // Every record line is 42 characters: S1, count 13, four address digits, 32 data digits and two
  // checksum digits.
  for (std::size_t i = 1; i <= 4096; ++i) {
    ASSERT_EQ(lines[i].size(), 42u) << i;
    ASSERT_EQ(lines[i].substr(0, 4), "S113") << i;
  }
  EXPECT_EQ(lines, FileLines(image));
}

TEST(SRecords, SavedFileReadsBackByteForByte) {
  for (const test::FixtureKind kind : test::kAllFixtureKinds) {
    const ImageBytes fixture = test::MakeFixture(kind);
    const TPagerIdentity identity = test::FixtureIdentity(kind);
    IdentityState identities;
    ImageBytes image = Filled(0xA5);
    // A successful read returns the model. It records both the codeplug identity and the first
    // identity without the dual-frequency bit.
    EXPECT_EQ(ReadCodeplugRecords(WriteCodeplugRecords(fixture), image, identities),
              identity.model);
    EXPECT_EQ(image, fixture);
    EXPECT_EQ(identities.CodeplugIdentity, WithoutDualFrequencyBit(identity));
    EXPECT_EQ(identities.FirstIdentity, WithoutDualFrequencyBit(identity));

    IdentityState again;
    ImageBytes fresh{};
    EXPECT_EQ(ReadCodeplugRecordsInPlace(WriteCodeplugRecords(fixture), fresh, again),
              identity.model);
    EXPECT_EQ(fresh, fixture);
    EXPECT_EQ(again.CodeplugIdentity, WithoutDualFrequencyBit(identity));
  }
}

// Each case takes the lines by value and returns the file text, so its edits never reach another
// case.
struct FileCase {
  const char* name;
  std::function<std::string(Lines)> text;  // the file text made from the lines of a saved file
};

TEST(SRecords, AcceptedFileForms) {
  const ImageBytes fixture = test::MakeFixture(test::FixtureKind::Basic);
  const std::vector<FileCase> cases = {
      {"as saved", [](Lines l) { return Join(l); }},
      {"lower-case hex digits",
       [](Lines l) {
         // Only the digits after the tag are lowered. A lower-case tag, as the foreign line
         // s1130000 shows, is not a record at all.
         std::transform(l[6].begin() + 2, l[6].end(), l[6].begin() + 2,
                        [](char c) { return static_cast<char>(std::tolower(c)); });
         return Join(l);
       }},
      {"LF line breaks", [](Lines l) { return Join(l, "\n"); }},
      {"CR line breaks", [](Lines l) { return Join(l, "\r"); }},
      {"no final line break",
       [](Lines l) {
         std::string text = Join(l);
         return text.substr(0, text.size() - 2);
       }},
      {"no header and no terminator",
       [](Lines l) { return Join(Lines(l.begin() + 1, l.end() - 1)); }},
      {"blank and foreign lines between records",
       [](Lines l) {
         // Blank, space-only, lower-case, S9 and control-character lines are passed over.
         l.insert(l.begin() + 5, {"", "  ", "s1130000", "S9 foreign", "\x1A"});
         return Join(l);
       }},
      {"records in reverse order",
       [](Lines l) {
         // Records are placed by address, so their order in the file does not matter.
         std::reverse(l.begin(), l.end());
         return Join(l);
       }},
      {"records of odd sizes at odd addresses",
       [&](Lines l) {
         l[6] = Record(fixture, 0x50, 17);
         l[7] = Record(fixture, 0x61, 15);
         return Join(l);
       }},
      {"the longest record, 252 bytes",
       [&](Lines l) {
         // 252 bytes is the largest record, because its count of 252 + 3 = 255 fills one byte.
         // Four more bytes at 0x1FC close the gap to 0x200.
         l.erase(l.begin() + 17, l.begin() + 33);  // 0x100-0x1FF
         l.push_back(Record(fixture, 0x100, 252));
         l.push_back(Record(fixture, 0x1FC, 4));
         return Join(l);
       }},
      {"an empty record", [](Lines l) {
         l.insert(l.begin() + 3, "S1030123D8");  // ~(0x03 + 0x01 + 0x23) = 0xD8
         return Join(l);
       }}};
  for (const FileCase& c : cases) {
    IdentityState identities;
    ImageBytes image{};
    // Each accepted form must return byte 1 and rebuild the image exactly.
    EXPECT_EQ(ReadCodeplugRecords(c.text(FileLines(fixture)), image, identities), fixture[1])
        << c.name;
    EXPECT_EQ(image, fixture) << c.name;
  }
}

// Record k of a saved file is line k + 1. The first records stay sound in every case, so the
// valid identity they carry is recorded as the first identity although the file is refused.
TEST(SRecords, BrokenRecordsRefuseTheFile) {
  const ImageBytes fixture = test::MakeFixture(test::FixtureKind::Basic);
  const auto data = [&](std::size_t offset) { return &fixture[offset]; };
  const std::vector<FileCase> cases = {
      {"one record missing",
       [](Lines l) {
         // Dropping the record at 0x50 leaves sixteen image bytes never written.
         l.erase(l.begin() + 6);
         return Join(l);
       }},
      {"a record repeated in place of another",
       [](Lines l) {
         // The byte total stays the same, but 0x50 is written twice and 0x60 never.
         l[7] = l[6];
         return Join(l);
       }},
      {"a record repeated besides",
       [](Lines l) {
         // One record too many, even though every byte is covered.
         l.push_back(l[6]);
         return Join(l);
       }},
      {"records at odd addresses that overlap, same total",
       [&](Lines l) {
         l[7] = Record(fixture, 0x5F, 16);  // 0x5F-0x6E: 0x5F twice, 0x6F never
         return Join(l);
       }},
      {"a trailing space",
       [](Lines l) {
         // Lines are taken whole, so a trailing space, an inner tab or a final NUL refuses the
         // file rather than being stripped.
         l[6] += ' ';
         return Join(l);
       }},
      {"a tab inside a record",
       [](Lines l) {
         l[6].insert(12, "\t");
         return Join(l);
       }},
      {"a NUL at the end of a record",
       [](Lines l) {
         l[6] += '\0';
         return Join(l);
       }},
      {"a non-hex data digit",
       [](Lines l) {
         // Index 12 is a data digit and index 7 the last address digit. A bad digit anywhere
         // refuses the file.
         l[6][12] = 'G';
         return Join(l);
       }},
      {"a non-hex address digit",
       [](Lines l) {
         l[6][7] = 'x';
         return Join(l);
       }},
      {"a non-hex checksum digit",
       [](Lines l) {
         l[6].back() = ' ';
         return Join(l);
       }},
      {"a short record",
       [](Lines l) {
         // Erasing or inserting one byte's digits puts the data length out of line with the count.
         l[6].erase(10, 2);
         return Join(l);
       }},
      {"an overlong record",
       [](Lines l) {
         l[6].insert(10, "00");
         return Join(l);
       }},
      {"a wrong checksum",
       [](Lines l) {
         l[6].back() = l[6].back() == '0' ? '1' : '0';
         return Join(l);
       }},
      {"a count byte one too high, checksum made to fit",
       [&](Lines l) {
         // Count 0x14 claims 17 data bytes beside the 16 present. The checksum is right, so only
         // the count mismatch refuses the file.
         l[6] = RecordLine("S1", 0x50, data(0x50), 16, 0x14);
         return Join(l);
       }},
      {"a count byte below 3",
       [](Lines l) {
         // Count 2 leaves no room for the two address bytes and the checksum. The checksum itself
         // fits: 0x02 + 0x00 + 0x50 = 0x52, and ~0x52 = 0xAD.
         l[6] = "S1020050AD";
         return Join(l);
       }},
      {"a bare tag",
       [](Lines l) {
         l[6] = "S1";
         return Join(l);
       }},
      {"data beyond 64 KB, same total",
       [&](Lines l) {
         // Sixteen bytes at 0xFFF8 run to 0x10007, past the image, while 0xFFF0-0xFFF7 stay
         // unwritten.
         l[4096] = RecordLine("S1", 0xFFF8, data(0xFFF0), 16, 19);  // 0xFFF0-0xFFF7 never
         return Join(l);
       }},
      {"a record line cut short by the file's end", [](Lines l) {
         // Drops the terminator, then cuts the CRLF and three digits, leaving the last record line
         // incomplete.
         l.resize(4097);
         std::string text = Join(l);
         return text.substr(0, text.size() - 5);
       }}};
  for (const FileCase& c : cases) {
    IdentityState identities;
    ExpectRefused(c.text(FileLines(fixture)), identities, c.name);
    EXPECT_EQ(identities.FirstIdentity, test::FixtureIdentity(test::FixtureKind::Basic)) << c.name;
  }
}

// A sound record followed by junk on the same line must not pass: lines are judged whole, not
// cut at some length first. The records of 122 and 123 bytes are 254 and 256 characters long.
TEST(SRecords, JunkAfterALongRecordRefusesTheFile) {
  const ImageBytes fixture = test::MakeFixture(test::FixtureKind::Basic);
  for (const std::size_t first : {122u, 123u}) {
    Lines lines{Record(fixture, 0, first)};
    // A record line is tag, count, address, data and checksum: 2 + 2 + 4 + 2n + 2 = (n + 5) * 2
    // characters.
    ASSERT_EQ(lines[0].size(), (first + 5) * 2);
    std::size_t offset = first;
    // The rest follows in 16-byte records and one shorter last record, so the file covers the
    // image exactly once.
    for (; offset + 16 <= kImageSize; offset += 16) lines.push_back(Record(fixture, offset, 16));
    lines.push_back(Record(fixture, offset, kImageSize - offset));

    IdentityState identities;
    ImageBytes image{};
    EXPECT_EQ(ReadCodeplugRecords(Join(lines), image, identities), fixture[1]) << first;
    EXPECT_EQ(image, fixture) << first;
    // Each piece of junk follows a record that is already complete and valid, so only judging the
    // whole line refuses it.
    for (const std::string junk : {"00", " S1130000", "\t"}) {
      Lines broken = lines;
      broken[0] += junk;
      ExpectRefused(Join(broken), identities, junk.c_str());
    }
  }
}

TEST(SRecords, BaseIsTheLowestAddress) {
  const ImageBytes fixture = test::MakeFixture(test::FixtureKind::Gsm);
  // From base 0x00F0 the 16-bit addresses still reach the image's end with a 252-byte record.
  Lines lines;
  for (std::size_t offset = 0; offset < 0xFF00; offset += 16) {
    lines.push_back(Record(fixture, offset, 16, static_cast<unsigned>(offset + 0xF0)));
  }
  lines.push_back(Record(fixture, 0xFF00, 4, 0xFFF0));
  // Offsets are addresses minus the lowest address, 0xF0. The 252-byte record at 0xFFF4 lands at
  // offset 0xFF04 and ends at the image's end, although its addresses pass 0xFFFF.
  lines.push_back(Record(fixture, 0xFF04, 252, 0xFFF4));
  std::reverse(lines.begin(), lines.end());
  IdentityState identities;
  ImageBytes image{};
  EXPECT_EQ(ReadCodeplugRecords(Join(lines), image, identities), fixture[1]);
  EXPECT_EQ(image, fixture);

  // From base 0x1000 they cannot (offsets end at 0xEFFF + 252), so the file is refused; but its
  // first record, at 0x1000, is what the identity is taken from.
  lines.clear();
  for (std::size_t offset = 0; offset < 0xF000; offset += 16) {
    lines.push_back(Record(fixture, offset, 16, static_cast<unsigned>(offset + 0x1000)));
  }
  IdentityState broken;
  ExpectRefused(Join(lines), broken, "base 0x1000");
  EXPECT_EQ(broken.FirstIdentity, test::FixtureIdentity(test::FixtureKind::Gsm));
}

TEST(SRecords, IdentityMustBeValidAndMatchTheFirst) {
  const TPagerIdentity basic = test::FixtureIdentity(test::FixtureKind::Basic);
  const TPagerIdentity gsm = test::FixtureIdentity(test::FixtureKind::Gsm);

  ImageBytes invalid = test::MakeFixture(test::FixtureKind::Basic);
  // A nonzero byte 0 makes the identity invalid: the file is refused and no first identity is
  // recorded.
  invalid[0] = 0x01;
  IdentityState none;
  ExpectRefused(WriteCodeplugRecords(invalid), none, "byte 0 not 0");
  EXPECT_FALSE(none.FirstIdentity);

  IdentityState other;
  other.FirstIdentity = gsm;
  // A valid identity that differs from the first refuses the file and leaves the first identity as
  // it was.
  ExpectRefused(WriteCodeplugRecords(test::MakeFixture(test::FixtureKind::Basic)), other,
                "differs from the first identity");
  EXPECT_EQ(other.FirstIdentity, gsm);

  IdentityState same;
  same.FirstIdentity = basic;
  ImageBytes image{};
  EXPECT_EQ(ReadCodeplugRecords(WriteCodeplugRecords(test::MakeFixture(test::FixtureKind::Basic)),
                                image, same),
            basic.model);

  // The dual-frequency bit is no part of the identity the files must share.
  IdentityState single;
  // The dual file's byte 1 is 0x0B, but the identity stored is 0x03. The read returns the raw
  // 0x0B, so the bit left out of the shared identity is 0x08 of byte 1.
  single.FirstIdentity = TPagerIdentity{0x00, 0x03, 0x85};
  const ImageBytes dual = test::MakeFixture(test::FixtureKind::DualFrequency);
  ASSERT_EQ(dual[1], 0x0B);
  EXPECT_EQ(ReadCodeplugRecords(WriteCodeplugRecords(dual), image, single), 0x0B);
  EXPECT_EQ(single.CodeplugIdentity, (TPagerIdentity{0x00, 0x03, 0x85}));
  EXPECT_EQ(single.FirstIdentity, (TPagerIdentity{0x00, 0x03, 0x85}));
}

TEST(SRecords, GarbageIsRefusedWithoutHarm) {
  // The fixed seed repeats the junk. A "\nS1" every 97 characters gives the reader many line
  // starts that look like records.
  std::mt19937 random(7);
  std::string junk(200000, '\0');
  for (char& c : junk) c = static_cast<char>(random());
  for (std::size_t i = 0; i < junk.size(); i += 97) junk.replace(i, 3, "\nS1");

  const std::vector<std::pair<const char*, std::string>> cases = {
      {"empty", ""},
      {"line breaks only", "\r\n\n\r"},
      {"binary junk", junk},
      {"a very long record line", "S113" + std::string(1 << 20, '0')},
      {"a very long line of 0xFF", "S1" + std::string(1 << 20, '\xFF')},
      {"bare tags", "S1\r\nS1F\r\nS1FF\r\nS1FF0"},
      {"header and terminator only", "S00A4355535F43500000\r\nS9030000FC\r\n"}};
  for (const auto& [name, text] : cases) {
    IdentityState identities;
    ExpectRefused(text, identities, name);
    ImageBytes guide = Filled(0x5A);
    EXPECT_EQ(ReadUserGuideRecords(text, guide), kErrInvalidCodeplug) << name;
    EXPECT_EQ(guide, Filled(0x5A)) << name;
  }
}

TEST(SRecords, RecordLinesAreFoundAtLineStarts) {
  // A tag counts only at the text's start or right after CR or LF, and only in upper case. After a
  // space, or written as s1, it is missed.
  const std::vector<std::tuple<std::string, std::string, bool>> cases = {
      {"S1130000", "S1", true},
      {"S0\r\nS113", "S1", true},
      {"S0\nS1", "S1", true},
      {"S0\rS1", "S1", true},
      {"S0 S1", "S1", false},
      {"s113", "S1", false},
      {"", "S1", false},
      {"S113", "S2", false},
      {"x\r\nS2130000", "S2", true},
      {"S00A\r\nS9030000FC", "S1", false}};
  for (const auto& [text, tag, found] : cases) {
    EXPECT_EQ(HasRecordLines(text, tag), found) << text << " " << tag;
  }
}

ImageBytes UserGuideImage(char languageDigit) {
  ImageBytes guide;
  // The i * 7 + 3 pattern varies from byte to byte, so misplaced data shows. Byte 2 carries the
  // language digit as a character.
  for (std::size_t i = 0; i < kImageSize; ++i) guide[i] = static_cast<std::uint8_t>(i * 7 + 3);
  guide[2] = static_cast<std::uint8_t>(languageDigit);
  return guide;
}

// A user-guide file whose checksums are all wrong: the reader does not compare them.
Lines UserGuideLines(const ImageBytes& guide) {
  Lines lines = FileLines(guide, "S2");
  for (std::size_t i = 1; i <= 4096; ++i) {
    std::string& line = lines[i];
    // A checksum ending 00 becomes 01 and any other becomes 00, so each record's checksum is
    // wrong.
    line.replace(line.size() - 2, 2, line.ends_with("00") ? "01" : "00");
  }
  return lines;
}

TEST(SRecords, UserGuideRecords) {
  const ImageBytes guide = UserGuideImage('1');
  ImageBytes image{};
  // The user-guide reader returns 0 on success rather than a model byte.
  EXPECT_EQ(ReadUserGuideRecords(Join(UserGuideLines(guide)), image), 0);
  EXPECT_EQ(image, guide);

  const std::vector<FileCase> refused = {
      {"codeplug records only", [&](Lines) { return WriteCodeplugRecords(guide); }},
      {"one record missing",
       [](Lines l) {
         l.erase(l.begin() + 9);
         return Join(l);
       }},
      {"a record repeated in place of another",
       [](Lines l) {
         l[10] = l[9];
         return Join(l);
       }},
      {"a trailing space",
       [](Lines l) {
         l[9] += ' ';
         return Join(l);
       }},
      {"a short record",
       [](Lines l) {
         l[9].erase(10, 2);
         return Join(l);
       }},
      {"a non-hex digit", [](Lines l) {
         l[9][20] = 'Z';
         return Join(l);
       }}};
  for (const FileCase& c : refused) {
    ImageBytes target = Filled(0x5A);
    EXPECT_EQ(ReadUserGuideRecords(c.text(UserGuideLines(guide)), target), kErrInvalidCodeplug)
        << c.name;
    EXPECT_EQ(target, Filled(0x5A)) << c.name;
  }
}

// Writes each text to a file in a temporary directory and loads it into guide, which starts filled
// with 0x5A. env collects the message boxes shown.
class UserGuideFileTest : public ::testing::Test {
 protected:
  int Load(const std::string& text, char digit) {
    test::WriteFile(file, text);
    return LoadUserGuideFile(file, digit, guide);
  }
  void ExpectOneError(const std::u16string& text) {
    ASSERT_EQ(env.sink.boxes.size(), 1u);
    EXPECT_EQ(env.sink.boxes[0].text, text);
    EXPECT_EQ(env.sink.boxes[0].caption, u"Error");
    EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::Error);
  }

  // dir must stay declared before env and file, which both take its path, since members are built
  // in declaration order.
  test::TempDir dir;
  test::ProgramEnvironment env{dir.path()};
  std::filesystem::path file = dir.path() / "guide.s2";
  ImageBytes guide = Filled(0x5A);
};

TEST_F(UserGuideFileTest, MatchingLanguageLoads) {
  EXPECT_EQ(Load(Join(UserGuideLines(UserGuideImage('1'))), '1'), 1);
  EXPECT_EQ(guide, UserGuideImage('1'));
  EXPECT_TRUE(env.sink.boxes.empty());
}

// The mismatch is reported with 0 and an error box, yet guide already holds the file's image.
TEST_F(UserGuideFileTest, LanguageMismatchKeepsTheImage) {
  EXPECT_EQ(Load(Join(UserGuideLines(UserGuideImage('1'))), '0'), 0);
  ExpectOneError(u"Invalid User Guide file. (Language mismatch)");
  EXPECT_EQ(guide, UserGuideImage('1'));
}

TEST_F(UserGuideFileTest, InvalidFilesLeaveTheImage) {
  Lines broken = UserGuideLines(UserGuideImage('0'));
  broken.erase(broken.begin() + 100);
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"no S2 line", WriteCodeplugRecords(UserGuideImage('0'))},
      {"a record missing", Join(broken)},
      {"empty", ""}};
  for (const auto& [name, text] : cases) {
    env.sink.boxes.clear();
    EXPECT_EQ(Load(text, '0'), 0) << name;
    ExpectOneError(u"Invalid User Guide file.");
    EXPECT_EQ(guide, Filled(0x5A)) << name;
  }

  env.sink.boxes.clear();
  // A missing file and a directory path fail with the same box as a broken file.
  EXPECT_EQ(LoadUserGuideFile(dir.path() / "missing.s2", '0', guide), 0);
  ExpectOneError(u"Invalid User Guide file.");
  env.sink.boxes.clear();
  EXPECT_EQ(LoadUserGuideFile(dir.path(), '0', guide), 0);
  ExpectOneError(u"Invalid User Guide file.");
  EXPECT_EQ(guide, Filled(0x5A));
}

TEST_F(UserGuideFileTest, TextLoadsAsItsFile) {
  const std::string valid = Join(UserGuideLines(UserGuideImage('1')));
  const std::vector<std::tuple<const char*, std::string, char>> cases = {
      {"matching", valid, '1'}, {"mismatch", valid, '0'}, {"no records", "S9030000FC", '1'}};
  for (const auto& [name, text, digit] : cases) {
    env.sink.boxes.clear();
    guide = Filled(0x5A);
    const int fromFile = Load(text, digit);
    const ImageBytes fileGuide = guide;
    const auto fileBoxes = env.sink.boxes;
    env.sink.boxes.clear();
    guide = Filled(0x5A);
    // Loading the text directly must match loading it from a file in result, image and box texts,
    // including the mismatch and record-less cases.
    EXPECT_EQ(LoadUserGuideText(text, digit, guide), fromFile) << name;
    EXPECT_EQ(guide, fileGuide) << name;
    ASSERT_EQ(env.sink.boxes.size(), fileBoxes.size()) << name;
    for (std::size_t i = 0; i < fileBoxes.size(); ++i)
      EXPECT_EQ(env.sink.boxes[i].text, fileBoxes[i].text) << name;
  }
}

}  // namespace
}  // namespace k7
