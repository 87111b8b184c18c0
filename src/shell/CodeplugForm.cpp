/*
 * Is the window of one open codeplug: a vertical splitter with a stack of twelve scrolling page
 * sheets above a help panel. The form owns the Codeplug and gives every page frame a pointer to
 * its fields. FormShow loads every frame from those fields. FormActivate then reads the values
 * several pages share back from the frames and passes them on through the Hand methods, each of
 * which pushes one value into every frame that uses it. When a page is left, CollectCurrentPage
 * reads that page back and hands out again whatever it may have changed. CheckBeforeSave and
 * StoreAllFrames then prepare and write the fields for a save.
 */
#include "shell/CodeplugForm.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QResizeEvent>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "codeplug/Frequency.h"
#include "common/CodePage.h"
#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/PageRules.h"
#include "common/ProgramState.h"
#include "common/qt/EditLeave.h"
#include "common/qt/QtLocale.h"
#include "common/qt/QtText.h"
#include "pages/FrameAlert.h"
#include "pages/FrameCannedMsg.h"
#include "pages/FrameFeature.h"
#include "pages/FrameFolder.h"
#include "pages/FrameGeneral.h"
#include "pages/FrameGsm.h"
#include "pages/FrameProfile.h"
#include "pages/FrameProfileEnable.h"
#include "pages/FramePwd.h"
#include "pages/FrameRapid.h"
#include "pages/FrameRic.h"
#include "pages/FrameRicEnable.h"
#include "shell/HelpPanel.h"
#include "shell/TabStops.h"

namespace k7 {
namespace {

// The page key is held in the code page encoding. CollectCurrentPage compares it with the tree
// captions to decide which page to read.
QString CurrentKey() { return ToQString(WideFromCodePage(State().CurrentPageKey)); }

// Shows the error message for a code in the program's current language.
void Say(int code) { ShowCodeMessage(State().LanguageId, code, TMessageKind::Error); }

// A refused frequency text: the message names the band and the frequencies it accepts.
void SayFrequencyRefused(int band) {
  // The band's name and limits are formatted with the locale's decimal separator. For a band
  // BandLimits does not know, every placeholder becomes "?".
  const auto limits = BandLimits(band, LocaleDecimalSeparator());
  const WideText unknown = u"?";
  ShowCodeMessageWith(kErrFrequencyText, TMessageKind::Error,
                      limits ? std::vector<WideText>{limits->name, limits->lowest, limits->highest}
                             : std::vector<WideText>{unknown, unknown, unknown});
}

// The sheet of each page (by TPageIndex): its design number and designed caption.
struct SheetDesign {
  int number;
  const char* caption;
};
// Entries are in TPageIndex order, not in design-number order. For example, index 1 is the CODE
// sheet, design 2, and index 2 is ALERT, design 6. Each sheet is named TabSheet followed by its
// design number.
constexpr SheetDesign kSheets[kPageCount] = {{1, "GENERAL"},
                                             {2, "CODE"},
                                             {6, "ALERT"},
                                             {7, "PASSWORD / OTA"},
                                             {5, "FEATURES"},
                                             {3, "PROFILE"},
                                             {4, "FOLDER"},
                                             {8, "RAPID CALL"},
                                             {9, "PROFILE OPTION"},
                                             {10, "RIC Option"},
                                             {11, "Canned Msg Option"},
                                             {12, "GSM"}};

// The help panel's share of the window's height when the window is first laid out.
constexpr int kHelpPanelShare = 5;

}  // namespace

// Creates all twelve frames without a parent. Each one becomes a child of its sheet when it is set
// as that sheet's widget below.
TFormCodeplug::TFormCodeplug(std::unique_ptr<Codeplug> codeplug, const TTreeCaptions& captions,
                             QWidget* parent)
    : QWidget(parent),
      FrameGeneral1(new TFrameGeneral),
      FrameRicEnable1(new TFrameRicEnable),
      FrameFeature1(new TFrameFeature),
      FrameProfile1(new TFrameProfile),
      FrameAlert1(new TFrameAlert),
      FrameFolder1(new TFrameFolder),
      FrameCannedMsg1(new TFrameCannedMsg),
      FramePwd1(new TFramePwd),
      FrameRic1(new TFrameRic),
      FrameProfileEnable1(new TFrameProfileEnable),
      FrameRapid1(new TFrameRapid),
      FrameGsm1(new TFrameGsm),
      codeplug_(std::move(codeplug)),
      captions_(captions) {
  setObjectName("FormCodeplug");
  // The order must match TPageIndex and kSheets, because one page index picks both the frame and
  // the sheet.
  frames_ = {FrameGeneral1,       FrameRic1,       FrameAlert1,     FramePwd1,
             FrameFeature1,       FrameProfile1,   FrameFolder1,    FrameRapid1,
             FrameProfileEnable1, FrameRicEnable1, FrameCannedMsg1, FrameGsm1};

  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->setObjectName("Splitter1");
  splitter_->setChildrenCollapsible(false);
  // The sheets are added in page order, so a stack index is a page index.
  cpPageControl_ = new QStackedWidget(splitter_);
  cpPageControl_->setObjectName("cpPageControl");
  for (int page = 0; page < kPageCount; ++page) {
    auto* sheet = new QScrollArea(cpPageControl_);
    sheet->setObjectName(QStringLiteral("TabSheet%1").arg(kSheets[page].number));
    sheet->setWindowTitle(QString::fromLatin1(kSheets[page].caption));
    sheet->setFrameShape(QFrame::NoFrame);
    sheet->setWidgetResizable(true);
    // The sheet itself is no stop between the tree and the page's first control.
    sheet->setFocusPolicy(Qt::NoFocus);
    sheet->setWidget(frames_[page]);
    sheets_[page] = sheet;
    cpPageControl_->addWidget(sheet);
  }
  helpPanel_ = new THelpPanel(splitter_);
  // These calls fix the order: the pages sit at splitter index 0 and the help panel at 1. The
  // stretch factors, the splitterMoved handler and FitHelpPanel all rely on that order.
  splitter_->addWidget(cpPageControl_);
  splitter_->addWidget(helpPanel_);
  // On a resize only the pages stretch, and the help panel keeps its height.
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  // Records the heights the user picked by dragging, which FitHelpPanel keeps to afterwards.
  connect(splitter_, &QSplitter::splitterMoved, this, [this] {
    const QList<int> sizes = splitter_->sizes();
    givenPageHeight_ = sizes[0];
    givenHelpHeight_ = sizes[1];
  });
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(splitter_);

  // The help handlers belong to the window, bound to whatever controls the pages hold.
  helpFilter_ = new HelpClickFilter(helpPanel_, this);
  helpFilter_->Watch(cpPageControl_);
  for (TPageFrame* frame : frames_) {
    // Every frame reads and writes the form's codeplug fields directly through this pointer.
    frame->SetWindowFields(&codeplug_->fields);
    frame->WatchUserEdits();
    // A user edit goes to NoteUserEdit, a help request to ShowHelpLine, and a tree rebuild request
    // is forwarded as the form's own signal.
    connect(frame, &TPageFrame::UserEdited, this, &TFormCodeplug::NoteUserEdit);
    connect(frame, &TPageFrame::HelpEntryRequested, this,
            [this](int entry) { ShowHelpLine(static_cast<std::uint16_t>(entry), 0); });
    connect(frame, &TPageFrame::PageTreeRebuildRequested, this,
            &TFormCodeplug::PageTreeRebuildRequested);
  }
  (new ReadOnlyTabStops(this))->Watch(cpPageControl_);
}

TFormCodeplug::~TFormCodeplug() = default;

// An index outside the pages gives null.
TPageFrame* TFormCodeplug::Frame(int page) const {
  return page >= 0 && page < kPageCount ? frames_[page] : nullptr;
}

QScrollArea* TFormCodeplug::Sheet(int page) const {
  return page >= 0 && page < kPageCount ? sheets_[page] : nullptr;
}

int TFormCodeplug::ShownPage() const { return cpPageControl_->currentIndex(); }

void TFormCodeplug::ShowPageIndex(int page) {
  // An index outside the pages leaves the shown page as it is.
  if (page >= 0 && page < kPageCount) cpPageControl_->setCurrentIndex(page);
}

void TFormCodeplug::SetPageKey(const std::string& key) {
  pageKey_ = key;
  if (QWidget* sheet = cpPageControl_->currentWidget()) {
    // The shown sheet takes the key as its title.
    sheet->setWindowTitle(ToQString(WideFromCodePage(key)));
  }
}

void TFormCodeplug::FocusFirstControl() {
  QWidget* sheet = cpPageControl_->currentWidget();
  if (sheet == nullptr) return;
  // The first stop of the Tab order inside the shown page.
  for (QWidget* w = sheet->nextInFocusChain(); w != nullptr && w != sheet;
       w = w->nextInFocusChain()) {
    if (!sheet->isAncestorOf(w)) continue;
    if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(sheet) &&
        w->focusProxy() == nullptr) {
      w->setFocus(Qt::OtherFocusReason);
      return;
    }
  }
  sheet->setFocus(Qt::OtherFocusReason);
}

void TFormCodeplug::FocusLastControl() {
  if (QWidget* last = NextTabStopIn(this, nullptr, false)) last->setFocus(Qt::BacktabFocusReason);
}

bool TFormCodeplug::focusNextPrevChild(bool next) {
  // The work area keeps Tab inside a window; past the window's last stop, or before its first,
  // the focus goes to the page tree instead of round the window again. A focus control being
  // hidden or disabled moves the focus on as before.
  const QWidget* focus = QApplication::focusWidget();
  // Tab goes to the tree only when the tree can take focus, the focused widget is visible and
  // enabled, and no stop is left in the Tab direction. Otherwise Qt moves the focus as usual.
  if (pageTree_ != nullptr && pageTree_->isVisible() && pageTree_->isEnabled() &&
      focus != nullptr && focus->isVisible() && focus->isEnabled() &&
      NextTabStopIn(this, focus, next) == nullptr) {
    pageTree_->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
  }
  return QWidget::focusNextPrevChild(next);
}

void TFormCodeplug::FormShow() {
  // Clears the shown-page help flag and the password dialog state before the frames are loaded.
  SharedHelpFlags().PageShown = false;
  State().PasswordDialogShown = 0;
  State().PasswordDialogCancelled = 0;
  const CodeplugFields& f = codeplug_->fields;
  FrameGeneral1->LoadFromCodeplug(f);
  FrameGeneral1->ShowCodeplugVersion(f.versions);
  // The Ric frame marks its filled RICs only after it has loaded the fields.
  FrameRicEnable1->LoadFromCodeplug(f);
  FrameRic1->LoadFromCodeplug(f);
  FrameRic1->MarkFilledRics();
  for (int page : {kPageFeatures, kPageAlert, kPagePassword, kPageFolder, kPageProfileOption,
                   kPageProfile, kPageRapidCall, kPageCannedMsg, kPageGsm}) {
    frames_[page]->LoadFromCodeplug(f);
  }
  // Loads the General page's help texts in the current language and empties the panel.
  LoadHelpTexts(HelpFileForPage(kPageGeneral), State().LanguageId);
  ClearHelp();
}

void TFormCodeplug::FormActivate() {
  // Several pages get both the full path and the bare file name.
  const QString path = QString::fromStdString(State().CurrentFileName);
  const QString shortName = QFileInfo(path).fileName();
  for (int page : {kPageProfileOption, kPageGeneral, kPageRicOption, kPageFeatures, kPageProfile,
                   kPagePassword, kPageCannedMsg, kPageGsm}) {
    frames_[page]->SetFileName(shortName, path);
  }
  ShowPageIndex(kPageGeneral);
  FrameCannedMsg1->SetupGrid();
  FrameAlert1->BuildTree();
  FrameFeature1->BuildTrees();

  // The order of reads and hands matters. Each value is read from the frame that owns it before it
  // is given to the others. The Folder lead codes reach the GSM page before the GSM page's
  // acknowledgement lead codes are read and given back to Folder.
  SharedProfileCount = FrameProfileEnable1->GetProfileCount();
  SharedRicCount = FrameGeneral1->GetRicCount();
  SharedCharacterSet = FrameGeneral1->GetCharacterSet();
  SharedShownRicCount = FrameRicEnable1->GetShownRicCount();
  SharedProductionType = FrameGeneral1->GetProductionType();
  SharedSourcePrompts = FrameRic1->GetSourcePrompts();
  SharedRicFlags = FrameRic1->GetRicFlags();
  SharedFolderEnables = FrameFolder1->GetFolderEnables();
  SharedFolderPrompts = FrameFolder1->GetFolderPrompts();
  SharedRapidRics = FrameRapid1->GetRapidRics();
  SharedFilledRics = FrameRic1->GetFilledRics();
  SharedDualFrequency = FrameGeneral1->GetDualFrequency();
  SharedSelfProgOption = FrameFeature1->GetSelfProgOption();
  SharedNetworkIdEnabled = FrameFeature1->GetNetworkIdEnabled();
  SharedMultiProfile = FrameProfileEnable1->GetMultiProfile();
  SharedOtaProgramming = FramePwd1->GetOtaProgramming();
  HandOtaProgramming();
  SharedFolderLeadCodes = FrameFolder1->GetLeadCodes();
  FrameGsm1->SetFolderLeadCodes(SharedFolderLeadCodes);
  SharedAckLeadCodes = FrameGsm1->GetAckLeadCodes();
  FrameFolder1->SetAckLeadCodes(SharedAckLeadCodes);
  FrameProfile1->SetSourcePrompts(SharedSourcePrompts);
  HandFolderEnables();
  HandFolderPrompts();
  HandDualFrequency();
  FrameRic1->SetRapidRics(SharedRapidRics);
  FrameProfile1->SetFilledRics(SharedFilledRics);
  HandSelfProgOption();
  FrameRic1->SetNetworkIdEnabled(SharedNetworkIdEnabled);
  FrameProfile1->SetSelfProgRics(SharedRicFlags);
  HandProfileCount();
  SharedAlertByFolder = FrameGeneral1->GetAlertByFolder();
  HandAlertByFolder();
  HandCharacterSet();
  HandProductionType();
  HandRicCount();
  HandShownRicCount();
  HandMultiProfile();

  // The profile trees are built only after the profile page has received the prompts, filled RICs,
  // self-programming RICs and counts.
  FrameProfile1->BuildTrees();
  FrameRic1->ClearSelfProgRics();
  FrameRicEnable1->FillCountList();
  // ShowSettings and UpdateLanguage run for all twelve pages. InitPage runs for ten, leaving out
  // RIC Option and Profile Option.
  for (int page :
       {kPageGeneral, kPageRicOption, kPageCode, kPageFolder, kPageProfile, kPageProfileOption,
        kPageFeatures, kPageAlert, kPageRapidCall, kPagePassword, kPageCannedMsg, kPageGsm}) {
    frames_[page]->ShowSettings();
  }
  for (int page : {kPageGeneral, kPageAlert, kPageCode, kPageProfile, kPageFolder, kPageRapidCall,
                   kPagePassword, kPageFeatures, kPageCannedMsg, kPageGsm}) {
    frames_[page]->InitPage();
  }
  for (int page :
       {kPageGeneral, kPageCode, kPageRicOption, kPageAlert, kPagePassword, kPageFeatures,
        kPageProfile, kPageProfileOption, kPageFolder, kPageRapidCall, kPageGsm, kPageCannedMsg}) {
    frames_[page]->UpdateLanguage(State().LanguageId);
  }
}

// The RIC count goes to seven frames. The other Hand methods below follow the same pattern, each
// for its own value and its own set of frames.
void TFormCodeplug::HandRicCount() {
  FrameRic1->SetRicCount(SharedRicCount);
  FrameRicEnable1->SetRicCount(SharedRicCount);
  FramePwd1->SetRicCount(SharedRicCount);
  FrameProfile1->SetRicCount(SharedRicCount);
  FrameProfileEnable1->SetRicCount(SharedRicCount);
  FrameRapid1->SetRicCount(SharedRicCount);
  FrameFeature1->SetRicCount(SharedRicCount);
}

void TFormCodeplug::HandCharacterSet() {
  FrameRic1->SetCharacterSet(SharedCharacterSet);
  FrameFolder1->SetCharacterSet(SharedCharacterSet);
  FrameProfile1->SetCharacterSet(SharedCharacterSet);
  FrameGsm1->SetCharacterSet(SharedCharacterSet);
  FrameCannedMsg1->SetCharacterSet(SharedCharacterSet);
  FrameFeature1->SetCharacterSet(SharedCharacterSet);
}

void TFormCodeplug::HandProductionType() {
  FrameRic1->SetProductionType(SharedProductionType);
  FrameRicEnable1->SetProductionType(SharedProductionType);
  FrameProfile1->SetProductionType(SharedProductionType);
  FrameProfileEnable1->SetProductionType(SharedProductionType);
  FrameFeature1->SetProductionType(SharedProductionType);
  FrameFolder1->SetProductionType(SharedProductionType);
  FramePwd1->SetProductionType(SharedProductionType);
}

void TFormCodeplug::HandOtaProgramming() {
  FrameGeneral1->SetOtaProgramming(SharedOtaProgramming);
  FrameRic1->SetOtaProgramming(SharedOtaProgramming);
  FrameProfile1->SetOtaProgramming(SharedOtaProgramming);
  FrameProfileEnable1->SetOtaProgramming(SharedOtaProgramming);
  FrameFolder1->SetOtaProgramming(SharedOtaProgramming);
  FrameFeature1->SetOtaProgramming(SharedOtaProgramming);
}

void TFormCodeplug::HandSelfProgOption() {
  FrameGeneral1->SetSelfProgOption(SharedSelfProgOption);
  FrameRic1->SetSelfProgOption(SharedSelfProgOption);
  FrameFolder1->SetSelfProgOption(SharedSelfProgOption);
  FrameProfile1->SetSelfProgOption(SharedSelfProgOption);
  FrameProfileEnable1->SetSelfProgOption(SharedSelfProgOption);
  FramePwd1->SetSelfProgOption(SharedSelfProgOption);
}

void TFormCodeplug::HandProfileCount() {
  FrameRicEnable1->SetProfileCount(SharedProfileCount);
  FrameGeneral1->SetProfileCount(SharedProfileCount);
  FrameProfile1->SetProfileCount(SharedProfileCount);
  FrameFeature1->SetProfileCount(SharedProfileCount);
  FramePwd1->SetProfileCount(SharedProfileCount);
}

void TFormCodeplug::HandShownRicCount() {
  FrameProfileEnable1->SetShownRicCount(SharedShownRicCount);
  FramePwd1->SetShownRicCount(SharedShownRicCount);
  FrameFeature1->SetShownRicCount(SharedShownRicCount);
}

// Keeps the table's capcode texts and RIC flags, and gives the whole table to the Rapid Call page.
void TFormCodeplug::HandRicTable() {
  const TRicTable table = FrameRic1->GetRicTable();
  RicCapcodeTexts = table.texts;
  SharedRicFlags = table.flags;
  FrameRapid1->SetRicTable(table);
}

// The lead codes cross between two pages: folder lead codes go to GSM and acknowledgement lead
// codes go to Folder.
void TFormCodeplug::HandFolderLeadCodes() {
  SharedFolderLeadCodes = FrameFolder1->GetLeadCodes();
  FrameGsm1->SetFolderLeadCodes(SharedFolderLeadCodes);
}

void TFormCodeplug::HandAckLeadCodes() {
  SharedAckLeadCodes = FrameGsm1->GetAckLeadCodes();
  FrameFolder1->SetAckLeadCodes(SharedAckLeadCodes);
}

void TFormCodeplug::HandFolderEnables() {
  FrameRic1->SetFolderEnables(SharedFolderEnables);
  FrameGsm1->SetFolderEnables(SharedFolderEnables);
}

void TFormCodeplug::HandFolderPrompts() {
  FrameRic1->SetFolderPrompts(SharedFolderPrompts);
  FrameGsm1->SetFolderPrompts(SharedFolderPrompts);
}

void TFormCodeplug::HandDualFrequency() {
  FrameRic1->SetDualFrequency(SharedDualFrequency);
  FrameRapid1->SetDualFrequency(SharedDualFrequency);
}

void TFormCodeplug::HandAlertByFolder() {
  FrameRic1->SetAlertByFolder(SharedAlertByFolder);
  FrameFolder1->SetAlertByFolder(SharedAlertByFolder);
}

void TFormCodeplug::HandMultiProfile() { FrameProfile1->SetMultiProfile(SharedMultiProfile); }

// Runs before every page collect and before a save. It refreshes the General and Password values,
// and hands out the RIC table, both sets of lead codes, the folder enables and the multi-profile
// setting.
void TFormCodeplug::CommonCheck() {
  SharedRicCount = FrameGeneral1->GetRicCount();
  SharedCharacterSet = FrameGeneral1->GetCharacterSet();
  SharedProductionType = FrameGeneral1->GetProductionType();
  SharedOtaProgramming = FramePwd1->GetOtaProgramming();
  HandRicTable();
  HandFolderLeadCodes();
  HandAckLeadCodes();
  SharedFolderEnables = FrameFolder1->GetFolderEnables();
  HandFolderEnables();
  SharedMultiProfile = FrameProfileEnable1->GetMultiProfile();
  HandMultiProfile();
}

int TFormCodeplug::CheckCurrentPage() {
  const int result = CollectCurrentPage();
  // The pages that show their own refusals have shown them; the others are said here, so that
  // every caller can stop without a word of its own.
  if (result != kOk && !pageShowedRefusal_) {
    // The frequency message needs the band split chosen on the General page.
    if (result == kErrFrequencyText) {
      SayFrequencyRefused(FrameGeneral1->GetBandSplit());
    } else {
      Say(result);
    }
  }
  return result;
}

int TFormCodeplug::CollectCurrentPage() {
  // Cleared first, so that only a page reached on this call can mark its refusal as already shown.
  pageShowedRefusal_ = false;
  const QString key = CurrentKey();
  const auto& vt = captions_;
  int result = kOk;
  CommonCheck();

  // The General page matches on its caption's first four characters. Its shared values are read
  // and handed out whether or not its fields were accepted.
  if (key.left(4) == vt[1].left(4)) {
    result = FrameGeneral1->CollectFrequencies();
    // Options, serial number and ICN are collected only when the frequencies were accepted.
    if (result == kOk) {
      result = FrameGeneral1->CollectOptions();
      FrameGeneral1->CollectSerialNumber();
      FrameGeneral1->CollectIcn();
    }
    SharedCharacterSet = FrameGeneral1->GetCharacterSet();
    SharedProductionType = FrameGeneral1->GetProductionType();
    SharedRicCount = FrameGeneral1->GetRicCount();
    SharedDualFrequency = FrameGeneral1->GetDualFrequency();
    SharedAlertByFolder = FrameGeneral1->GetAlertByFolder();
    HandRicCount();
    HandDualFrequency();
    HandAlertByFolder();
    HandCharacterSet();
    HandProductionType();
  }

  if (key == vt[2]) {
    FrameRicEnable1->CollectSettings();
    SharedShownRicCount = FrameRicEnable1->GetShownRicCount();
    HandShownRicCount();
  } else if (key.startsWith("RIC")) {
    // A key for a RIC at or beyond the RIC count collects nothing and leaves the result at kOk.
    const int ric = RicIndexFromPageKey();
    if (ric < SharedRicCount) {
      result = FrameRic1->CollectCapcode(ric);
      // The frequency bits are checked only after the capcode is accepted. Only when both pass are
      // every attribute, the GSM folder selection and the values derived from the RIC collected
      // and handed to the Profile page.
      if (result == 0) result = FrameRic1->CheckFrequencyBits(ric);
      if (result == kOk) {
        FrameRic1->CollectFunctionTypes(ric);
        FrameRic1->CollectPriority(ric);
        FrameRic1->CollectUnusedAttribute(ric);
        FrameRic1->CollectFixAlert(ric);
        FrameRic1->CollectVibration(ric);
        FrameRic1->CollectEscalating(ric);
        FrameRic1->CollectEncryption(ric);
        FrameRic1->CollectAlertMode(ric);
        FrameRic1->CollectAlertPattern(ric);
        FrameRic1->CollectBacklight(ric);
        FrameRic1->CollectSourcePrompts(ric);
        FrameRic1->CollectEncryptionRic(ric);
        FrameRic1->CollectNetworkId(ric);
        FrameRic1->CollectFolders(ric);
        FrameGsm1->CollectFolderSelection();
        HandRicTable();
        FrameProfile1->SetCapcodes(RicCapcodeTexts);
        SharedActiveSources = FrameRic1->GetActiveSources();
        FrameProfile1->SetActiveSources(SharedActiveSources);
        SharedRicFlags = FrameRic1->GetRicFlags();
        FrameProfile1->SetSelfProgRics(SharedRicFlags);
        SharedSourcePrompts = FrameRic1->GetSourcePrompts();
        FrameProfile1->SetSourcePrompts(SharedSourcePrompts);
        SharedFilledRics = FrameRic1->GetFilledRics();
        FrameProfile1->SetFilledRics(SharedFilledRics);
      }
    }
  }

  if (key == vt[5]) {
    result = FrameAlert1->CollectSettings();
    // A reminder time-out that is too short ends the check; an out-of-range one does not.
    if (result == kErrReminderTimeout) return result;
  }
  if (key == vt[6]) {
    // The Password, Folder and GSM pages show their own refusals, so the flag stops
    // CheckCurrentPage from saying them again.
    result = CheckPasswordPage();
    pageShowedRefusal_ = true;
  }
  // The Features page sets no flag, so CheckCurrentPage says its refusal.
  if (key == vt[7]) result = CheckFeaturesPage();

  if (key == vt[4]) {
    FrameProfileEnable1->CollectSettings();
    SharedProfileCount = FrameProfileEnable1->GetProfileCount();
    HandProfileCount();
    SharedMultiProfile = FrameProfileEnable1->GetMultiProfile();
    HandMultiProfile();
  }

  // Profile keys start with "P", other than the Password caption, or with "SP" or "OTA".
  // CollectProfile ignores an index outside the profiles.
  if ((key.startsWith("P") && key != vt[6]) || key.startsWith("SP") || key.startsWith("OTA")) {
    CollectProfile(ProfileIndexFromPageKey(SharedProductionType));
  }

  if (key == vt[3]) {
    result = CheckFolderPage();
    pageShowedRefusal_ = true;
  }

  if (key == vt[8]) {
    // Options are always collected. The rapid RICs reach the Ric page only when both the frequency
    // bits and the RICs are accepted.
    FrameRapid1->CollectOptions();
    result = FrameRapid1->CollectFrequencyBits();
    if (result == kOk) result = FrameRapid1->CollectRics();
    if (result == kOk) {
      SharedRapidRics = FrameRapid1->GetRapidRics();
      FrameRic1->SetRapidRics(SharedRapidRics);
    }
  }

  if (key == vt[9]) FrameCannedMsg1->CollectSettings();

  if (key == vt[12]) {
    // The Folder page gets the GSM page's acknowledgement lead codes before the GSM page collects.
    HandAckLeadCodes();
    result = FrameGsm1->CollectSettings();
    pageShowedRefusal_ = true;
  }
  // Holds the outcome of the last branch that set it, or kOk when none did.
  return result;
}

void TFormCodeplug::CollectProfile(int profile) {
  if (profile < 0 || profile >= static_cast<int>(kProfileCount)) return;
  FrameProfile1->CollectPrompt(profile);
  FrameProfile1->CollectSources(profile);
  FrameProfile1->CollectWeekDays(profile);
  FrameProfile1->CollectScheduleTime(profile);
}

int TFormCodeplug::CheckFolderPage() {
  FrameFolder1->CollectEnables();
  FrameFolder1->CollectPrompts();
  // The lead code result is returned, but the enables, prompts and alert attributes are collected
  // either way. The folder lists on the Ric and GSM pages are refilled after the new enables and
  // prompts have been handed to them.
  const int result = FrameFolder1->CollectLeadCodes(FolderPageCaption());
  FrameFolder1->CollectAlertAttributes();
  HandFolderLeadCodes();
  // The pages keep copies of the prompts, so the edited ones are taken again.
  SharedFolderPrompts = FrameFolder1->GetFolderPrompts();
  HandFolderPrompts();
  SharedFolderEnables = FrameFolder1->GetFolderEnables();
  HandFolderEnables();
  FrameRic1->FillFolderLists(codeplug_->fields);
  FrameGsm1->FillFolderLists();
  FrameFolder1->CopyAttributeWords();
  return result;
}

int TFormCodeplug::CheckPasswordPage() {
  FramePwd1->CollectProgrammingPassword();
  FramePwd1->CollectOtaSettings();
  FramePwd1->CollectEncryptionKey();
  FramePwd1->CollectMessagePassword();
  int result = FramePwd1->CollectAdminPassword();
  // The owner password is collected only when the admin password was accepted. The OTA setting is
  // handed out in every case.
  if (result == kOk) result = FramePwd1->CollectOwnerPassword();
  SharedOtaProgramming = FramePwd1->GetOtaProgramming();
  HandOtaProgramming();
  return result;
}

int TFormCodeplug::CheckFeaturesPage() {
  const int result = FrameFeature1->CheckEndOfMessageChar();
  // The settings are collected only when the end-of-message character is accepted. The
  // self-programming and network ID values are handed out either way.
  if (result == kOk) FrameFeature1->CollectSettings();
  SharedSelfProgOption = FrameFeature1->GetSelfProgOption();
  HandSelfProgOption();
  SharedNetworkIdEnabled = FrameFeature1->GetNetworkIdEnabled();
  FrameRic1->SetNetworkIdEnabled(SharedNetworkIdEnabled);
  return result;
}

int TFormCodeplug::CheckBeforeSave() {
  CommonCheck();
  // The Folder page shows its own refusal.
  return FrameFolder1->CheckLeadCodes(FolderPageCaption());
}

void TFormCodeplug::StoreAllFrames() { StoreAllFrames(codeplug_->fields); }

// Writes eleven pages into the given fields. The RIC Option page stores nothing here.
void TFormCodeplug::StoreAllFrames(CodeplugFields& f) {
  for (int page :
       {kPageGeneral, kPageCode, kPageFeatures, kPageAlert, kPageRapidCall, kPagePassword,
        kPageFolder, kPageProfile, kPageProfileOption, kPageCannedMsg, kPageGsm}) {
    frames_[page]->StoreToCodeplug(f);
  }
}

void TFormCodeplug::CommitOpenCells() {
  // For every item view with an editor open on its current cell, commits the edited value and
  // closes the editor, so collecting and storing see what the user typed.
  for (QAbstractItemView* view : findChildren<QAbstractItemView*>()) {
    const QModelIndex index = view->currentIndex();
    QWidget* editor = view->indexWidget(index);
    if (editor == nullptr) continue;
    QAbstractItemDelegate* delegate = view->itemDelegateForIndex(index);
    emit delegate->commitData(editor);
    emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
  }
}

void TFormCodeplug::SetRicCaption() {
  const QString key = CurrentKey();
  // Acts only while the CODE sheet is shown under a RIC key.
  if (ShownPage() != kPageCode || !key.startsWith("RIC")) return;
  // "RIC 05= ..." names RIC 05, "RIC 100= ..." RIC 100.
  const QString number = key.size() > 6 && key[6] == u'=' ? key.mid(4, 2) : key.mid(4, 3);
  FrameRic1->SetCodeCaption("RIC " + number);
}

void TFormCodeplug::FormDeactivate() {
  int result = kOk;
  {
    // The LeavingWindow object is held only while the page is collected. The frequency message
    // appears after it is gone.
    const LeavingWindow leaving;
    result = CollectCurrentPage();
  }
  // Only a frequency refusal is said when the window loses activation.
  if (result == kErrFrequencyText) SayFrequencyRefused(FrameGeneral1->GetBandSplit());
}

void TFormCodeplug::ClearHelp() { helpPanel_->ClearHelp(); }

void TFormCodeplug::ShowHelpLine(std::uint16_t a, std::uint16_t b) {
  const int entry = a + b;
  // The entry is the sum of the two parts. A sum of zero leaves the panel as it is.
  if (entry != 0) helpPanel_->ShowEntry(entry);
}

void TFormCodeplug::closeEvent(QCloseEvent* event) {
  // A close query that returns false keeps the window open. With no close query set, the window
  // closes, and Closed is emitted before the event is accepted.
  if (closeQuery_ && !closeQuery_()) {
    event->ignore();
    return;
  }
  emit Closed(this);
  event->accept();
}

void TFormCodeplug::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  FitHelpPanel();
}

void TFormCodeplug::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  FitHelpPanel();
}

void TFormCodeplug::FitHelpPanel() {
  const int height = splitter_->height();
  // Waits until the window is visible and has a height, so the first sizing uses the real height.
  if (!isVisible() || height <= 0) return;
  const int least = helpPanel_->minimumSizeHint().height();
  if (!helpPanelSized_) {
    helpPanelSized_ = true;
    // First fit with height 500 and a panel minimum of 60: help is max(60, 100) = 100 and the
    // pages get 400.
    givenHelpHeight_ = std::max(least, height / kHelpPanelShare);
    givenPageHeight_ = height - givenHelpHeight_;
  }
  // The pages keep their given height and absorb growth, and help stays between its minimum and
  // its given height. At 600 the calculation gives 200, clamped to 100, so the pages get 500. At
  // 450 it gives 50, clamped to 60, so the pages get 390.
  const int help = std::clamp(height - givenPageHeight_, least, std::max(least, givenHelpHeight_));
  splitter_->setSizes({height - help, help});
}

}  // namespace k7
