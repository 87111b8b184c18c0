/*
 * Runs the user-guide tool dialog. Its two edits and Browse buttons fill the English and German
 * guide paths kept in the program state, and FormShow refills the controls from that state on each
 * show the program makes. Programming loads the guide file that matches the active codeplug's
 * prompt character set into guide_, then hands it to the host's write function while the progress
 * bar follows the transfer and the controls stay disabled. Apply stores the check box as the
 * program mode and recolours the main window's label. While transferRunning_ is true, Cancel,
 * Escape and the close box are all refused.
 */
#include "link/ui/UserGuideTool.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QVBoxLayout>
#include <filesystem>

#include "codeplug/SRecords.h"
#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "common/qt/EditLeave.h"
#include "common/qt/QtText.h"
#include "link/ui/OwnedWindow.h"
#include "link/ui/ToolFileDialogs.h"
#include "link/ui/WindowPlacement.h"

namespace k7 {
namespace {

constexpr char16_t kErrorCaption[] = u"Error";
constexpr char16_t kInformationCaption[] = u"Information";
constexpr char16_t kFileNameNotFound[] = u"File name not found. \nPlease select a file again.";
constexpr char16_t kNoCodeplugOpen[] =
    u"A codeplug must be open to program the user guide: its prompt character set chooses "
    u"the guide.\nOpen or read a codeplug first.";
constexpr char16_t kNoGuideForCharset[] =
    u"There is no user guide for the prompt character set of this codeplug.\nUser guides "
    u"exist in English and German only.";
constexpr char16_t kWritten[] = u"Write user guide successfully.";

// The program-mode label's colours: maroon with the guide, navy without it.
constexpr QRgb kMaroon = 0x800000;
constexpr QRgb kNavy = 0x000080;

// Fixed widths of the two status-bar panels; the first takes the button hints and file names.
constexpr int kStatusPanel0Width = 300;
constexpr int kStatusPanel1Width = 50;

void ShowError(const char16_t* text) {
  Services().messages->ShowBox(text, kErrorCaption, TMessageKind::Error);
}

QPushButton* Button(QWidget* parent, const char* name, const QString& caption,
                    const QString& hint) {
  auto* button = new QPushButton(caption, parent);
  button->setObjectName(name);
  button->setToolTip(hint);
  button->setStatusTip(hint);
  return button;
}

QLabel* Label(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setTextFormat(Qt::PlainText);
  return label;
}

// Any value other than the two guide character sets, kNoCharset (99) among them, reads NULL.
QString CharsetText(std::int32_t charset) {
  switch (charset) {
    case TForm2::kEnglish:
      return QStringLiteral("Prompt Character Set : English");
    case TForm2::kGerman:
      return QStringLiteral("Prompt Character Set : German");
    default:
      return QStringLiteral("Prompt Character Set : NULL");
  }
}

}  // namespace

// The dialog has no Qt parent, so it is a top-level window; owner is used only by KeepAboveOwner
// at the end.
TForm2::TForm2(UserGuideToolHost host, QWidget* owner)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      host_(std::move(host)),
      guide_(std::make_unique<UserGuideImage>()) {
  setObjectName("Form2");
  setWindowTitle("User Guide Tools");
  setModal(true);

  // Starts with no character set; FormShow puts in the one taken from the host.
  Panel2 = Label(this, "Panel2", CharsetText(kNoCharset));
  Panel2->setFrameStyle(QFrame::Panel | QFrame::Raised);
  Panel2->setAlignment(Qt::AlignCenter);
  Panel2->setMinimumHeight(32);

  GroupBox1 = new QGroupBox("User Guide Tool Options", this);
  GroupBox1->setObjectName("GroupBox1");
  Label1 = Label(GroupBox1, "Label1", "English File Name:");
  ed_archPath1 = new QLineEdit(GroupBox1);
  ed_archPath1->setObjectName("ed_archPath1");
  ed_archPath1->setMinimumWidth(320);
  BitBtn2 = Button(GroupBox1, "BitBtn2", "Browser", "Please select a  english file.");
  Label2 = Label(GroupBox1, "Label2", "German File Name:");
  ed_archPath2 = new QLineEdit(GroupBox1);
  ed_archPath2->setObjectName("ed_archPath2");
  BitBtn4 = Button(GroupBox1, "BitBtn4", "Browser", "Please select a  german file.");
  CheckBox1 = new QCheckBox("Program with pager settings", GroupBox1);
  CheckBox1->setObjectName("CheckBox1");
  auto* options = new QGridLayout(GroupBox1);
  options->addWidget(Label1, 0, 0);
  options->addWidget(ed_archPath1, 1, 0);
  options->addWidget(BitBtn2, 1, 1);
  options->addWidget(Label2, 2, 0);
  options->addWidget(ed_archPath2, 3, 0);
  options->addWidget(BitBtn4, 3, 1);
  options->addWidget(CheckBox1, 4, 0, 1, 2);

  GroupBox2 = new QGroupBox("User Guide Program", this);
  GroupBox2->setObjectName("GroupBox2");
  BitBtn3 = Button(GroupBox2, "BitBtn3", "User Guide Program Only", "Program");
  auto* program = new QHBoxLayout(GroupBox2);
  program->addWidget(BitBtn3);
  program->addStretch();

  BitBtn1 = Button(this, "BitBtn1", "Cancel", "Exit");
  BitBtn5 = Button(this, "BitBtn5", "Apply", "Apply + Exit");
  // No button is auto-default, so Enter in an edit presses none of them.
  for (QPushButton* button : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5}) {
    button->setAutoDefault(false);
  }
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(BitBtn1);
  buttons->addWidget(BitBtn5);

  CGauge1 = new QProgressBar(this);
  CGauge1->setObjectName("CGauge1");
  CGauge1->setRange(0, 100);
  CGauge1->setValue(0);

  mainStatusBar = new QStatusBar(this);
  mainStatusBar->setObjectName("mainStatusBar");
  mainStatusBar->setSizeGripEnabled(false);
  // The first panel is kept as statusPanel0_ for ShowStatusText; the second one stays empty.
  statusPanel0_ = Label(mainStatusBar, "mainStatusBarPanel0", {});
  statusPanel0_->setFixedWidth(kStatusPanel0Width);
  auto* panel1 = Label(mainStatusBar, "mainStatusBarPanel1", {});
  panel1->setFixedWidth(kStatusPanel1Width);
  mainStatusBar->addWidget(statusPanel0_);
  mainStatusBar->addWidget(panel1);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Panel2);
  layout->addWidget(GroupBox1);
  layout->addWidget(GroupBox2);
  layout->addLayout(buttons);
  layout->addWidget(CGauge1);
  layout->addWidget(mainStatusBar);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  connect(BitBtn2, &QPushButton::clicked, this, &TForm2::BitBtn2Click);
  connect(BitBtn4, &QPushButton::clicked, this, &TForm2::BitBtn4Click);
  connect(BitBtn3, &QPushButton::clicked, this, &TForm2::BitBtn3Click);
  connect(BitBtn5, &QPushButton::clicked, this, &TForm2::BitBtn5Click);
  // Cancel goes through reject, so during a transfer it is refused as well.
  connect(BitBtn1, &QPushButton::clicked, this, &TForm2::reject);
  // Leaving an edit takes its text.
  for (QLineEdit* edit : {ed_archPath1, ed_archPath2}) {
    // The filter shows the file's name when the edit is clicked (see eventFilter).
    edit->installEventFilter(this);
    // On leaving, the status text is cleared and the edit's text, even when empty or naming no
    // file, replaces the matching path in the state.
    OnLeave(edit, [this, edit] {
      ShowStatusText({});
      auto& state = State();
      (edit == ed_archPath1 ? state.UserGuideFileEnglish : state.UserGuideFileGerman) =
          edit->text().toStdString();
    });
  }
  KeepAboveOwner(*this, owner);
}

TForm2::~TForm2() = default;

void TForm2::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Only shows the program makes refill the controls; a window-system show keeps what the user has
  // typed.
  if (event->spontaneous()) return;
  FormShow();
  CenterOnScreen(*this);
}

void TForm2::FormShow() {
  auto& state = State();
  CheckBox1->setChecked(state.UserGuideProgramMode != 0);
  ed_archPath1->setText(QString::fromStdString(state.UserGuideFileEnglish));
  ed_archPath2->setText(QString::fromStdString(state.UserGuideFileGerman));
  // Refreshes PromptCharset from the host before the panel shows it; with no codeplug window open
  // it becomes kNoCharset.
  TakePromptCharset();
  Panel2->setText(CharsetText(state.PromptCharset));
}

bool TForm2::TakePromptCharset() {
  // A host without activeCharacterSet counts as having no codeplug open.
  const auto charset = host_.activeCharacterSet ? host_.activeCharacterSet() : std::nullopt;
  // The 16-bit set is widened unchanged: 1 stays 1 and matches kGerman, while a set that has no
  // guide keeps its own number and reads NULL.
  State().PromptCharset = charset ? static_cast<std::int32_t>(*charset) : kNoCharset;
  return charset.has_value();
}

void TForm2::Browse(QLineEdit* edit, std::string& path) {
  // The old path is cleared first, so cancelling, or choosing a file that no longer exists, leaves
  // the path empty.
  path.clear();
  // Without a dialogs object the choice is empty, the same as a cancel.
  const QString chosen = host_.dialogs ? host_.dialogs->UserGuideFileName(this) : QString();
  if (!chosen.isEmpty() && QFileInfo::exists(chosen)) path = chosen.toStdString();
  // The edit shows the path the tool holds, also when the choice was cancelled.
  edit->setText(QString::fromStdString(path));
}

void TForm2::BitBtn2Click() { Browse(ed_archPath1, State().UserGuideFileEnglish); }

void TForm2::BitBtn4Click() { Browse(ed_archPath2, State().UserGuideFileGerman); }

// A click into an edit shows its file's name in the status bar.
bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  auto* edit = qobject_cast<QLineEdit*>(watched);
  if (edit != nullptr && event->type() == QEvent::MouseButtonPress) {
    // Only the last part of the path is shown: /data/en.cp shows en.cp.
    ShowStatusText(QFileInfo(edit->text()).fileName());
  }
  // The event is passed on, so the edit still gets its click.
  return QDialog::eventFilter(watched, event);
}

// The buttons' hints go to the status bar's first panel.
bool TForm2::event(QEvent* event) {
  if (event->type() == QEvent::StatusTip) {
    ShowStatusText(static_cast<QStatusTipEvent*>(event)->tip());
    // Returning true ends the tip's travel here, so it reaches no other handler.
    return true;
  }
  return QDialog::event(event);
}

void TForm2::ShowStatusText(const QString& text) { statusPanel0_->setText(text); }

TForm2::GuideLoad TForm2::LoadUserGuideForCharset() {
  auto& state = State();
  // Checked first, since without an open codeplug there is no character set to choose a file by.
  if (!TakePromptCharset()) return GuideLoad::NoCodeplug;
  std::string path;
  if (state.PromptCharset == kEnglish) {
    path = state.UserGuideFileEnglish;
    // The digit, 0 for English and 1 for German, stays in the state, and its first character is
    // passed to the loader.
    state.UserGuideLanguageDigit = "0";
  } else if (state.PromptCharset == kGerman) {
    path = state.UserGuideFileGerman;
    state.UserGuideLanguageDigit = "1";
  } else {
    return GuideLoad::NoGuideForCharset;
  }
  const std::filesystem::path file(path);
  std::error_code error;
  // A missing path, a directory, or an error while checking all count as no file; passing error
  // keeps is_regular_file from throwing.
  if (!std::filesystem::is_regular_file(file, error)) return GuideLoad::NoFile;
  return LoadUserGuideFile(file, state.UserGuideLanguageDigit[0], *guide_) == kOk
             ? GuideLoad::Loaded
             : GuideLoad::Refused;
}

void TForm2::BitBtn3Click() {
  auto& state = State();
  // Both paths must be set, even though only the one matching the character set is written.
  if (state.UserGuideFileEnglish.empty() || state.UserGuideFileGerman.empty()) {
    ShowError(kFileNameNotFound);
    return;
  }
  switch (LoadUserGuideForCharset()) {
    case GuideLoad::Loaded:
      break;
    case GuideLoad::NoCodeplug:
      ShowError(kNoCodeplugOpen);
      return;
    case GuideLoad::NoGuideForCharset:
      ShowError(kNoGuideForCharset);
      return;
    case GuideLoad::NoFile:
      ShowError(kFileNameNotFound);
      // NoFile and Refused both clear the two edits and the two stored paths, so the user has to
      // choose both files again.
      [[fallthrough]];
    case GuideLoad::Refused:  // the loader has said why
      ed_archPath1->clear();
      ed_archPath2->clear();
      state.UserGuideFileEnglish.clear();
      state.UserGuideFileGerman.clear();
      return;
  }
  // Disabled around the write so nothing in the tool can start a second action; the progress bar
  // stays enabled.
  SetControlsEnabled(false);
  const int result = WriteUserGuideWithProgress();
  // Failures have been shown by the operation.
  if (result == kOk) {
    Services().messages->ShowBox(kWritten, kInformationCaption, TMessageKind::Information);
  }
  SetControlsEnabled(true);
}

int TForm2::WriteUserGuideWithProgress() {
  // A host without a write function gives the no-data error code and leaves the progress bar and
  // the transfer flag untouched.
  if (!host_.writeUserGuide) return kErrLinkNoData;
  transferRunning_ = true;
  CGauge1->setValue(0);
  const int result =
      host_.writeUserGuide(*guide_, [this](int percent) { CGauge1->setValue(percent); });
  CGauge1->setValue(0);
  // Cleared only after the write has returned, so every close request made during it is refused.
  transferRunning_ = false;
  return result;
}

void TForm2::SetControlsEnabled(bool enabled) {
  // Disabling a group box also disables the edits and buttons inside it.
  for (QWidget* control : std::initializer_list<QWidget*>{GroupBox1, GroupBox2, BitBtn1, BitBtn5}) {
    control->setEnabled(enabled);
  }
}

void TForm2::BitBtn5Click() {
  auto& state = State();
  if (state.UserGuideFileEnglish.empty() || state.UserGuideFileGerman.empty()) {
    ShowError(kFileNameNotFound);
    return;
  }
  const bool withGuide = CheckBox1->isChecked();
  state.UserGuideProgramMode = withGuide ? 1 : 0;
  // Without a label only the stored mode changes.
  if (QLabel* label = host_.programModeLabel) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, QColor(withGuide ? kMaroon : kNavy));
    label->setPalette(palette);
    label->setText(withGuide ? QStringLiteral("Program Mode : Codeplug + User Guide")
                             : QStringLiteral("Program Mode : Codeplug Only"));
  }
  // Apply only closes the tool; nothing is written to the pager here.
  accept();
}

// Neither the close box nor Escape ends the tool while the pager takes the guide.
void TForm2::closeEvent(QCloseEvent* event) {
  if (transferRunning_) {
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void TForm2::reject() {
  // Outside a transfer the base reject closes the dialog; during one the call does nothing.
  if (!transferRunning_) QDialog::reject();
}

}  // namespace k7
