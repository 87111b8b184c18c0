/*
 * The Code page shows one RIC of the RIC table at a time, the one the page key names.
 * LoadFromCodeplug copies the capcode texts, flag bytes, source tables and network-ID RIC into the
 * page, and ShowSettings fills the controls from them. The Collect methods write the controls back
 * one RIC at a time, with CollectCapcode checking each capcode's range and its duplicates against
 * the rapid-call RICs. StoreToCodeplug writes the table back out. seen_ carries the
 * self-programming and OTA states from one show to the next, so that LapseOtaRic and the
 * self-programming release each clear a RIC only when seen_ reports a change. The per-RIC
 * encryption switch lives in a bit mask, eight RICs per byte.
 */
#include "pages/FrameRic.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <span>

#include "codeplug/RicEntry.h"
#include "common/ErrorCodes.h"
#include "common/PageRules.h"
#include "pages/CapcodeValidator.h"
#include "pages/PageKit.h"
#include "pages/core/RicRules.h"

namespace k7 {
namespace {

// Capcodes are shown zero-padded to this width; for example, a value of 1234 appears as 0001234.
constexpr int kCapcodeDigits = 7;

// A check box with its caption label beside it.
QHBoxLayout* BoxRow(QCheckBox* box, QLabel* label) {
  auto* row = new QHBoxLayout;
  row->addWidget(box);
  row->addWidget(label, 1);
  return row;
}

}  // namespace

// BuildRicControls must run before the layout code, because it creates every widget that the rows
// below add.
TFrameRic::TFrameRic(QWidget* parent) : TPageFrame("FrameRic1", "code.l", true, parent) {
  QWidget* content = MakeScrollContent(this);

  auto* rows = new QVBoxLayout(content);
  BuildRicControls(content);
  auto* top = new QHBoxLayout;
  top->addWidget(gb_code_);
  auto* side = new QVBoxLayout;
  side->addLayout(BoxRow(ck_networkId_, lb_networkId_));
  side->addWidget(lb_isOta_);
  side->addWidget(lb_isSelf_);
  side->addWidget(Button1_);
  side->addWidget(cs_edit_);
  side->addStretch(1);
  top->addLayout(side, 1);
  rows->addLayout(top);
  fn_.Build(content, rows);
  rows->addStretch(1);

  // The lock is reapplied as soon as the box is clicked, so the RIC controls lock or unlock
  // without waiting for the next ShowSettings.
  connect(ck_networkId_, &QCheckBox::clicked, this, [this] { ApplyNetworkIdRule(); });
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    // k is captured by value, so each tone button plays its own function's tone.
    connect(fn_.tone[k], &QPushButton::clicked, this, [this, k] { PlayTone(k); });
  }
  connect(Button1_, &QPushButton::clicked, this, [this] { Button1Click(); });
}

void TFrameRic::BuildRicControls(QWidget* parent) {
  gb_code_ = MakeGroup(parent, {"gb_code", 1}, "");
  gb_code_->setTitle("RIC 01");
  ed_code_ = MakeEdit(gb_code_, {"ed_code", 1});
  FitToCharacters(ed_code_, 7);
  ed_code_->setValidator(new CapcodeValidator(ed_code_));

  pnl_F1F2_ = MakePanel(gb_code_, {"pnl_cpbPsd_Capcode_F1F2", 3});
  ck_F1_ = MakeCheck(pnl_F1F2_, {"ck_cpbPsd_Capcode_F1", 3});
  lb_F1_ = MakeLabel(pnl_F1F2_, {"lb_cpbPsd_Capcode_F1", 3}, "Activate in Primary Frequency", 1);
  ck_F2_ = MakeCheck(pnl_F1F2_, {"ck_cpbPsd_Capcode_F2", 4});
  lb_F2_ = MakeLabel(pnl_F1F2_, {"lb_cpbPsd_Capcode_F2", 4}, "Activate in Secondary Frequency", 2);
  auto* panel = new QVBoxLayout(pnl_F1F2_);
  panel->setContentsMargins(0, 0, 0, 0);
  panel->addLayout(BoxRow(ck_F1_, lb_F1_));
  panel->addLayout(BoxRow(ck_F2_, lb_F2_));

  ck_F3_ = MakeCheck(gb_code_, {"ck_cpbPsd_Capcode_F3"});
  lb_F3_ = MakeLabel(gb_code_, {"lb_cpbPsd_Capcode_F3"}, "Self Programming Active", 34);
  ck_F3_->hide();
  lb_F3_->hide();
  ck_encryptionRic_ = MakeCheck(gb_code_, {"ck_cpbMdc_Encryption_Ric", 2});
  lb_encryptionRic_ = MakeLabel(gb_code_, {"lb_cpbMdc_Encryption_Ric", 2}, "Message Encryption", 0);
  ck_encryptionRic_->hide();
  lb_encryptionRic_->hide();

  auto* group = new QVBoxLayout(gb_code_);
  group->addWidget(ed_code_);
  group->addWidget(pnl_F1F2_);
  group->addLayout(BoxRow(ck_F3_, lb_F3_));
  group->addLayout(BoxRow(ck_encryptionRic_, lb_encryptionRic_));

  // The Network ID box stays usable while the RIC's own controls are disabled by it.
  ck_networkId_ = MakeCheck(parent, {"ck_cpbFma_OOR_Act_Source_Index", 16});
  lb_networkId_ = MakeLabel(parent, {"lb_cpbFma_OOR_Act_Source_Index", 16}, "Network ID", 36);
  lb_isOta_ = MakeLabel(parent, {"lb_isOta"}, "[OTA]");
  lb_isSelf_ = MakeLabel(parent, {"lb_isSelf"}, "[HAND-PROGRAMMED]");
  lb_isOta_->hide();
  lb_isSelf_->hide();
  Button1_ = MakeButton(parent, {"Button1"}, "");
  Button1_->setText("Eng. set prompt");
  // The spin edit is limited to 1 through 128 and starts at 1; it stays hidden together with
  // Button1.
  cs_edit_ = MakeSpin(parent, {"cs_edit"}, 1, 128);
  cs_edit_->SetValue(1);
  Button1_->hide();
  cs_edit_->hide();
}

// Only the page's values are copied here; the controls are filled later in ShowSettings.
// selfProgOptionLoaded_ keeps the image's value, apart from the selfProgOption_ that the window
// sets, and SelfProgLocked reads the loaded value.
void TFrameRic::LoadFromCodeplug(const CodeplugFields& f) {
  table_.texts = f.cpbPsd_Capcode;
  table_.flags = f.cpbPsd_Capcode_Flags;
  sources_.Load(f);
  spSupported_ = f.SpSupported;
  selfProgOptionLoaded_ = f.SelfProgOption;
  networkId_ = f.cpbFma_OOR_Act_Source_Index;
  otaSupported_ = f.OtaSupported;
}

TRicStates TFrameRic::ComputeStates() const {
  return RicStates(spSupported_, otaSupported_, productionType_, selfProgOption_, otaProgramming_);
}

// The RIC picks byte ric / 8 and bit ric % 8; for example, RIC 10 is bit 2 of byte 1.
bool TFrameRic::EncryptionRic(int ric) const {
  return GetBit(encryptionRics_[static_cast<std::size_t>(ric / 8)], ric % 8) != 0;
}

void TFrameRic::SetEncryptionRic(int ric, bool on) {
  auto& byte = encryptionRics_[static_cast<std::size_t>(ric / 8)];
  byte = SetBit(byte, ric % 8, on);
}

void TFrameRic::ShowSettings() {
  const int ric = RicIndexFromPageKey();
  const TRicStates states = ComputeStates();
  // The states are noted first, so that the later calls to LapseOtaRic and TakeSelfProgRelease can
  // compare against them.
  seen_.Note(states.sp, states.ota);
  ApplyVisibility();

  // Outside the RICs in use, the controls keep what they showed before, but the self-programming
  // copy and the filled flags below are still refreshed.
  if (IsRic(ric) && ric < ricCount_) {
    const std::string& text = table_.texts[static_cast<std::size_t>(ric)];
    // An empty text leaves the edit empty, so that it does not show 0000000.
    ed_code_->setText(text.empty()
                          ? QString()
                          : QString("%1").arg(CapcodeValue(text), kCapcodeDigits, 10, QChar(u'0')));
    ShowFunctionTypes(ric);
    // This must run before ShowFrequencyBits, which decides whether to reset the bits by checking
    // whether the edit is empty. The OTA lapse and the self-programming release can both empty the
    // edit.
    if (ric == ricCount_ - 1) LapseOtaRic(true);
    if (productionType_ != kVivudEviv && seen_.TakeSelfProgRelease(selfProgOption_)) {
      ClearSelfProgRic(ric, true);
    }
    ShowAttributes(ric);
    ShowPrompts(ric);
    ck_encryptionRic_->setChecked(EncryptionRic(ric));
    ShowFrequencyBits(ric);
    ShowFolderLists(ric, states);
    ck_networkId_->setChecked(networkId_ == ric);
    ApplyAccessRules(ric, states);
  }

  for (std::size_t r = 0; r < kRicTableSize; ++r) {
    // This snapshot feeds Reserved(), which StoreToCodeplug uses to force the reserved folders.
    selfProgCopy_[r] = (table_.flags[r] & kRicFlagSelfProg) != 0 ? 1 : 0;
  }
  MarkFilledRics();
  ApplyFrequencyPanel();
}

// For a RIC with no capcode, the stored flag byte is changed as well as the boxes. On a
// dual-frequency pager both frequency bits are cleared; otherwise only frequency 1 is left set.
// The other bits are kept.
void TFrameRic::ShowFrequencyBits(int ric) {
  auto& flags = table_.flags[static_cast<std::size_t>(ric)];
  if (ed_code_->text().isEmpty()) {
    flags &= static_cast<std::uint8_t>(~(kRicFlagFrequency1 | kRicFlagFrequency2));
    if (dualFrequency_ != 1) flags |= kRicFlagFrequency1;
  }
  ck_F1_->setChecked(GetBit(flags, 0) != 0);
  ck_F2_->setChecked(GetBit(flags, 1) != 0);
  ck_F3_->setChecked(GetBit(flags, 2) != 0);
}

void TFrameRic::InitPage() {
  ApplyPriorityRule();
  ApplyVisibility();
}

void TFrameRic::ApplyVisibility() {
  ck_networkId_->setHidden(networkIdEnabled_ == 0);
  lb_networkId_->setHidden(networkIdEnabled_ == 0);
  for (QFrame* panel : fn_.attributePanels) panel->setHidden(alertByFolder_ == 1);
}

// A function set to priority or to fixed alert has a fixed alert, so its mode and pattern lists
// are disabled.
void TFrameRic::ApplyPriorityRule() {
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    const bool fixed = fn_.priority[k]->isChecked() || fn_.fixAlert[k]->isChecked();
    fn_.alertMode[k]->setEnabled(!fixed);
    fn_.alertPattern[k]->setEnabled(!fixed);
  }
  ApplyFrequencyPanel();
}

void TFrameRic::ApplyFrequencyPanel() {
  for (QWidget* w : std::initializer_list<QWidget*>{pnl_F1F2_, ck_F1_, lb_F1_, ck_F2_, lb_F2_}) {
    w->setHidden(dualFrequency_ != 1);
  }
}

void TFrameRic::SetEditingEnabled(bool enabled) {
  for (QWidget* w :
       std::initializer_list<QWidget*>{gb_code_, ed_code_, ck_encryptionRic_, lb_encryptionRic_,
                                       ck_F3_, lb_F3_, ck_F1_, lb_F1_, ck_F2_, lb_F2_}) {
    w->setEnabled(enabled);
  }
  fn_.SetEditingEnabled(enabled);
}

void TFrameRic::ApplyNetworkIdRule() {
  SetEditingEnabled(!(networkIdEnabled_ == 1 && ck_networkId_->isChecked()));
}

// The OTA RIC, the last one in use once OTA has taken it, takes precedence over a locked
// self-programming RIC. Both cases return with everything disabled, including Network ID. In every
// other case Network ID is re-enabled, and ApplyNetworkIdRule then undoes any lock left over from
// a RIC shown earlier.
void TFrameRic::ApplyAccessRules(int ric, const TRicStates& states) {
  ApplyNetworkIdRule();
  const bool otaRic = states.otaTaken && ric == ricCount_ - 1;
  const bool lockedSelfProg = !otaRic && states.spTaken && SelfProgLocked() &&
                              (table_.flags[static_cast<std::size_t>(ric)] & kRicFlagSelfProg);
  if (otaRic || lockedSelfProg) {
    lb_isOta_->setHidden(!(otaRic && states.ota == 16));
    lb_isSelf_->setHidden(otaRic);
    SetEditingEnabled(false);
    ck_networkId_->setEnabled(false);
    lb_networkId_->setEnabled(false);
    // F3 is unchecked, so a later CollectCapcode does not give the OTA RIC the self-programming
    // bit.
    if (otaRic) ck_F3_->setChecked(false);
    return;
  }
  lb_isOta_->hide();
  lb_isSelf_->hide();
  if (states.spTaken || !states.otaTaken) {
    ck_F3_->hide();
    lb_F3_->hide();
  }
  ck_networkId_->setEnabled(true);
  lb_networkId_->setEnabled(true);
  ApplyNetworkIdRule();
}

void TFrameRic::LapseOtaRic(bool showing) {
  // This guard keeps ricCount_ - 1 a valid index into the table.
  if (ricCount_ == 0 || ricCount_ > kRicTableSize) return;
  // OTA programming switched since a show that found the last RIC free or taken.
  if (!seen_.TakeOtaLapse(otaProgramming_ == 1)) return;
  const int ric = ricCount_ - 1;
  table_.texts[static_cast<std::size_t>(ric)].clear();
  // The network ID falls back to RIC 0 when it pointed at the cleared RIC, and the same holds in
  // ClearSelfProgRic.
  if (networkId_ == ric) networkId_ = 0;
  SetEncryptionRic(ric, false);
  if (showing) ed_code_->clear();
}

void TFrameRic::ClearSelfProgRic(int ric, bool showing) {
  auto& flags = table_.flags[static_cast<std::size_t>(ric)];
  // A RIC without the self-programming mark is left untouched.
  if (!(flags & kRicFlagSelfProg)) return;
  flags &= static_cast<std::uint8_t>(~kRicFlagSelfProg);
  table_.texts[static_cast<std::size_t>(ric)].clear();
  if (networkId_ == ric) networkId_ = 0;
  SetEncryptionRic(ric, false);
  if (showing) ed_code_->clear();
}

// The flag byte is rebuilt from the three boxes before any check, so it holds the boxes even when
// an error is returned. Other bits in it are dropped. The errors come in this order: range,
// duplicate, then no capcode at all.
int TFrameRic::CollectCapcode(int ric) {
  if (!IsRic(ric)) return 0;
  const auto r = static_cast<std::size_t>(ric);
  table_.flags[r] = static_cast<std::uint8_t>((ck_F1_->isChecked() ? kRicFlagFrequency1 : 0) |
                                              (ck_F2_->isChecked() ? kRicFlagFrequency2 : 0) |
                                              (ck_F3_->isChecked() ? kRicFlagSelfProg : 0));
  // A text out of range stays in the edit only, so the table never holds a capcode that the
  // image cannot take.
  std::string text = ed_code_->text().toStdString();
  if (CheckCapcodeText(text) != 0) return kErrCapcodeRange;
  table_.texts[r] = text;
  for (std::string& other : table_.texts) CheckCapcode(other);

  // A ricCount_ above kRicTableSize is cut to the table size, so the spans stay inside the arrays.
  const std::size_t used = std::min<std::size_t>(ricCount_, kRicTableSize);
  const std::span<const std::string> texts(table_.texts.data(), used);
  if (!CheckDuplicateCapcodes(texts, std::span<const std::uint8_t>(table_.flags.data(), used),
                              rapidRics_.flags[0], rapidRics_.flags[1], rapidRics_.startText,
                              rapidRics_.alphaText)) {
    return kErrDuplicateCapcode;
  }
  if (CheckAnyFilled(texts) != kOk) return kErrNoCapcode;
  // The edit is refilled from the table after the CheckCapcode pass over every text.
  ed_code_->setText(QString::fromStdString(table_.texts[r]));
  MarkFilledRics();
  return 0;
}

int TFrameRic::CheckFrequencyBits(int ric) {
  // The check applies only to a valid RIC with a capcode on a dual-frequency pager; everything
  // else passes.
  if (!IsRic(ric) || ed_code_->text().isEmpty() || dualFrequency_ != 1) return kOk;
  const std::uint8_t allowed =
      SelfProgLocked() ? kRicFlagMask : kRicFlagFrequency1 | kRicFlagFrequency2;
  return (table_.flags[static_cast<std::size_t>(ric)] & allowed) != 0 ? kOk : kErrNoFrequencyBit;
}

void TFrameRic::CollectEncryptionRic(int ric) {
  if (IsRic(ric)) SetEncryptionRic(ric, ck_encryptionRic_->isChecked());
}

void TFrameRic::CollectNetworkId(int ric) {
  // An unchecked box leaves networkId_ as it was, so the network ID stays on its RIC until another
  // RIC claims it.
  if (IsRic(ric) && ck_networkId_->isChecked()) networkId_ = static_cast<std::uint16_t>(ric);
}

void TFrameRic::StoreToCodeplug(CodeplugFields& f) {
  // On a single-frequency pager, frequency 2 is moved to frequency 1; for example, a byte with
  // only the frequency-2 bit ends up with only the frequency-1 bit.
  if (dualFrequency_ == 0) {
    for (auto& flags : table_.flags) {
      if (flags & kRicFlagFrequency2) {
        flags = static_cast<std::uint8_t>((flags & ~kRicFlagFrequency2) | kRicFlagFrequency1);
      }
    }
  }
  // The lapse and the release clear RICs before the table is written, so the cleared state is what
  // reaches the fields.
  LapseOtaRic(false);
  if (productionType_ != kVivudEviv && seen_.TakeSelfProgRelease(selfProgOption_)) {
    for (int ric = 0; ric < static_cast<int>(kRicTableSize); ++ric) ClearSelfProgRic(ric, false);
  }
  ForceReservedFolders(sources_.folders, Reserved(ComputeStates()));

  sources_.Store(f);
  f.cpbPsd_Capcode = table_.texts;
  f.cpbPsd_Capcode_Flags = table_.flags;
  f.cpbFma_OOR_Act_Source_Index = networkId_;
}

void TFrameRic::MarkFilledRics() {
  for (std::size_t r = 0; r < kRicTableSize; ++r) filledRics_[r] = table_.texts[r].empty() ? 0 : 1;
}

// Unlike ClearSelfProgRic, this zeroes the whole flag byte and leaves the network ID and the
// encryption bits as they are.
void TFrameRic::ClearSelfProgRics() {
  if (selfProgOption_ != 0) return;
  for (std::size_t r = 0; r < kRicTableSize; ++r) {
    if ((table_.flags[r] & kRicFlagSelfProg) == 0) continue;
    table_.texts[r].clear();
    table_.flags[r] = 0;
  }
}

TCapcodeList TFrameRic::GetCapcodes() const {
  TCapcodeList list;
  list.texts = table_.texts;
  for (std::size_t r = 0; r < kRicTableSize; ++r) {
    list.selfProg[r] = (table_.flags[r] & kRicFlagSelfProg) != 0 ? 1 : 0;
  }
  return list;
}

TPrintRics TFrameRic::GetPrintRics() const {
  TPrintRics p;
  p.capcodes = table_.texts;
  p.flags = table_.flags;
  p.encryptionMask = encryptionRics_;
  for (std::size_t s = 0; s < kSourceCount; ++s) p.prompts[s] = TextOf(sources_.prompts[s]);
  p.types = sources_.types;
  std::copy(sources_.folders.begin(), sources_.folders.end(), p.folders.begin());
  p.folderList = folderItems_;
  p.priority = sources_.priority;
  p.escalating = sources_.escalating;
  p.fixAlert = sources_.fixAlert;
  p.vibration = sources_.vibration;
  p.alertMode = sources_.alertMode;
  p.alertPattern = sources_.alertPattern;
  p.backlight = sources_.backlight;
  p.networkIdRic = networkId_;
  p.networkIdEnabled = networkIdEnabled_;
  return p;
}

void TFrameRic::SetCodeCaption(const QString& caption) { gb_code_->setTitle(caption); }

QString TFrameRic::CodeCaption() const { return gb_code_->title(); }

}  // namespace k7
