#pragma once

#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "codeplug/Codeplug.h"
#include "pages/core/PageTypes.h"
#include "shell/PageTree.h"

class QScrollArea;
class QStackedWidget;
class QSplitter;

namespace k7 {

class TPageFrame;
class TFrameGeneral;
class TFrameRicEnable;
class TFrameFeature;
class TFrameProfile;
class TFrameAlert;
class TFrameFolder;
class TFrameCannedMsg;
class TFramePwd;
class TFrameRic;
class TFrameProfileEnable;
class TFrameRapid;
class TFrameGsm;
class THelpPanel;
class HelpClickFilter;

// The window of one open codeplug. It owns that codeplug and hosts the twelve page frames, one
// shown at a time, and moves the values the pages share between them: a page never calls
// another page.
class TFormCodeplug : public QWidget {
  Q_OBJECT

 public:
  // captions: the page-tree caption edits, which name the pages in the page check.
  TFormCodeplug(std::unique_ptr<Codeplug> codeplug, const TTreeCaptions& captions,
                QWidget* parent = nullptr);
  ~TFormCodeplug() override;

  Codeplug& codeplug() { return *codeplug_; }

  // The show step: the pages take their values from the codeplug.
  void FormShow();
  // The first activation: file names, the exchange, then the pages shown, set up and given
  // their language.
  void FormActivate();
  // The check of the page named by the current page key: 1, or the code of a refusal whose
  // message has been shown, once.
  int CheckCurrentPage();
  // The part of the check every page gets, then the Folder page's lead-code check; a refusal
  // has been shown as well.
  int CheckBeforeSave();
  // Every page's values into the codeplug's field variables.
  void StoreAllFrames();
  // Takes the text of a grid cell still being edited, running no rule that the end of an edit
  // starts. Tool buttons and shortcuts take no focus, so a command calls this before it checks
  // and collects the pages; an edit still open is taken by its page's check, which runs what
  // leaving the edit would.
  void CommitOpenCells();
  // Whether the user changed a value (see TUserEdits) since the window was opened or read, or
  // last saved or written to the pager. What the program rewrites itself never counts.
  bool HasUnsavedChanges() const { return userEdited_; }
  // The user changed a value through the window's page tree.
  void NoteUserEdit() { userEdited_ = true; }
  // What the window holds has just been opened, read, saved or written to the pager.
  void MarkUnchanged() { userEdited_ = false; }
  // Asked before the window closes; the window stays open when it answers false.
  void SetCloseQuery(std::function<bool()> query) { closeQuery_ = std::move(query); }
  // "RIC 05" on the Code page while it shows a RIC.
  void SetRicCaption();
  // Another codeplug window became active: the current page is checked, and only a frequency
  // that is not valid is said; the other window comes to the front all the same. Any other
  // refusal is left for when the user comes back and leaves the page or runs a command.
  void FormDeactivate();

  void ClearHelp();
  // Help entry a + b (from 0); nothing for 0.
  void ShowHelpLine(std::uint16_t a, std::uint16_t b);
  THelpPanel* HelpPanel() const { return helpPanel_; }

  TPageFrame* Frame(int page) const;
  // The sheet of the page stack that holds a page (TabSheet1 .. TabSheet12), which scrolls
  // the page when the window is too small for it.
  QScrollArea* Sheet(int page) const;
  int ShownPage() const;
  void ShowPageIndex(int page);
  // The key of the page shown: the caption of the page-tree node that chose it, which also
  // becomes the caption of the shown sheet.
  const std::string& PageKey() const { return pageKey_; }
  void SetPageKey(const std::string& key);
  // Gives the keyboard focus to the first control of the shown page.
  void FocusFirstControl();
  // Gives the keyboard focus to the window's last Tab stop, the help panel's text.
  void FocusLastControl();
  // The page tree paired with the window in the main window's left panel: Tab goes there from
  // the help panel, and Shift+Tab from the page's first control.
  void SetPageTree(QWidget* tree) { pageTree_ = tree; }

  TFrameGeneral* const FrameGeneral1;
  TFrameRicEnable* const FrameRicEnable1;
  TFrameFeature* const FrameFeature1;
  TFrameProfile* const FrameProfile1;
  TFrameAlert* const FrameAlert1;
  TFrameFolder* const FrameFolder1;
  TFrameCannedMsg* const FrameCannedMsg1;
  TFramePwd* const FramePwd1;
  TFrameRic* const FrameRic1;
  TFrameProfileEnable* const FrameProfileEnable1;
  TFrameRapid* const FrameRapid1;
  TFrameGsm* const FrameGsm1;

 signals:
  void Closed(TFormCodeplug* form);
  // A page asks for the page tree to be built anew (see TPageFrame).
  void PageTreeRebuildRequested(const QString& shortName, int ricNodes, int profileCount,
                                int productionType, int apply);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  // The help panel's first height is a fifth of the window. Later the page keeps the height it
  // was given (first, or by the splitter) and the panel gives way to it, down to its least
  // height; given room again, the panel grows back to the height it was given.
  void FitHelpPanel();
  void CommonCheck();
  // The current page's collect steps and checks: 1 or a code; pageShowedRefusal_ tells whether
  // the page showed that code itself.
  int CollectCurrentPage();
  // The checks of single pages: 1 or the page's code.
  int CheckPasswordPage();
  int CheckFeaturesPage();
  void HandRicCount();
  void HandCharacterSet();
  void HandProductionType();
  void HandOtaProgramming();
  void HandSelfProgOption();
  void HandProfileCount();
  void HandShownRicCount();
  void HandRicTable();
  void HandFolderLeadCodes();
  void HandAckLeadCodes();
  void HandFolderEnables();
  void HandFolderPrompts();
  void HandDualFrequency();
  void HandAlertByFolder();
  void HandMultiProfile();
  // The shown profile's prompt, sources, week days and schedule, for a profile index.
  void CollectProfile(int profile);
  // The Folder page's collect steps, then its values to the Code and GSM pages.
  int CheckFolderPage();
  // The Folder page's caption as this window's page tree shows it.
  QString FolderPageCaption() const { return captions_[SectionCaptionIndex(kFolderSection)]; }
  void StoreAllFrames(CodeplugFields& fields);

  std::unique_ptr<Codeplug> codeplug_;
  bool userEdited_ = false;
  std::function<bool()> closeQuery_;
  TTreeCaptions captions_;
  QSplitter* splitter_;
  bool helpPanelSized_ = false;
  int givenPageHeight_ = 0;
  int givenHelpHeight_ = 0;
  QStackedWidget* cpPageControl_;
  std::array<QScrollArea*, kPageCount> sheets_{};
  THelpPanel* helpPanel_;
  HelpClickFilter* helpFilter_;
  QPointer<QWidget> pageTree_;
  std::array<TPageFrame*, kPageCount> frames_{};
  std::string pageKey_ = "Gene";
  bool pageShowedRefusal_ = false;

  // The exchange area.
  TSourcePromptTable SharedSourcePrompts{};
  TFolderPromptTable SharedFolderPrompts{};
  TFolderEnableMask SharedFolderEnables{};
  TFolderLeadCodes SharedFolderLeadCodes{};
  TAckLeadCodes SharedAckLeadCodes{};
  std::uint16_t SharedDualFrequency = 0;
  TRapidRics SharedRapidRics;
  TFilledRicFlags SharedFilledRics{};
  TActiveSourceMap SharedActiveSources{};
  std::uint16_t SharedSelfProgOption = 0;
  TRicFlags SharedRicFlags{};
  std::uint16_t SharedShownRicCount = 0;
  std::uint16_t SharedRicCount = 0;
  std::uint16_t SharedProfileCount = 0;
  std::uint16_t SharedMultiProfile = 0;
  std::uint16_t SharedAlertByFolder = 0;
  std::uint16_t SharedCharacterSet = 0;
  int SharedProductionType = 0;
  int SharedNetworkIdEnabled = 0;
  int SharedOtaProgramming = 0;
  TCapcodeTexts RicCapcodeTexts;
};

}  // namespace k7
