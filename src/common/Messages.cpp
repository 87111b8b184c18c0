#include "common/Messages.h"

#include <algorithm>
#include <optional>
#include <string>

#include "common/LanguageLines.h"
#include "common/ProgramState.h"

namespace k7 {
namespace {

struct KindCaption {
  int line;
  const char16_t* builtIn;  // when the message file has no caption there
};

// The caption of a kind of box; nothing for a kind that shows no box.
std::optional<KindCaption> CaptionFor(TMessageKind kind) {
  switch (kind) {
    case TMessageKind::Information:
      return KindCaption{kInformationCaptionLine, u"Information"};
    case TMessageKind::Warning:
      return KindCaption{kWarningCaptionLine, u"Warning"};
    case TMessageKind::YesNo:
    case TMessageKind::YesNoCancel:
      return KindCaption{kWarningCaptionLine, u"Question"};
    case TMessageKind::Error:
      return KindCaption{kErrorCaptionLine, u"Error"};
    case TMessageKind::RetryCancel:
      return KindCaption{kRetryCaptionLine, u"Retry"};
  }
  return std::nullopt;
}

bool IsBlank(std::u16string_view text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 33; });
}

// The value a placeholder ("%1" .. "%9") at i stands for, counted from 1; 0 where none starts.
std::size_t PlaceholderAt(std::u16string_view text, std::size_t i) {
  if (text[i] != u'%' || i + 1 >= text.size() || text[i + 1] < u'1' || text[i + 1] > u'9') {
    return 0;
  }
  return static_cast<std::size_t>(text[i + 1] - u'0');
}

// Whether every placeholder of the text has one of the values.
bool HasValuesFor(std::u16string_view text, std::size_t values) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (PlaceholderAt(text, i) > values) return false;
  }
  return true;
}

// A short, empty or damaged message file must never put a blank question to the user. A case
// whose line the file lacks (a file made before the case had a text) shows its code's own line,
// and only a code without that either gets a text that at least names it. A line with a
// placeholder that the message has no value for was not written for it and counts as missing.
// A code below the lowest has no own line: the line it would have is a case's.
WideText MessageText(const TextList& lines, CodeText text, std::size_t values) {
  const int ownLine = OwnText(text.code).line;
  for (const int line : {text.line, ownLine}) {
    if (line == ownLine && ownLine >= kFirstCaseLine) continue;
    const WideText& shown = lines[static_cast<std::size_t>(line)];
    if (!IsBlank(shown) && HasValuesFor(shown, values)) return shown;
  }
  return u"Message " + WideFromAscii(std::to_string(text.code)) +
         u" (its text is missing from the message file).";
}

// The text with "%1" .. "%9" replaced by the values, in one pass, so that a value holding a
// placeholder is shown as it is.
WideText WithValues(const WideText& text, const std::vector<WideText>& values) {
  WideText out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (const std::size_t n = PlaceholderAt(text, i); n != 0 && n <= values.size()) {
      out += values[n - 1];
      ++i;
    } else {
      out += text[i];
    }
  }
  return out;
}

// Where a message's values go when its text has no place for the first one.
enum class TUnplacedValue { Dropped, OnALineOfItsOwn };

int ShowMessage(std::string_view fileName, CodeText shown, TMessageKind kind,
                const std::vector<WideText>& values, TUnplacedValue unplaced) {
  const std::optional<KindCaption> caption = CaptionFor(kind);
  // Only the two lines shown are taken from the kept list: a message costs the same however
  // long the file is.
  const auto* lines = LoadedLanguageFileLines(fileName);
  if (!lines) return 0;
  if (!caption) return kButtonOk;
  WideText text = MessageText(*lines, shown, values.size());
  if (!values.empty() && unplaced == TUnplacedValue::OnALineOfItsOwn &&
      text.find(u"%1") == WideText::npos) {
    text += u"\n" + values.front();
  } else {
    text = WithValues(text, values);
  }
  const WideText captionText = (*lines)[static_cast<std::size_t>(caption->line)];
  return Services().messages->ShowBox(text, IsBlank(captionText) ? caption->builtIn : captionText,
                                      kind);
}

}  // namespace

int ShowCodeMessage(std::uint16_t /*language*/, int code, TMessageKind kind) {
  return ShowCodeMessageFrom("msg.l", code, kind);
}

int ShowCodeMessageFrom(std::string_view fileName, int code, TMessageKind kind) {
  return ShowMessage(fileName, OwnText(code), kind, {}, TUnplacedValue::Dropped);
}

int ShowFileMessage(int code, TMessageKind kind, const std::filesystem::path& file) {
  return ShowFileMessage(OwnText(code), kind, file);
}

int ShowCodeMessageWith(int code, TMessageKind kind, const std::vector<WideText>& values) {
  return ShowCodeText(OwnText(code), kind, values);
}

int ShowCodeText(CodeText text, TMessageKind kind, const std::vector<WideText>& values) {
  return ShowMessage("msg.l", text, kind, values, TUnplacedValue::Dropped);
}

int ShowFileMessage(CodeText text, TMessageKind kind, const std::filesystem::path& file) {
  return ShowMessage("msg.l", text, kind, {WideFromUtf8(file.string())},
                     TUnplacedValue::OnALineOfItsOwn);
}

}  // namespace k7
