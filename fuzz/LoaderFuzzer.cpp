// Feeds arbitrary file contents to the loaders of the files a user or an installation supplies:
// language files, help files, the message file (through the message boxes), user-guide files
// and logo bitmaps. The contents never touch the disk: a language, help or message file is
// decoded into the kept lines the loaders take before reading a file, the others go to the
// loaders' in-memory entries.
//
// Input: one byte choosing the loader (and which messages show), then the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "codeplug/CodeplugImage.h"
#include "codeplug/LogoBitmap.h"
#include "codeplug/SRecords.h"
#include "common/ErrorCodes.h"
#include "common/LanguagePack.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "common/TextFile.h"

namespace k7 {
namespace {

// Where the loaders look for the files; nothing is ever read there.
constexpr char kProgramFolder[] = "/k7-loader-fuzz";

// The file's lines, kept as a read of the file at name in the language or help folder keeps
// them.
void KeepLanguageFile(const std::string& folder, const char* name, std::string_view file) {
  State().LoadedLanguageFiles.insert_or_assign(Services().programFolder / folder / name,
                                               LanguageLinesOf(DecodeTextLines(file)));
}
void KeepHelpFile(const std::string& folder, const char* name, std::string_view file) {
  State().LoadedHelpFiles.insert_or_assign(Services().programFolder / folder / name,
                                           HelpListsOf(DecodeTextLines(file)));
}

// Codes 1 to -110 in every kind of box, so that the text and caption of each line are taken:
// sixteen of them from the one choice gives, the rest in other executions (each message builds
// the file's path anew, so all of them took most of an execution).
void ShowMessages(int choice) {
  constexpr int kCodes = 112;
  constexpr int kShown = 16;
  for (int i = 0; i < kShown; ++i) {
    const int code = 1 - (choice * kShown + i) % kCodes;
    ShowCodeMessage(kEnglishLanguageId, code, static_cast<TMessageKind>(-code % 6));
  }
  ShowFileMessage(kErrFileUnreadable, TMessageKind::Error, "/some/file.cp");
}

}  // namespace
}  // namespace k7

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace k7;
  if (size == 0) return 0;
  Services().programFolder = kProgramFolder;
  zelLangPack pack;
  pack.SetLanguageId(kEnglishLanguageId);
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);

  switch (data[0] % 5) {
    case 0: {
      KeepLanguageFile(pack.LanguageFolderFor(kEnglishLanguageId), "menu.l", file);
      if (const auto menu = pack.LoadLanguageFile("menu.l")) {
        MainWindowCaption(*menu);
        KeepMenuTexts(*menu);
      }
      break;
    }
    case 1:
      KeepHelpFile(pack.HelpFolderFor(kEnglishLanguageId), "general_hlp.l", file);
      pack.LoadHelpFile("general_hlp.l", kEnglishLanguageId);
      break;
    case 2:
      KeepLanguageFile(pack.LanguageFolderFor(kEnglishLanguageId), "msg.l", file);
      ShowMessages(data[0] / 5);
      break;
    case 3: {
      static UserGuideImage guide;
      LoadUserGuideText(file, '0', guide);
      break;
    }
    case 4: {
      static CodeplugImage image;
      LoadLogoBitmapBytes(file, image);
      break;
    }
  }
  // Whatever the loaders kept goes before the execution ends, so that the fuzzer's leak check
  // finds the heap as it was.
  ResetProgramState();
  return 0;
}
