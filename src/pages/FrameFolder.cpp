#include "pages/FrameFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <span>
#include <vector>

#include "common/CodePage.h"
#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/PageRules.h"
#include "common/ProgramState.h"
#include "pages/RicFunctions.h"
#include "platform/qt/QtText.h"

namespace k7 {
namespace {

constexpr int kRowHeight = 24;
constexpr int kHeadingHeight = 40;
constexpr int kPromptChars = 21;  // the pager text adds a zero
constexpr std::uint16_t kCollectedPromptLength = 22;

enum Attribute : std::size_t {
  kPriority,
  kFixAlert,
  kEscalating,
  kInterruptVib,
  kAlertMode,
  kAlertPattern,
  kBacklight,
};

const char* const kAlertModeItems[] = {"Alert", "Vibrate",         "Silent",
                                       "Chrip", "Vibrate + Alert", "Alert + Vibrate"};
const char* const kBacklightItems[] = {"No Backlight", "Red",  "Green", "Yellow",
                                       "Blue",         "Pink", "Cyan",  "White"};

// One attribute column: its panel, heading and per-folder controls, and the per-source table
// whose entries 0-31 hold the folders' values.
struct AttributeColumn {
  const char* panel;
  int panelTag;
  const char* heading;
  const char* label;
  int labelTag;
  int line;
  const char* caption;
  const char* control;
  // Lists of mode and pattern are numbered by folder (from 1), boxes and backlight lists by
  // folder index (from 0).
  bool byFolderNumber;
  int width;
  SourceValues RicSourceFields::*field;
};

const AttributeColumn kAttributeColumns[kFolderAttributeCount] = {
    {"pl_folder_priority", 152, "pl_priority", "lb_folder_priority", 5, 3, "Priority",
     "ck_priority", false, 70, &RicSourceFields::priority},
    {"pl_folder_fixAlert", 154, "pl_fixAlert", "lb_folder_fixAlert", 7, 4, "Fix Alert",
     "ck_fixAlert", false, 70, &RicSourceFields::fixAlert},
    {"pl_folder_escalating", 153, "pl_escalating", "lb_folder_escalating", 6, 6, "Escalating",
     "ck_crescendo", false, 80, &RicSourceFields::crescendo},
    {"pl_folder_interruptVib", 155, "pl_interruptVib", "lb_folder_interruptVib", 8, 7,
     "Vibration Interval", "ck_interruptVib", false, 80, &RicSourceFields::interruptVib},
    {"pl_folder_alertMode", 156, "Panel12", "lb_folder_alertMode", 9, 8, "Alert Mode",
     "cb_alertMode", true, 130, &RicSourceFields::alertMode},
    {"pl_folder_alertPattern", 157, "Panel16", "lb_folder_alertPattern", 10, 9, "Alert Pattern",
     "cb_alertPattern", true, 140, &RicSourceFields::alertPattern},
    {"pl_folder_pagingBacklight", 158, "Panel10", "lb_folder_pagingBacklight", 11, 18,
     "Paging Backlight", "cb_cpbMpc_Message_Paging_backlight", false, 120,
     &RicSourceFields::cpbMpc_Message_Paging_backlight},
};

QString Numbered(const char* stem, int n) { return QString(stem) + QString::number(n); }

// A column: the panel with its heading panel and label on top; rows go into the layout.
QVBoxLayout* AddColumn(QWidget* content, QBoxLayout* columns, QFrame*& panel, const char* panelName,
                       int panelTag, const char* headingName, QLabel* label, int width) {
  panel = MakeControl<QFrame>(content, panelName, panelTag);
  panel->setFixedWidth(width);
  auto* heading = MakeControl<QFrame>(panel, headingName, 0);
  heading->setFixedHeight(kHeadingHeight);
  auto* headingLayout = new QVBoxLayout(heading);
  headingLayout->setContentsMargins(2, 0, 2, 0);
  label->setParent(heading);
  label->setWordWrap(true);
  headingLayout->addWidget(label);
  auto* rows = new QVBoxLayout(panel);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(2);
  rows->addWidget(heading);
  columns->addWidget(panel, 0, Qt::AlignTop);
  return rows;
}

template <typename W>
W* RowControl(QWidget* parent, const QString& name, int helpTag) {
  auto* widget = MakeControl<W>(parent, name, helpTag);
  widget->setFixedHeight(kRowHeight);
  return widget;
}

bool FolderBit(const TFolderEnableMask& mask, int folder) {
  return GetBit(mask[static_cast<std::size_t>(folder / 8)], folder % 8) != 0;
}

void SetFolderBit(TFolderEnableMask& mask, int folder, bool on) {
  auto& byte = mask[static_cast<std::size_t>(folder / 8)];
  byte = SetBit(byte, folder % 8, on);
}

}  // namespace

TFrameFolder::TFrameFolder(QWidget* parent) : TPageFrame("FrameFolder1", "folder.l", true, parent) {
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName("childScrollBox");
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  content->setObjectName("childScrollContent");
  scroll->setWidget(content);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);

  BuildFolderColumns(content);
  BuildAttributeColumns(content);
  static_cast<QBoxLayout*>(content->layout())->addStretch(1);

  for (Row& row : rows_) {
    connect(row.enable, &QCheckBox::clicked, this, [this] { ApplyRowRules(); });
    connect(row.leadBox, &QCheckBox::clicked, this, [this] { ApplyRowRules(); });
  }
}

void TFrameFolder::BuildFolderColumns(QWidget* content) {
  auto* columns = new QHBoxLayout(content);
  columns->setSpacing(4);
  auto* enables = AddColumn(content, columns, folderPanels_[0], "Panel0", 0, "Panel1",
                            MakeLabel(content, "lb_folder", 1, 0, "Folder"), 60);
  auto* prompts = AddColumn(content, columns, folderPanels_[1], "Panel23", 0, "Panel8",
                            MakeLabel(content, "lb_folderPrompt", 3, 2, "Folder Prompt"), 190);
  auto* leads = AddColumn(content, columns, folderPanels_[2], "Panel7", 0, "Panel9",
                          MakeLabel(content, "lb_leading", 2, 1, "Leading"), 100);
  // Lead codes are printable ASCII, typed or pasted.
  const QRegularExpression leadChars("[\\x21-\\x7E]{0,2}");
  for (int i = 0; i < kFolderCount; ++i) {
    Row& row = rows_[static_cast<std::size_t>(i)];
    const int n = i + 1;
    row.enable = RowControl<QCheckBox>(folderPanels_[0], Numbered("ck_cplPsd_Folder_Enable", n), 0);
    row.enable->setText(Numbered("F", n));
    enables->addWidget(row.enable);

    row.prompt = RowControl<QLineEdit>(folderPanels_[1], Numbered("ed_folderPrompt", n), 3);
    row.prompt->setMaxLength(kPromptChars);
    prompts->addWidget(row.prompt);

    row.leadBox = RowControl<QCheckBox>(folderPanels_[2],
                                        Numbered("ck_cpbPsd_Dynamic_Folder_Leadcode", n), 0);
    row.leadBox->setText(Numbered("F", n));
    row.lead = RowControl<QLineEdit>(folderPanels_[2],
                                     Numbered("ed_cpbPsd_Dynamic_Folder_Leadcode", n), 4);
    row.lead->setMaxLength(static_cast<int>(kLeadCodeLength));
    row.lead->setFixedWidth(36);
    row.lead->setValidator(new QRegularExpressionValidator(leadChars, row.lead));
    auto* cell = new QHBoxLayout;
    cell->setContentsMargins(0, 0, 0, 0);
    cell->addWidget(row.leadBox);
    cell->addWidget(row.lead);
    leads->addLayout(cell);
  }
  for (auto* column : {enables, prompts, leads}) column->addStretch(1);
}

void TFrameFolder::BuildAttributeColumns(QWidget* content) {
  auto* columns = static_cast<QBoxLayout*>(content->layout());
  for (std::size_t a = 0; a < kFolderAttributeCount; ++a) {
    const AttributeColumn& c = kAttributeColumns[a];
    QFrame* panel = nullptr;
    auto* rows = AddColumn(content, columns, panel, c.panel, c.panelTag, c.heading,
                           MakeLabel(content, c.label, c.labelTag, c.line, c.caption), c.width);
    attributePanels_[a] = panel;
    for (int i = 0; i < kFolderCount; ++i) {
      Row& row = rows_[static_cast<std::size_t>(i)];
      const QString name = Numbered(c.control, c.byFolderNumber ? i + 1 : i);
      if (a <= kInterruptVib) {
        row.attributes[a] = RowControl<QCheckBox>(panel, name, 0);
        rows->addWidget(row.attributes[a], 0, Qt::AlignHCenter);
        continue;
      }
      auto* list = RowControl<QComboBox>(panel, name, c.labelTag);
      row.attributes[a] = list;
      if (a == kAlertMode) {
        for (const char* item : kAlertModeItems) list->addItem(item);
        list->setProperty(kItemLineProperty, 10);
      } else if (a == kBacklight) {
        for (const char* item : kBacklightItems) list->addItem(item);
        list->setProperty(kItemLineProperty, 19);
      } else {
        for (int t = 1; t <= kAlertPatternItems; ++t) list->addItem(Numbered("STD Tone ", t));
        list->setProperty(kToneLineProperty, 17);
      }
      if (a != kAlertPattern) {
        rows->addWidget(list);
        continue;
      }
      row.tone = RowControl<QPushButton>(panel, Numbered("BitBtn", i + 1), 0);
      row.tone->setText(QString::fromUtf8("\u266A"));
      row.tone->setToolTip("Tone Preview");
      row.tone->setFixedWidth(kRowHeight);
      auto* cell = new QHBoxLayout;
      cell->setContentsMargins(0, 0, 0, 0);
      cell->addWidget(list, 1);
      cell->addWidget(row.tone);
      rows->addLayout(cell);
      connect(row.tone, &QPushButton::clicked, this,
              [list] { PlayTonePreview(list->currentIndex()); });
    }
    rows->addStretch(1);
  }
}

void TFrameFolder::LoadFromCodeplug(const CodeplugFields& f) {
  enables_ = f.cplPsd_Folder_Enable;
  leadCodes_ = f.cpbPsd_Dynamic_Folder_Leadcode;
  prompts_ = f.cpbZel_Folder_Prompt_Text;
  promptLengths_ = f.cpbZel_Folder_Prompt_Length;
  promptOffsets_ = f.cpbZel_Folder_Prompt_Offset;
  for (std::size_t a = 0; a < kFolderAttributeCount; ++a) {
    const SourceValues& table = f.*kAttributeColumns[a].field;
    std::copy_n(table.begin(), kFolderCount, attributes_[a].begin());
  }
  spSupported_ = f.SpSupported;
  otaSupported_ = f.OtaSupported;
  // The print export reads the words before the page was ever collected.
  CopyAttributeWords();
}

void TFrameFolder::StoreToCodeplug(CodeplugFields& f) {
  if (VivudEviv()) {
    LapseOtaFolder();
  } else {
    LapseSelfProgFolder();
    LapseOtaFolder();
  }
  f.cplPsd_Folder_Enable = enables_;
  f.cpbPsd_Dynamic_Folder_Leadcode = leadCodes_;
  f.cpbZel_Folder_Prompt_Text = prompts_;
  f.cpbZel_Folder_Prompt_Length = promptLengths_;
  f.cpbZel_Folder_Prompt_Offset = promptOffsets_;
  if (alertByFolder_ != 1) return;
  for (std::size_t a = 0; a < kFolderAttributeCount; ++a) {
    std::copy(attributes_[a].begin(), attributes_[a].end(),
              (f.*kAttributeColumns[a].field).begin());
  }
}

int TFrameFolder::SelfProgState() const {
  return GetSelfProgState(spSupported_, productionType_, selfProgOption_);
}

int TFrameFolder::OtaState() const {
  const int otaOff = otaProgramming_ == 1 ? 0 : 1;
  return GetOtaState(otaSupported_, productionType_, selfProgOption_, otaOff);
}

int TFrameFolder::OtaFolder() const {
  return (VivudEviv() ? kVivudEvivOtaFolderNumber : kOtaFolderNumber) - 1;
}

int TFrameFolder::ShownFolders() const {
  return VivudEviv() ? kVivudEvivFolderCount : kFolderCount;
}

void TFrameFolder::ApplyFolderRule(int folder) {
  Row& row = rows_[static_cast<std::size_t>(folder)];
  if (row.leadBox->isChecked()) {
    row.lead->setEnabled(true);
  } else {
    row.lead->clear();
    row.lead->setEnabled(false);
  }
  const bool enabled = row.enable->isChecked();
  row.prompt->setEnabled(enabled);
  row.leadBox->setEnabled(enabled);
  if (!enabled) {
    row.lead->clear();
    row.leadBox->setChecked(false);
  }
}

void TFrameFolder::SetFolderControlsEnabled(int folder, bool enabled) {
  Row& row = rows_[static_cast<std::size_t>(folder)];
  for (QWidget* w :
       std::initializer_list<QWidget*>{row.enable, row.leadBox, row.lead, row.prompt}) {
    w->setEnabled(enabled);
  }
}

void TFrameFolder::ApplySelfProgFolderRule() {
  const int folder = kSelfProgFolderNumber - 1;
  if (selfProgOption_ == 1) {
    SetFolderControlsEnabled(folder, false);
    return;
  }
  SetFolderControlsEnabled(folder, true);
  ApplyFolderRule(folder);
}

void TFrameFolder::ApplyOtaFolderRule() {
  const int ota = OtaState();
  seen_.Note(SelfProgState(), ota);
  if (OtaHoldsFolder(ota)) {
    SetFolderControlsEnabled(OtaFolder(), false);
    return;
  }
  SetFolderControlsEnabled(OtaFolder(), true);
  ApplyFolderRule(OtaFolder());
}

void TFrameFolder::ClearFolder(int folder) {
  Row& row = rows_[static_cast<std::size_t>(folder)];
  row.lead->clear();
  row.enable->setChecked(false);
  row.leadBox->setChecked(false);
  SetFolderBit(enables_, folder, false);
  const auto entry = LeadCodeEntry(false, {});
  std::copy(entry.begin(), entry.end(), leadCodes_.begin() + 2 * folder);
}

void TFrameFolder::LapseSelfProgFolder() {
  if (seen_.TakeSelfProgLapse(selfProgOption_)) ClearFolder(kSelfProgFolderNumber - 1);
}

void TFrameFolder::LapseOtaFolder() {
  if (seen_.TakeOtaLapse(OtaHoldsFolder(OtaState()))) ClearFolder(OtaFolder());
}

void TFrameFolder::ApplyRowRules() {
  for (int folder = 0; folder < kFolderCount; ++folder) ApplyFolderRule(folder);
  ApplySelfProgFolderRule();
  ApplyOtaFolderRule();
}

void TFrameFolder::InitPage() {
  for (int folder = 0; folder < kFolderCount; ++folder) ApplyFolderRule(folder);
  ApplyAttributeColumns();
  ApplySelfProgFolderRule();
  ApplyOtaFolderRule();
}

void TFrameFolder::ShowSettings() {
  for (int folder = 0; folder < kFolderCount; ++folder) {
    rows_[static_cast<std::size_t>(folder)].enable->setChecked(FolderBit(enables_, folder));
  }
  if (!VivudEviv()) {
    ApplySelfProgFolderRule();
    LapseSelfProgFolder();
  }
  ApplyOtaFolderRule();
  LapseOtaFolder();

  for (std::size_t f = 0; f < kFolderCount; ++f) {
    Row& row = rows_[f];
    row.prompt->setText(PagerTextForShow(TextOf(prompts_[f]), characterSet_));
    const std::uint8_t first = leadCodes_[2 * f];
    row.leadBox->setChecked(EntryHasLeadCode(first));
    row.lead->setText(QString::fromLatin1(LeadCodeOfEntry(first, leadCodes_[2 * f + 1])));
  }
  ShowAttributes();
  ApplyLayout();
  // The rows as a click leaves them: a folder that is not enabled shows no lead code, and a
  // lead-code edit is usable only with its box checked.
  ApplyRowRules();
}

void TFrameFolder::ApplyAttributeColumns() {
  for (QFrame* panel : attributePanels_) panel->setHidden(alertByFolder_ != 1);
}

void TFrameFolder::ShowAttributes() {
  ApplyAttributeColumns();
  if (alertByFolder_ != 1) return;
  for (std::size_t f = 0; f < kFolderCount; ++f) {
    for (std::size_t a = 0; a < kFolderAttributeCount; ++a) {
      QWidget* control = rows_[f].attributes[a];
      const int value = attributes_[a][f];
      if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->setChecked(value != 0);
      } else {
        // A value that names no item leaves the list without a selection.
        static_cast<QComboBox*>(control)->setCurrentIndex(value);
      }
    }
  }
}

void TFrameFolder::ApplyLayout() {
  const int shown = ShownFolders();
  for (int folder = 0; folder < kFolderCount; ++folder) {
    const Row& row = rows_[static_cast<std::size_t>(folder)];
    const bool hidden = folder >= shown;
    for (QWidget* w :
         std::initializer_list<QWidget*>{row.enable, row.prompt, row.leadBox, row.lead, row.tone}) {
      w->setHidden(hidden);
    }
    for (QWidget* w : row.attributes) w->setHidden(hidden);
  }
}

void TFrameFolder::CollectEnables() {
  if (VivudEviv()) {
    // Hidden rows keep neither an enable nor a lead code.
    for (int folder = kVivudEvivFolderCount; folder < kFolderCount; ++folder) {
      rows_[static_cast<std::size_t>(folder)].enable->setChecked(false);
      ApplyFolderRule(folder);
    }
  }
  for (int folder = 0; folder < kFolderCount; ++folder) {
    SetFolderBit(enables_, folder, rows_[static_cast<std::size_t>(folder)].enable->isChecked());
  }
}

void TFrameFolder::CollectPrompts() {
  for (std::size_t f = 0; f < kFolderCount; ++f) {
    promptLengths_[f] = kCollectedPromptLength;
    prompts_[f].fill(0);
    PagerTextFromEdit(std::span<std::uint8_t>(prompts_[f].data(), kPromptChars + 1),
                      rows_[f].prompt->text().left(kPromptChars), characterSet_);
  }
}

int TFrameFolder::CheckLeadCodes() {
  std::vector<FolderLeadRow> rows;
  for (const Row& row : rows_) {
    rows.push_back({row.leadBox->isChecked(), CodePageFromWide(ToWide(row.lead->text()))});
  }
  const int result = CheckFolderLeadCodes(rows, ackLeadCodes_, productionType_ == kGsm);
  if (result != kOk) ShowCodeMessage(State().LanguageId, result, TMessageKind::Error);
  return result;
}

int TFrameFolder::CollectLeadCodes() {
  const int result = CheckLeadCodes();
  if (result != kOk) return result;
  for (std::size_t f = 0; f < kFolderCount; ++f) {
    const Row& row = rows_[f];
    const auto entry =
        LeadCodeEntry(row.leadBox->isChecked(), CodePageFromWide(ToWide(row.lead->text())));
    std::copy(entry.begin(), entry.end(), leadCodes_.begin() + static_cast<std::ptrdiff_t>(2 * f));
  }
  return result;
}

void TFrameFolder::CollectAlertAttributes() {
  if (alertByFolder_ == 1) {
    for (std::size_t f = 0; f < kFolderCount; ++f) {
      for (std::size_t a = 0; a < kFolderAttributeCount; ++a) {
        QWidget* control = rows_[f].attributes[a];
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
          attributes_[a][f] = box->isChecked() ? 1 : 0;
          continue;
        }
        // A list without a selection keeps the value it could not show.
        const int index = static_cast<QComboBox*>(control)->currentIndex();
        if (index >= 0) attributes_[a][f] = static_cast<std::uint8_t>(index);
      }
    }
  }
  CopyAttributeWords();
}

void TFrameFolder::CopyAttributeWords() {
  std::copy(attributes_[kAlertMode].begin(), attributes_[kAlertMode].end(), modeWords_.begin());
  std::copy(attributes_[kAlertPattern].begin(), attributes_[kAlertPattern].end(),
            patternWords_.begin());
  std::copy(attributes_[kBacklight].begin(), attributes_[kBacklight].end(),
            backlightWords_.begin());
}

TReportFolders TFrameFolder::GetPrintFolders() const {
  TReportFolders folders;
  const auto checked = [](QWidget* box) { return static_cast<QCheckBox*>(box)->isChecked(); };
  for (std::size_t f = 0; f < kFolderCount; ++f) {
    const Row& row = rows_[f];
    TReportFolder& p = folders[f];
    p.enabled = row.enable->isChecked();
    p.leadingEnabled = row.leadBox->isChecked();
    p.leadCode = ToWide(row.lead->text());
    p.prompt = ToWide(row.prompt->text());
    p.priority = checked(row.attributes[kPriority]);
    p.escalating = checked(row.attributes[kEscalating]);
    p.fixAlert = checked(row.attributes[kFixAlert]);
    p.vibration = checked(row.attributes[kInterruptVib]);
    p.alertMode = modeWords_[f];
    p.alertPattern = patternWords_[f];
    p.backlight = backlightWords_[f];
  }
  return folders;
}

}  // namespace k7
