/*
 * Edits the Rapid Call settings: a start RIC and an alpha RIC, each with a capcode edit, a
 * read-only frame number and F1/F2 frequency checks, two enable boxes and a time-out list.
 * LoadFromCodeplug splits the codeplug bytes into texts, flag bytes and enable values held in
 * rics_ and members. ShowSettings fills the controls and sets the frequency bits of empty RICs.
 * The enable boxes grey out the RIC rows through ApplyEnableRule. CollectOptions,
 * CollectFrequencyBits and CollectRics take the controls back and return error codes. CollectRics
 * also checks the two capcodes against ricTable_ for duplicates. StoreToCodeplug adds the enable
 * bits back into the flag bytes.
 */
#include "pages/FrameRapid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>
#include <array>
#include <span>

#include "common/ErrorCodes.h"
#include "common/qt/EditLeave.h"
#include "common/qt/QtText.h"
#include "pages/CapcodeValidator.h"
#include "pages/core/RicRules.h"

namespace k7 {
namespace {

// Seven decimal digits at most, as the page's 8-byte texts hold them.
constexpr qsizetype kRapidTextLength = 7;
// Mask of both frequency flags, used to clear them or to test that neither is set.
constexpr std::uint8_t kFrequencyBits = kRicFlagFrequency1 | kRicFlagFrequency2;
// A capcode's frame is its value modulo 8.
constexpr int kPocsagFrames = 8;

// Tags of the help entries (from 1) and lines of "rapid.l".
enum HelpTags : int {
  kHelpRapidCall = 1,
  kHelpStartRic = 2,
  kHelpAlphaEnable = 3,
  kHelpAlphaRic = 4,
  kHelpTimeout = 5,
  kHelpFrame = 6,
  kHelpFrequency1 = 7,
  kHelpFrequency2 = 8,
  kHelpAlphaEnableBox = 115,
};
enum CaptionLines : int {
  kLineRapidCall = 1,
  kLineAlphaEnable = 2,
  kLineTimeout = 3,
  kLineStartRic = 4,
  kLineAlphaRic = 8,
};
// Per RIC, counted from its capcode label: frame label, F1 label, F2 label.
constexpr int kFrameLineOffset = 1;
constexpr int kF1LineOffset = 2;
constexpr int kF2LineOffset = 3;

// The trailing stretch keeps the row's widgets packed at the left.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets) {
  auto* row = new QHBoxLayout;
  for (QWidget* widget : widgets) row->addWidget(widget);
  row->addStretch();
  return row;
}

// For example, capcode 1234567 gives 1234567 % 8 = 7.
QString FrameText(const QString& capcode) {
  return QString::number(CapcodeValue(capcode.toStdString()) % kPocsagFrames);
}

}  // namespace

TFrameRapid::TFrameRapid(QWidget* parent) : TPageFrame("FrameRapid1", "rapid.l", true, parent) {
  ck_rcDelimterDisable_ = MakeCheck(this, {"ck_rcDelimterDisable", kHelpRapidCall});
  lb_rcDelimterDisable_ =
      MakeLabel(this, {"lb_rcDelimterDisable", kHelpRapidCall}, "Rapid Call", kLineRapidCall);
  // The suffix builds the check names, for example ck_cpbPsd_Rapid_Del_Capcode_F1.
  start_ = MakeRicControls("ed_rcRicDelimiter", "lb_rcRicDelimiter", kLineStartRic, kHelpStartRic,
                           "Del", "Rapid Call Start RIC");
  ck_rcAlphaDisable_ = MakeCheck(this, {"ck_rcAlphaDisable", kHelpAlphaEnableBox});
  lb_rcAlphaDisable_ = MakeLabel(this, {"lb_rcAlphaDisable", kHelpAlphaEnable},
                                 "Rapid Call RIC Alpha", kLineAlphaEnable);
  alpha_ = MakeRicControls("ed_rcRicAlpha", "lb_rcRicAlpha", kLineAlphaRic, kHelpAlphaRic, "Alp",
                           "RIC Alpha");

  gb_timeout_ = MakeGroup(this, {"gb_cpwPsd_Rc_Addr_Drop_PatchNum_Index", kHelpTimeout},
                          "Rapid Call Max Timeout", kLineTimeout);
  // Item 3 is selected before any settings are shown.
  cb_timeout_ = MakeList(gb_timeout_, {"cb_cpwPsd_Rc_Addr_Drop_PatchNum_Index", kHelpTimeout},
                         {"1 min", "2 min", "3 min", "5 min", "10 min"}, 3);
  auto* timeoutLayout = new QVBoxLayout(gb_timeout_);
  timeoutLayout->addWidget(cb_timeout_);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(Row({ck_rcDelimterDisable_, lb_rcDelimterDisable_}));
  layout->addLayout(Row({start_.label, start_.edit, start_.frameLabel, start_.frame}));
  layout->addWidget(start_.panel);
  layout->addLayout(Row({ck_rcAlphaDisable_, lb_rcAlphaDisable_}));
  layout->addLayout(Row({alpha_.label, alpha_.edit, alpha_.frameLabel, alpha_.frame}));
  layout->addWidget(alpha_.panel);
  layout->addLayout(Row({gb_timeout_}));
  layout->addStretch();

  // Both boxes run the same handler, which reads both boxes, so the alpha row also follows the
  // start box.
  for (QCheckBox* box : {ck_rcDelimterDisable_, ck_rcAlphaDisable_}) {
    connect(box, &QCheckBox::clicked, this, [this] { ck_rcDelimterDisableClick(); });
  }
  // Leaving an edit refreshes its frame number and takes a non-empty text.
  OnLeave(start_.edit, [this] { RicEditExit(start_, rics_.startText); });
  OnLeave(alpha_.edit, [this] { RicEditExit(alpha_, rics_.alphaText); });
}

TFrameRapid::RicControls TFrameRapid::MakeRicControls(const char* editName, const char* labelName,
                                                      int labelLine, int helpTag,
                                                      const char* suffix, const char* designed) {
  const QString frameName = QString(editName) + "Frame";
  const QString frameLabelName = QString(labelName) + "Frame";
  const QString capcode = QString("cpbPsd_Rapid_%1_Capcode").arg(suffix);

  RicControls c{};
  c.label = MakeLabel(this, {labelName, helpTag}, designed, labelLine);
  c.edit = MakeEdit(this, {editName, helpTag});
  // The capcode edit gets a validator and seven characters of width. The frame edit is one
  // read-only character.
  c.edit->setValidator(new CapcodeValidator(c.edit));
  FitToCharacters(c.edit, 7);
  c.frameLabel =
      MakeLabel(this, {frameLabelName, kHelpFrame}, "Frame", labelLine + kFrameLineOffset);
  c.frame = MakeEdit(this, {frameName, kHelpFrame});
  FitToCharacters(c.frame, 1);
  c.frame->setReadOnly(true);

  c.panel = MakePanel(this, {"pl_" + capcode, kHelpFrequency1});
  c.f1 = MakeCheck(c.panel, {"ck_" + capcode + "_F1", kHelpFrequency1});
  c.f1Label = MakeLabel(c.panel, {"lb_" + capcode + "_F1", kHelpFrequency1},
                        "Activate in Primary Frequency", labelLine + kF1LineOffset);
  c.f2 = MakeCheck(c.panel, {"ck_" + capcode + "_F2", kHelpFrequency2});
  c.f2Label = MakeLabel(c.panel, {"lb_" + capcode + "_F2", kHelpFrequency2},
                        "Activate in Secordary Frequency", labelLine + kF2LineOffset);
  auto* panelLayout = new QVBoxLayout(c.panel);
  panelLayout->addLayout(Row({c.f1, c.f1Label}));
  panelLayout->addLayout(Row({c.f2, c.f2Label}));
  return c;
}

void TFrameRapid::LoadFromCodeplug(const CodeplugFields& f) {
  // Keeps at most 7 characters of each stored text.
  rics_.startText = f.cpbPsd_Rapid_Del_Capcode.substr(0, kRapidTextLength);
  rics_.alphaText = f.cpbPsd_Rapid_Alp_Capcode.substr(0, kRapidTextLength);
  rics_.flags = f.cpbPsd_Rapid_Flags;
  // Each RIC's enable comes from the in-use bit of its flag byte.
  startEnabled_ = (rics_.flags[0] & kRapidFlagInUse) != 0 ? 1 : 0;
  alphaEnabled_ = (rics_.flags[1] & kRapidFlagInUse) != 0 ? 1 : 0;
  timeoutItem_ = f.cpwPsd_Rc_Addr_Drop_PatchNum_Index;
}

void TFrameRapid::StoreToCodeplug(CodeplugFields& f) {
  f.cpbPsd_Rapid_Del_Capcode = rics_.startText;
  f.cpbPsd_Rapid_Alp_Capcode = rics_.alphaText;
  // The enable is added to the frequency bits as the value 4. A 0 adds nothing, but it does not
  // clear a bit already set.
  f.cpbPsd_Rapid_Flags[0] = static_cast<std::uint8_t>(rics_.flags[0] | startEnabled_ * 4);
  f.cpbPsd_Rapid_Flags[1] = static_cast<std::uint8_t>(rics_.flags[1] | alphaEnabled_ * 4);
  f.cpbPsd_Rapid_Del_Enable = startEnabled_;
  f.cpbPsd_Rapid_Alp_Enable = alphaEnabled_;
  f.cpwPsd_Rc_Addr_Drop_PatchNum_Index = timeoutItem_;
}

void TFrameRapid::ShowSettings() {
  ck_rcDelimterDisable_->setChecked(startEnabled_ != 0);
  ck_rcAlphaDisable_->setChecked(alphaEnabled_ != 0);
  // An item past the five in the list shows no selection. CollectOptions then keeps timeoutItem_.
  cb_timeout_->setCurrentIndex(timeoutItem_ < cb_timeout_->count() ? timeoutItem_ : -1);
  ShowRic(rics_.startText, start_);
  ShowRic(rics_.alphaText, alpha_);

  // A RIC still to be entered starts on the primary frequency alone, or on neither with two.
  const bool dual = dualFrequency_ == 1;
  // The dual switch also hides the whole frequency panel below.
  const std::uint8_t emptyBits = dual ? 0 : kRicFlagFrequency1;
  const std::array<const RicControls*, 2> rics = {&start_, &alpha_};
  for (std::size_t i = 0; i < rics.size(); ++i) {
    std::uint8_t& flags = rics_.flags[i];
    // Tested on the edit after ShowRic, which leaves the edit alone when the text is empty.
    if (rics[i]->edit->text().isEmpty()) {
      // Replaces only the two frequency bits. The in-use and other bits stay.
      flags = static_cast<std::uint8_t>((flags & ~kFrequencyBits) | emptyBits);
    }
    rics[i]->f1->setChecked((flags & kRicFlagFrequency1) != 0);
    rics[i]->f2->setChecked((flags & kRicFlagFrequency2) != 0);
    rics[i]->panel->setVisible(dual);
    rics[i]->f2->setVisible(dual);
    rics[i]->f2Label->setVisible(dual);
  }
  // Setting the switches is a click on them.
  ck_rcDelimterDisableClick();
}

void TFrameRapid::InitPage() {
  // The start side follows the loaded value, while the alpha side follows its box.
  ApplyEnableRule(startEnabled_ != 0, ck_rcAlphaDisable_->isChecked());
}

// The start row follows s. The alpha box is enabled only with s, and the alpha row only with both
// s and a.
void TFrameRapid::ApplyEnableRule(bool s, bool a) {
  const auto enable = [](const RicControls& c, bool on) {
    for (QWidget* widget : {static_cast<QWidget*>(c.label), static_cast<QWidget*>(c.edit),
                            static_cast<QWidget*>(c.frameLabel), static_cast<QWidget*>(c.frame),
                            static_cast<QWidget*>(c.f1), static_cast<QWidget*>(c.f1Label),
                            static_cast<QWidget*>(c.f2), static_cast<QWidget*>(c.f2Label)}) {
      widget->setEnabled(on);
    }
  };
  enable(start_, s);
  ck_rcAlphaDisable_->setEnabled(s);
  enable(alpha_, s && a);
}

void TFrameRapid::ck_rcDelimterDisableClick() {
  ApplyEnableRule(ck_rcDelimterDisable_->isChecked(), ck_rcAlphaDisable_->isChecked());
}

void TFrameRapid::RicEditExit(const RicControls& controls, std::string& text) {
  const QString shown = controls.edit->text();
  // An emptied edit clears the frame but leaves the held text unchanged.
  if (shown.isEmpty()) {
    controls.frame->clear();
    return;
  }
  text = shown.toStdString();
  controls.frame->setText(FrameText(shown));
}

void TFrameRapid::ShowRic(const std::string& text, const RicControls& controls) {
  // An empty text only clears the frame. The edit keeps whatever it showed.
  if (text.empty()) {
    controls.frame->clear();
    return;
  }
  const QString shown = QString::fromStdString(text);
  controls.edit->setText(shown);
  controls.frame->setText(FrameText(shown));
}

// Holds only the frequency bits, so a collected flag byte loses the in-use bit until
// StoreToCodeplug adds it again.
std::uint8_t TFrameRapid::FlagsOf(const RicControls& controls) {
  return static_cast<std::uint8_t>((controls.f1->isChecked() ? kRicFlagFrequency1 : 0) |
                                   (controls.f2->isChecked() ? kRicFlagFrequency2 : 0));
}

void TFrameRapid::CollectOptions() {
  startEnabled_ = ck_rcDelimterDisable_->isChecked() ? 1 : 0;
  alphaEnabled_ = ck_rcAlphaDisable_->isChecked() ? 1 : 0;
  if (cb_timeout_->currentIndex() >= 0) {
    timeoutItem_ = static_cast<std::uint16_t>(cb_timeout_->currentIndex());
  }
}

// An error needs a non-empty capcode, its enable box checked, dual frequency, and neither
// frequency checked. If the start RIC fails, the alpha flags are left as they were.
int TFrameRapid::CollectFrequencyBits() {
  const bool dual = dualFrequency_ == 1;
  const auto noFrequency = [dual](const RicControls& c, const QCheckBox* enabled,
                                  std::uint8_t flags) {
    return !c.edit->text().isEmpty() && enabled->isChecked() && dual &&
           (flags & kFrequencyBits) == 0;
  };
  rics_.flags[0] = FlagsOf(start_);
  if (noFrequency(start_, ck_rcDelimterDisable_, rics_.flags[0])) return kErrNoFrequencyBit;
  rics_.flags[1] = FlagsOf(alpha_);
  if (noFrequency(alpha_, ck_rcAlphaDisable_, rics_.flags[1])) return kErrNoFrequencyBit;
  return kOk;
}

int TFrameRapid::CollectRics() {
  rics_.startText = start_.edit->text().toStdString();
  // Returns at the first bad capcode. The texts read before it are already in rics_.
  if (CheckCapcodeText(rics_.startText) != 0) return kErrCapcodeRange;
  rics_.alphaText = alpha_.edit->text().toStdString();
  if (CheckCapcodeText(rics_.alphaText) != 0) return kErrCapcodeRange;
  // Checks only the first ricCount_ entries of the RIC table, never more than kRicTableSize.
  const std::size_t n = std::min<std::size_t>(ricCount_, kRicTableSize);
  const std::span<const std::string> texts(ricTable_.texts.data(), n);
  const std::span<const std::uint8_t> flags(ricTable_.flags.data(), n);
  // A result of 0 means a duplicate was found.
  if (CheckDuplicateCapcodes(texts, flags, rics_.flags[0], rics_.flags[1], rics_.startText,
                             rics_.alphaText) == 0) {
    return kErrDuplicateCapcode;
  }
  // Refreshes the edits and frame numbers from the accepted texts.
  ShowRic(rics_.startText, start_);
  ShowRic(rics_.alphaText, alpha_);
  return kOk;
}

}  // namespace k7
