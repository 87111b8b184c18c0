#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "common/MessageSink.h"
#include "common/Text.h"

namespace k7 {

// Caption lines of the message file, by kind of box.
inline constexpr int kErrorCaptionLine = 63;
inline constexpr int kWarningCaptionLine = 64;
inline constexpr int kInformationCaptionLine = 65;
inline constexpr int kRetryCaptionLine = 74;

// Shows the message of an error code from "msg.l" in a box of the kind: code -n shows line
// n - 1, code 0 line 0. Returns the button pressed, 1 for a kind that shows no box, and 0 when
// the message file cannot be loaded. The language argument is accepted and not used. A line or
// caption the file lacks (or leaves blank) is replaced by a built-in text naming the code.
int ShowCodeMessage(std::uint16_t language, int code, TMessageKind kind);
int ShowCodeMessageFrom(std::string_view fileName, int code, TMessageKind kind);
// The same for a message about a file: the file's name takes the place of "%1" in the text, or
// follows the text on a line of its own when the text has no "%1".
int ShowFileMessage(int code, TMessageKind kind, const std::filesystem::path& file);
// The same for a message that names what it is about: value i (from 1) takes the place of
// "%i" in the text; a placeholder without a value stays as it is.
int ShowCodeMessageWith(int code, TMessageKind kind, const std::vector<WideText>& values);

}  // namespace k7
