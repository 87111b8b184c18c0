#include "shell/MainForm.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>
#include <filesystem>

#include "codeplug/Identity.h"
#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "common/qt/QtText.h"
#include "link/PortSettings.h"
#include "platform/Delay.h"
#include "shell/AboutBox.h"
#include "shell/ApplicationSetup.h"
#include "shell/CodeplugSubWindow.h"
#include "shell/UrlOpener.h"

namespace k7 {
namespace {

constexpr const char* kDesignedTreeCaptions[kTreeCaptionCount] = {"Main Configuration",
                                                                  "General",
                                                                  "Code",
                                                                  "Folder",
                                                                  "Profile",
                                                                  "Alert",
                                                                  "Password / OTA",
                                                                  "Features",
                                                                  "Rapid Call",
                                                                  "Canned Message",
                                                                  "Self Programming Profile",
                                                                  "PROFILE",
                                                                  "GSM"};

// Not a port name: the pager's device has not been recognised yet.
constexpr const char* kNoDeviceId = "COM22222222";

// The close question for when the message file cannot be read.
constexpr char16_t kCloseQuestion[] =
    u"If a codeplug window holds changes that were not saved, they will be lost. Do you want to "
    u"close K7 ZEL?";
// The caption of a question asked in the program's own words.
constexpr char16_t kOwnQuestionCaption[] = u"K7 ZEL";

// Whether the user types into the control: an edit (also a cell's editor), a spin edit or a
// memo.
bool TakesTyping(const QWidget* control) {
  return qobject_cast<const QLineEdit*>(control) != nullptr ||
         qobject_cast<const QAbstractSpinBox*>(control) != nullptr ||
         qobject_cast<const QPlainTextEdit*>(control) != nullptr;
}

// The text the keyboard gives with a key: a control character for Ctrl and a letter.
QString KeyText(QKeyCombination keys) {
  const int key = keys.key();
  if (keys.keyboardModifiers() != Qt::ControlModifier || key < Qt::Key_A || key > Qt::Key_Z) {
    return {};
  }
  return QString(QChar(key - Qt::Key_A + 1));
}

// Hints read "short|long": the short part is the tool tip, the long part the status text.
void SetHint(QAction* action, const QString& hint) {
  const auto bar = hint.indexOf(u'|');
  action->setToolTip(bar < 0 ? hint : hint.left(bar));
  action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

}  // namespace

TMainForm::TMainForm(ShellServices services, QWidget* parent)
    : QMainWindow(parent), services_(services) {
  setObjectName("MainForm");
  setWindowTitle(kDesignedCaption);
  // The page trees on the left, the codeplug windows on the right; the user moves the divider.
  splitter_ = new QSplitter(Qt::Horizontal, this);
  splitter_->setObjectName("mainSplitter");
  splitter_->setChildrenCollapsible(false);
  setCentralWidget(splitter_);
  mdiArea_ = new QMdiArea(splitter_);
  mdiArea_->setObjectName("mdiArea");
  connect(mdiArea_, &QMdiArea::subWindowActivated, this, &TMainForm::SubWindowActivated);
  BuildMenus();
  BuildToolBar();
  BuildLeftPanel();
  openReadButtons_ = {Action("toolBarOpen"), Action("toolBarRead")};
  codeplugCommands_ = {Action("menuWrite"), Action("menuPrinter"), Action("menuFileSaveAs"),
                       Action("toolBarSave"), Action("toolBarWrite")};
  statusBar()->setObjectName("mainStatusBar");
  aboutBox_ = new TAboutBox(services_.urlOpener, services_.makerUrl, this);
  State().CharacterSet = 0;
  State().CurrentFileName.clear();
  ProgramIdentities().PagerIdentity.model = kNoPagerModel;
}

TMainForm::~TMainForm() {
  // The codeplug windows go with the application, without their close handling.
  disconnect(mdiArea_, nullptr, this, nullptr);
  disconnect(pageControl_, nullptr, this, nullptr);
  windows_.clear();
  activeForm_ = nullptr;
}

QAction* TMainForm::Action(std::string_view name) const {
  const auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}

QAction* TMainForm::Keep(const char* name, QAction* action) {
  action->setObjectName(name);
  actions_[name] = action;
  return action;
}

QAction* TMainForm::AddAction(QMenu* menu, const char* name, const QString& caption) {
  return Keep(name, menu->addAction(caption));
}

void TMainForm::EndOpenOrReadCommand() {
  // A command that opened nothing must not leave the tool bar without a way to open one.
  if (windows_.empty()) {
    SetMenuState(true, false, 2);
    return;
  }
  for (QAction* action : openReadButtons_) action->setEnabled(false);
}

void TMainForm::BuildMenus() {
  auto* bar = menuBar();
  bar->setObjectName("mainMenu");
  const auto addMenu = [&](const char* name, const QString& caption) {
    auto* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    actions_[name] = menu->menuAction();
    menu->menuAction()->setObjectName(QString(name) + "Action");
    return menu;
  };

  auto* file = addMenu("menuFile", tr("&File"));
  AddAction(file, "menuFileNew", tr("&New"))->setVisible(false);
  auto* open = AddAction(file, "menuFileOpen", tr("&Open"));
  open->setShortcut(QKeySequence("Ctrl+O"));
  connect(open, &QAction::triggered, this, &TMainForm::menuFileOpen2Click);
  connect(AddAction(file, "menuFileSaveAs", tr("Save &As... ")), &QAction::triggered, this,
          &TMainForm::menuFileSaveAs2Click);
  file->addSeparator();
  auto* exit = AddAction(file, "menuFileExit", tr("E&xit"));
  exit->setShortcut(QKeySequence(Qt::Key_F10));
  connect(exit, &QAction::triggered, this, &QWidget::close);

  auto* edit = addMenu("menuEdit", tr("&Edit"));
  const auto clipboard = [&](const char* name, const QString& caption,
                             QKeySequence::StandardKey key) {
    auto* action = AddAction(edit, name, caption);
    action->setShortcut(key);
    connect(action, &QAction::triggered, this, [this, key] { RunClipboardAction(key); });
  };
  clipboard("Cut1", tr("Cu&t"), QKeySequence::Cut);
  clipboard("Copy1", tr("&Copy"), QKeySequence::Copy);
  clipboard("Paste1", tr("&Paste"), QKeySequence::Paste);

  auto* options = addMenu("menuOption", tr("&Options"));
  connect(AddAction(options, "setupComPort", tr("Communication Port...")), &QAction::triggered,
          this, [this] {
            if (chooseCommPort_) chooseCommPort_();
          });
  auto* logo = AddAction(options, "menuUserPowerOn", tr("Power On Logo Converter"));
  logo->setVisible(false);
  connect(logo, &QAction::triggered, this, &TMainForm::menuUserPowerOnClick);
  auto* guide = AddAction(options, "menuUserGuide", tr("User Guide Tools"));
  guide->setVisible(false);
  connect(guide, &QAction::triggered, this, &TMainForm::menuUserGuideClick);
  AddAction(options, "menuOnTop", tr("Stay on &top"))->setVisible(false);
  connect(AddAction(options, "menuPrinter", tr("Printer")), &QAction::triggered, this,
          &TMainForm::menuPrinterClick);
  AddAction(options, "menuPassword", tr("Password"))->setVisible(false);

  auto* prog = addMenu("menuProg", tr("P&rogram"));
  auto* read = AddAction(prog, "menuRead", tr("&Read Pager "));
  read->setShortcut(QKeySequence(Qt::Key_F3));
  connect(read, &QAction::triggered, this, &TMainForm::readPagerClick);
  connect(AddAction(prog, "menuWrite", tr("&Write Pager")), &QAction::triggered, this,
          &TMainForm::writePagerClick);

  addMenu("menuTools", tr("&Tools"))->menuAction()->setVisible(false);
  addMenu("menuLang", tr("&Language"))->menuAction()->setVisible(false);
  addMenu("Window2", tr("&Window"))->menuAction()->setVisible(false);

  auto* help = addMenu("menuHelp", tr("&Help"));
  AddAction(help, "menuHelpArea", tr("Show &Help Box"))->setVisible(false);
  connect(AddAction(help, "menuHelpTopics", tr("ZEL User &Manual")), &QAction::triggered, this,
          &TMainForm::menuHelpTopicsClick);
  connect(AddAction(help, "menuAbout", tr("&About...")), &QAction::triggered, this,
          &TMainForm::HelpAbout1Execute);

  // Ctrl+F4 closes the active codeplug window as its close box does.
  auto* closeWindow = new QAction(this);
  closeWindow->setObjectName("closeCodeplugWindow");
  closeWindow->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
  closeWindow->setShortcutContext(Qt::WindowShortcut);
  connect(closeWindow, &QAction::triggered, this, &TMainForm::CloseActiveCodeplugWindow);
  addAction(closeWindow);
}

void TMainForm::BuildToolBar() {
  auto* tools = addToolBar(tr("Tools"));
  tools->setObjectName("TntToolBar1");
  tools->setMovable(false);
  tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // Our own icons, built into the program: looking them up in the desktop's theme and
  // decoding its pictures made up most of the window's start.
  const auto add = [&](const char* name, const QString& caption, const QString& hint,
                       const char* icon) {
    auto* action = Keep(name, tools->addAction(ToolIcon(icon), caption));
    if (!hint.isEmpty()) SetHint(action, hint);
    return action;
  };
  add("toolBarNew", tr("New"), {}, "new")->setVisible(false);
  connect(add("toolBarOpen", tr("Open"), tr("Open|Open a file"), "open"), &QAction::triggered, this,
          &TMainForm::menuFileOpen2Click);
  connect(add("toolBarSave", tr("Save As"), tr("Save As|Save current file with different name"),
              "save-as"),
          &QAction::triggered, this, &TMainForm::menuFileSaveAs2Click);
  tools->addSeparator()->setObjectName("separator1");
  connect(add("toolBarRead", tr("Read Pager"), tr("Read|Read Pager"), "read"), &QAction::triggered,
          this, &TMainForm::readPagerClick);
  connect(add("toolBarWrite", tr("Write Pager"), tr("Write|Write Pager"), "write"),
          &QAction::triggered, this, &TMainForm::writePagerClick);
  tools->addSeparator()->setObjectName("separator2");
  connect(add("TntToolButton1", tr("Tile Horizontally"), {}, "tile-horizontally"),
          &QAction::triggered, this, [this] { TileSubWindows(Qt::Horizontal); });
  connect(add("TntToolButton3", tr("Tile Vertically"), {}, "tile-vertically"), &QAction::triggered,
          this, [this] { TileSubWindows(Qt::Vertical); });
  connect(add("TntToolButton4", tr("Cascade"), {}, "cascade"), &QAction::triggered, this,
          &TMainForm::CascadeSubWindows);
  add("toolBarEng", tr("Engineer Mode"), {}, "engineer")->setVisible(false);
  auto* exit = add("toolBarExit", tr("Exit"), tr("Exit|Exit ZEL"), "exit");
  exit->setVisible(false);
  connect(exit, &QAction::triggered, this, &QWidget::close);
}

void TMainForm::BuildLeftPanel() {
  auto* panel = new QWidget(splitter_);
  panel->setObjectName("PanelScreen1");
  panel->setMinimumWidth(240);  // room for "RIC 128= 2097151 (OTA)" and profile prompts
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  for (const auto& [name, text] :
       {std::pair{"lb_sayBeta", "This is not a released version of the ZEL."},
        std::pair{"lb_uge_status", "Program Mode : Codeplug Only"}, std::pair{"Label1", ""}}) {
    auto* label = new QLabel(QString::fromLatin1(text), panel);
    label->setObjectName(name);
    label->hide();
    layout->addWidget(label);
  }
  pageControl_ = new QTabWidget(panel);
  pageControl_->setObjectName("PageControl1");
  layout->addWidget(pageControl_);
  connect(pageControl_, &QTabWidget::currentChanged, this, &TMainForm::PageControl1Change);

  // The page-tree captions live in hidden edits that the language file fills.
  captionBox_ = new QGroupBox(panel);
  captionBox_->setObjectName("TntGroupBox1");
  captionBox_->hide();
  for (int i = 0; i < kTreeCaptionCount; ++i) {
    auto* edit = new QLineEdit(QString::fromLatin1(kDesignedTreeCaptions[i]), captionBox_);
    edit->setObjectName(QStringLiteral("ed_vt_%1").arg(i));
    treeCaptionEdits_[i] = edit;
  }
  splitter_->insertWidget(0, panel);
  splitter_->setStretchFactor(0, 0);
  splitter_->setStretchFactor(1, 1);
}

QString TMainForm::TreeCaption(int index) const {
  return index >= 0 && index < kTreeCaptionCount ? treeCaptionEdits_[index]->text() : QString();
}

TTreeCaptions TMainForm::TreeCaptions() const {
  TTreeCaptions captions;
  for (int i = 0; i < kTreeCaptionCount; ++i) captions[i] = TreeCaption(i);
  return captions;
}

bool TMainForm::FormShow() {
  auto& state = State();
  ProgramIdentities().FirstIdentity.reset();
  state.EncodeTarget = -1;
  state.ReadHeaderDelayMs = 15;
  state.WriteBlockDelayMs = 20;
  state.ExchangeGapMs = 2000;
  state.AckDelayMs = 3;
  state.CommPortPath = std::string(kDefaultCommPort);
  state.CommPortName = std::string(kDefaultCommPort);
  state.PagerPnpDeviceId = kNoDeviceId;
  state.EnumPortDeviceId = kNoDeviceId;
  state.TicksPerMs = CalibrateDelay();
  if (services_.portSettings != nullptr) ReadCommPortSetting(*services_.portSettings);
  state.CompareReadActive = 0;
  for (const char* name : {"menuUserGuide", "menuUserPowerOn"}) {
    Action(name)->setVisible(false);
    Action(name)->setEnabled(false);
  }
  languagePack_.SetLanguageId(GetDefaultLanguageId());
  languagePack_.CheckLanguageFiles(state.LanguageId);
  if (state.LanguageFilesOk != 1) {
    Services().messages->ShowPlain(kLanguageFileNotFound);
    return false;
  }
  ApplyInitialMenuState();
  started_ = true;
  state.UserGuideProgramMode = 0;
  // Entry 9 is the GSM title and entry 10 the Canned Message title.
  constexpr int kTitleEdits[kPageTitleCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 9};
  for (int i = 0; i < kPageTitleCount; ++i) {
    state.PageTitles[i] = ToWide(TreeCaption(kTitleEdits[i]));
  }
  return true;
}

void TMainForm::ApplyInitialMenuState() {
  for (const char* name : {"menuRead", "menuFileOpen", "toolBarOpen"}) {
    Action(name)->setEnabled(true);
  }
  for (const char* name : {"menuWrite", "menuPrinter", "menuFileSaveAs", "toolBarSave",
                           "menuUserGuide", "toolBarWrite", "menuUserPowerOn"}) {
    Action(name)->setEnabled(false);
  }
  ApplyMenuCaptions();
  ApplyTreeCaptions();
}

void TMainForm::ApplyMenuCaptions() {
  const auto menu = languagePack_.LoadLanguageFile("menu.l");
  if (!menu) return;
  setWindowTitle(ToQString(MainWindowCaption(*menu)));
  for (const auto& [name, line] : kMenuHintLines) {
    if (auto* action = Action(name)) SetHint(action, ToQString((*menu)[line]));
  }
  for (const auto& [name, line] : kMenuCaptionLines) {
    if (auto* action = Action(name)) action->setText(ToQString((*menu)[line]));
  }
  KeepMenuTexts(*menu);
}

void TMainForm::ApplyTreeCaptions() {
  const auto vt = languagePack_.LoadLanguageFile("vt.l");
  if (!vt) return;
  for (const auto& [name, line] : kTreeCaptionLines) {
    auto* edit = captionBox_->findChild<QLineEdit*>(QString::fromLatin1(name.data(), name.size()));
    if (edit) edit->setText(ToQString((*vt)[line]));
  }
}

void TMainForm::BringToFront() {
  // Restored as it was before it was minimized: a maximized window stays maximized.
  if (isMinimized()) setWindowState(restoredState_);
  show();
  raise();
  activateWindow();
}

void TMainForm::changeEvent(QEvent* event) {
  // Only a change between two shown states tells how the window is shown: on the way to and
  // from the task bar the window manager may report it neither maximized nor minimized.
  if (event->type() == QEvent::WindowStateChange && !isMinimized() &&
      !(static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized)) {
    restoredState_ = windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen);
  }
  QMainWindow::changeEvent(event);
}

void TMainForm::SetMenuState(bool a, bool b, std::uint16_t mode) {
  if (mode == 0) {
    setEnabled(a);
    return;
  }
  if (mode != 2) return;
  for (QAction* action : openReadButtons_) action->setEnabled(a);
  for (QAction* action : codeplugCommands_) action->setEnabled(b);
}

void TMainForm::ShowStatus(int code) {
  statusBar()->clearMessage();
  const auto& state = State();
  switch (code) {
    case 1:
      statusBar()->showMessage(ToQString(state.ReadStatusText));
      break;
    case 2:
      statusBar()->showMessage(ToQString(state.WriteStatusText));
      break;
    case 5:
      statusBar()->showMessage(ToQString(state.StatusText5));
      break;
    default:
      break;
  }
}

QList<QMdiSubWindow*> TMainForm::RestoreShownSubWindows() {
  QList<QMdiSubWindow*> subs;
  for (const CodeplugWindow& window : windows_) {
    if (window.sub->isHidden() || window.sub->isMinimized()) continue;
    window.sub->showNormal();
    subs.append(window.sub);
  }
  return subs;
}

void TMainForm::CascadeSubWindows() {
  RestoreShownSubWindows();
  mdiArea_->cascadeSubWindows();
}

void TMainForm::TileSubWindows(Qt::Orientation orientation) {
  const QList<QMdiSubWindow*> subs = RestoreShownSubWindows();
  if (subs.isEmpty()) return;
  const QRect area = mdiArea_->viewport()->rect();
  const int n = static_cast<int>(subs.size());
  for (int i = 0; i < n; ++i) {
    // Horizontal tiles lie one above the other across the whole width.
    if (orientation == Qt::Horizontal) {
      const int top = area.height() * i / n;
      subs[i]->setGeometry(0, top, area.width(), area.height() * (i + 1) / n - top);
    } else {
      const int left = area.width() * i / n;
      subs[i]->setGeometry(left, 0, area.width() * (i + 1) / n - left, area.height());
    }
  }
}

void TMainForm::RunClipboardAction(QKeySequence::StandardKey key) {
  // The command is the control's own key, so that key filters, undo steps and the count of the
  // user's edits take it as they take the key.
  QWidget* focus = QApplication::focusWidget();
  if (!TakesTyping(focus) || !isAncestorOf(focus) || sendingKey_) return;
  // A control that has no use for the key (a read-only edit given Paste) leaves it to the
  // shortcuts, which would bring it back here.
  const QScopedValueRollback sending(sendingKey_, true);
  const QKeyCombination keys = QKeySequence::keyBindings(key).value(0)[0];
  const QString text = KeyText(keys);
  QKeyEvent press(QEvent::KeyPress, keys.key(), keys.keyboardModifiers(), text);
  QApplication::sendEvent(focus, &press);
  QKeyEvent release(QEvent::KeyRelease, keys.key(), keys.keyboardModifiers(), text);
  QApplication::sendEvent(focus, &release);
}

void TMainForm::menuHelpTopicsClick() {
  if (services_.urlOpener == nullptr) return;
  // The English manual, whatever the language.
  const auto path = Services().programFolder / ManualFileName(0);
  // A missing file is not handed over: the desktop's launcher would fail where no one sees it.
  // Whether what the launcher starts shows the file, the program cannot see.
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error) ||
      !services_.urlOpener->OpenUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())))) {
    ShowFileMessage(kErrManualNotOpened, TMessageKind::Error, path);
  }
}

void TMainForm::HelpAbout1Execute() {
  aboutBox_->FormShow();
  aboutBox_->exec();
}

void TMainForm::closeEvent(QCloseEvent* event) {
  // A pager waits only so long for the next block: a question now would pause the exchange,
  // and a write paused part-way can leave the pager half-written. Alt+F4 or the close box
  // does nothing until the operation ends, as on the progress window.
  if (pagerBusy_) {
    event->ignore();
    return;
  }
  // Before a complete start-up there is nothing to lose and perhaps no text to ask with.
  if (started_) {
    if (AskQuestion(kAskCloseProgram, TMessageKind::YesNo, kCloseQuestion) != kButtonYes) {
      event->ignore();
      return;
    }
  }
  event->accept();
}

int TMainForm::AskQuestion(int code, TMessageKind kind, std::u16string_view ownWords) {
  const int answer = ShowCodeMessage(State().LanguageId, code, kind);
  // 0: the message file cannot be read (the loader has said so).
  return answer != 0 ? answer : Services().messages->ShowBox(ownWords, kOwnQuestionCaption, kind);
}

}  // namespace k7
