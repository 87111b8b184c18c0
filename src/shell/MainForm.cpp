#include "shell/MainForm.h"

#include <QAction>
#include <QCloseEvent>
#include <QDockWidget>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "platform/Delay.h"
#include "platform/qt/QtText.h"

namespace k7 {
namespace {

constexpr const char* kDesignedTreeCaptions[13] = {"Main Configuration",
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

// Hints read "short|long": the short part is the tool tip, the long part the status text.
void SetHint(QAction* action, const QString& hint) {
  const auto bar = hint.indexOf(u'|');
  action->setToolTip(bar < 0 ? hint : hint.left(bar));
  action->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

QAction* ActionNamed(QObject* root, std::string_view name) {
  auto* object = root->findChild<QObject*>(QString::fromLatin1(name.data(), name.size()));
  if (auto* menu = qobject_cast<QMenu*>(object)) return menu->menuAction();
  return qobject_cast<QAction*>(object);
}

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName("MainForm");
  setWindowTitle("K7 ZEL");
  mdiArea_ = new QMdiArea(this);
  mdiArea_->setObjectName("mdiArea");
  setCentralWidget(mdiArea_);
  BuildMenus();
  BuildToolBar();
  BuildLeftPanel();
  statusBar()->setObjectName("mainStatusBar");
  State().CharacterSet = 0;
  State().CurrentFileName.clear();
}

TMainForm::~TMainForm() = default;

QAction* TMainForm::AddAction(QMenu* menu, const char* name, const QString& caption) {
  auto* action = menu->addAction(caption);
  action->setObjectName(name);
  return action;
}

void TMainForm::BuildMenus() {
  auto* bar = menuBar();
  bar->setObjectName("mainMenu");
  const auto addMenu = [&](const char* name, const QString& caption) {
    auto* menu = bar->addMenu(caption);
    menu->setObjectName(name);
    menu->menuAction()->setObjectName(QString(name) + "Action");
    return menu;
  };

  auto* file = addMenu("menuFile", tr("&File"));
  AddAction(file, "menuFileNew", tr("&New"))->setVisible(false);
  AddAction(file, "menuFileOpen", tr("&Open"))->setShortcut(QKeySequence("Ctrl+O"));
  AddAction(file, "menuFileSaveAs", tr("Save &As... "));
  file->addSeparator();
  auto* exit = AddAction(file, "menuFileExit", tr("E&xit"));
  exit->setShortcut(QKeySequence(Qt::Key_F10));
  connect(exit, &QAction::triggered, this, &QWidget::close);

  auto* edit = addMenu("menuEdit", tr("&Edit"));
  AddAction(edit, "Cut1", tr("Cu&t"))->setShortcut(QKeySequence::Cut);
  AddAction(edit, "Copy1", tr("&Copy"))->setShortcut(QKeySequence::Copy);
  AddAction(edit, "Paste1", tr("&Paste"))->setShortcut(QKeySequence::Paste);

  auto* options = addMenu("menuOption", tr("&Options"));
  AddAction(options, "setupComPort", tr("Communication Port..."));
  AddAction(options, "menuUserPowerOn", tr("Power On Logo Converter"))->setVisible(false);
  AddAction(options, "menuUserGuide", tr("User Guide Tools"))->setVisible(false);
  AddAction(options, "menuOnTop", tr("Stay on &top"))->setVisible(false);
  AddAction(options, "menuPrinter", tr("Printer"));
  AddAction(options, "menuPassword", tr("Password"))->setVisible(false);

  auto* prog = addMenu("menuProg", tr("P&rogram"));
  AddAction(prog, "menuRead", tr("&Read Pager "))->setShortcut(QKeySequence(Qt::Key_F3));
  AddAction(prog, "menuWrite", tr("&Write Pager"));

  addMenu("menuTools", tr("&Tools"))->menuAction()->setVisible(false);
  addMenu("menuLang", tr("&Language"))->menuAction()->setVisible(false);
  addMenu("Window2", tr("&Window"))->menuAction()->setVisible(false);

  auto* help = addMenu("menuHelp", tr("&Help"));
  AddAction(help, "menuHelpArea", tr("Show &Help Box"))->setVisible(false);
  AddAction(help, "menuHelpTopics", tr("ZEL User &Manual"));
  AddAction(help, "menuAbout", tr("&About..."));
}

void TMainForm::BuildToolBar() {
  auto* tools = addToolBar(tr("Tools"));
  tools->setObjectName("TntToolBar1");
  tools->setMovable(false);
  const auto add = [&](const char* name, const QString& caption, const QString& hint) {
    auto* action = tools->addAction(caption);
    action->setObjectName(name);
    if (!hint.isEmpty()) SetHint(action, hint);
    return action;
  };
  add("toolBarNew", tr("New"), {})->setVisible(false);
  add("toolBarOpen", tr("Open"), tr("Open|Open a file"));
  add("toolBarSave", tr("Save As"), tr("Save As|Save current file with different name"));
  tools->addSeparator()->setObjectName("separator1");
  add("toolBarRead", tr("Read Pager"), tr("Read|Read Pager"));
  add("toolBarWrite", tr("Write Pager"), tr("Write|Write Pager"));
  tools->addSeparator()->setObjectName("separator2");
  connect(add("TntToolButton1", tr("Tile Horizontally"), {}), &QAction::triggered, mdiArea_,
          &QMdiArea::tileSubWindows);
  connect(add("TntToolButton3", tr("Tile Vertically"), {}), &QAction::triggered, mdiArea_,
          &QMdiArea::tileSubWindows);
  connect(add("TntToolButton4", tr("Cascade"), {}), &QAction::triggered, mdiArea_,
          &QMdiArea::cascadeSubWindows);
  add("toolBarEng", tr("Engineer Mode"), {})->setVisible(false);
  auto* exit = add("toolBarExit", tr("Exit"), tr("Exit|Exit ZEL"));
  exit->setVisible(false);
  connect(exit, &QAction::triggered, this, &QWidget::close);
}

void TMainForm::BuildLeftPanel() {
  auto* dock = new QDockWidget(this);
  dock->setObjectName("PanelScreen1");
  dock->setFeatures(QDockWidget::NoDockWidgetFeatures);
  dock->setTitleBarWidget(new QWidget(dock));
  auto* panel = new QWidget(dock);
  auto* layout = new QVBoxLayout(panel);
  layout->setContentsMargins(0, 0, 0, 0);
  pageControl_ = new QTabWidget(panel);
  pageControl_->setObjectName("PageControl1");
  layout->addWidget(pageControl_);

  // The page-tree captions live in hidden edits that the language file fills.
  captionBox_ = new QGroupBox(panel);
  captionBox_->setObjectName("TntGroupBox1");
  captionBox_->hide();
  for (int i = 0; i < 13; ++i) {
    auto* edit = new QLineEdit(QString::fromLatin1(kDesignedTreeCaptions[i]), captionBox_);
    edit->setObjectName(QStringLiteral("ed_vt_%1").arg(i));
    treeCaptionEdits_[i] = edit;
  }
  dock->setWidget(panel);
  addDockWidget(Qt::LeftDockWidgetArea, dock);
}

QString TMainForm::TreeCaption(int index) const {
  return index >= 0 && index < 13 ? treeCaptionEdits_[index]->text() : QString();
}

bool TMainForm::FormShow() {
  auto& state = State();
  state.EncodeTarget = -1;
  CalibrateDelay();
  state.CompareReadActive = 0;
  languagePack_.SetLanguageId(GetDefaultLanguageId());
  languagePack_.CheckLanguageFiles(state.LanguageId);
  if (state.LanguageFilesOk != 1) {
    Services().messages->ShowPlain(kLanguageFileNotFound);
    return false;
  }
  ApplyInitialMenuState();
  state.UserGuideProgramMode = 0;
  // Entry 9 is the GSM title and entry 10 the Canned Message title.
  constexpr int kTitleEdits[kPageTitleCount] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 12, 9};
  for (int i = 0; i < kPageTitleCount; ++i)
    state.PageTitles[i] = ToWide(TreeCaption(kTitleEdits[i]));
  return true;
}

void TMainForm::ApplyInitialMenuState() {
  for (const char* name : {"menuRead", "menuFileOpen", "toolBarOpen"}) {
    ActionNamed(this, name)->setEnabled(true);
  }
  for (const char* name : {"menuWrite", "menuPrinter", "menuFileSaveAs", "toolBarSave",
                           "menuUserGuide", "toolBarWrite", "menuUserPowerOn"}) {
    ActionNamed(this, name)->setEnabled(false);
  }
  ApplyMenuCaptions();
  ApplyTreeCaptions();
}

void TMainForm::ApplyMenuCaptions() {
  const auto menu = languagePack_.LoadLanguageFile("menu.l");
  if (!menu) return;
  setWindowTitle(ToQString(MainWindowCaption(*menu)));
  for (const auto& [name, line] : kMenuHintLines) {
    if (auto* action = ActionNamed(this, name)) SetHint(action, ToQString((*menu)[line]));
  }
  for (const auto& [name, line] : kMenuCaptionLines) {
    if (auto* action = ActionNamed(this, name)) action->setText(ToQString((*menu)[line]));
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

void TMainForm::closeEvent(QCloseEvent* event) {
  if (State().LanguageFilesOk == 1 &&
      ShowCodeMessage(State().LanguageId, kAskCloseProgram, TMessageKind::YesNo) != kButtonYes) {
    event->ignore();
    return;
  }
  event->accept();
}

}  // namespace k7
