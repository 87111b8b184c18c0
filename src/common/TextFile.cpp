/*
 * Turns a text file's bytes into lines. DecodeWhole chooses the decoding by byte-order mark, and
 * DecodeTextLines splits the decoded text at line breaks. ReadTextFileLines first reads the file
 * through ReadWholeFile with the kMaxTextFileSize limit, and a file that cannot be read gives
 * nothing rather than an empty list.
 */
#include "common/TextFile.h"

#include "common/CodePage.h"
#include "platform/AtomicFile.h"

namespace k7 {
namespace {

WideText DecodeUtf16(std::string_view bytes, bool bigEndian) {
  WideText out;
  out.reserve(bytes.size() / 2);
  // An odd trailing byte is dropped.
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    out.push_back(static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a));
  }
  return out;
}

WideText DecodeWhole(std::string_view bytes) {
  // The mark is cut off so that it never shows at the start of the first line.
  if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(bytes.substr(2), false);
  if (bytes.starts_with("\xFE\xFF")) return DecodeUtf16(bytes.substr(2), true);
  if (bytes.starts_with("\xEF\xBB\xBF")) return WideFromUtf8(bytes.substr(3));
  return WideFromCodePage(bytes);
}

bool IsLineBreak(char16_t c) { return c == u'\r' || c == u'\n'; }

}  // namespace

std::vector<WideText> DecodeTextLines(std::string_view bytes) {
  const WideText text = DecodeWhole(bytes);
  // Counted first, so that the list is made once at its size and no line is ever moved.
  std::size_t count = text.empty() || IsLineBreak(text.back()) ? 0 : 1;
  // Example: "a\r\nb" counts 1 + 1 = 2 lines, "a\n" counts 1, and "\n\n" counts two empty lines.
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsLineBreak(text[i])) continue;
    ++count;
    // CR LF is one break, so skipping the LF keeps it from being counted again.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
  }
  std::vector<WideText> lines;
  lines.reserve(count);
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (!IsLineBreak(text[i])) continue;
    lines.emplace_back(text, start, i - start);
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    start = i + 1;
  }
  // Text after the last break becomes the final line.
  if (start < text.size()) lines.emplace_back(text, start);
  return lines;
}

std::optional<std::vector<WideText>> ReadTextFileLines(const std::filesystem::path& path) {
  const std::optional<std::string> bytes = ReadWholeFile(path, kMaxTextFileSize);
  if (!bytes) return std::nullopt;
  return DecodeTextLines(*bytes);
}

// The whole file is read only to learn whether the read succeeds, and the bytes are discarded.
bool CanReadTextFile(const std::filesystem::path& path) {
  return ReadWholeFile(path, kMaxTextFileSize).has_value();
}

}  // namespace k7
