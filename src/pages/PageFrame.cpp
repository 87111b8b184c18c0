#include "pages/PageFrame.h"

#include <utility>

#include "common/LanguagePack.h"
#include "common/ProgramState.h"

namespace k7 {

TPageFrame::TPageFrame(const char* objectName, std::string languageFile, bool reshowAfterLanguage,
                       QWidget* parent)
    : QWidget(parent),
      languageFile_(std::move(languageFile)),
      reshowAfterLanguage_(reshowAfterLanguage) {
  setObjectName(objectName);
}

void TPageFrame::LoadFromCodeplug(const CodeplugFields&) {}

void TPageFrame::StoreToCodeplug(CodeplugFields&) {}

void TPageFrame::ShowSettings() {}

void TPageFrame::InitPage() {}

void TPageFrame::UpdateLanguage(std::uint16_t) {
  // A missing file has been reported by the loader; the old lines stay.
  if (auto lines = zelLangPack().LoadLanguageFile(languageFile_)) {
    languageLines_ = std::move(*lines);
    ApplyLanguage();
  }
  if (reshowAfterLanguage_ && State().LanguageFilesOk == 1) ShowSettings();
}

void TPageFrame::ApplyLanguage() { ApplyCaptionLines(this, languageLines_); }

void TPageFrame::SetFileName(const QString& shortName, const QString& path) {
  shortName_ = shortName;
  path_ = path;
}

}  // namespace k7
