#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "common/ErrorCodes.h"
#include "common/MessageSink.h"
#include "common/Text.h"

namespace k7 {

// Caption lines of the message file, by kind of box.
inline constexpr int kErrorCaptionLine = 63;
inline constexpr int kWarningCaptionLine = 64;
inline constexpr int kInformationCaptionLine = 65;
inline constexpr int kRetryCaptionLine = 74;

// One text a code shows: its own line (code -n: line n - 1, code 0: line 0), or the line of one
// case of the failures the code covers, where the program knows which case it met. A case is
// shown under its code, with the code's caption and kind, and the code is what the operation
// returns.
struct CodeText {
  int code;
  int line;
  friend constexpr bool operator==(CodeText, CodeText) = default;
};

constexpr CodeText OwnText(int code) {
  return {code, code == 0 ? 0 : (code < 0 ? -(code + 1) : code - 1)};
}

// The cases in the order of their lines. The first lies just past the lowest code's own line,
// so a new code moves the cases on rather than taking one's line.
enum class TCaseLine : int {
  PortOfASwitchedOffEdit,
  ReceptionOnlyInThePager,
  FileOfAnotherPager,
  InvalidCodeplugRead,
  WriteToAnotherPager,
  PagerChangedDuringOperation,
  KeyPasswordPasteRefused,
  FoldersWithTheSameLeadCode,
};
inline constexpr int kFirstCaseLine = OwnText(kLowestCode).line + 1;

constexpr CodeText CaseText(int code, TCaseLine line) {
  return {code, kFirstCaseLine + static_cast<int>(line)};
}

// An empty port whose edit its switch has greyed out: the port is needed all the same.
inline constexpr CodeText kPortOfASwitchedOffEdit =
    CaseText(kErrGsmPortEmpty, TCaseLine::PortOfASwitchedOffEdit);
// The pager receives GSM messages and this codeplug does not (the other way is the code's own
// line).
inline constexpr CodeText kReceptionOnlyInThePager =
    CaseText(kErrGsmReceptionMismatch, TCaseLine::ReceptionOnlyInThePager);
// A codeplug file refused because another pager's codeplugs are open (a file that is not valid
// is the code's own line).
inline constexpr CodeText kFileOfAnotherPager =
    CaseText(kErrInvalidCodeplug, TCaseLine::FileOfAnotherPager);
// A codeplug read from the pager that is not valid.
inline constexpr CodeText kInvalidCodeplugRead =
    CaseText(kErrInvalidCodeplug, TCaseLine::InvalidCodeplugRead);
// A codeplug written to a pager it was not made for (a read that meets another pager than the
// open codeplugs' is the code's own line).
inline constexpr CodeText kWriteToAnotherPager =
    CaseText(kErrPagerMismatch, TCaseLine::WriteToAnotherPager);
// Another pager answered during a read or a write than at its start.
inline constexpr CodeText kPagerChangedDuringOperation =
    CaseText(kErrPagerMismatch, TCaseLine::PagerChangedDuringOperation);
// A paste into a key password that holds a character other than the keys: one line for both.
inline constexpr CodeText kAdminPasswordPasteRefused =
    CaseText(kErrAdminPassword, TCaseLine::KeyPasswordPasteRefused);
inline constexpr CodeText kOwnerPasswordPasteRefused =
    CaseText(kErrOwnerPassword, TCaseLine::KeyPasswordPasteRefused);
// Two folders with the same lead code, named with the page that holds them: the refusal may
// come while another page is in front.
inline constexpr CodeText kFoldersWithTheSameLeadCode =
    CaseText(kErrFolderLeadDuplicate, TCaseLine::FoldersWithTheSameLeadCode);

// Shows the message of an error code from "msg.l" in a box of the kind: code -n shows line
// n - 1, code 0 line 0. Returns the button pressed, 1 for a kind that shows no box, and 0 when
// the message file cannot be loaded. The language argument is accepted and not used. A line or
// caption the file lacks (or leaves blank) is replaced by a built-in text naming the code; a code
// below the lowest has no line of its own.
int ShowCodeMessage(std::uint16_t language, int code, TMessageKind kind);
int ShowCodeMessageFrom(std::string_view fileName, int code, TMessageKind kind);
// The same for a message about a file: the file's name takes the place of "%1" in the text, or
// follows the text on a line of its own when the text has no "%1".
int ShowFileMessage(int code, TMessageKind kind, const std::filesystem::path& file);
// The same for a message that names what it is about: value i (from 1) takes the place of
// "%i" in the text; a placeholder without a value stays as it is.
int ShowCodeMessageWith(int code, TMessageKind kind, const std::vector<WideText>& values);
// The same for a text of a code: its own line or one of its cases. A case whose line the file
// lacks or leaves blank (a file made before the case had a text) shows its code's own line.
int ShowCodeText(CodeText text, TMessageKind kind, const std::vector<WideText>& values = {});
int ShowFileMessage(CodeText text, TMessageKind kind, const std::filesystem::path& file);

}  // namespace k7
