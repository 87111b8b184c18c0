/*
 * Gives every page frame its defaults: the codeplug, show and set-up hooks do nothing unless a
 * page overrides them. A language update loads the page's language file and puts its lines on the
 * captions through ApplyCaptionLines. It then shows the values again when the page asked for that
 * and the language files are there.
 */
#include "pages/PageFrame.h"

#include <utility>

#include "common/LanguagePack.h"
#include "common/ProgramState.h"
#include "pages/UserEdits.h"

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
  LoadLanguageLines();
  if (reshowAfterLanguage_ && State().LanguageFilesOk == 1) ShowSettings();
}

bool TPageFrame::LoadLanguageLines() {
  auto lines = zelLangPack().LoadLanguageFile(languageFile_);
  // A failed load leaves the old lines and the captions as they were.
  if (!lines) return false;
  languageLines_ = std::move(*lines);
  ApplyLanguage();
  return true;
}

void TPageFrame::ApplyLanguage() { ApplyCaptionLines(this, languageLines_); }

void TPageFrame::WatchUserEdits() {
  connect(new TUserEdits(this), &TUserEdits::Edited, this, &TPageFrame::UserEdited);
}

void TPageFrame::SetFileName(const QString& shortName, const QString& path) {
  shortName_ = shortName;
  path_ = path;
}

}  // namespace k7
