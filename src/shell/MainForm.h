#pragma once

#include <QKeySequence>
#include <QMainWindow>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "codeplug/Codeplug.h"
#include "common/LanguagePack.h"
#include "common/MessageSink.h"
#include "shell/PageTree.h"

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QSplitter;
class QTabWidget;
class QToolBar;
class QTreeWidgetItem;

namespace k7 {

class FileDialogs;
class PagerDispatcher;
class PortSettings;
class TAboutBox;
class TCodeplugSubWindow;
class TFormCodeplug;
class ToolFileDialogs;
class UrlOpener;
struct PagerTransfer;

// What the main window needs from the outside world; the program installs its own, tests their
// fakes. A missing service leaves its commands without effect.
struct ShellServices {
  FileDialogs* fileDialogs = nullptr;
  UrlOpener* urlOpener = nullptr;
  PagerDispatcher* pagerDispatcher = nullptr;
  PortSettings* portSettings = nullptr;
  ToolFileDialogs* toolDialogs = nullptr;  // the user-guide tool's and the logo converter's
  QString makerUrl{};                      // the about box's link; empty: none
};

// The program's main window: the menus, the tool bar, the status bar, the page trees in the
// left panel and the codeplug windows in the work area. Each codeplug window is paired with its
// page tree by object.
class TMainForm : public QMainWindow {
  Q_OBJECT

 public:
  // The designed caption, which also names the single program instance.
  static constexpr const char* kDesignedCaption = "K7 ZEL";

  explicit TMainForm(ShellServices services = {}, QWidget* parent = nullptr);
  ~TMainForm() override;

  // The start-up sequence when the window is first shown. False when the language files are
  // missing: the message has been shown and the program should end.
  bool FormShow();

  // Options > Communication Port; the item does nothing until it is set.
  void SetCommPortChooser(std::function<void()> choose) { chooseCommPort_ = std::move(choose); }
  // A second start of the program asked for this window.
  void BringToFront();
  // The program's own request to close (the password dialog's, when the language files have
  // gone), made while its events run: carried out next, or, during a command, once the command
  // has ended, from the program's own event loop. The user's close requests during a pager
  // operation are refused.
  void RequestClose();

  // The page-tree caption of a section (ed_vt_0 .. ed_vt_12).
  QString TreeCaption(int index) const;

  // Mode 0 enables or disables the whole window (a); mode 2 sets Open and Read on the tool bar
  // (a) and the commands that need a codeplug window (b).
  void SetMenuState(bool a, bool b, std::uint16_t mode);
  // The status text of code 1 (reading), 2 (writing) or 5; any other code empties it.
  void ShowStatus(int code);

  // Commands.
  void menuFileOpen2Click();
  void menuFileSaveAs2Click();
  void readPagerClick();
  void writePagerClick();
  // Options > Printer: the active window's report in the print window.
  void menuPrinterClick();
  void menuHelpTopicsClick();
  void HelpAbout1Execute();
  // Options > User Guide Tools and Options > Power On Logo Converter: the tool is made, shown
  // modally and deleted.
  void menuUserGuideClick();
  void menuUserPowerOnClick();

  // Codeplug windows and their page trees.
  TFormCodeplug* OpenCodeplugWindow(const QString& name, std::unique_ptr<Codeplug> codeplug);
  // A page of the active window changed a count that shapes its tree. Ignored while a window
  // is being opened.
  void RebuildCodeplugTree(const QString& shortName, int ricNodes, int profileCount,
                           int productionType, int apply);
  // A model chosen on the General page: the active window's Profile page follows it.
  void RebuildProfileSources(int productionType);
  // Names are compared as canonical paths where they name files.
  bool IsNameFree(const QString& name) const;
  bool IsNameFreeExceptActive(const QString& name) const;
  void RenameCodeplugTab(TFormCodeplug* form, const QString& newName);
  // Shows the page a node caption names; false when it names none (the root).
  bool SelectPageByCaption(const QString& caption);
  void ShowPage(int page, const QString& caption);
  void StoreAllPages();

  TFormCodeplug* ActiveCodeplugForm() const { return activeForm_; }
  std::vector<TFormCodeplug*> CodeplugForms() const;
  TPageTree* TreeOf(const TFormCodeplug* form) const;
  QString CaptionOf(const TFormCodeplug* form) const;
  QMdiArea* MdiArea() const { return mdiArea_; }
  QTabWidget* PageControl() const { return pageControl_; }
  TAboutBox* AboutBox() const { return aboutBox_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  struct CodeplugWindow {
    TFormCodeplug* form;
    TCodeplugSubWindow* sub;
    TPageTree* tree;
    QString name;
    QString file;  // the canonical path of the window's file; empty for a pager read
  };

  void BuildMenus();
  void BuildToolBar();
  void BuildLeftPanel();
  void ApplyInitialMenuState();
  void ApplyMenuCaptions();
  void ApplyTreeCaptions();
  QAction* AddAction(QMenu* menu, const char* name, const QString& caption);
  // Keeps a menu item or tool button under its design name.
  QAction* Keep(const char* name, QAction* action);
  // The menu item or tool button of that design name; null for none.
  QAction* Action(std::string_view name) const;
  // Open and Read on the tool bar after Open or Read Pager: disabled while a codeplug window is
  // open; with none open, the menu state of no window.
  void EndOpenOrReadCommand();
  // Restores the codeplug windows that are shown and not minimized from maximized where they
  // were; those windows, in the order they were opened.
  QList<QMdiSubWindow*> RestoreShownSubWindows();
  void TileSubWindows(Qt::Orientation orientation);
  void CascadeSubWindows();
  // Cut, Copy or Paste in the control with the focus when the user types into it; nothing
  // elsewhere.
  void RunClipboardAction(QKeySequence::StandardKey key);

  TTreeCaptions TreeCaptions() const;
  bool Names(const CodeplugWindow& window, const QString& name) const;
  // The file a window holds, compared by its canonical path.
  void SetWindowFile(TFormCodeplug* form, const QString& file);
  CodeplugWindow* WindowOf(const TFormCodeplug* form);
  const CodeplugWindow* WindowOf(const TFormCodeplug* form) const;
  // Marks a command under way. The program's own close request waits for the outermost one to
  // return, so that it is never carried out from inside a box or dialog the command still shows,
  // nor ends the program halfway through the command.
  class RunningCommand {
   public:
    explicit RunningCommand(TMainForm& form) : form_(form) { ++form_.commandDepth_; }
    ~RunningCommand() {
      if (--form_.commandDepth_ == 0 && std::exchange(form_.closeRequested_, false)) {
        form_.RequestClose();
      }
    }
    RunningCommand(const RunningCommand&) = delete;
    RunningCommand& operator=(const RunningCommand&) = delete;

   private:
    TMainForm& form_;
  };

  // Runs a pager operation with the main window disabled; nothing it could ask pauses the
  // exchange meanwhile, and a window manager that minimized the program with the progress
  // window gives it back at the end.
  int RunPagerOperation(int operation, PagerTransfer& transfer);
  int SendCodeplugToPager(TFormCodeplug* form);
  QString ReadCodeplugName() const;

  void AddCodeplugTree(CodeplugWindow& window);
  void BuildTree(CodeplugWindow& window, const TPageTreeShape& shape, int profileCount);
  TPageTreeTexts TreeTexts(TFormCodeplug* form);
  void RefreshTree(const TFormCodeplug* form);
  bool TreeFocusChanging();
  void TreeFocusChanged(TFormCodeplug* form, QTreeWidgetItem* item);
  void TreeChecked(TFormCodeplug* form, QTreeWidgetItem* item);
  void LoadPageHelp(TFormCodeplug* form);
  // A window a command made: in front, active, with the focus on its page's first control,
  // however the dialogs and the progress window of the command closed.
  void PutInFront(TFormCodeplug* form);
  void SubWindowActivated(QMdiSubWindow* sub);
  void ActivateForm(TFormCodeplug* form);
  void ChildFormActivate(TFormCodeplug* form);
  // Ctrl+F4: the active codeplug window closes as its close box closes it.
  void CloseActiveCodeplugWindow();
  // A window the user changed asks whether to save the changes (Save As, whose checks may keep
  // the window open), leave them or stay open; no page is checked. True when it may close.
  bool ChildFormCloseQuery(TFormCodeplug* form);
  // Asks the question of a code; when the message file cannot be read, asks it all the same in
  // the program's own words, so that no answer is ever taken for the user. The button pressed.
  int AskQuestion(int code, TMessageKind kind, std::u16string_view ownWords);
  void ChildFormClose(TFormCodeplug* form);
  void PageControl1Change(int index);
  void ForgetFirstIdentityWhenNoWindow();

  std::function<void()> chooseCommPort_;
  ShellServices services_;
  std::map<std::string, QAction*, std::less<>> actions_;
  // What the menu state switches: Open and Read on the tool bar, and the commands that need a
  // codeplug window.
  std::array<QAction*, 2> openReadButtons_{};
  std::array<QAction*, 5> codeplugCommands_{};
  zelLangPack languagePack_;
  QSplitter* splitter_ = nullptr;
  QMdiArea* mdiArea_ = nullptr;
  QTabWidget* pageControl_ = nullptr;
  QGroupBox* captionBox_ = nullptr;
  std::array<QLineEdit*, kTreeCaptionCount> treeCaptionEdits_{};
  TAboutBox* aboutBox_ = nullptr;

  std::vector<CodeplugWindow> windows_;  // in the order of the sheets of PageControl1
  TFormCodeplug* activeForm_ = nullptr;
  // Maximized or not, as the window was before it was last minimized.
  Qt::WindowStates restoredState_ = Qt::WindowMaximized;
  bool started_ = false;
  bool treeReady_ = true;
  bool deactivating_ = false;
  bool changingSheet_ = false;
  bool sendingKey_ = false;      // a clipboard command's key is on its way to the control
  bool pagerBusy_ = false;       // a pager operation runs
  int commandDepth_ = 0;         // commands under way (RunningCommand)
  bool closeRequested_ = false;  // the program asked to close during a command
  QString savedShortName_;
};

}  // namespace k7
