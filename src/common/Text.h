#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace k7 {

// Wide text as the pages show it (UTF-16, like the GUI's strings).
using WideText = std::u16string;

// The lines of a language or help file. A line past the end reads as an empty text, so a short
// or outdated file shows blanks rather than failing. A list never changes once made, so its
// copies share the lines: every window and page may keep one without copying the file.
class TextList {
 public:
  TextList() = default;
  explicit TextList(std::vector<WideText> lines)
      : lines_(std::make_shared<const std::vector<WideText>>(std::move(lines))) {}

  const WideText& operator[](std::size_t line) const {
    static const WideText kEmpty;
    return line < size() ? (*lines_)[line] : kEmpty;
  }
  std::size_t size() const { return lines_ ? lines_->size() : 0; }
  bool empty() const { return size() == 0; }
  const std::vector<WideText>& lines() const {
    static const std::vector<WideText> kNone;
    return lines_ ? *lines_ : kNone;
  }

 private:
  std::shared_ptr<const std::vector<WideText>> lines_;
};

// The titles and texts of one page's help file, line by line.
struct HelpLists {
  TextList titles;
  TextList texts;
};

// ASCII-only conversions for texts that are known to hold plain ASCII (keys, names, digits).
WideText WideFromAscii(std::string_view text);
std::string AsciiFromWide(std::u16string_view text);

// UTF-8 <-> UTF-16; malformed input becomes U+FFFD rather than failing.
WideText WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::u16string_view text);

}  // namespace k7
