#pragma once

#include <algorithm>

// Result codes shared by every operation that can fail. 1 is success; a negative code -n shows
// line n - 1 of "msg.l"; 0 is a link failure without a code of its own (port not open, a data
// block or acknowledge that did not move) and shows line 0.
namespace k7 {

enum ErrorCode : int {
  kOk = 1,
  kErrLinkNoData = 0,
  kErrPasswordRejected = -2,
  kErrBadIdentity = -4,  // also: model byte not accepted by the address map
  kErrHandshake = -5,
  kErrRequestBusy = -7,    // the pager answered 'B'
  kErrReadRefused = -8,    // the pager answered 'U'
  kErrRequestDenied = -9,  // the pager answered 'D'
  kErrBlockSum = -11,
  kErrCapcodeRange = -13,
  kErrInvalidCodeplug = -15,
  kErrDiskSpace = -16,
  kErrReportExists = -17,
  kErrGsmModuleMismatch = -18,
  kErrFrequency = -19,
  kErrDuplicateCapcode = -22,
  kErrEndOfMessageChar = -30,
  kErrFrequencyText = -35,
  kErrCountryCode = -48,
  kErrMessagePasswordTimeout = -51,
  kErrFileOpenElsewhere = -53,
  kErrAdminPassword = -54,
  kErrOwnerPassword = -55,
  kErrImageChecksum = -56,
  kErrNothingToWrite = -57,
  kMsgWritten = -58,
  kAskOverwriteCodeplug = -59,
  kAskCloseProgram = -60,
  kErrHelpFileMissing = -61,
  kErrNoFrequencyBit = -67,
  kErrNotPagerPort = -68,
  kErrPortOpen = -69,
  kErrPortWasOpen = -70,
  kErrNoCapcode = -71,
  kErrVersionTooNew = -72,
  kErrReminderTimeout = -73,
  kErrPasswordCancelled = -74,  // never shown
  kErrCountryNotSupported = -76,
  kErrPagerMismatch = -78,
  kErrLogoFile = -79,
  kErrVersionTooOld = -80,
  kErrLogoDepth = -82,
  kErrGsmShortText = -84,
  kErrGsmPortEmpty = -85,
  kErrGsmPagerIdEmpty = -86,
  kErrPortNumberRange = -87,
  kErrOutOfRangeTimeout = -88,
  kErrAckLeadLength = -95,
  kErrAckLeadFolderClash = -96,
  kErrAckLeadSpace = -97,
  kErrAckLeadDuplicate = -98,
  kErrFolderLeadLength = -99,
  kErrFolderLeadAckClash = -100,
  kErrFolderLeadSpace = -101,
  kErrFolderLeadDuplicate = -102,
  kErrSaveFailed = -103,      // a file could not be written; the old file is kept
  kErrFileUnreadable = -104,  // a chosen file could not be read; the message names it
  // A codeplug window whose changes were not saved is closing: save, leave them, or stay.
  kAskSaveBeforeClose = -105,
  kErrManualNotOpened = -106,  // the manual is missing or no viewer opens it; names it
  // The pager's GSM message reception setting differs from the codeplug's (the module matches).
  kErrGsmReceptionMismatch = -107,
  // A save onto a folder, a pipe or a device; the message names it.
  kErrNotAPlainFile = -108,
};

// Every code but kOk, each with a line of its own in "msg.l": whatever goes through the codes
// (the message file's checks, the manual's) takes them from here. A new code is added here too.
inline constexpr ErrorCode kMessageCodes[] = {
    kErrLinkNoData,
    kErrPasswordRejected,
    kErrBadIdentity,
    kErrHandshake,
    kErrRequestBusy,
    kErrReadRefused,
    kErrRequestDenied,
    kErrBlockSum,
    kErrCapcodeRange,
    kErrInvalidCodeplug,
    kErrDiskSpace,
    kErrReportExists,
    kErrGsmModuleMismatch,
    kErrFrequency,
    kErrDuplicateCapcode,
    kErrEndOfMessageChar,
    kErrFrequencyText,
    kErrCountryCode,
    kErrMessagePasswordTimeout,
    kErrFileOpenElsewhere,
    kErrAdminPassword,
    kErrOwnerPassword,
    kErrImageChecksum,
    kErrNothingToWrite,
    kMsgWritten,
    kAskOverwriteCodeplug,
    kAskCloseProgram,
    kErrHelpFileMissing,
    kErrNoFrequencyBit,
    kErrNotPagerPort,
    kErrPortOpen,
    kErrPortWasOpen,
    kErrNoCapcode,
    kErrVersionTooNew,
    kErrReminderTimeout,
    kErrPasswordCancelled,
    kErrCountryNotSupported,
    kErrPagerMismatch,
    kErrLogoFile,
    kErrVersionTooOld,
    kErrLogoDepth,
    kErrGsmShortText,
    kErrGsmPortEmpty,
    kErrGsmPagerIdEmpty,
    kErrPortNumberRange,
    kErrOutOfRangeTimeout,
    kErrAckLeadLength,
    kErrAckLeadFolderClash,
    kErrAckLeadSpace,
    kErrAckLeadDuplicate,
    kErrFolderLeadLength,
    kErrFolderLeadAckClash,
    kErrFolderLeadSpace,
    kErrFolderLeadDuplicate,
    kErrSaveFailed,
    kErrFileUnreadable,
    kAskSaveBeforeClose,
    kErrManualNotOpened,
    kErrGsmReceptionMismatch,
    kErrNotAPlainFile,
};

// The lowest code: its own line is the last of the codes' lines in "msg.l", and the lines of
// the cases follow it.
inline constexpr int kLowestCode = std::ranges::min(kMessageCodes);

}  // namespace k7
