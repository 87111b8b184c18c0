#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/Text.h"

namespace k7 {

inline constexpr std::uint16_t kEnglishLanguageId = 1033;
inline constexpr char16_t kLanguageFileNotFound[] = u"Error: Language file not found.";

// A language line applied to the control or action of that name.
struct NamedLine {
  std::string_view objectName;
  int line;
};

std::uint16_t GetDefaultLanguageId();

// The language files: where they lie for a language, whether they are all there, and their
// lines. The language and help folders live in the program state; the pack holds nothing.
class zelLangPack {
 public:
  void SetLanguageId(std::uint16_t id);
  // 1 when every language and help file exists and can be read; the result is kept in
  // LanguageFilesOk.
  int CheckLanguageFiles(std::uint16_t id);
  // Set the language or help folder for a known id (others keep the last one) and return it.
  std::string LanguageFolderFor(std::uint16_t id);
  std::string HelpFolderFor(std::uint16_t id);

  // The texts of a language file of the current language; only the name part of fileName
  // counts. A file that is missing or cannot be read shows the built-in message and gives
  // nothing.
  std::optional<TextList> LoadLanguageFile(std::string_view fileName);
  // A page's help file; one that is missing or cannot be read shows its message and gives
  // nothing.
  std::optional<HelpLists> LoadHelpFile(std::string_view fileName, std::uint16_t id);
};

// Language-file lines of the main window, applied by name.
inline constexpr int kMainCaptionLine = 42;
inline constexpr char16_t kVersionText[] = u" Version R1.5.5 - 2017/08/31a (Beta)";
inline constexpr NamedLine kMenuHintLines[] = {
    {"menuFile", 33},     {"menuFileNew", 34}, {"menuFileOpen", 35}, {"menuFileSaveAs", 36},
    {"menuFileExit", 37}, {"menuProg", 38},    {"toolBarNew", 34},   {"toolBarOpen", 35},
    {"toolBarSave", 36},  {"toolBarExit", 37}};
inline constexpr NamedLine kMenuCaptionLines[] = {
    {"menuFile", 0},       {"menuFileNew", 0},     {"menuFileOpen", 1},
    {"menuFileSaveAs", 2}, {"menuEdit", 3},        {"Cut1", 4},
    {"Copy1", 5},          {"Paste1", 6},          {"setupComPort", 9},
    {"menuProg", 11},      {"menuRead", 12},       {"menuWrite", 13},
    {"menuHelp", 20},      {"menuHelpTopics", 21}, {"menuAbout", 22},
    {"menuFileExit", 23},  {"menuLang", 24},       {"menuUserPowerOn", 40},
    {"menuPrinter", 41},   {"menuPassword", 44}};
// The page tree's caption edits; "vt.l" never sets ed_vt_10.
inline constexpr NamedLine kTreeCaptionLines[] = {
    {"ed_vt_0", 0}, {"ed_vt_1", 1},  {"ed_vt_2", 2},  {"ed_vt_3", 7},
    {"ed_vt_4", 6}, {"ed_vt_5", 3},  {"ed_vt_6", 4},  {"ed_vt_7", 5},
    {"ed_vt_8", 8}, {"ed_vt_9", 11}, {"ed_vt_11", 9}, {"ed_vt_12", 10}};
inline constexpr int kProgressCaptionLine = 29;
inline constexpr int kReadStatusLine = 30;
inline constexpr int kWriteStatusLine = 31;
inline constexpr int kStatusText5Line = 32;

// The lines a language file's decoded lines are kept as (the text after each line's "$"), and
// the titles and texts of a help file's lines.
TextList LanguageLinesOf(std::vector<WideText> lines);
HelpLists HelpListsOf(std::vector<WideText> lines);

// The main window's caption from the lines of "menu.l".
WideText MainWindowCaption(const TextList& menu);
// Keeps the status-bar and progress texts of "menu.l" in the program state.
void KeepMenuTexts(const TextList& menu);

// The user manual's file name for a country index; empty for an unknown one.
std::string ManualFileName(int index);

}  // namespace k7
