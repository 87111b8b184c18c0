// Feeds arbitrary file contents to the loaders of the files a user or an installation supplies:
// language files, help files, the message file (through the message boxes), user-guide files
// and logo bitmaps.
//
// Input: one byte choosing the loader, then the file.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "codeplug/CodeplugImage.h"
#include "codeplug/LogoBitmap.h"
#include "codeplug/SRecords.h"
#include "common/ErrorCodes.h"
#include "common/LanguagePack.h"
#include "common/Messages.h"
#include "common/ProgramState.h"

namespace k7 {
namespace {

namespace fs = std::filesystem;

const fs::path& ProgramFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "k7-loader-fuzz-XXXXXX").string();
    const fs::path made = ::mkdtemp(pattern.data());
    fs::create_directories(made / "lang/english");
    fs::create_directories(made / "lang/help/english");
    return made;
  }();
  return folder;
}

void Put(const fs::path& file, const std::uint8_t* data, std::size_t size) {
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

// Every code and kind of box, so that the text and caption of each line are taken.
void ShowEveryMessage() {
  for (int code = 1; code >= -110; --code) {
    ShowCodeMessage(kEnglishLanguageId, code, static_cast<TMessageKind>(-code % 6));
  }
  ShowFileMessage(kErrFileUnreadable, TMessageKind::Error, "/some/file.cp");
}

}  // namespace
}  // namespace k7

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace k7;
  if (size == 0) return 0;
  ResetProgramState();
  const fs::path& folder = ProgramFolder();
  Services().programFolder = folder;
  zelLangPack pack;
  pack.SetLanguageId(kEnglishLanguageId);
  const std::uint8_t* file = data + 1;
  const std::size_t fileSize = size - 1;

  switch (data[0] % 5) {
    case 0: {
      Put(folder / "lang/english/menu.l", file, fileSize);
      if (const auto menu = pack.LoadLanguageFile("menu.l")) {
        MainWindowCaption(*menu);
        KeepMenuTexts(*menu);
      }
      break;
    }
    case 1:
      Put(folder / "lang/help/english/general_hlp.l", file, fileSize);
      pack.LoadHelpFile("general_hlp.l", kEnglishLanguageId);
      break;
    case 2:
      Put(folder / "lang/english/msg.l", file, fileSize);
      ShowEveryMessage();
      break;
    case 3: {
      static UserGuideImage guide;
      Put(folder / "guide.cp", file, fileSize);
      LoadUserGuideFile(folder / "guide.cp", '0', guide);
      break;
    }
    case 4: {
      static CodeplugImage image;
      Put(folder / "logo.bmp", file, fileSize);
      LoadLogoBitmap(folder / "logo.bmp", image);
      break;
    }
  }
  return 0;
}
