#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace k7 {

// Wide text as the pages show it (UTF-16, like the GUI's strings).
using WideText = std::u16string;

// The lines of a language or help file. A line past the end reads as an empty text, so a short
// or outdated file shows blanks rather than failing.
class TextList {
 public:
  TextList() = default;
  explicit TextList(std::vector<WideText> lines) : lines_(std::move(lines)) {}

  const WideText& operator[](std::size_t line) const {
    static const WideText kEmpty;
    return line < lines_.size() ? lines_[line] : kEmpty;
  }
  std::size_t size() const { return lines_.size(); }
  bool empty() const { return lines_.empty(); }
  const std::vector<WideText>& lines() const { return lines_; }

 private:
  std::vector<WideText> lines_;
};

// ASCII-only conversions for texts that are known to hold plain ASCII (keys, names, digits).
WideText WideFromAscii(std::string_view text);
std::string AsciiFromWide(std::u16string_view text);

// UTF-8 <-> UTF-16; malformed input becomes U+FFFD rather than failing.
WideText WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::u16string_view text);

}  // namespace k7
