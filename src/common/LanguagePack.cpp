/*
 * Finds a language's text and help folders by id, checks that every listed file can be read, and
 * caches decoded files in the program state by path. A language line keeps only the text after its
 * first "$". A help line is split into a title and the text after its "^". SetLanguageId empties
 * both caches when the id changes, so lines of the previous language are not served again. A
 * missing file clears LanguageFilesOk and shows a message.
 */
#include "common/LanguagePack.h"

#include <array>
#include <filesystem>

#include "common/ErrorCodes.h"
#include "common/LanguageLines.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "common/TextFile.h"

namespace k7 {
namespace {

struct LanguageFolders {
  std::uint16_t id;
  const char* language;
  const char* help;
};

// FindFolders searches this table linearly; an id not listed gives nullptr.
constexpr std::array<LanguageFolders, 9> kFolders = {{
    {1031, "lang/german/", "lang/help/german/"},
    {1033, "lang/english/", "lang/help/english/"},
    {1036, "lang/french/", "lang/help/french/"},
    {1040, "lang/italian/", "lang/help/italian/"},
    {1043, "lang/dutch/", "lang/help/dutch/"},
    {1044, "lang/swedish/", "lang/help/swedish/"},
    {1045, "lang/danish/", "lang/help/danish/"},
    {1046, "lang/swedish/", "lang/help/swedish/"},
    {1047, "lang/spanish/", "lang/help/spanish/"},
}};

// The files CheckLanguageFiles requires; one added here fails the check when it is absent.
constexpr std::array<const char*, 15> kLanguageFiles = {
    "alert.l", "canned.l", "code.l",  "feature.l", "folder.l", "general.l",  "gsm.l", "menu.l",
    "msg.l",   "ota.l",    "print.l", "profile.l", "rapid.l",  "security.l", "vt.l"};

constexpr std::array<const char*, 11> kHelpFiles = {
    "alert_hlp.l",   "code_hlp.l",           "code_option_hlp.l", "feature_hlp.l",
    "folder_hlp.l",  "general_hlp.l",        "gsm_hlp.l",         "ota_hlp.l",
    "profile_hlp.l", "profile_option_hlp.l", "rapid_hlp.l"};

const LanguageFolders* FindFolders(std::uint16_t id) {
  for (const auto& f : kFolders) {
    if (f.id == id) return &f;
  }
  return nullptr;
}

// Only the name part of a file name counts, whichever separator it uses.
std::string_view NamePart(std::string_view fileName) {
  // "lang\\menu.l" and "lang/menu.l" both give "menu.l"; a name without a separator is used whole.
  const auto slash = fileName.find_last_of("/\\");
  return slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
}

// A language line's text: what follows its first "$", taken in place.
void KeepTextAfterDollar(WideText& line) {
  // "12$Open" becomes "Open"; a line without "$" is kept whole.
  const auto dollar = line.find(u'$');
  if (dollar != WideText::npos) line.erase(0, dollar + 1);
}

// A help line's title is cut out and its text left in place.
WideText CutHelpTitle(WideText& line) {
  // Without "$", the line stays as it is and is also returned whole as its title.
  const auto dollar = line.find(u'$');
  if (dollar == WideText::npos) return line;
  const auto caret = line.find(u'^');
  // A "$" without "^" gives an empty title and leaves the line whole.
  if (caret == WideText::npos) return WideText();
  // "x$Title  ^Body" gives the title "Title" (trailing characters below 33 are trimmed) and leaves
  // "Body". When "^" comes before "$", the title is empty but the line is still cut after "^".
  WideText title = caret > dollar ? line.substr(dollar + 1, caret - dollar - 1) : WideText();
  while (!title.empty() && title.back() < 33) title.pop_back();
  line.erase(0, caret + 1);
  return title;
}

// A file is read and decoded once and its lines turned into texts where they lie; the lists
// are kept by path until the language changes. A file that cannot be read is not kept, so it
// is sought again next time.
const TextList* LoadedLanguageLines(const std::filesystem::path& path) {
  auto& loaded = State().LoadedLanguageFiles;
  if (const auto found = loaded.find(path); found != loaded.end()) return &found->second;
  auto lines = ReadTextFileLines(path);
  if (!lines) return nullptr;
  // A list is stored only after a successful read.
  return &loaded.emplace(path, LanguageLinesOf(std::move(*lines))).first->second;
}

const HelpLists* LoadedHelpLines(const std::filesystem::path& path) {
  auto& loaded = State().LoadedHelpFiles;
  if (const auto found = loaded.find(path); found != loaded.end()) return &found->second;
  auto lines = ReadTextFileLines(path);
  if (!lines) return nullptr;
  return &loaded.emplace(path, HelpListsOf(std::move(*lines))).first->second;
}

}  // namespace

TextList LanguageLinesOf(std::vector<WideText> lines) {
  for (WideText& line : lines) KeepTextAfterDollar(line);
  return TextList(std::move(lines));
}

HelpLists HelpListsOf(std::vector<WideText> lines) {
  std::vector<WideText> titles;
  titles.reserve(lines.size());
  for (WideText& line : lines) titles.push_back(CutHelpTitle(line));
  return HelpLists{TextList(std::move(titles)), TextList(std::move(lines))};
}

std::uint16_t GetDefaultLanguageId() { return kEnglishLanguageId; }

void zelLangPack::SetLanguageId(std::uint16_t id) {
  auto& state = State();
  // Setting the same id again keeps the caches.
  if (id != state.LanguageId) {
    state.LoadedLanguageFiles.clear();
    state.LoadedHelpFiles.clear();
  }
  state.LanguageId = id;
}

std::string zelLangPack::LanguageFolderFor(std::uint16_t id) {
  // Id 1033 stores "lang/english/". An unknown id returns whatever an earlier call stored.
  if (const auto* f = FindFolders(id)) State().LanguageFolder = f->language;
  return State().LanguageFolder;
}

std::string zelLangPack::HelpFolderFor(std::uint16_t id) {
  if (const auto* f = FindFolders(id)) State().HelpFolder = f->help;
  return State().HelpFolder;
}

int zelLangPack::CheckLanguageFiles(std::uint16_t id) {
  const auto& base = Services().programFolder;
  const auto languageFolder = base / LanguageFolderFor(id);
  const auto helpFolder = base / HelpFolderFor(id);
  auto& ok = State().LanguageFilesOk;
  // Reset first so an earlier failure does not linger. The first unreadable file stops the check
  // and stores 0 as well as returning it.
  ok = 1;
  // A file that is there but cannot be read counts as missing: found now, not when a page
  // or a message first needs it.
  for (const char* name : kLanguageFiles) {
    if (!CanReadTextFile(languageFolder / name)) return ok = 0;
  }
  for (const char* name : kHelpFiles) {
    if (!CanReadTextFile(helpFolder / name)) return ok = 0;
  }
  return ok;
}

const TextList* LoadedLanguageFileLines(std::string_view fileName) {
  // The folder follows the current LanguageId from the state, so it also refreshes LanguageFolder.
  const auto path = Services().programFolder / zelLangPack().LanguageFolderFor(State().LanguageId) /
                    NamePart(fileName);
  const auto* lines = LoadedLanguageLines(path);
  if (!lines) {
    // The built-in text is used because the missing file may be the message file itself.
    Services().messages->ShowPlain(kLanguageFileNotFound);
    State().LanguageFilesOk = 0;
  }
  return lines;
}

std::optional<TextList> zelLangPack::LoadLanguageFile(std::string_view fileName) {
  const auto* lines = LoadedLanguageFileLines(fileName);
  if (!lines) return std::nullopt;
  // A copy of the cached list is returned, so the caller keeps it after the cache is cleared.
  return *lines;
}

std::optional<HelpLists> zelLangPack::LoadHelpFile(std::string_view fileName, std::uint16_t id) {
  // Uses the id passed in rather than the current language, and stores its help folder in the
  // state.
  const auto path = Services().programFolder / HelpFolderFor(id) / NamePart(fileName);
  const auto* lists = LoadedHelpLines(path);
  if (!lists) {
    State().LanguageFilesOk = 0;
    ShowCodeMessage(State().LanguageId, kErrHelpFileMissing, TMessageKind::Error);
    return std::nullopt;
  }
  return *lists;
}

WideText MainWindowCaption(const TextList& menu) { return menu[kMainCaptionLine] + kVersionText; }

void KeepMenuTexts(const TextList& menu) {
  auto& state = State();
  state.ReadStatusText = menu[kReadStatusLine];
  state.WriteStatusText = menu[kWriteStatusLine];
  state.StatusText5 = menu[kStatusText5Line];
  state.ProgressCaption = menu[kProgressCaptionLine];
}

std::string ManualFileName(int index) {
  static constexpr std::array<const char*, 9> kLanguages = {
      "English", "German", "Dutch", "Italian", "French", "Spanish", "Swedish", "Danish", "Swedish"};
  // Indexes outside 0..8 give an empty name; index 1 gives "K7 Programming Manual_German.pdf".
  if (index < 0 || index >= static_cast<int>(kLanguages.size())) return {};
  return std::string("K7 Programming Manual_") + kLanguages[index] + ".pdf";
}

}  // namespace k7
