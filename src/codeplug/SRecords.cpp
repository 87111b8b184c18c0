#include "codeplug/SRecords.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <memory>
#include <optional>

#include "common/ErrorCodes.h"
#include "common/MessageSink.h"
#include "common/ProgramState.h"
#include "platform/AtomicFile.h"

namespace k7 {

namespace {

constexpr std::string_view kHeaderLine = "S00A4355535F43500000";
constexpr std::string_view kTerminatorLine = "S9030000FC";
constexpr std::string_view kLineBreak = "\r\n";
constexpr std::string_view kCodeplugTag = "S1";
constexpr std::string_view kUserGuideTag = "S2";
constexpr std::size_t kBytesPerRecord = 16;
constexpr std::size_t kValidCharsLimit = 256;

// Tag, count byte and address before the data; count byte, address and checksum are counted.
constexpr std::size_t kDataColumn = 8;
constexpr int kCountOverhead = 3;
constexpr std::size_t kRecordLineSize = 2 + 2 * (1 + 2 + kBytesPerRecord + 1);

constexpr char16_t kInvalidUserGuideText[] = u"Invalid User Guide file.";
constexpr char16_t kLanguageMismatchText[] = u"Invalid User Guide file. (Language mismatch)";
constexpr char16_t kErrorCaption[] = u"Error";

enum class ChecksumRule { Compared, Ignored };

constexpr std::array<std::int8_t, 256> kHexValues = [] {
  std::array<std::int8_t, 256> table{};
  table.fill(-1);
  for (int i = 0; i < 10; ++i) table['0' + i] = static_cast<std::int8_t>(i);
  for (int i = 0; i < 6; ++i) {
    table['A' + i] = static_cast<std::int8_t>(10 + i);
    table['a' + i] = static_cast<std::int8_t>(10 + i);
  }
  return table;
}();

int HexValue(char digit) { return kHexValues[static_cast<unsigned char>(digit)]; }

// The byte of two hex digits, or -1 when either is not one.
int HexByte(std::string_view digits) {
  if (digits.size() < 2) return -1;
  const int high = HexValue(digits[0]);
  const int low = HexValue(digits[1]);
  return (high | low) < 0 ? -1 : high * 16 + low;
}

void AppendHexByte(std::string& text, unsigned value) {
  text += NibbleToHex(static_cast<int>((value >> 4) & 0x0F));
  text += NibbleToHex(static_cast<int>(value & 0x0F));
}

// Calls visit with every line until it gives false. CR LF, LF and CR all end a line; the empty
// lines this makes of CR LF are no record lines, so they need no care.
template <typename Visit>
void ForEachLine(std::string_view text, Visit visit) {
  while (!text.empty()) {
    // A plain scan: find_first_of would search the break set once for every character.
    const auto end =
        std::find_if(text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; });
    if (!visit(std::string_view(text.begin(), end)) || end == text.end()) return;
    text.remove_prefix(static_cast<std::size_t>(end - text.begin()) + 1);
  }
}

std::optional<unsigned> RecordAddress(std::string_view line) {
  const int high = HexByte(line.substr(std::min<std::size_t>(4, line.size())));
  const int low = HexByte(line.substr(std::min<std::size_t>(6, line.size())));
  if (high < 0 || low < 0) return std::nullopt;
  return static_cast<unsigned>(high * 256 + low);
}

// Which image bytes the records gave so far. Each may be given once: a repeated or overlapping
// record would silently replace bytes another record gave.
struct Coverage {
  std::bitset<kImageSize> covered;
  std::size_t total = 0;
  bool bad = false;

  bool Complete() const { return !bad && total == kImageSize; }
};

bool StageRecord(std::string_view line, unsigned base, ChecksumRule rule, ImageBytes& bytes,
                 Coverage& coverage) {
  const int count = HexByte(line.substr(2));
  if (count < kCountOverhead) return false;
  const std::size_t n = static_cast<std::size_t>(count - kCountOverhead);
  if (line.size() != (n + 5) * 2) return false;
  const std::optional<unsigned> address = RecordAddress(line);
  if (!address) return false;
  const std::size_t offset = *address - base;  // base is the lowest address of all records
  if (offset + n > kImageSize) return false;

  std::array<std::uint8_t, 255> data;
  unsigned sum = static_cast<unsigned>(count) + (*address >> 8) + (*address & 0xFF);
  for (std::size_t i = 0; i < n; ++i) {
    const int value = HexByte(line.substr(kDataColumn + 2 * i, 2));
    if (value < 0) return false;
    data[i] = static_cast<std::uint8_t>(value);
    sum += data[i];
  }
  const int checksum = HexByte(line.substr(line.size() - 2));
  if (checksum < 0) return false;
  for (std::size_t i = 0; i < n; ++i) {
    if (coverage.covered[offset + i]) return false;
    coverage.covered[offset + i] = true;
  }
  std::copy_n(data.begin(), n, bytes.begin() + offset);
  coverage.total += n;
  return rule == ChecksumRule::Ignored || checksum == static_cast<int>(~sum & 0xFF);
}

// Decodes the records tagged tag, addressed from the lowest address among them, straight into
// bytes, up to the first bad one.
Coverage StageRecords(std::string_view text, std::string_view tag, ChecksumRule rule,
                      ImageBytes& bytes) {
  std::optional<unsigned> base;
  ForEachLine(text, [&](std::string_view line) {
    if (!line.starts_with(tag)) return true;
    if (const std::optional<unsigned> address = RecordAddress(line)) {
      base = std::min(base.value_or(*address), *address);
    }
    return true;
  });

  Coverage coverage;
  ForEachLine(text, [&](std::string_view line) {
    if (!line.starts_with(tag)) return true;
    coverage.bad = !StageRecord(line, base.value_or(0), rule, bytes, coverage);
    return !coverage.bad;
  });
  return coverage;
}

// Reads the records into a zeroed image that only a success hands on.
template <typename Read>
int ReadThroughStaging(ImageBytes& image, Read read) {
  const auto staged = std::make_unique<ImageBytes>();
  const int result = read(*staged);
  if (result >= 0) image = *staged;
  return result;
}

}  // namespace

int HexToNibble(char digit) { return std::max(HexValue(digit), 0); }

char NibbleToHex(int nibble) {
  if (nibble >= 0 && nibble <= 9) return static_cast<char>('0' + nibble);
  if (nibble >= 10 && nibble <= 15) return static_cast<char>('A' + nibble - 10);
  return '0';
}

std::string KeepValidChars(std::string_view text) {
  std::string kept;
  for (const char c : text.substr(0, kValidCharsLimit)) {
    if (c >= ' ' && c <= '~') kept += c;
  }
  return kept;
}

std::string WriteCodeplugRecords(const ImageBytes& image) {
  constexpr std::size_t kRecordCount = kImageSize / kBytesPerRecord;
  std::string text;
  text.reserve(kHeaderLine.size() + kTerminatorLine.size() +
               (kRecordCount + 2) * kLineBreak.size() + kRecordCount * kRecordLineSize);
  text.append(kHeaderLine).append(kLineBreak);
  for (std::size_t address = 0; address < kImageSize; address += kBytesPerRecord) {
    constexpr unsigned kCount = kBytesPerRecord + kCountOverhead;
    text += "S1";
    AppendHexByte(text, kCount);
    AppendHexByte(text, static_cast<unsigned>(address >> 8));
    AppendHexByte(text, static_cast<unsigned>(address & 0xFF));
    unsigned sum = kCount + static_cast<unsigned>((address >> 8) + (address & 0xFF));
    for (std::size_t i = address; i < address + kBytesPerRecord; ++i) {
      AppendHexByte(text, image[i]);
      sum += image[i];
    }
    AppendHexByte(text, ~sum & 0xFF);
    text.append(kLineBreak);
  }
  text.append(kTerminatorLine).append(kLineBreak);
  return text;
}

int ReadCodeplugRecordsInPlace(std::string_view fileText, ImageBytes& freshImage,
                               IdentityState& identities) {
  identities.CodeplugIdentity.reset();
  const Coverage coverage =
      StageRecords(fileText, kCodeplugTag, ChecksumRule::Compared, freshImage);
  const TPagerIdentity identity = ReadPagerIdentity(freshImage);
  if (CheckPagerIdentity(identity.byte0, identity.model, identity.variant) != 1) {
    return kErrInvalidCodeplug;
  }
  // Judged before the records: a file of this pager binds later files to it even when broken.
  if (!MatchFirstIdentity(identities.FirstIdentity, identity)) return kErrInvalidCodeplug;
  if (!coverage.Complete()) return kErrInvalidCodeplug;
  identities.CodeplugIdentity = WithoutDualFrequencyBit(identity);
  return freshImage[1];
}

int ReadCodeplugRecords(std::string_view fileText, ImageBytes& image, IdentityState& identities) {
  return ReadThroughStaging(image, [&](ImageBytes& staged) {
    return ReadCodeplugRecordsInPlace(fileText, staged, identities);
  });
}

bool HasRecordLines(std::string_view fileText, std::string_view tag) {
  bool found = false;
  ForEachLine(fileText, [&](std::string_view line) {
    found = line.starts_with(tag);
    return !found;
  });
  return found;
}

int ReadUserGuideRecords(std::string_view fileText, ImageBytes& userGuide) {
  // A user guide's record checksums are not judged, only the records' form and coverage.
  return ReadThroughStaging(userGuide, [&](ImageBytes& staged) {
    return StageRecords(fileText, kUserGuideTag, ChecksumRule::Ignored, staged).Complete()
               ? 0
               : kErrInvalidCodeplug;
  });
}

int LoadUserGuideFile(const std::filesystem::path& file, char expectedLanguageDigit,
                      ImageBytes& userGuide) {
  // A file that cannot be read is refused as one without records.
  const std::optional<std::string> text = ReadWholeFile(file, kMaxRecordFileSize);
  return LoadUserGuideText(text ? std::string_view(*text) : std::string_view(),
                           expectedLanguageDigit, userGuide);
}

int LoadUserGuideText(std::string_view fileText, char expectedLanguageDigit,
                      ImageBytes& userGuide) {
  if (!HasRecordLines(fileText, kUserGuideTag) || ReadUserGuideRecords(fileText, userGuide) != 0) {
    Services().messages->ShowBox(kInvalidUserGuideText, kErrorCaption, TMessageKind::Error);
    return 0;
  }
  if (static_cast<char>(userGuide[2]) != expectedLanguageDigit) {
    Services().messages->ShowBox(kLanguageMismatchText, kErrorCaption, TMessageKind::Error);
    return 0;
  }
  return kOk;
}

}  // namespace k7
