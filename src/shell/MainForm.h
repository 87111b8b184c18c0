#pragma once

#include <QMainWindow>
#include <array>

#include "common/LanguagePack.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMenu;
class QTabWidget;
class QToolBar;

namespace k7 {

// The program's main window: the menus, the tool bar, the status bar, the page trees in the
// left panel and the codeplug windows in the work area.
class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  // The start-up sequence when the window is first shown. False when the language files are
  // missing: the message has been shown and the program should end.
  bool FormShow();

  // The page-tree caption of a section (ed_vt_0 .. ed_vt_12).
  QString TreeCaption(int index) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildMenus();
  void BuildToolBar();
  void BuildLeftPanel();
  void ApplyInitialMenuState();
  void ApplyMenuCaptions();
  void ApplyTreeCaptions();
  QAction* AddAction(QMenu* menu, const char* name, const QString& caption);

  zelLangPack languagePack_;
  QMdiArea* mdiArea_ = nullptr;
  QTabWidget* pageControl_ = nullptr;
  QGroupBox* captionBox_ = nullptr;
  std::array<QLineEdit*, 13> treeCaptionEdits_{};
};

}  // namespace k7
