/*
 * Edits programming security, OTA programming and message passwords. Five rows (security, silent
 * programming and the message password enable, level and change) are bound controls tied to
 * codeplug fields and collect steps. The passwords, encryption key, key passwords and time-out
 * edits are handled by hand. LoadFromCodeplug fills members, ShowSettings puts them in the
 * controls, and the page check runs the Collect steps that move the controls back into members.
 * StoreToCodeplug writes the members out. A click on either OTA Programming button updates
 * otaProgramming_ and asks for a page-tree rebuild with counts fitted to the switches.
 */
#include "pages/FramePwd.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <tuple>

#include "common/CodePage.h"
#include "common/ErrorCodes.h"
#include "common/KeyPassword.h"
#include "common/Messages.h"
#include "common/PageRules.h"
#include "common/ProgramState.h"
#include "common/qt/EditLeave.h"
#include "common/qt/QtText.h"
#include "pages/BoundControls.h"
#include "pages/StoredTexts.h"
#include "pages/core/PasswordRules.h"
#include "pages/core/ProfileRules.h"

namespace k7 {
namespace {

using K = TBoundKind;
using F = CodeplugFields;

// The collect steps that take bound controls.
enum Step : int { kProgrammingStep = 1, kOtaStep = 2, kMessageStep = 3 };

// These names serve both to declare the bound rows and to fetch their controls and labels for the
// layout.
const char* const kSecurity = "rg_cpbDlc_security";
const char* const kSilent = "rg_cpfFma_Rf_Silent_Program";
const char* const kEnable = "cb_cpfPfc_Rd_Msg_Pswd_Enable";
const char* const kLevel = "cb_cpfPfc_Rd_Msg_Pswd_Level";
const char* const kUserChange = "cb_cpbPfc_Rd_Msg_Pswd_User_Change";

// Button indices of the OTA Programming group, which is built by hand rather than as a bound row.
constexpr int kDisableItem = 0;
constexpr int kEnableItem = 1;

// A key password of the wrong length: says so and leaves the focus in its field, where the
// user's next keys mend it.
int RefuseKeyPassword(QLineEdit* edit, int code) {
  // Returns the code so a collect step can hand it straight back to its caller.
  ShowCodeMessage(State().LanguageId, code, TMessageKind::Error);
  FocusRefused(edit);
  return code;
}

// Each row binds a control to a codeplug field. Its step picks which bound_->Collect call takes
// it, so step 3 takes the three message rows together. The level row has no caption line or item
// lines.
std::vector<TBoundRow> PasswordRows() {
  const QStringList disableEnable = {"Disable", "Enable"};
  return {
      {.kind = K::Radio,
       .design = {kSecurity, 1},
       .field = &F::cpbDlc_security,
       .items = disableEnable,
       .item = 0,
       .itemLines = TItemLines::From(2),
       .caption = "Security",
       .captionLine = 1,
       .columns = 2,
       .step = kProgrammingStep},
      {.kind = K::Radio,
       .design = {kSilent, 5},
       .field = &F::cpfFma_Rf_Silent_Program,
       .items = disableEnable,
       .item = 0,
       .itemLines = TItemLines::From(10),
       .caption = "OTA Silent Programming",
       .captionLine = 9,
       .columns = 2,
       .step = kOtaStep},
      {.kind = K::List,
       .design = {kEnable, 7},
       .field = &F::cpfPfc_Rd_Msg_Pswd_Enable,
       .items = disableEnable,
       .itemLines = TItemLines::From(17),
       .caption = "Message Password",
       .captionLine = 16,
       .step = kMessageStep},
      {.kind = K::List,
       .design = {kLevel, 0},
       .field = &F::cpfPfc_Rd_Msg_Pswd_Level,
       .items = {"Read", "All"},
       .caption = "Password Level (RD ONLY)",
       .step = kMessageStep},
      {.kind = K::List,
       .design = {kUserChange, 8},
       .field = &F::cpbPfc_Rd_Msg_Pswd_User_Change,
       .items = disableEnable,
       .itemLines = TItemLines::From(20),
       .caption = "Message Password Change",
       .captionLine = 19,
       .step = kMessageStep},
  };
}

// An edit inside a titled group that carries the same help entry.
QLineEdit* GroupedEdit(QWidget* parent, const char* groupName, const char* editName, int tag,
                       const QString& title, int line, int maxLength, TKeyFilter filter) {
  // The group and its edit share one help tag, so both open the same entry.
  QGroupBox* group = MakeGroup(parent, {groupName, tag}, title, line);
  QLineEdit* edit = MakeEdit(group, {editName, tag}, maxLength, filter);
  auto* layout = new QVBoxLayout(group);
  layout->addWidget(edit);
  return edit;
}

// Reads bytes in the fixed 8-bit code page as text for display.
QString TextOfBytes(const std::string& bytes) { return ToQString(WideFromCodePage(bytes)); }

// The edit's text in the fixed 8-bit code page, cut to the field with its zero byte.
template <std::size_t N>
void TakeText(QLineEdit* edit, TextBytes<N>& field) {
  SetText(field, CodePageFromWide(ToWide(CollectText(edit))));
}

}  // namespace

TFramePwd::TFramePwd(QWidget* parent) : TPageFrame("FramePwd1", "ota.l", true, parent) {
  // Made first: the control and label lambdas below fetch widgets from it while building the
  // layout.
  bound_ = std::make_unique<TBoundControls>(this, PasswordRows());
  const auto control = [this](const char* name) { return bound_->Control(name); };
  const auto label = [this](const char* name) -> QWidget* { return bound_->Label(name); };

  ed_password_ =
      GroupedEdit(this, "gb_cpbDlc_Password", "ed_cpbDlc_Password", 2, "Programming Password", 4,
                  static_cast<int>(kPasswordLength), TKeyFilter::UpperAlnumSpace);
  ed_otaPassword_ =
      GroupedEdit(this, "gb_otaPassword", "ed_otaPassword", 6, "OTA Programming Password", 12,
                  static_cast<int>(kPasswordLength), TKeyFilter::UpperAlnum);
  // Links each edit to its codeplug field so LoadStoredText in LoadFromCodeplug reads the field
  // through the edit.
  SetStoredText(ed_password_, StoredTextField<&F::cpbDlc_Password>());
  SetStoredText(ed_otaPassword_, StoredTextField<&F::cpbZel_Ota_Password>());
  ed_aesKey_ =
      GroupedEdit(this, "gb_cpbMdc_Aes_Decryption_Key", "ed_cpbMdc_Aes_Decryption_Key", 13,
                  "Encryption Key", 14, static_cast<int>(kAesKeyLength), TKeyFilter::Printable);
  // Stays shown only until ShowSettings shows the loaded key.
  ShowText(ed_aesKey_, "1A2B3C4D");

  rg_otaProgramming_ =
      MakeRadioGroup(this, {"rg_cpfFma_Rf_Programming_Disabled", 4}, "OTA Programming",
                     {"Disable", "Enable"}, 2, 6, TItemLines::From(7));
  // Names the two buttons individually, since the group is not a bound row.
  rg_otaProgramming_->Button(kDisableItem)->setObjectName("rb_cpfFma_Rf_Programming_Disable");
  rg_otaProgramming_->Button(kEnableItem)->setObjectName("rb_cpfFma_Rf_Programming_Enable");

  // Key passwords drop a typed key that is none of the four keys and refuse a paste that holds
  // one, saying which keys there are; the length checks on leaving the page say how many.
  ed_admin_ = MakeEdit(this, {"ed_cpbPfc_Rd_Msg_Super_Pswd", 9}, static_cast<int>(kAdminKeyCount));
  ed_owner_ =
      MakeEdit(this, {"ed_cpwPfc_Rd_Msg_Ower_Pswd", 10}, static_cast<int>(kMaxTypedOwnerKeys));
  QLabel* adminLabel =
      MakeCaptionLabel(ed_admin_, "Message Admin Password", 22, "lb_cpwFc_Password_LRUD");
  QLabel* ownerLabel = MakeCaptionLabel(ed_owner_, "Message Owner Password", 23);
  // A refused paste reports an error that names the edit by its caption text.
  for (auto [edit, label, refused] :
       {std::tuple{ed_admin_, adminLabel, kAdminPasswordPasteRefused},
        std::tuple{ed_owner_, ownerLabel, kOwnerPasswordPasteRefused}}) {
    connect(SetKeyFilter(edit, TKeyFilter::KeyLetters, TRefusal::Refuse),
            &KeyFilterValidator::Refused, this, [label, refused] {
              ShowCodeText(refused, TMessageKind::Error, {ToWide(label->text())});
            });
  }

  // Digit-only edits of up to 8 characters. The 12 / 0 / 0 default holds only until ShowSettings.
  ed_hours_ = MakeEdit(this, {"ed_cpwPfc_Rd_Msg_Valid_Duration_h", 11}, 8, TKeyFilter::Digits);
  ed_minutes_ = MakeEdit(this, {"ed_cpwPfc_Rd_Msg_Valid_Duration_m", 11}, 8, TKeyFilter::Digits);
  ed_seconds_ = MakeEdit(this, {"ed_cpwPfc_Rd_Msg_Valid_Duration_s", 11}, 8, TKeyFilter::Digits);
  ShowText(ed_hours_, "12");
  ShowText(ed_minutes_, "0");
  ShowText(ed_seconds_, "0");
  QLabel* timeoutLabel =
      MakeCaptionLabel(ed_hours_, "Password Timeout", 24, "lb_cpwPfc_Rd_Msg_Valid_Duration");
  auto* timeout = new QHBoxLayout;
  for (auto [edit, name, unit] :
       {std::tuple{ed_hours_, "Label5", "h"}, std::tuple{ed_minutes_, "Label7", "m"},
        std::tuple{ed_seconds_, "Label8", "s"}}) {
    // Each edit is as wide as nine zeros plus 12 pixels.
    edit->setMaximumWidth(edit->fontMetrics().horizontalAdvance("000000000") + 12);
    timeout->addWidget(edit);
    timeout->addWidget(MakeLabel(this, {name, 63}, unit));
  }
  timeout->addStretch();

  // Programming and OTA options.
  auto* options = new QVBoxLayout;
  options->addWidget(MakeLabel(this, {"lb_pwd_download", 0}, "Programming Options", 0));
  options->addWidget(control(kSecurity));
  options->addWidget(ed_password_->parentWidget());
  options->addWidget(MakeLabel(this, {"lb_pwd_ota", 0}, "OTA Options", 5));
  options->addWidget(rg_otaProgramming_);
  options->addWidget(control(kSilent));
  options->addWidget(ed_otaPassword_->parentWidget());
  options->addStretch();

  // Message security, with the encryption section the page keeps hidden.
  auto* message = new QGridLayout;
  message->addWidget(MakeLabel(this, {"lb_pwd_msg", 0}, "Message Security", 15), 0, 0, 1, 2);
  for (const char* name : {kEnable, kLevel, kUserChange}) {
    // Each row goes under the last one, after the title in row 0.
    const int row = message->rowCount();
    message->addWidget(label(name), row, 0);
    message->addWidget(control(name), row, 1);
  }
  for (auto [caption, edit] : {std::pair<QWidget*, QWidget*>{adminLabel, ed_admin_},
                               std::pair<QWidget*, QWidget*>{ownerLabel, ed_owner_}}) {
    const int row = message->rowCount();
    message->addWidget(caption, row, 0);
    message->addWidget(edit, row, 1);
  }
  const int timeoutRow = message->rowCount();
  message->addWidget(timeoutLabel, timeoutRow, 0);
  message->addLayout(timeout, timeoutRow, 1);
  // The object name lets InitPage find this panel with findChild.
  auto* panel3 = new QFrame(this);
  panel3->setObjectName("Panel3");
  auto* panelLayout = new QVBoxLayout(panel3);
  panelLayout->addWidget(MakeLabel(panel3, {"lb_pwd_encryption", 0}, "Message Encryption"));
  message->addWidget(panel3, message->rowCount(), 0, 1, 2);
  message->addWidget(ed_aesKey_->parentWidget(), message->rowCount(), 0, 1, 2);
  // Stretches the empty row below the last widget, so the rows keep their height at the top.
  message->setRowStretch(message->rowCount(), 1);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(options, 1);
  layout->addSpacing(24);
  layout->addLayout(message, 1);

  connect(rg_otaProgramming_, &TRadioGroup::Clicked, this, [this] { OtaProgrammingClick(); });
  // Leaving either edit pads its text to full length at once, not only when the page is checked.
  OnLeave(ed_otaPassword_, [this] { PadOtaPassword(); });
  OnLeave(ed_aesKey_, [this] { PadEncryptionKey(); });
}

TFramePwd::~TFramePwd() = default;

void TFramePwd::LoadFromCodeplug(const CodeplugFields& f) {
  bound_->Load(f);
  // Both edits are upper case. A stored programming password in small letters would lock the
  // pager: the password dialog sends capitals only.
  SetText(password_, LoadStoredText(ed_password_, f));
  SetText(otaPassword_, LoadStoredText(ed_otaPassword_, f));
  otaProgramming_ = f.OtaProgrammingEnabled;
  aesKey_ = f.cpbMdc_Aes_Decryption_Key;
  // Forces a zero byte after the key's last place, whatever the field held there.
  aesKey_[kAesKeyLength] = 0;
  timeout_ = f.cpwPfc_Rd_Msg_Valid_Duration;
  adminValue_ = f.cpbPfc_Rd_Msg_Super_Pswd;
  adminText_ = f.AdminKeyText;
  ownerValue_ = f.cpwPfc_Rd_Msg_Ower_Pswd;
  ownerText_ = f.OwnerKeyText;
  ownerLength_ = f.cpwPfc_Rd_Msg_Ower_Pswd_Len;
  spSupported_ = f.SpSupported;
  otaSupported_ = f.OtaSupported;
}

void TFramePwd::StoreToCodeplug(CodeplugFields& f) {
  bound_->Store(f);
  f.cpbDlc_Password = password_;
  f.cpbZel_Ota_Password = otaPassword_;
  f.OtaProgrammingEnabled = static_cast<std::uint16_t>(otaProgramming_);
  // OtaProgrammingDisabled is 0 only when otaProgramming_ is 1; any other value stores 1.
  f.OtaProgrammingDisabled = static_cast<std::uint16_t>(IsOtaProgrammingOff());
  f.cpbMdc_Aes_Decryption_Key = aesKey_;
  f.cpwPfc_Rd_Msg_Valid_Duration = timeout_;
  f.cpbPfc_Rd_Msg_Super_Pswd = adminValue_;
  f.cpwPfc_Rd_Msg_Ower_Pswd = ownerValue_;
  f.cpwPfc_Rd_Msg_Ower_Pswd_Len = ownerLength_;
}

void TFramePwd::ShowSettings() {
  bound_->Show();
  ShowText(ed_password_, TextOfBytes(TextOf(password_)));
  // Checking the other button is a click on it, which the page acts on.
  const int item = otaProgramming_ == 1 ? kEnableItem : kDisableItem;
  // Only a real change of button runs the click, so an unchanged value does not rebuild the page
  // tree.
  if (rg_otaProgramming_->ItemIndex() != item) {
    rg_otaProgramming_->SetItemIndex(item);
    OtaProgrammingClick();
  }
  ShowText(ed_otaPassword_, TextOfBytes(TextOf(otaPassword_)));
  ShowTimeout();
  ShowText(ed_owner_, QString::fromStdString(ownerText_));
  ShowText(ed_admin_, QString::fromStdString(adminText_));
  ShowText(ed_aesKey_, TextOfBytes(TextOf(aesKey_)));
}

// Splits the seconds into hours, minutes and seconds. For example, 3725 shows 1 h 2 m 5 s, and
// 43200 shows 12 h 0 m 0 s.
void TFramePwd::ShowTimeout() {
  ShowText(ed_hours_, QString::number(timeout_ / 3600));
  ShowText(ed_minutes_, QString::number(timeout_ / 60 % 60));
  ShowText(ed_seconds_, QString::number(timeout_ % 60));
}

// Hides the level row, the encryption title panel and the key group each time the page is set up.
// Their values still load and store.
void TFramePwd::InitPage() {
  for (QWidget* widget :
       {bound_->Control(kLevel), static_cast<QWidget*>(bound_->Label(kLevel)),
        static_cast<QWidget*>(findChild<QFrame*>("Panel3")), ed_aesKey_->parentWidget()}) {
    widget->setHidden(true);
  }
}

void TFramePwd::OtaProgrammingClick() {
  // The value follows the checked button. No selection counts as 0.
  otaProgramming_ = rg_otaProgramming_->ItemIndex() == kEnableItem ? 1 : 0;
  const int reset =
      FitTreeCountsToSwitches(spSupported_, otaSupported_, productionType_, selfProgOption_,
                              IsOtaProgrammingOff(), ricCount_, shownRicCount_, profileCount_);
  emit PageTreeRebuildRequested(ShortFileName(), shownRicCount_, profileCount_, productionType_,
                                reset);
}

void TFramePwd::PadOtaPassword() {
  // Round-trips through the code page so the padding works on the bytes that will be stored.
  const std::string text = CodePageFromWide(ToWide(ed_otaPassword_->text()));
  ShowText(ed_otaPassword_, TextOfBytes(PadPasswordText(text, kPasswordLength)));
}

void TFramePwd::PadEncryptionKey() {
  const std::string text = CodePageFromWide(ToWide(ed_aesKey_->text()));
  ShowText(ed_aesKey_, TextOfBytes(PadPasswordText(text, kAesKeyLength)));
}

void TFramePwd::CollectProgrammingPassword() {
  // Takes only the bound rows of the programming step.
  bound_->Collect(kProgrammingStep);
  TakeText(ed_password_, password_);
}

void TFramePwd::CollectOtaSettings() {
  bound_->Collect(kOtaStep);
  // Pads first, so a short password is stored padded even if the user never left its edit.
  PadOtaPassword();
  TakeText(ed_otaPassword_, otaPassword_);
}

void TFramePwd::CollectEncryptionKey() {
  PadEncryptionKey();
  TakeText(ed_aesKey_, aesKey_);
}

void TFramePwd::CollectMessagePassword() {
  bound_->Collect(kMessageStep);
  // Hours, minutes and seconds are combined into one value.
  const PasswordTimeout t = PasswordTimeoutSeconds(
      ToWide(ed_hours_->text()), ToWide(ed_minutes_->text()), ToWide(ed_seconds_->text()));
  // Taken even when refused, so timeout_ holds the value the timeout rules gave back.
  timeout_ = t.seconds;
  if (!t.accepted) {
    ShowCodeMessage(State().LanguageId, kErrMessagePasswordTimeout, TMessageKind::Error);
  }
}

int TFramePwd::CollectAdminPassword() {
  const std::string keys = CollectText(ed_admin_).toStdString();
  const auto value = PackKeyPassword(keys);
  // Needs exactly kAdminKeyCount keys that pack to a value. On refusal adminText_ and adminValue_
  // keep their old contents.
  if (keys.size() != kAdminKeyCount || !value) {
    return RefuseKeyPassword(ed_admin_, kErrAdminPassword);
  }
  adminText_ = keys;
  adminValue_ = *value;
  return kOk;
}

int TFramePwd::CollectOwnerPassword() {
  const std::string keys = CollectText(ed_owner_).toStdString();
  const auto value = PackKeyPassword(keys);
  // The edit lets no more than 8 keys in, but a stored password of 9 stays as it was.
  if (keys.size() < kMinOwnerKeys || !value) return RefuseKeyPassword(ed_owner_, kErrOwnerPassword);
  ownerText_ = keys;
  ownerValue_ = static_cast<std::uint16_t>(*value);
  // The key count is stored beside the packed value in its own length field.
  ownerLength_ = static_cast<std::uint16_t>(keys.size());
  return kOk;
}

}  // namespace k7
