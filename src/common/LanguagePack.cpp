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
  const auto slash = fileName.find_last_of("/\\");
  return slash == std::string_view::npos ? fileName : fileName.substr(slash + 1);
}

bool FileExists(const std::filesystem::path& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

WideText TextAfterDollar(const WideText& line) {
  const auto dollar = line.find(u'$');
  return dollar == WideText::npos ? line : line.substr(dollar + 1);
}

void SplitHelpLine(const WideText& line, WideText& title, WideText& text) {
  const auto dollar = line.find(u'$');
  if (dollar == WideText::npos) {
    title = text = line;
    return;
  }
  const auto caret = line.find(u'^');
  if (caret == WideText::npos) {
    title.clear();
    text = line;
    return;
  }
  title = caret > dollar ? line.substr(dollar + 1, caret - dollar - 1) : WideText();
  while (!title.empty() && title.back() < 33) title.pop_back();
  text = line.substr(caret + 1);
}

// A file's lines as read since the language last changed; a file that cannot be read is not
// kept, so it is sought again next time.
const std::vector<WideText>* LoadedLines(const std::filesystem::path& path) {
  auto& loaded = State().LoadedTextFiles;
  if (const auto found = loaded.find(path); found != loaded.end()) return &found->second;
  auto lines = ReadTextFileLines(path);
  if (!lines) return nullptr;
  return &loaded.emplace(path, std::move(*lines)).first->second;
}

}  // namespace

std::uint16_t GetDefaultLanguageId() { return kEnglishLanguageId; }

void zelLangPack::SetLanguageId(std::uint16_t id) {
  auto& state = State();
  if (id != state.LanguageId) state.LoadedTextFiles.clear();
  state.LanguageId = id;
}

std::string zelLangPack::LanguageFolderFor(std::uint16_t id) {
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
  ok = 1;
  for (const char* name : kLanguageFiles) {
    if (!FileExists(languageFolder / name)) return ok = 0;
  }
  for (const char* name : kHelpFiles) {
    if (!FileExists(helpFolder / name)) return ok = 0;
  }
  return ok;
}

const std::vector<WideText>* LoadedLanguageFileLines(std::string_view fileName) {
  const auto path = Services().programFolder / zelLangPack().LanguageFolderFor(State().LanguageId) /
                    NamePart(fileName);
  const auto* lines = LoadedLines(path);
  if (!lines) {
    Services().messages->ShowPlain(kLanguageFileNotFound);
    State().LanguageFilesOk = 0;
  }
  return lines;
}

WideText LanguageFileText(const std::vector<WideText>& lines, std::size_t k) {
  return k < lines.size() ? TextAfterDollar(lines[k]) : WideText();
}

std::optional<TextList> zelLangPack::LoadLanguageFile(std::string_view fileName) {
  const auto* lines = LoadedLanguageFileLines(fileName);
  if (!lines) return std::nullopt;
  std::vector<WideText> texts;
  texts.reserve(lines->size());
  for (const auto& line : *lines) texts.push_back(TextAfterDollar(line));
  return TextList(std::move(texts));
}

std::optional<HelpLists> zelLangPack::LoadHelpFile(std::string_view fileName, std::uint16_t id) {
  const auto path = Services().programFolder / HelpFolderFor(id) / NamePart(fileName);
  const auto* lines = LoadedLines(path);
  if (!lines) {
    State().LanguageFilesOk = 0;
    ShowCodeMessage(State().LanguageId, kErrHelpFileMissing, TMessageKind::Error);
    return std::nullopt;
  }
  std::vector<WideText> titles(lines->size());
  std::vector<WideText> texts(lines->size());
  for (std::size_t i = 0; i < lines->size(); ++i) SplitHelpLine((*lines)[i], titles[i], texts[i]);
  return HelpLists{TextList(std::move(titles)), TextList(std::move(texts))};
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
  if (index < 0 || index >= static_cast<int>(kLanguages.size())) return {};
  return std::string("K7 Programming Manual_") + kLanguages[index] + ".pdf";
}

}  // namespace k7
