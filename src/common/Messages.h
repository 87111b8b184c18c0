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
// returns. values is how many values every show of the text gives: its line may hold "%1" up to
// that number (a message about a file may give the file's name besides, after a text without
// "%1").
struct CodeText {
  int code;
  int line;
  int values = 0;
  friend constexpr bool operator==(CodeText, CodeText) = default;
};

// The codes whose own texts name what they are about, with the number of values that name it:
// a channel frequency's band and the lowest and highest frequency it takes, a port and its tab,
// a file.
struct NamingCode {
  int code;
  int values;
};
inline constexpr NamingCode kNamingCodes[] = {
    {kErrFrequencyText, 3},  {kErrGsmPortEmpty, 2},    {kErrPortNumberRange, 2},
    {kErrFileUnreadable, 1}, {kErrManualNotOpened, 1}, {kErrNotAPlainFile, 1},
};

constexpr CodeText OwnText(int code) {
  int values = 0;
  for (const NamingCode& naming : kNamingCodes) {
    if (naming.code == code) values = naming.values;
  }
  return {code, code == 0 ? 0 : (code < 0 ? -(code + 1) : code - 1), values};
}

// The cases in the order of their lines. The first lies just past the lowest code's own line,
// so a new code moves the cases on rather than taking one's line; a new case goes last, so that
// a message file made before it keeps the lines of the others.
enum class TCaseLine : int {
  PortOfASwitchedOffEdit,
  ReceptionOnlyInThePager,
  FileOfAnotherPager,
  InvalidCodeplugRead,
  WriteToAnotherPager,
  PagerChangedDuringOperation,
  KeyPasswordPasteRefused,
  FoldersWithTheSameLeadCode,
  InvalidCodeplugFile,
  ReadOfAnotherPager,
  ReceptionOnlyInTheCodeplug,
};
inline constexpr int kFirstCaseLine = OwnText(kLowestCode).line + 1;

constexpr CodeText CaseText(int code, TCaseLine line, int values = 0) {
  return {code, kFirstCaseLine + static_cast<int>(line), values};
}

// An empty port whose edit its switch has greyed out: the port is needed all the same. Named
// with the port and its tab, the switch and its tab, the switch's setting and the one that
// ungreys the edit.
inline constexpr CodeText kPortOfASwitchedOffEdit =
    CaseText(kErrGsmPortEmpty, TCaseLine::PortOfASwitchedOffEdit, 6);
// The two ways round of a GSM message reception that differs: each has its own way out.
inline constexpr CodeText kReceptionOnlyInThePager =
    CaseText(kErrGsmReceptionMismatch, TCaseLine::ReceptionOnlyInThePager);
inline constexpr CodeText kReceptionOnlyInTheCodeplug =
    CaseText(kErrGsmReceptionMismatch, TCaseLine::ReceptionOnlyInTheCodeplug);
// A codeplug file refused: one that is not valid, or one of another pager than the open
// codeplugs'. Named with the file.
inline constexpr CodeText kInvalidCodeplugFile =
    CaseText(kErrInvalidCodeplug, TCaseLine::InvalidCodeplugFile, 1);
inline constexpr CodeText kFileOfAnotherPager =
    CaseText(kErrInvalidCodeplug, TCaseLine::FileOfAnotherPager, 1);
// A codeplug read from the pager that is not valid.
inline constexpr CodeText kInvalidCodeplugRead =
    CaseText(kErrInvalidCodeplug, TCaseLine::InvalidCodeplugRead);
// A read that meets another pager than the open codeplugs', a codeplug written to a pager it
// was not made for, and another pager answering during a read or a write than at its start.
inline constexpr CodeText kReadOfAnotherPager =
    CaseText(kErrPagerMismatch, TCaseLine::ReadOfAnotherPager);
inline constexpr CodeText kWriteToAnotherPager =
    CaseText(kErrPagerMismatch, TCaseLine::WriteToAnotherPager);
inline constexpr CodeText kPagerChangedDuringOperation =
    CaseText(kErrPagerMismatch, TCaseLine::PagerChangedDuringOperation);
// A paste into a key password that holds a character other than the keys: one line for both,
// named with the password's field.
inline constexpr CodeText kAdminPasswordPasteRefused =
    CaseText(kErrAdminPassword, TCaseLine::KeyPasswordPasteRefused, 1);
inline constexpr CodeText kOwnerPasswordPasteRefused =
    CaseText(kErrOwnerPassword, TCaseLine::KeyPasswordPasteRefused, 1);
// Two folders with the same lead code, named with the page that holds them and the two folders:
// the refusal may come while another page is in front.
inline constexpr CodeText kFoldersWithTheSameLeadCode =
    CaseText(kErrFolderLeadDuplicate, TCaseLine::FoldersWithTheSameLeadCode, 3);

// Every case: whatever goes through the cases (the message file's checks, the manual's) takes
// them from here. A new case is added here too.
inline constexpr CodeText kCaseTexts[] = {
    kPortOfASwitchedOffEdit,    kReceptionOnlyInThePager,   kReceptionOnlyInTheCodeplug,
    kInvalidCodeplugFile,       kFileOfAnotherPager,        kInvalidCodeplugRead,
    kReadOfAnotherPager,        kWriteToAnotherPager,       kPagerChangedDuringOperation,
    kAdminPasswordPasteRefused, kOwnerPasswordPasteRefused, kFoldersWithTheSameLeadCode,
};

// Shows the message of an error code from "msg.l" in a box of the kind: code -n shows line
// n - 1, code 0 line 0. Returns the button pressed, 1 for a kind that shows no box, and 0 when
// the message file cannot be loaded. The language argument is accepted and not used. A line or
// caption the file lacks (or leaves blank) is replaced by a built-in text naming the code; a code
// below the lowest has no line of its own. No text is shown with a placeholder it has no value
// for: such a line counts as missing.
int ShowCodeMessage(std::uint16_t language, int code, TMessageKind kind);
int ShowCodeMessageFrom(std::string_view fileName, int code, TMessageKind kind);
// The same for a message about a file: the file's name takes the place of "%1" in the text, or
// follows the text on a line of its own when the text has no "%1".
int ShowFileMessage(int code, TMessageKind kind, const std::filesystem::path& file);
// The same for a message that names what it is about: value i (from 1) takes the place of
// "%i" in the text.
int ShowCodeMessageWith(int code, TMessageKind kind, const std::vector<WideText>& values);
// The same for a text of a code: its own line or one of its cases. A case whose line the file
// lacks or leaves blank (a file made before the case had a text) shows its code's own line.
int ShowCodeText(CodeText text, TMessageKind kind, const std::vector<WideText>& values = {});
int ShowFileMessage(CodeText text, TMessageKind kind, const std::filesystem::path& file);

}  // namespace k7
