#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>
#include <string>

#include "codeplug/Codeplug.h"
#include "common/Text.h"

namespace k7 {

// The help panel shows entry helpTag - 1 of the page's help file for a control (0: no help).
inline constexpr char kHelpTagProperty[] = "helpTag";

// Dynamic properties that tie a control's texts to lines of its page's language file.
inline constexpr char kCaptionLineProperty[] = "captionLine";  // a label's, group's or button's
inline constexpr char kItemLinesProperty[] = "itemLines";      // a list's items, line by line
inline constexpr char kItemLineProperty[] = "itemLine";        // the first line of a list's items
inline constexpr char kToneLineProperty[] = "toneLine";        // "<line> n" for item n - 1

// Sets every text under root that carries one of the properties above.
void ApplyCaptionLines(QWidget* root, const TextList& lines);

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

 protected:
  // Puts the lines of a freshly loaded language file on the controls.
  virtual void ApplyLanguage();

 private:
  std::string languageFile_;
  bool reshowAfterLanguage_;
  TextList languageLines_;
  QString shortName_;
  QString path_;
};

}  // namespace k7
