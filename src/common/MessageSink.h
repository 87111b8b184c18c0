#pragma once

#include <cstdint>
#include <string_view>

namespace k7 {

// The kind of a message box; it chooses the icon, the buttons and the caption line.
enum class TMessageKind : std::uint16_t {
  Information = 0,
  Warning = 1,
  Error = 2,
  YesNo = 3,
  RetryCancel = 4,
  YesNoCancel = 5,  // Yes and No both go on; Cancel goes back
};

// Button identifiers a box answers with; callers compare with kButtonYes.
enum MessageButton : int {
  kButtonOk = 1,
  kButtonCancel = 2,
  kButtonRetry = 4,
  kButtonYes = 6,
  kButtonNo = 7,
};

// Where the core's messages go: the GUI shows boxes, tests record them.
class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // Shows a box of the kind with its text and caption; returns the button pressed.
  virtual int ShowBox(std::u16string_view text, std::u16string_view caption, TMessageKind kind) = 0;
  // The plain box for the few built-in texts that do not come from the language files.
  virtual void ShowPlain(std::u16string_view text) = 0;
};

}  // namespace k7
