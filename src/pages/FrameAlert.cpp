/*
 * The Alert page. Most of its lists and radio groups are a TBoundControls table, while the lead
 * code and the six alert switches are held apart, in the edit and in a check list. The order of
 * calls is LoadFromCodeplug, then ShowSettings; CollectSettings, then StoreToCodeplug.
 * CollectSettings takes the rows in three steps with two checks between them. A refused check
 * returns its error after the earlier steps have already been taken. Several controls are moved
 * into hidden panels or a hidden group, and their rows still load, collect and store like the
 * shown ones.
 */
#include "pages/FrameAlert.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "common/CodePage.h"
#include "common/ErrorCodes.h"
#include "common/LanguagePack.h"
#include "common/ProgramState.h"
#include "common/qt/EditLeave.h"
#include "common/qt/QtText.h"
#include "pages/BoundControls.h"
#include "pages/core/AlertRules.h"
#include "pages/core/TonePreview.h"

namespace k7 {
namespace {

using F = CodeplugFields;

// Tone lists hold tone numbers: the priority tone from 0 ("STD Tone 1"), the others from 19
// ("STD Tone 20").
constexpr int kFirstStoredTone = 19;
// The language-file line that the tone lists' item texts are numbered from; kSwitchHeaderLine is
// the line of the switch list's column header.
constexpr int kToneNameLine = 33;
constexpr int kSwitchHeaderLine = 34;
// Lines of the six switch captions, in node order.
constexpr std::array<int, kAlertSwitchCount> kSwitchLines = {35, 38, 39, 40, 41, 42};
// The switch list's node k shows help entry k + 11 (counted from 0).
constexpr int kSwitchHelpEntry = 11;

// The captions of the switch list, shared by every window's Alert page.
TAlertSwitchCaptions& AlertItemCaptions() {
  // A function-local static, so one set of captions serves every Alert page. Whichever page
  // applies its lines last sets the captions for all of them.
  static TAlertSwitchCaptions captions;
  return captions;
}

// Names count first, first + 1, and so on: ToneNames(20, 5) gives "STD Tone 20" to "STD Tone 24".
QStringList ToneNames(int first, int count) {
  QStringList items;
  for (int n = first; n < first + count; ++n) items << "STD Tone " + QString::number(n);
  return items;
}

// Ten duration items, 3 to 30 seconds. With no offset, the stored value equals the item.
const QStringList kDurations = {"3   sec", "6   sec", "9   sec", "12 sec", "15 sec",
                                "18 sec",  "21 sec",  "24 sec",  "27 sec", "30 sec"};

// The collect steps around the two checks: before the out-of-range check, between the checks,
// after the reminder check.
enum Step : int { kBeforeRangeCheck = 1, kBeforeReminderCheck = 2, kLast = 3 };

// A five-tone list stored with offset 19, taken in the last step: item 0, "STD Tone 20", is stored
// as 19.
TBoundRow HiddenTone(const char* name, std::uint16_t F::*field, const char* caption, int line) {
  return BoundList(name, 0, field, ToneNames(20, 5), 0, caption, line, kLast, kFirstStoredTone,
                   TItemLines::Numbered(kToneNameLine, 20));
}

// No caption label, and taken in the last step.
TBoundRow HiddenDuration(const char* name, std::uint16_t F::*field) {
  return BoundList(name, 0, field, kDurations, 0, "", -1, kLast);
}

// The step of each row decides what a refused check leaves collected. Rows of kBeforeRangeCheck
// are always taken, and those of kBeforeReminderCheck only when the out-of-range check passes.
// kLast rows are taken only when both checks pass. The reminder pattern list also stores its tones
// from 19, and its designed item 4 is shown until the first load.
std::vector<TBoundRow> AlertRows() {
  return {
      // Taken before the out-of-range check.
      BoundList(
          "cb_cpbPsd_Reminder_Alert_alert_mode", 0, &F::cpbPsd_Reminder_Alert_alert_mode,
          {"Audible", "Vibration", "Silent", "Chirp", "Vibrate then Tone", "Tone and Vibrate"}, 0,
          "Reminder Alert Mode", 24, kBeforeRangeCheck, 0, TItemLines::From(25),
          "lb_reminder_alert_mode"),
      BoundList("cb_cpbPsd_Reminder_Alert_pattern_index", 21,
                &F::cpbPsd_Reminder_Alert_pattern_index, ToneNames(20, 5), 4,
                "Reminder Alert Pattern", 32, kBeforeRangeCheck, kFirstStoredTone,
                TItemLines::Numbered(kToneNameLine, 20), "lb_reminder_alert_pattern"),
      BoundRadio("rg_cpfPsd_Reminder_vib_interval", 0, &F::cpfPsd_Reminder_vib_interval,
                 "Reminder Vibration", {"Continuous", "Interrupted"}, 4, TItemLines::From(5), 2,
                 kBeforeRangeCheck),
      BoundRadio("rg_cpfPsd_Reminder_escalating", 0, &F::cpfPsd_Reminder_escalating,
                 "Reminder Escalation", {"General", "Escalating"}, 7, TItemLines::From(8), 2,
                 kBeforeRangeCheck),
      BoundRadio("rg_cpfPsd_Reminder_Alert", 9, &F::cpfPsd_Reminder_Alert, "Reminder Alert",
                 {"Off", "On"}, 1, TItemLines::From(2), 2, kBeforeRangeCheck),
      BoundRadio("rg_cpbPsd_Reminder_Alert_duration", 0, &F::cpbPsd_Reminder_Alert_duration,
                 "Reminder Duration", {"Chirp", "2 sec", "12 sec", "30 sec"}, 10,
                 TItemLines::From(11), 4, kBeforeRangeCheck),
      BoundList("cb_cpbMpc_Alert_Duration", 1, &F::cpbMpc_Alert_Duration,
                {"2 sec", "8 sec", "15 sec", "30 sec"}, 1, "Alert Duration", 44, kBeforeRangeCheck),
      BoundRadio("rg_cpfMpc_Alert_mode", 6, &F::cpfMpc_Alert_mode, "Universal Alert Mode",
                 {"Audible", "Viration", "Silent"}, 48, TItemLines::From(49), 3, kBeforeRangeCheck),
      BoundRadio("rg_cpfMpc_Alert_Volume", 8, &F::cpfMpc_Alert_Volume, "Alert Volume",
                 {"Mute", "Vol 1", "Vol 2", "Vol 3", "Vol 4"}, 62, TItemLines::From(63), 5,
                 kBeforeRangeCheck),
      BoundRadio("rg_cpfMpc_chirp", 0, &F::cpfMpc_chirp, "Chrip Duration",
                 {"2/16 sec", "3/16 sec", "4/16 sec", "5/16 sec"}, 52, TItemLines::From(53), 4,
                 kBeforeRangeCheck),
      BoundRadio("rg_cpfMpc_Vibrate_Interval", 7, &F::cpfMpc_Vibrate_Interval, "Vibrate Interval ",
                 {"1 sec", "2 sec", "3 sec", "4 sec"}, 57, TItemLines::From(58), 4,
                 kBeforeRangeCheck),
      BoundList("cb_cpfMpc_Vibrator_Alert_Delay", 2, &F::cpfMpc_Vibrator_Alert_Delay,
                NumberedItems(1, 15, " sec"), 2, "Vibrator Alert Delay", 69, kBeforeRangeCheck, 1,
                {}, "lb_Vibrator_Alert_Delay"),
      BoundList("cb_cpfMpc_Out_Of_Range", 3, &F::cpfMpc_Out_Of_Range, {"Off", "On"}, 0,
                "Out Of Range", 36, kBeforeRangeCheck, 0, TItemLines::From(79)),
      // Taken after the out-of-range check.
      BoundList("cb_cpbPsd_Out_Of_Range_Time", 4, &F::cpbPsd_Out_Of_Range_Time,
                {"32 sec", "64 sec", "2 min", "3 min 4 sec", "4 min", "5 min 4 sec", "6 min",
                 "10 min", "15 min 4 sec"},
                3, "Out Of Range Interval", 70, kBeforeReminderCheck),
      BoundList("cb_cpbUif_Out_Of_Range_Timeout", 24, &F::cpbUif_Out_Of_Range_Timeout,
                NumberedItems(1, 255, " min"), 2, "Out Of Range Timeout", 81, kBeforeReminderCheck,
                1),
      // Taken after the reminder check.
      BoundList("cb_cpbPsd_Reminder_Alert_interval", 10, &F::cpbPsd_Reminder_Alert_interval,
                {"0.5 min", "1 min", "2 min", "3 min", "4 min", "5 min", "10 min"}, 1,
                "Reminder Interval", 15, kLast, 0, TItemLines::From(16)),
      BoundList("cb_cpbPfc_Reminder_Timeout_Period", 11, &F::cpbPfc_Reminder_Timeout_Period,
                {"2 min", "3 min", "4 min", "5 min", "10 min", "30 min", "60 min"}, 3,
                "Reminder Timeout", 77, kLast),
      BoundList("cb_cpwMpc_Priority_Alert_pattern_index", 20, &F::cpbMpc_Priority_Alert_Tone,
                ToneNames(1, 18), 0, "Priority Alert Pattern", 72, kLast, 0,
                TItemLines::Numbered(kToneNameLine, 1)),
      HiddenTone("cb_cpbMpc_gac_tone_index", &F::cpbMpc_gac_tone_index, "Clock Alert Tone", 73),
      HiddenTone("cb_cpbMpc_mac_tone_index", &F::cpbMpc_mac_tone_index, "Message Alert Tone", 74),
      HiddenTone("cb_cpbUif_OOR_Tone_index", &F::cpbUif_OOR_Tone_index, "Out Of Range Tone", 75),
      HiddenTone("cb_cpbUif_Low_Batt_Tone_index", &F::cpbUif_Low_Batt_Tone_index,
                 "Low Battery Tone", 76),
      BoundList("cb_cpbMpc_Rac_Alert_Duration", 23, &F::cpbMpc_Rac_Alert_Duration, kDurations, 0,
                "Reminder Alert Duration", 78, kLast),
      HiddenDuration("cb_cpbMpc_Gac_Alert_Duration", &F::cpbMpc_Gac_Alert_Duration),
      HiddenDuration("cb_cpbMpc_Mac_Alert_Duration", &F::cpbMpc_Mac_Alert_Duration),
      HiddenDuration("cb_cpbMpc_Oor_Alert_Duration", &F::cpbMpc_Oor_Alert_Duration),
      HiddenDuration("cb_cpbMpc_Low_Batt_Alert_Duration", &F::cpbMpc_Low_Batt_Alert_Duration),
  };
}

// The fields in node order: index k is the switch whose caption comes from kSwitchLines[k].
std::array<std::uint16_t F::*, kAlertSwitchCount> SwitchFields() {
  return {&F::cpf_Alert_Item0, &F::cpf_Alert_Item1, &F::cpf_Alert_Item2,
          &F::cpf_Alert_Item3, &F::cpf_Alert_Item4, &F::cpf_Alert_Item5};
}

// A panel for controls the page keeps and never shows.
QFrame* HiddenPanel(QWidget* parent, const char* name) {
  // Hidden from creation, so every widget moved into it is hidden with it.
  auto* panel = new QFrame(parent);
  panel->setObjectName(name);
  panel->setHidden(true);
  return panel;
}

}  // namespace

// The bound table is built first, because the control and label lambdas look up its rows. The
// label lambda returns QWidget* so that a label can stand with other widgets in one list.
TFrameAlert::TFrameAlert(QWidget* parent) : TPageFrame("FrameAlert1", "alert.l", true, parent) {
  bound_ = std::make_unique<TBoundControls>(this, AlertRows());
  const auto control = [this](const char* name) { return bound_->Control(name); };
  const auto label = [this](const char* name) -> QWidget* { return bound_->Label(name); };

  ed_leadCode_ =
      MakeEdit(this, {"ed_cpbPsd_Dynamic_Priority_Alert_Leadcode", 18}, 2, TKeyFilter::Printable);
  ed_leadCode_->setToolTip("Enter pager code.");
  // Wide enough for four of the widest letters plus 12 pixels.
  ed_leadCode_->setMaximumWidth(ed_leadCode_->fontMetrics().horizontalAdvance("MMMM") + 12);
  QLabel* leadLabel = MakeCaptionLabel(ed_leadCode_, "Dynamic Priority Alert Leadcode", 71);

  const auto toneButton = [this](const char* name) { return MakeToneButton(this, {name, 0}); };
  QPushButton* priorityButton = toneButton("BitBtn1");
  QPushButton* reminderButton = toneButton("BitBtn2");

  alert_vst_ = MakeTree(this, {"alert_vst", 0}, {"Alert Items"}, {kSwitchHeaderLine});
  alert_vst_->setRootIsDecorated(false);
  alert_vst_->header()->setStretchLastSection(true);

  // Sound control.
  auto* sound = new QGridLayout;
  sound->addWidget(MakeLabel(this, {"lb_sound_control", 0}, "Sound Control", 43), 0, 0, 1, 3);
  AddRow(sound, label("cb_cpbMpc_Alert_Duration"), control("cb_cpbMpc_Alert_Duration"));
  AddRow(sound, label("cb_cpfMpc_Vibrator_Alert_Delay"), control("cb_cpfMpc_Vibrator_Alert_Delay"));
  AddRow(sound, label("cb_cpfMpc_Out_Of_Range"), control("cb_cpfMpc_Out_Of_Range"));
  AddRow(sound, label("cb_cpbPsd_Out_Of_Range_Time"), control("cb_cpbPsd_Out_Of_Range_Time"));
  AddRow(sound, label("cb_cpbUif_Out_Of_Range_Timeout"), control("cb_cpbUif_Out_Of_Range_Timeout"));
  AddRow(sound, leadLabel, ed_leadCode_);
  AddRow(sound, label("cb_cpwMpc_Priority_Alert_pattern_index"),
         control("cb_cpwMpc_Priority_Alert_pattern_index"), priorityButton);
  // The rows before the four radio groups are counted first. The groups take the next four rows,
  // so the stretch goes on the row after them. The chirp group is hidden but keeps its row.
  const int soundGroups = sound->rowCount();
  for (const char* name : {"rg_cpfMpc_Alert_mode", "rg_cpfMpc_Vibrate_Interval",
                           "rg_cpfMpc_Alert_Volume", "rg_cpfMpc_chirp"}) {
    sound->addWidget(control(name), sound->rowCount(), 0, 1, 3);
  }
  control("rg_cpfMpc_chirp")->setHidden(true);
  sound->setRowStretch(soundGroups + 4, 1);

  // Reminder.
  auto* reminder = new QGridLayout;
  reminder->addWidget(MakeLabel(this, {"lb_reminder", 0}, "Reminder", 0), 0, 0, 1, 3);
  reminder->addWidget(control("rg_cpfPsd_Reminder_Alert"), 1, 0, 1, 3);
  AddRow(reminder, label("cb_cpbPsd_Reminder_Alert_interval"),
         control("cb_cpbPsd_Reminder_Alert_interval"));
  AddRow(reminder, label("cb_cpbPfc_Reminder_Timeout_Period"),
         control("cb_cpbPfc_Reminder_Timeout_Period"));
  AddRow(reminder, label("cb_cpbPsd_Reminder_Alert_pattern_index"),
         control("cb_cpbPsd_Reminder_Alert_pattern_index"), reminderButton);
  AddRow(reminder, label("cb_cpbMpc_Rac_Alert_Duration"), control("cb_cpbMpc_Rac_Alert_Duration"));
  reminder->addWidget(alert_vst_, reminder->rowCount(), 0, 1, 3);

  // Designed hidden: the reminder's mode, duration, vibration and escalation.
  QFrame* panel1 = HiddenPanel(this, "Panel1");
  QFrame* panel2 = HiddenPanel(this, "Panel2");
  QFrame* panel3 = HiddenPanel(this, "Panel3");
  QFrame* panel5 = HiddenPanel(this, "Panel5");
  // Moves each widget into the panel so that it is hidden with it, while its row in the table
  // keeps loading and storing.
  const auto put = [](QFrame* panel, std::initializer_list<QWidget*> widgets) {
    auto* layout = new QHBoxLayout(panel);
    for (QWidget* widget : widgets) {
      widget->setParent(panel);
      layout->addWidget(widget);
    }
  };
  put(panel1, {control("rg_cpbPsd_Reminder_Alert_duration")});
  put(panel2, {label("cb_cpbPsd_Reminder_Alert_alert_mode"),
               control("cb_cpbPsd_Reminder_Alert_alert_mode")});
  put(panel3, {control("rg_cpfPsd_Reminder_vib_interval")});
  put(panel5, {control("rg_cpfPsd_Reminder_escalating")});

  // The hidden tones and durations (hidden by InitPage).
  QGroupBox* hiddenTones = MakeGroup(this, {"TntGroupBox1", 0}, "");
  auto* tones = new QGridLayout(hiddenTones);
  const std::array<const char*, 4> toneLists = {
      "cb_cpbMpc_gac_tone_index", "cb_cpbMpc_mac_tone_index", "cb_cpbUif_OOR_Tone_index",
      "cb_cpbUif_Low_Batt_Tone_index"};
  const std::array<const char*, 4> durationLists = {
      "cb_cpbMpc_Gac_Alert_Duration", "cb_cpbMpc_Mac_Alert_Duration",
      "cb_cpbMpc_Oor_Alert_Duration", "cb_cpbMpc_Low_Batt_Alert_Duration"};
  // The buttons are BitBtn3 to BitBtn6, one per hidden tone list. Each plays its list's tone
  // counting from 20.
  for (std::size_t i = 0; i < toneLists.size(); ++i) {
    const QString buttonName = "BitBtn" + QString::number(i + 3);
    QPushButton* button = toneButton(buttonName.toLatin1().constData());
    for (QWidget* widget : {label(toneLists[i]), control(toneLists[i]),
                            static_cast<QWidget*>(button), control(durationLists[i])}) {
      widget->setParent(hiddenTones);
    }
    const int row = static_cast<int>(i);
    tones->addWidget(label(toneLists[i]), row, 0);
    tones->addWidget(control(toneLists[i]), row, 1);
    tones->addWidget(button, row, 2);
    tones->addWidget(control(durationLists[i]), row, 3);
    const char* list = toneLists[i];
    // The captured name points to a string literal, so it stays valid for as long as the
    // connection lasts.
    connect(button, &QPushButton::clicked, this, [this, list] { PlayTone(list, 20); });
  }

  auto* columns = new QHBoxLayout;
  columns->addLayout(sound);
  columns->addSpacing(24);
  columns->addLayout(reminder);
  columns->addStretch();
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(columns);
  for (QWidget* widget :
       {static_cast<QWidget*>(panel1), static_cast<QWidget*>(panel2), static_cast<QWidget*>(panel3),
        static_cast<QWidget*>(panel5), static_cast<QWidget*>(hiddenTones)}) {
    layout->addWidget(widget);
  }
  layout->addStretch();

  connect(priorityButton, &QPushButton::clicked, this,
          [this] { PlayTone("cb_cpwMpc_Priority_Alert_pattern_index", 1); });
  connect(reminderButton, &QPushButton::clicked, this,
          [this] { PlayTone("cb_cpbPsd_Reminder_Alert_pattern_index", 20); });
  // Node k asks for help entry k + 11: the first switch asks for entry 11.
  connect(alert_vst_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
    if (item != nullptr) {
      emit HelpEntryRequested(alert_vst_->indexOfTopLevelItem(item) + kSwitchHelpEntry);
    }
  });
}

TFrameAlert::~TFrameAlert() = default;

void TFrameAlert::LoadFromCodeplug(const CodeplugFields& f) {
  bound_->Load(f);
  leadCode_ = f.cpbPsd_Dynamic_Priority_Alert_Leadcode;
  const auto fields = SwitchFields();
  // The switches are held as their raw field values, and only a value of 1 shows as checked.
  for (std::size_t k = 0; k < kAlertSwitchCount; ++k) switches_[k] = f.*fields[k];
}

void TFrameAlert::StoreToCodeplug(CodeplugFields& f) {
  const char* interval = "cb_cpbPsd_Out_Of_Range_Time";
  // Before storing, the held interval is replaced by what StoredOutOfRangeInterval makes of it
  // together with the held timeout.
  bound_->SetValue(interval,
                   static_cast<std::uint16_t>(StoredOutOfRangeInterval(
                       bound_->Value(interval), bound_->Value("cb_cpbUif_Out_Of_Range_Timeout"))));
  bound_->Store(f);
  f.cpbPsd_Dynamic_Priority_Alert_Leadcode = leadCode_;
  const auto fields = SwitchFields();
  for (std::size_t k = 0; k < kAlertSwitchCount; ++k) f.*fields[k] = switches_[k];
}

void TFrameAlert::ShowSettings() {
  bound_->Show();
  // The code ends at its first zero byte.
  const auto end = std::find(leadCode_.begin(), leadCode_.end(), std::uint8_t{0});
  // Shows the bytes before the first zero, decoded from the code page.
  ShowText(ed_leadCode_, ToQString(WideFromCodePage(std::string(leadCode_.begin(), end))));
  ShowAlertChecks();
}

void TFrameAlert::ShowAlertChecks() {
  for (int k = 0; k < alert_vst_->topLevelItemCount(); ++k) {
    alert_vst_->topLevelItem(k)->setCheckState(
        0, switches_[static_cast<std::size_t>(k)] == 1 ? Qt::Checked : Qt::Unchecked);
  }
}

// The hidden tones' group is hidden here, not in the constructor.
void TFrameAlert::InitPage() { findChild<QGroupBox*>("TntGroupBox1")->setHidden(true); }

void TFrameAlert::BuildTree() {
  // The captions come from alert.l when that file loads. The check list is built only when
  // State().LanguageFilesOk is 1.
  if (auto lines = zelLangPack().LoadLanguageFile("alert.l")) ApplyAlertLines(*lines);
  if (State().LanguageFilesOk == 1) BuildCheckList();
}

void TFrameAlert::BuildCheckList() {
  // One node per caption, all unchecked. ShowAlertChecks later gives them the held switch states.
  alert_vst_->clear();
  for (const WideText& caption : AlertItemCaptions()) {
    auto* node = new QTreeWidgetItem(alert_vst_, {ToQString(caption)});
    node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
    node->setCheckState(0, Qt::Unchecked);
  }
}

void TFrameAlert::ApplyLanguage() { ApplyAlertLines(LanguageLines()); }

void TFrameAlert::ApplyAlertLines(const TextList& lines) {
  ApplyCaptionLines(this, lines);
  for (std::size_t k = 0; k < kAlertSwitchCount; ++k) {
    AlertItemCaptions()[k] = lines[static_cast<std::size_t>(kSwitchLines[k])];
    if (QTreeWidgetItem* node = alert_vst_->topLevelItem(static_cast<int>(k))) {
      node->setText(0, ToQString(AlertItemCaptions()[k]));
    }
  }
}

// The list's current item, or, with nothing selected, the held value less offset: a held timeout
// of 3 with offset 1 gives item 2.
int TFrameAlert::ItemOrHeld(const char* name, int offset) const {
  const int item = bound_->Get<QComboBox>(name)->currentIndex();
  return item >= 0 ? item : bound_->Value(name) - offset;
}

int TFrameAlert::CollectSettings() {
  bound_->Collect(kBeforeRangeCheck);

  const int interval = ItemOrHeld("cb_cpbPsd_Out_Of_Range_Time");
  const int timeout = ItemOrHeld("cb_cpbUif_Out_Of_Range_Timeout", 1);
  // A refusal focuses the interval list and returns before the later steps. The rows of the first
  // step keep the values just taken.
  if (const int result = CheckOutOfRangeTimeout(interval, timeout); result != kOk) {
    FocusRefused(bound_->Control("cb_cpbPsd_Out_Of_Range_Time"));
    return result;
  }

  bound_->Collect(kBeforeReminderCheck);
  // The code as typed, in the fixed 8-bit code page; a shorter one ends with a zero byte.
  const std::string code = CodePageFromWide(ToWide(ed_leadCode_->text()));
  leadCode_ = {};
  // A code longer than the held array is cut to its size. A shorter one leaves the zeros written
  // by the reset before it.
  std::copy_n(code.begin(), std::min(code.size(), leadCode_.size()), leadCode_.begin());
  for (int k = 0; k < alert_vst_->topLevelItemCount(); ++k) {
    switches_[static_cast<std::size_t>(k)] =
        alert_vst_->topLevelItem(k)->checkState(0) == Qt::Checked ? 1 : 0;
  }

  // When this check refuses, the lead code, the switches and the second step's rows are already
  // taken, but the last step's rows are not.
  const int result = CheckReminderTimeout(ItemOrHeld("cb_cpbPsd_Reminder_Alert_interval"),
                                          ItemOrHeld("cb_cpbPfc_Reminder_Timeout_Period"));
  if (result != kOk) return result;
  bound_->Collect(kLast);
  return kOk;
}

void TFrameAlert::PlayTone(const char* listName, int first) {
  const int item = bound_->Get<QComboBox>(listName)->currentIndex();
  // The preview's tone is item + first - 1: the priority list's item 0 plays tone 0, and the
  // reminder list's item 0 plays 19.
  if (item >= 0) PlayTonePreview(item + first - 1);
}

std::array<TReportSwitch, kAlertSwitchCount> TFrameAlert::GetPrintSwitches() const {
  std::array<TReportSwitch, kAlertSwitchCount> out;
  for (std::size_t k = 0; k < kAlertSwitchCount; ++k) {
    // The held switches, not the check list, so a switch clicked but not yet collected prints as
    // it was. Any nonzero value prints as on.
    out[k] = {AlertItemCaptions()[k], switches_[k] != 0};
  }
  return out;
}

}  // namespace k7
