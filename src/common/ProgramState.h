#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/Text.h"

namespace k7 {

class MessageSink;
class TonePlayer;
class LocalClock;

// The PC clock as the pager receives it.
struct TPcClock {
  std::uint16_t year = 0;  // modulo 1000
  std::uint16_t month = 0;
  std::uint16_t weekdayBit = 0;  // Sunday 1, Monday 2, ... Saturday 64
  std::uint16_t day = 0;
  std::uint16_t hour = 0;
  std::uint16_t minute = 0;
  std::uint16_t second = 0;
  std::uint16_t milliseconds = 0;
};

inline constexpr int kPageTitleCount = 11;

// State shared by the whole program, one instance for the run. The codeplug itself is not here:
// each codeplug window owns its own.
struct ProgramState {
  // Window and page context.
  std::string CurrentFileName;
  std::string CurrentPageKey;
  std::string PageHelpFile;
  std::int32_t EncodeTarget = -1;  // -1 Save As, 1 Write Pager
  std::array<WideText, kPageTitleCount> PageTitles;

  // Language.
  std::uint16_t LanguageId = 0;
  std::string LanguageFolder;
  std::string HelpFolder;
  std::uint8_t LanguageFilesOk = 0;
  // Every language and help file read since the language last changed, by path: messages and
  // page changes take them from here instead of reading the file again.
  std::map<std::filesystem::path, TextList> LoadedLanguageFiles;
  std::map<std::filesystem::path, HelpLists> LoadedHelpFiles;
  WideText ProgressCaption;
  WideText ReadStatusText;
  WideText WriteStatusText;
  WideText StatusText5;

  // Tools and settings.
  std::int32_t UserGuideProgramMode = 0;
  std::string UserGuideFileEnglish;
  std::string UserGuideFileGerman;
  std::int32_t PromptCharset = 0;
  std::string UserGuideLanguageDigit;
  std::string LogoFilePath;
  std::uint16_t CharacterSet = 0;
  TPcClock PcClock;
  std::int32_t SpProfileNumber = -1;
  std::int32_t OtaProfileNumber = -1;
  std::int32_t DuplicateIndex = 0;
  std::int32_t AlnumKeyTyped = 0;

  // Link and port.
  std::string CommPortPath;
  std::string CommPortName;
  std::string EnumPortDeviceId;
  std::string PagerPnpDeviceId;
  std::vector<std::string> SerialPortList;
  std::uint64_t TicksPerMs = 0;
  std::uint16_t ReadHeaderDelayMs = 15;
  std::uint16_t WriteBlockDelayMs = 20;
  std::uint16_t ExchangeGapMs = 2000;
  std::uint16_t AckDelayMs = 3;
  std::array<std::uint8_t, 11> LinkPassword{};  // 10 bytes and a zero byte
  std::int32_t LinkAnswerCode = 0;
  std::int32_t PasswordAsked = 0;
  std::int32_t PagerReadRefused = 0;
  std::uint16_t PasswordDialogShown = 0;
  std::uint16_t PasswordDialogCancelled = 0;
  std::uint16_t CompareReadActive = 0;
  std::array<std::uint8_t, 26> PagerSerialText{};
  std::array<std::uint8_t, 26> PagerIcnText{};
  std::int32_t PagerPllLayout = 0;
};

ProgramState& State();

// The outside world as the core sees it; the program installs its own, tests their fakes.
struct ProgramServices {
  std::filesystem::path programFolder;  // where the language, help and tone files lie
  MessageSink* messages = nullptr;      // never null: a silent sink until one is installed
  TonePlayer* tonePlayer = nullptr;     // never null: silent until one is installed
  LocalClock* clock = nullptr;          // never null: the system clock until replaced
};

ProgramServices& Services();

// Puts the state and the services back to their start values (for a new run or a test).
void ResetProgramState();

}  // namespace k7
