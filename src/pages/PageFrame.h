#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>

#include "codeplug/Codeplug.h"
#include "common/Text.h"
#include "pages/PageKit.h"

namespace k7 {

// What every page frame of a codeplug window has in common: its shadow values are loaded from
// and stored to the window's own field variables, it is shown, set up and given its language
// lines, and it keeps the window's file name. The window calls these in fixed orders.
class TPageFrame : public QWidget {
  Q_OBJECT

 public:
  // reshowAfterLanguage: whether a language load shows the values again.
  TPageFrame(const char* objectName, std::string languageFile, bool reshowAfterLanguage,
             QWidget* parent);

  // Field variables -> shadow values; once, at the window's show step.
  virtual void LoadFromCodeplug(const CodeplugFields& fields);
  // Shadow values -> field variables, before a save or a write.
  virtual void StoreToCodeplug(CodeplugFields& fields);
  // Shadow values -> controls.
  virtual void ShowSettings();
  // The fixed set-up that depends on the model.
  virtual void InitPage();

  // The page's language file and its captions; then, when the language files are there and the
  // page says so, the values shown again. The language itself comes from the program state.
  void UpdateLanguage(std::uint16_t languageId);
  const TextList& LanguageLines() const { return languageLines_; }

  // The window's file name without its folder, and whole.
  void SetFileName(const QString& shortName, const QString& path);
  const QString& ShortFileName() const { return shortName_; }
  const QString& FilePath() const { return path_; }

  // The field variables of the window the page sits in, for the few values a page writes at
  // once rather than at store. Set by the window; a page never reaches another window's.
  void SetWindowFields(CodeplugFields* fields) { windowFields_ = fields; }

  // From now on every change the user makes in the page's controls is told by UserEdited.
  void WatchUserEdits();

 signals:
  // Help entry (counted from 0) for something inside the page that is no tagged control, such
  // as the focused node of a check list.
  void HelpEntryRequested(int entry);
  // The user changed a value on the page (see TUserEdits); the page's own rules never tell.
  void UserEdited();
  // The counts the page tree shows changed: the tree of the window named shortName is built
  // anew with this many RIC and profile nodes for the production type; apply 1 also hands the
  // new profile count and reserved slots to the pages that show them.
  void PageTreeRebuildRequested(const QString& shortName, int ricNodes, int profileCount,
                                int productionType, int apply);

 protected:
  CodeplugFields* WindowFields() const { return windowFields_; }
  // Puts the lines of a freshly loaded language file on the controls.
  virtual void ApplyLanguage();
  // Loads the page's language file and applies it; false when it could not be loaded (the
  // loader has said so) and the old lines stay.
  bool LoadLanguageLines();

 private:
  std::string languageFile_;
  bool reshowAfterLanguage_;
  TextList languageLines_;
  QString shortName_;
  QString path_;
  CodeplugFields* windowFields_ = nullptr;
};

}  // namespace k7
