#include "pages/PageFrame.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <utility>

#include "common/LanguagePack.h"
#include "common/ProgramState.h"
#include "platform/qt/QtText.h"

namespace k7 {

void ApplyCaptionLines(QWidget* root, const TextList& lines) {
  const auto line = [&lines](int n) { return ToQString(lines[static_cast<std::size_t>(n)]); };
  for (QWidget* widget : root->findChildren<QWidget*>()) {
    if (const QVariant v = widget->property(kCaptionLineProperty); v.isValid()) {
      if (auto* label = qobject_cast<QLabel*>(widget)) label->setText(line(v.toInt()));
      if (auto* group = qobject_cast<QGroupBox*>(widget)) group->setTitle(line(v.toInt()));
      if (auto* button = qobject_cast<QAbstractButton*>(widget)) button->setText(line(v.toInt()));
    }
    auto* list = qobject_cast<QComboBox*>(widget);
    if (list == nullptr) continue;
    const QVariantList items = list->property(kItemLinesProperty).toList();
    for (int i = 0; i < items.size() && i < list->count(); ++i) {
      list->setItemText(i, line(items[i].toInt()));
    }
    if (const QVariant v = list->property(kItemLineProperty); v.isValid()) {
      for (int i = 0; i < list->count(); ++i) list->setItemText(i, line(v.toInt() + i));
    }
    if (const QVariant v = list->property(kToneLineProperty); v.isValid()) {
      for (int i = 0; i < list->count(); ++i) {
        list->setItemText(i, line(v.toInt()) + " " + QString::number(i + 1));
      }
    }
  }
}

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
