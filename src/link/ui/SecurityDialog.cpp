/*
 * Shows the modal programming-password dialog. On each show the program makes, it resets the
 * dialog flags in the program state, checks the language files, loads its captions and then
 * centres itself. OK, Enter in the edit, Cancel and Escape are the only ways out: each sets
 * closeAllowed_ before closing, and closeEvent refuses every close request that comes while it is
 * false. OK stores the upper-cased password and then waits kStoreDelayMs through the wait function
 * before accepting.
 */
#include "link/ui/SecurityDialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>

#include "common/LanguagePack.h"
#include "common/MessageSink.h"
#include "common/ProgramState.h"
#include "common/qt/QtText.h"
#include "link/LinkPassword.h"
#include "link/ui/WindowPlacement.h"
#include "platform/Delay.h"

namespace k7 {
namespace {

// The most characters a password has: both the edit's maximum length and the cut in StorePassword
// use it.
constexpr int kPasswordLength = 10;
// Indices into the lines of security.l: the OK and Cancel captions, and two wordings of the
// prompt, chosen by whether an alphanumeric key was typed.
constexpr int kOkLine = 8;
constexpr int kCancelLine = 9;
constexpr int kPromptAfterTypingLine = 2;
constexpr int kPromptLine = 3;

bool IsPasswordChar(QChar c) {
  const char16_t u = c.unicode();
  return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') ||
         u == u' ';
}

// Letters, digits and spaces, shown in upper case; anything else never reaches the edit, typed
// or pasted.
class PasswordValidator : public QValidator {
 public:
  using QValidator::QValidator;
  // An empty input is Acceptable, since the loop finds nothing to reject, so the edit can always
  // be cleared.
  State validate(QString& input, int&) const override {
    for (const QChar c : input) {
      if (!IsPasswordChar(c)) return Invalid;
    }
    input = input.toUpper();
    return Acceptable;
  }
};

}  // namespace

TFmSecurity::TFmSecurity(QWidget* mainWindow, WaitFunction wait, CloseFunction closeProgram)
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                           Qt::MSWindowsFixedSizeDialogHint),
      mainWindow_(mainWindow),
      wait_(wait ? std::move(wait) : WaitFunction(DelayMs)),
      closeProgram_(std::move(closeProgram)) {
  setObjectName("FmSecurity");
  setWindowTitle("Enter Password");
  setModal(true);

  lb_enter_pwd = new QLabel("Please Enter the Pager Programming Sofware Password", this);
  lb_enter_pwd->setObjectName("lb_enter_pwd");
  lb_enter_pwd->setWordWrap(true);
  lb_enter_pwd->setTextFormat(Qt::PlainText);

  ed_enter_pwd = new QLineEdit(this);
  ed_enter_pwd->setObjectName("ed_enter_pwd");
  ed_enter_pwd->setMaxLength(kPasswordLength);
  ed_enter_pwd->setEchoMode(QLineEdit::Password);
  ed_enter_pwd->setStyleSheet("lineedit-password-character: 42;");
  ed_enter_pwd->setFont(QFont("Tahoma"));
  ed_enter_pwd->setValidator(new PasswordValidator(ed_enter_pwd));

  submitBtn = new QPushButton("OK", this);
  submitBtn->setObjectName("submitBtn");
  BitBtn1 = new QPushButton("Cancel", this);
  BitBtn1->setObjectName("BitBtn1");
  // Enter belongs to the edit alone; a default button would take it a second time.
  for (QPushButton* button : {submitBtn, BitBtn1}) {
    button->setAutoDefault(false);
    button->setDefault(false);
  }

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(submitBtn);
  buttons->addWidget(BitBtn1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lb_enter_pwd);
  layout->addWidget(ed_enter_pwd);
  layout->addLayout(buttons);
  layout->setSizeConstraint(QLayout::SetFixedSize);

  KeepAbove(*this, mainWindow_);

  connect(submitBtn, &QPushButton::clicked, this, &TFmSecurity::submitBtnClick);
  connect(BitBtn1, &QPushButton::clicked, this, &TFmSecurity::BitBtn1Click);
  // Enter runs the same path as OK, so it also stores the password, sets the flags and accepts.
  connect(ed_enter_pwd, &QLineEdit::returnPressed, this, [this] {
    submitBtn->setFocus();
    submitBtnClick();
  });
}

void TFmSecurity::FormShow() {
  // Reset on every show, so a dialog shown again after it was closed refuses the close box again.
  closeAllowed_ = false;
  auto& state = State();
  state.PasswordDialogShown = 1;
  state.PasswordDialogCancelled = 0;
  zelLangPack pack;
  // Any result other than 1 from the check counts as missing language files.
  if (pack.CheckLanguageFiles(state.LanguageId) != 1) {
    Services().messages->ShowPlain(kLanguageFileNotFound);
    if (closeProgram_) closeProgram_();
    close();  // refused: the dialog stays with its designed texts
    return;
  }
  // The check used the state's language id; the pack is then set to the default language before
  // the captions are read.
  pack.SetLanguageId(GetDefaultLanguageId());
  LoadCaptions();
  ed_enter_pwd->setFocus();
}

void TFmSecurity::LoadCaptions() {
  // When security.l cannot be loaded, the captions stay as designed.
  if (const auto lines = zelLangPack().LoadLanguageFile("security.l")) ApplyLanguageTexts(*lines);
}

void TFmSecurity::ApplyLanguageTexts(const TextList& lines) {
  submitBtn->setText(ToQString(lines[kOkLine]));
  BitBtn1->setText(ToQString(lines[kCancelLine]));
  const QString prompt =
      ToQString(lines[State().AlnumKeyTyped == 1 ? kPromptAfterTypingLine : kPromptLine]);
  setWindowTitle(prompt);
  lb_enter_pwd->setText(prompt);
  // Run after the title has changed, so the label is widened enough for the new title to fit in
  // the title bar, and the dialog is resized to match.
  FitTitle(*this, *lb_enter_pwd);
}

void TFmSecurity::StorePassword() {
  // Upper-cased and cut to ten characters here as well, so the stored password keeps the edit's
  // rules whatever set the edit's text.
  StoreLinkPassword(ed_enter_pwd->text().toUpper().left(kPasswordLength).toStdString());
  wait_(kStoreDelayMs);
}

void TFmSecurity::submitBtnClick() {
  // Set first, so neither closeEvent nor reject stops the close that follows.
  closeAllowed_ = true;
  StorePassword();
  State().PasswordDialogShown = 1;
  State().PasswordDialogCancelled = 0;
  accept();
}

void TFmSecurity::BitBtn1Click() {
  closeAllowed_ = true;
  // Only the cancel flag changes; PasswordDialogShown stays as FormShow set it.
  State().PasswordDialogCancelled = 1;
  QDialog::reject();
}

void TFmSecurity::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Spontaneous shows come from the window system, such as a restore after minimising; only shows
  // the program makes run the show steps.
  if (event->spontaneous()) return;
  FormShow();
  // Placed once its texts have given it its width: the language file's, or without the language
  // files its designed ones.
  CenterOnScreen(*this);
}

// The close box closes nothing: only OK, Cancel and Escape do. The request leaves
// LanguageFilesOk alone, so the main window still asks its close question.
void TFmSecurity::closeEvent(QCloseEvent* event) {
  if (closeAllowed_) {
    QDialog::closeEvent(event);
  } else {
    event->ignore();
  }
}

// Escape is Cancel.
void TFmSecurity::reject() {
  if (closeAllowed_) {
    QDialog::reject();
  } else {
    // Once a button has allowed closing, a later reject goes straight to the base class and skips
    // Cancel's flag change.
    BitBtn1Click();
  }
}

}  // namespace k7
