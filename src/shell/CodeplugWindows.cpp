#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <algorithm>

#include "codeplug/Identity.h"
#include "common/CodePage.h"
#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/PageRules.h"
#include "common/ProgramState.h"
#include "common/qt/QtText.h"
#include "pages/FrameFeature.h"
#include "pages/FrameGeneral.h"
#include "pages/FrameProfile.h"
#include "pages/FrameProfileEnable.h"
#include "pages/FramePwd.h"
#include "pages/FrameRic.h"
#include "pages/core/ProfileRules.h"
#include "shell/CodeplugForm.h"
#include "shell/CodeplugSubWindow.h"
#include "shell/HelpPanel.h"
#include "shell/MainForm.h"

// The main window's side of the codeplug windows: opening them, pairing each with its page tree,
// choosing pages through the tree, activation and closing.
namespace k7 {
namespace {

std::string PageKeyOf(const QString& caption) { return CodePageFromWide(ToWide(caption)); }

// The file a name stands for, however it is spelt (relative parts, symbolic links); a file
// that is not there yet by its folder's canonical path.
QString CanonicalPath(const QString& name) {
  const QFileInfo info(name);
  if (info.exists()) return info.canonicalFilePath();
  const QString folder = info.absoluteDir().canonicalPath();
  return folder.isEmpty() ? QDir::cleanPath(info.absoluteFilePath())
                          : QDir(folder).filePath(info.fileName());
}

// A profile node number (1-based, -1 for none) as a node index.
int NodeOfProfileNumber(int number) { return number > 0 ? number - 1 : -1; }

// The question of a window the user changed, for when the message file cannot be read.
constexpr char16_t kSaveBeforeCloseQuestion[] =
    u"The codeplug in this window has changes that were not saved. Do you want to save them "
    u"before the window closes?";

}  // namespace

TMainForm::CodeplugWindow* TMainForm::WindowOf(const TFormCodeplug* form) {
  const auto it = std::find_if(windows_.begin(), windows_.end(),
                               [form](const CodeplugWindow& w) { return w.form == form; });
  return it == windows_.end() ? nullptr : &*it;
}

const TMainForm::CodeplugWindow* TMainForm::WindowOf(const TFormCodeplug* form) const {
  return const_cast<TMainForm*>(this)->WindowOf(form);
}

std::vector<TFormCodeplug*> TMainForm::CodeplugForms() const {
  std::vector<TFormCodeplug*> forms;
  for (const auto& w : windows_) forms.push_back(w.form);
  return forms;
}

TPageTree* TMainForm::TreeOf(const TFormCodeplug* form) const {
  const auto* window = WindowOf(form);
  return window != nullptr ? window->tree : nullptr;
}

QString TMainForm::CaptionOf(const TFormCodeplug* form) const {
  const auto* window = WindowOf(form);
  return window != nullptr ? window->name : QString();
}

TFormCodeplug* TMainForm::OpenCodeplugWindow(const QString& name,
                                             std::unique_ptr<Codeplug> codeplug) {
  languagePack_.CheckLanguageFiles(State().LanguageId);
  if (State().LanguageFilesOk != 1) {
    Services().messages->ShowPlain(kLanguageFileNotFound);
    return nullptr;
  }
  // The window being left is checked as when another window comes to the front.
  if (activeForm_ != nullptr && !deactivating_) {
    deactivating_ = true;
    activeForm_->FormDeactivate();
    deactivating_ = false;
  }
  treeReady_ = false;
  State().CurrentFileName = name.toStdString();
  auto* form = new TFormCodeplug(std::move(codeplug), TreeCaptions());
  form->FormShow();
  form->FormActivate();
  form->setWindowTitle(name);
  form->SetCloseQuery([this, form] { return ChildFormCloseQuery(form); });
  connect(form, &TFormCodeplug::Closed, this, &TMainForm::ChildFormClose);
  connect(form, &TFormCodeplug::PageTreeRebuildRequested, this, &TMainForm::RebuildCodeplugTree);
  connect(form->FrameGeneral1, &TFrameGeneral::ProfileSourcesRebuildRequested, this,
          &TMainForm::RebuildProfileSources);
  windows_.push_back({form, nullptr, nullptr, name, {}});
  activeForm_ = form;
  auto* sub = new TCodeplugSubWindow;
  sub->setWidget(form);
  mdiArea_->addSubWindow(sub);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  // The frame around the pages is no stop of its own between the sheet tab and the page.
  sub->setFocusPolicy(Qt::ClickFocus);
  windows_.back().sub = sub;
  sub->showMaximized();
  mdiArea_->setActiveSubWindow(sub);
  State().CurrentPageKey = form->PageKey();
  AddCodeplugTree(windows_.back());
  treeReady_ = true;
  form->MarkUnchanged();
  return form;
}

void TMainForm::AddCodeplugTree(CodeplugWindow& window) {
  auto* tree = new TPageTree;
  window.tree = tree;
  changingSheet_ = true;
  pageControl_->addTab(tree, QFileInfo(window.name).fileName());
  pageControl_->setCurrentWidget(tree);
  changingSheet_ = false;
  TFormCodeplug* form = window.form;
  tree->SetFocusGuard([this] { return TreeFocusChanging(); });
  tree->SetTabOut([form](bool next) {
    if (next) {
      form->FocusFirstControl();
    } else {
      form->FocusLastControl();
    }
  });
  form->SetPageTree(tree);
  connect(tree, &TPageTree::NodeFocused, this,
          [this, form](QTreeWidgetItem* item) { TreeFocusChanged(form, item); });
  connect(tree, &TPageTree::NodeChecked, this,
          [this, form](QTreeWidgetItem* item) { TreeChecked(form, item); });

  const CodeplugFields& f = form->codeplug().fields;
  const int productionType = ProductionTypeFromCode(f.ProductionTypeCode);
  TPageTreeShape shape;
  shape.sections = productionType == kGsm ? kGsmSectionCount : kBasicSectionCount;
  shape.ricNodes = std::max(0, f.RicCount);
  shape.profileNodes =
      AssignSpecialProfiles(f.SpSupported, f.OtaSupported, productionType, f.SelfProgOption,
                            f.OtaProgrammingDisabled, f.EnabledProfileCount);
  shape.spNode = NodeOfProfileNumber(State().SpProfileNumber);
  shape.otaNode = NodeOfProfileNumber(State().OtaProfileNumber);
  BuildTree(window, shape, f.EnabledProfileCount);
}

void TMainForm::BuildTree(CodeplugWindow& window, const TPageTreeShape& shape, int profileCount) {
  TFormCodeplug* form = window.form;
  window.tree->Build(shape, TreeTexts(form));
  // The profiles' marks follow a Multi-Profile choice at once, though the page takes it later.
  const std::uint16_t multiProfile = form->FrameProfileEnable1->TreeMultiProfile();
  form->FrameProfile1->LimitProfileStates(multiProfile, profileCount);
  window.tree->SetProfileChecks(multiProfile != 0, form->FrameProfile1->GetProfileStates(),
                                form->FrameGeneral1->GetProductionType());
}

void TMainForm::RebuildCodeplugTree(const QString& shortName, int ricNodes, int profileCount,
                                    int productionType, int apply) {
  if (!treeReady_) return;
  CodeplugWindow* window = WindowOf(activeForm_);
  if (window == nullptr) return;
  TFormCodeplug* form = window->form;
  pageControl_->setTabText(pageControl_->indexOf(window->tree), QFileInfo(shortName).fileName());
  if (apply == 1) {
    form->FrameProfileEnable1->SetProfileCount(static_cast<std::uint16_t>(profileCount));
    form->FrameProfile1->SetOtaProgramming(form->FramePwd1->GetOtaProgramming());
    form->FrameProfile1->SetSelfProgOption(form->FrameFeature1->GetSelfProgOption());
  }
  TPageTreeShape shape;
  shape.sections = productionType == kGsm ? kGsmSectionCount : kBasicSectionCount;
  shape.ricNodes = std::max(0, ricNodes);
  shape.profileNodes = AssignSpecialProfiles(
      form->FrameGeneral1->GetSpSupported(), form->FrameGeneral1->GetOtaSupported(),
      form->FrameGeneral1->GetProductionType(), form->FrameFeature1->GetSelfProgOption(),
      form->FramePwd1->IsOtaProgrammingOff(), profileCount);
  shape.spNode = NodeOfProfileNumber(State().SpProfileNumber);
  shape.otaNode = NodeOfProfileNumber(State().OtaProfileNumber);
  BuildTree(*window, shape, profileCount);
}

void TMainForm::RebuildProfileSources(int productionType) {
  if (activeForm_ != nullptr) activeForm_->FrameProfile1->RebuildSourceTree(productionType);
}

TPageTreeTexts TMainForm::TreeTexts(TFormCodeplug* form) {
  TPageTreeTexts t;
  t.captions = TreeCaptions();
  t.capcodes = form->FrameRic1->GetCapcodes();
  t.ricCount = form->FrameGeneral1->GetRicCount();
  t.prompts = form->FrameProfile1->GetProfilePrompts();
  t.characterSet = form->FrameGeneral1->GetCharacterSet();
  t.productionType = form->FrameGeneral1->GetProductionType();
  const int spOption = form->FrameFeature1->GetSelfProgOption();
  const int otaOff = form->FramePwd1->IsOtaProgrammingOff();
  const int spSupported = form->FrameGeneral1->GetSpSupported();
  const int otaSupported = form->FrameGeneral1->GetOtaSupported();
  t.spState = GetSelfProgState(spSupported, t.productionType, spOption);
  t.otaState = GetOtaState(otaSupported, t.productionType, spOption, otaOff);
  AssignSpecialProfiles(spSupported, otaSupported, t.productionType, spOption, otaOff,
                        form->FrameProfileEnable1->GetProfileCount());
  t.spProfileNumber = State().SpProfileNumber;
  t.otaProfileNumber = State().OtaProfileNumber;
  return t;
}

void TMainForm::RefreshTree(const TFormCodeplug* form) {
  CodeplugWindow* window = WindowOf(form);
  if (window != nullptr) window->tree->RefreshCaptions(TreeTexts(window->form));
}

// A name names a window's file however it is spelt.
bool TMainForm::Names(const CodeplugWindow& window, const QString& name) const {
  return window.name == name || (!window.file.isEmpty() && window.file == CanonicalPath(name));
}

bool TMainForm::IsNameFree(const QString& name) const {
  return std::none_of(windows_.begin(), windows_.end(),
                      [&](const CodeplugWindow& w) { return Names(w, name); });
}

bool TMainForm::IsNameFreeExceptActive(const QString& name) const {
  const CodeplugWindow* active = WindowOf(activeForm_);
  if (active != nullptr && Names(*active, name)) return true;
  return IsNameFree(name);
}

void TMainForm::SetWindowFile(TFormCodeplug* form, const QString& file) {
  if (CodeplugWindow* window = WindowOf(form)) window->file = CanonicalPath(file);
}

void TMainForm::RenameCodeplugTab(TFormCodeplug* form, const QString& newName) {
  CodeplugWindow* window = WindowOf(form);
  if (window == nullptr) return;
  window->name = newName;
  pageControl_->setTabText(pageControl_->indexOf(window->tree), QFileInfo(newName).fileName());
  form->setWindowTitle(newName);
}

bool TMainForm::TreeFocusChanging() {
  if (activeForm_ == nullptr) return true;
  // A refusal has been said by the check.
  return activeForm_->CheckCurrentPage() == kOk;
}

void TMainForm::TreeFocusChanged(TFormCodeplug* form, QTreeWidgetItem* item) {
  const QString caption = item->text(0);
  State().CurrentPageKey = PageKeyOf(caption);
  // A node without a page (the root) leaves the page shown, and with it the key that names
  // the page for its next check.
  if (!SelectPageByCaption(caption)) State().CurrentPageKey = form->PageKey();
  form->SetRicCaption();
  RefreshTree(form);
}

void TMainForm::TreeChecked(TFormCodeplug* form, QTreeWidgetItem* item) {
  TPageTree* tree = TreeOf(form);
  TFrameProfile* profile = form->FrameProfile1;
  const int productionType = form->FrameGeneral1->GetProductionType();
  const bool multiProfile = form->FrameProfileEnable1->GetMultiProfile() != 0;
  // Only the focused node's mark changes: a press whose focus change was refused leaves the
  // page unchecked and its node as it was.
  if (tree == nullptr || tree->currentItem() != item) {
    if (tree != nullptr)
      tree->SetProfileChecks(multiProfile, profile->GetProfileStates(), productionType);
    return;
  }
  const QString caption = item->text(0);
  State().CurrentPageKey = PageKeyOf(caption);
  const int entry = TPageTree::ProfileEntryOf(item, productionType);
  if (entry >= 0 && entry < static_cast<int>(kProfileCount)) {
    const TProfileStates before = profile->GetProfileStates();
    TProfileStates states = before;
    states[entry] = item->checkState(0) == Qt::Checked ? kProfileActive : 0;
    profile->ApplyProfileCheck(states, entry);
    // A refused change (the last active profile) changed nothing.
    if (profile->GetProfileStates() != before) form->NoteUserEdit();
  }
  tree->SetProfileChecks(multiProfile, profile->GetProfileStates(), productionType);
  SelectPageByCaption(caption);
}

bool TMainForm::SelectPageByCaption(const QString& c) {
  bool shown = false;
  const auto show = [&](int page) {
    ShowPage(page, c);
    shown = true;
  };
  const auto vt = [this](int i) { return TreeCaption(i); };
  if (c == vt(1)) show(kPageGeneral);
  if (c.startsWith("RIC")) {
    show(kPageCode);
  } else if (c == vt(2)) {
    show(kPageRicOption);
  }
  if (c == vt(5)) show(kPageAlert);
  if (c == vt(6)) show(kPagePassword);
  if (c == vt(7)) show(kPageFeatures);
  if (c == vt(4)) show(kPageProfileOption);
  if ((c.startsWith("P") && c != vt(6) && c != vt(4)) || c.startsWith("SP") ||
      c.startsWith("OTA")) {
    show(kPageProfile);
  }
  if (c == vt(3)) show(kPageFolder);
  if (c == vt(8)) show(kPageRapidCall);
  if (c == vt(9)) show(kPageCannedMsg);
  if (c == vt(12)) show(kPageGsm);
  return shown;
}

void TMainForm::ShowPage(int page, const QString& caption) {
  if (activeForm_ == nullptr) return;
  SharedHelpFlags().PageShown = true;
  activeForm_->FrameProfile1->ClearSelectAllLatch();
  if (page >= 0 && page < kPageCount) {
    activeForm_->ShowPageIndex(page);
    State().CurrentPageKey = PageKeyOf(caption);
    activeForm_->SetPageKey(State().CurrentPageKey);
    activeForm_->Frame(page)->ShowSettings();
  }
  LoadPageHelp(activeForm_);
}

void TMainForm::LoadPageHelp(TFormCodeplug* form) {
  LoadHelpTexts(HelpFileForPage(form->ShownPage()), State().LanguageId);
  form->ClearHelp();
}

void TMainForm::StoreAllPages() {
  if (activeForm_ != nullptr) activeForm_->StoreAllFrames();
}

void TMainForm::PutInFront(TFormCodeplug* form) {
  CodeplugWindow* window = WindowOf(form);
  if (window == nullptr) return;
  mdiArea_->setActiveSubWindow(window->sub);
  // Set even while another window is active: the main window gives the focus back to this
  // control when it becomes active again.
  form->FocusFirstControl();
  activateWindow();
}

void TMainForm::SubWindowActivated(QMdiSubWindow* sub) {
  // No window at all is active while the main window itself is not.
  if (sub == nullptr) return;
  if (auto* form = qobject_cast<TFormCodeplug*>(sub->widget())) ActivateForm(form);
}

void TMainForm::ActivateForm(TFormCodeplug* form) {
  if (!treeReady_ || deactivating_ || form == activeForm_ || WindowOf(form) == nullptr) return;
  if (activeForm_ != nullptr) {
    deactivating_ = true;
    activeForm_->FormDeactivate();
    deactivating_ = false;
  }
  ChildFormActivate(form);
}

void TMainForm::ChildFormActivate(TFormCodeplug* form) {
  CodeplugWindow* window = WindowOf(form);
  activeForm_ = form;
  State().CurrentFileName = window->name.toStdString();
  State().CurrentPageKey = form->PageKey();
  RefreshTree(form);
  changingSheet_ = true;
  pageControl_->setCurrentWidget(window->tree);
  changingSheet_ = false;
  LoadPageHelp(form);
}

void TMainForm::PageControl1Change(int index) {
  if (changingSheet_ || index < 0 || index >= static_cast<int>(windows_.size())) return;
  TFormCodeplug* target = windows_[index].form;
  if (target == activeForm_) return;
  if (activeForm_ != nullptr) {
    // The page being left must pass its check, and its sheet is back before the check is asked:
    // nothing of the other codeplug shows while the page says why it refuses. Once the page
    // lets the user go, activating the target shows the target's sheet.
    changingSheet_ = true;
    pageControl_->setCurrentWidget(WindowOf(activeForm_)->tree);
    changingSheet_ = false;
    if (activeForm_->CheckCurrentPage() != kOk) return;
  }
  mdiArea_->setActiveSubWindow(windows_[index].sub);
  ActivateForm(target);
  // The window's own control takes the keys again, as coming back by its title bar gives it;
  // its edit is not left by coming back.
  if (!target->isAncestorOf(QApplication::focusWidget())) target->setFocus();
}

void TMainForm::CloseActiveCodeplugWindow() {
  if (QMdiSubWindow* sub = mdiArea_->activeSubWindow()) sub->close();
}

bool TMainForm::ChildFormCloseQuery(TFormCodeplug* form) {
  // What the user typed into a cell counts once the cell takes it.
  form->CommitOpenCells();
  if (!form->HasUnsavedChanges()) return true;
  // The question, and Save As, are about the window that closes.
  if (form != activeForm_) PutInFront(form);
  const int answer =
      AskQuestion(kAskSaveBeforeClose, TMessageKind::YesNoCancel, kSaveBeforeCloseQuestion);
  if (answer == kButtonNo) return true;
  if (answer != kButtonYes || form != activeForm_) return false;
  menuFileSaveAs2Click();
  // A save that was refused, cancelled or failed keeps the window.
  return !form->HasUnsavedChanges();
}

void TMainForm::ChildFormClose(TFormCodeplug* form) {
  const auto it = std::find_if(windows_.begin(), windows_.end(),
                               [form](const CodeplugWindow& w) { return w.form == form; });
  if (it == windows_.end()) return;
  TPageTree* tree = it->tree;
  windows_.erase(it);
  if (activeForm_ == form) activeForm_ = nullptr;
  ForgetFirstIdentityWhenNoWindow();
  changingSheet_ = true;
  pageControl_->removeTab(pageControl_->indexOf(tree));
  changingSheet_ = false;
  delete tree;
  SetMenuState(true, !windows_.empty(), 2);
}

void TMainForm::ForgetFirstIdentityWhenNoWindow() {
  if (windows_.empty()) ProgramIdentities().FirstIdentity.reset();
}

}  // namespace k7
