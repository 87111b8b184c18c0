#pragma once

#include <QFrame>
#include <QObject>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/LanguagePack.h"

class QLineEdit;
class QPlainTextEdit;

namespace k7 {

// The help file of a page (TPageIndex); pages without one of their own use the General page's.
std::string HelpFileForPage(int page);

// The entries of the help file loaded last, shared by all codeplug windows. A file that cannot
// be loaded has been reported and leaves the entries as they were.
void LoadHelpTexts(std::string_view fileName, std::uint16_t languageId);
const std::optional<HelpLists>& HelpTexts();

// PageShown: a page was chosen through the page tree since the last window was shown; clicks
// on radio groups show help only then. HelpBusy: an entry is being shown, or the panel was
// cleared and nothing has been shown since; so a clear finds it unset whenever the panel holds
// an entry.
struct HelpFlags {
  bool PageShown = false;
  bool HelpBusy = false;
};
HelpFlags& SharedHelpFlags();

// The help panel under a codeplug window's pages: the entry's title above its text.
class THelpPanel : public QFrame {
  Q_OBJECT

 public:
  explicit THelpPanel(QWidget* parent = nullptr);

  // Empties the panel unless it is busy (ClearHelp).
  void ClearHelp();
  // Entry k (from 0) of the loaded help file; nothing when the file has no such entry.
  void ShowEntry(int entry);

  QString Title() const;
  QString Text() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The text shows no caret (it is read-only): while it has the focus the panel draws a frame
  // around it in the highlight colour.
  void paintEvent(QPaintEvent* event) override;

 private:
  QLineEdit* title_;
  QPlainTextEdit* text_;
};

// Shows the help entry of the control the user clicks inside the watched widgets: a control's
// dynamic property "helpTag" is its entry number counted from 1 (0: no help). Controls added
// later are watched too.
class HelpClickFilter : public QObject {
  Q_OBJECT

 public:
  HelpClickFilter(THelpPanel* panel, QObject* parent);
  // Watches the widget and everything inside it.
  void Watch(QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  THelpPanel* panel_;
};

}  // namespace k7
