#pragma once

#include "common/MessageSink.h"

namespace k7 {

// Shows the core's messages as Qt message boxes over the active window.
class QtMessageSink : public MessageSink {
 public:
  int ShowBox(std::u16string_view text, std::u16string_view caption, TMessageKind kind) override;
  void ShowPlain(std::u16string_view text) override;
};

}  // namespace k7
