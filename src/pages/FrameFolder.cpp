/*
 * Builds and runs the Folders page, where each folder gets an enable box, a prompt, an optional
 * lead code and, when alertByFolder_ is 1, a row of alert attributes. The constructor lays the
 * columns out in a TFrozenScrollArea: the folder numbers sit in the name strip under the corner,
 * and every other column goes into the headings strip and the contents. LoadFromCodeplug copies
 * the codeplug fields into member buffers, ShowSettings pushes those buffers into the controls,
 * and the Collect methods read the controls back into the buffers. StoreToCodeplug writes only the
 * buffers, so edits reach the codeplug only after they have been collected. The self-programming
 * folder and the OTA folder follow extra rules that disable them and, once they lapse, clear them.
 */
#include "pages/FrameFolder.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <span>
#include <vector>

#include "common/CodePage.h"
#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/PageRules.h"
#include "common/ProgramState.h"
#include "common/qt/QtText.h"
#include "pages/FrozenScrollArea.h"
#include "pages/PageKit.h"
#include "pages/RicFunctions.h"
#include "pages/core/TonePreview.h"

namespace k7 {
namespace {

constexpr int kRowHeight = 24;
constexpr int kHeadingHeight = 40;
constexpr int kRowSpacing = 2;
constexpr int kColumnSpacing = 4;
constexpr int kPromptChars = 21;  // the pager text adds a zero
// Equals kPromptChars + 1. CollectPrompts stores this length for every folder, however much text
// was typed.
constexpr std::uint16_t kCollectedPromptLength = 22;

// Indexes kAttributeColumns, attributes_ and each row's attributes. BuildAttributeColumns makes
// check boxes for every entry up to kInterruptVib and lists for the rest, so the order here must
// match the table below.
enum Attribute : std::size_t {
  kPriority,
  kFixAlert,
  kEscalating,
  kInterruptVib,
  kAlertMode,
  kAlertPattern,
  kBacklight,
};

// A list's item index is the value stored for the folder, so reordering these items changes what a
// stored value means.
const QStringList kAlertModeItems = {"Alert", "Vibrate",         "Silent",
                                     "Chrip", "Vibrate + Alert", "Alert + Vibrate"};
const QStringList kBacklightItems = {"No Backlight", "Red",  "Green", "Yellow",
                                     "Blue",         "Pink", "Cyan",  "White"};

// A column of the page: a panel with a heading panel and its label on top of the folder rows.
struct ColumnDesign {
  TDesign panel;
  const char* heading;
  TDesign label;
  int line;
  const char* caption;
  int width;
};

// Entry 0 is built into the corner and the name strip. The other two go into the headings and the
// scrolling contents.
const ColumnDesign kFolderColumns[] = {
    {{"Panel0", 0}, "Panel1", {"lb_folder", 1}, 0, "Folder", 60},
    {{"Panel23", 0}, "Panel8", {"lb_folderPrompt", 3}, 2, "Folder Prompt", 190},
    {{"Panel7", 0}, "Panel9", {"lb_leading", 2}, 1, "Leading", 100},
};

// One attribute column and the per-source table whose entries 0-31 hold the folders' values.
struct AttributeColumn {
  ColumnDesign column;
  const char* control;
  // Lists of mode and pattern are numbered by folder (from 1), boxes and backlight lists by
  // folder index (from 0).
  bool byFolderNumber;
  SourceValues RicSourceFields::*field;
};

// Indexed by Attribute, so the entries must stay in the enum's order.
const AttributeColumn kAttributeColumns[kFolderAttributeCount] = {
    {{{"pl_folder_priority", 152}, "pl_priority", {"lb_folder_priority", 5}, 3, "Priority", 70},
     "ck_priority",
     false,
     &RicSourceFields::priority},
    {{{"pl_folder_fixAlert", 154}, "pl_fixAlert", {"lb_folder_fixAlert", 7}, 4, "Fix Alert", 70},
     "ck_fixAlert",
     false,
     &RicSourceFields::fixAlert},
    {{{"pl_folder_escalating", 153},
      "pl_escalating",
      {"lb_folder_escalating", 6},
      6,
      "Escalating",
      80},
     "ck_crescendo",
     false,
     &RicSourceFields::crescendo},
    {{{"pl_folder_interruptVib", 155},
      "pl_interruptVib",
      {"lb_folder_interruptVib", 8},
      7,
      "Vibration Interval",
      80},
     "ck_interruptVib",
     false,
     &RicSourceFields::interruptVib},
    {{{"pl_folder_alertMode", 156}, "Panel12", {"lb_folder_alertMode", 9}, 8, "Alert Mode", 130},
     "cb_alertMode",
     true,
     &RicSourceFields::alertMode},
    {{{"pl_folder_alertPattern", 157},
      "Panel16",
      {"lb_folder_alertPattern", 10},
      9,
      "Alert Pattern",
      140},
     "cb_alertPattern",
     true,
     &RicSourceFields::alertPattern},
    {{{"pl_folder_pagingBacklight", 158},
      "Panel10",
      {"lb_folder_pagingBacklight", 11},
      18,
      "Paging Backlight",
      120},
     "cb_cpbMpc_Message_Paging_backlight",
     false,
     &RicSourceFields::cpbMpc_Message_Paging_backlight},
};

// For example, Numbered("F", 3) gives "F3".
QString Numbered(const char* stem, int n) { return QString(stem) + QString::number(n); }

struct Column {
  QFrame* panel;
  QFrame* heading;
  QVBoxLayout* rows;  // takes the folder rows
};

// Builds a column: its heading goes into the heading strip (or the corner), its panel with the
// folder rows into the contents (or the name strip).
Column AddColumn(QWidget* headings, QWidget* contents, const ColumnDesign& design) {
  // The heading gets a fixed height so the headings of all columns line up. Its label wraps inside
  // the column's width.
  QFrame* heading = MakePanel(headings, {design.heading});
  heading->setFixedSize(design.width, kHeadingHeight);
  QLabel* label = MakeLabel(heading, design.label, design.caption, design.line);
  label->setWordWrap(true);
  auto* headingLayout = new QVBoxLayout(heading);
  headingLayout->setContentsMargins(2, 0, 2, 0);
  headingLayout->addWidget(label);
  // The strip's layout is cast without a check, so ColumnStrip must have run on headings and
  // contents before any column is added.
  static_cast<QBoxLayout*>(headings->layout())->addWidget(heading);

  QFrame* panel = MakePanel(contents, design.panel);
  panel->setFixedWidth(design.width);
  auto* rows = new QVBoxLayout(panel);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(kRowSpacing);
  // AlignTop keeps the panel at the height of its rows instead of stretching it down the page.
  static_cast<QBoxLayout*>(contents->layout())->addWidget(panel, 0, Qt::AlignTop);
  return {panel, heading, rows};
}

// A strip of columns side by side, with the page's gap after each column.
void ColumnStrip(QWidget* strip, int bottomMargin) {
  auto* layout = new QHBoxLayout(strip);
  // The right margin repeats the column gap, so the last column keeps the same space after it as
  // the others.
  layout->setContentsMargins(0, 0, kColumnSpacing, bottomMargin);
  layout->setSpacing(kColumnSpacing);
}

// Every row control has the same height, so the rows line up across the columns.
template <typename W>
W* InRow(W* control) {
  control->setFixedHeight(kRowHeight);
  return control;
}

// The mask holds eight folders per byte. For example, folder 10 maps to byte 1, bit 2.
bool FolderBit(const TFolderEnableMask& mask, int folder) {
  return GetBit(mask[static_cast<std::size_t>(folder / 8)], folder % 8) != 0;
}

void SetFolderBit(TFolderEnableMask& mask, int folder, bool on) {
  auto& byte = mask[static_cast<std::size_t>(folder / 8)];
  byte = SetBit(byte, folder % 8, on);
}

}  // namespace

TFrameFolder::TFrameFolder(QWidget* parent) : TPageFrame("FrameFolder1", "folder.l", true, parent) {
  // The headings and the folder numbers stay in view while the rows scroll both ways.
  auto* area = new TFrozenScrollArea(this);
  area->setObjectName("childScrollBox");
  area->setWidgetResizable(true);
  auto* content = new QWidget;
  content->setObjectName("childScrollContent");
  area->setWidget(content);
  // The strips need their layouts before BuildFolderColumns and BuildAttributeColumns add columns
  // to them.
  ColumnStrip(area->Corner(), kRowSpacing);
  ColumnStrip(area->Headings(), kRowSpacing);
  ColumnStrip(area->Names(), 0);
  ColumnStrip(content, 0);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(area);

  BuildFolderColumns(area, content);
  BuildAttributeColumns(area, content);
  // The trailing stretches pack the columns to the left when the page is wider than they are.
  static_cast<QBoxLayout*>(area->Headings()->layout())->addStretch(1);
  static_cast<QBoxLayout*>(content->layout())->addStretch(1);

  // A click on any enable box or lead box re-applies the rules to every row, not just to the
  // clicked one, because the reserved folders depend on page-wide state.
  for (Row& row : rows_) {
    connect(row.enable, &QCheckBox::clicked, this, [this] { ApplyRowRules(); });
    connect(row.leadBox, &QCheckBox::clicked, this, [this] { ApplyRowRules(); });
  }
}

void TFrameFolder::BuildFolderColumns(TFrozenScrollArea* area, QWidget* content) {
  std::array<QVBoxLayout*, 3> rows{};
  for (std::size_t c = 0; c < rows.size(); ++c) {
    // The folder numbers form the name strip, under the corner.
    const Column column = c == 0 ? AddColumn(area->Corner(), area->Names(), kFolderColumns[c])
                                 : AddColumn(area->Headings(), content, kFolderColumns[c]);
    folderPanels_[c] = column.panel;
    rows[c] = column.rows;
  }
  for (int i = 0; i < kFolderCount; ++i) {
    Row& row = rows_[static_cast<std::size_t>(i)];
    const int n = i + 1;
    row.enable = InRow(
        MakeCheck(folderPanels_[0], {Numbered("ck_cplPsd_Folder_Enable", n)}, Numbered("F", n)));
    rows[0]->addWidget(row.enable);

    row.prompt =
        InRow(MakeEdit(folderPanels_[1], {Numbered("ed_folderPrompt", n), 3}, kPromptChars));
    rows[1]->addWidget(row.prompt);

    row.leadBox = InRow(MakeCheck(
        folderPanels_[2], {Numbered("ck_cpbPsd_Dynamic_Folder_Leadcode", n)}, Numbered("F", n)));
    // A character above 0x7F would lose bit 7 in the image and come back as another one.
    row.lead =
        InRow(MakeEdit(folderPanels_[2], {Numbered("ed_cpbPsd_Dynamic_Folder_Leadcode", n), 4},
                       static_cast<int>(kLeadCodeLength), TKeyFilter::Printable));
    row.lead->setFixedWidth(36);
    // The lead box and its edit share one row cell, so the leading column still has one row per
    // folder.
    auto* cell = new QHBoxLayout;
    cell->setContentsMargins(0, 0, 0, 0);
    cell->addWidget(row.leadBox);
    cell->addWidget(row.lead);
    rows[2]->addLayout(cell);
  }
  for (QVBoxLayout* column : rows) column->addStretch(1);
}

// Builds one column per attribute, with one control per folder in it. Only the alert pattern
// column adds a tone button beside its list.
void TFrameFolder::BuildAttributeColumns(TFrozenScrollArea* area, QWidget* content) {
  for (std::size_t a = 0; a < kFolderAttributeCount; ++a) {
    const AttributeColumn& c = kAttributeColumns[a];
    const Column column = AddColumn(area->Headings(), content, c.column);
    attributePanels_[a] = column.panel;
    attributeHeadings_[a] = column.heading;
    QVBoxLayout* rows = column.rows;
    QFrame* panel = attributePanels_[a];
    for (int i = 0; i < kFolderCount; ++i) {
      Row& row = rows_[static_cast<std::size_t>(i)];
      // For folder index 0, this gives "cb_alertMode1" for numbered columns but "ck_priority0" for
      // the others.
      const QString name = Numbered(c.control, c.byFolderNumber ? i + 1 : i);
      if (a <= kInterruptVib) {
        row.attributes[a] = InRow(MakeCheck(panel, {name}));
        rows->addWidget(row.attributes[a], 0, Qt::AlignHCenter);
        continue;
      }
      // Each list reuses its column label's help tag.
      const TDesign design{name, c.column.label.helpTag};
      QComboBox* list = nullptr;
      if (a == kAlertMode) {
        list = MakeList(panel, design, kAlertModeItems, 0, TItemLines::From(10));
      } else if (a == kBacklight) {
        list = MakeList(panel, design, kBacklightItems, 0, TItemLines::From(19));
      } else {
        QStringList tones;
        // The items are "STD Tone 1" through "STD Tone <kAlertPatternItems>", so list index 0
        // stands for tone 1.
        for (int t = 1; t <= kAlertPatternItems; ++t) tones << Numbered("STD Tone ", t);
        list = MakeList(panel, design, tones, 0, TItemLines::Numbered(17));
      }
      row.attributes[a] = InRow(list);
      if (a != kAlertPattern) {
        rows->addWidget(list);
        continue;
      }
      row.tone = MakeToneButton(panel, {Numbered("BitBtn", i + 1)});
      auto* cell = new QHBoxLayout;
      cell->setContentsMargins(0, 0, 0, 0);
      cell->addWidget(list, 1);
      cell->addWidget(row.tone);
      rows->addLayout(cell);
      // The button captures its own row's list and previews whichever tone is selected when it is
      // clicked.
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
    // Each source table holds more entries than the folders use. Only the first kFolderCount
    // entries are copied.
    const SourceValues& table = f.*kAttributeColumns[a].field;
    std::copy_n(table.begin(), kFolderCount, attributes_[a].begin());
  }
  spSupported_ = f.SpSupported;
  otaSupported_ = f.OtaSupported;
  // The print export reads the words before the page was ever collected.
  CopyAttributeWords();
}

void TFrameFolder::StoreToCodeplug(CodeplugFields& f) {
  // The lapses run before the copy, because ClearFolder rewrites enables_ and leadCodes_ and those
  // cleared values are what gets stored. With VivudEviv only the OTA folder can lapse.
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
  // When attributes are not set by folder, the codeplug's attribute tables keep their values
  // untouched.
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
  // Turns the flag around: an otaProgramming_ of 1 gives otaOff 0, and any other value gives 1.
  const int otaOff = otaProgramming_ == 1 ? 0 : 1;
  return GetOtaState(otaSupported_, productionType_, selfProgOption_, otaOff);
}

int TFrameFolder::OtaFolder() const {
  // Converts a one-based folder number into an index into rows_.
  return (VivudEviv() ? kVivudEvivOtaFolderNumber : kOtaFolderNumber) - 1;
}

int TFrameFolder::ShownFolders() const {
  return VivudEviv() ? kVivudEvivFolderCount : kFolderCount;
}

// First the lead edit follows its box, and an unchecked box clears the edit. Then the enable box
// decides whether the prompt and lead box are usable. A folder that is not enabled also loses its
// lead code and lead box check.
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

// Only changes whether the controls can be used. It clears no text and changes no check.
void TFrameFolder::SetFolderControlsEnabled(int folder, bool enabled) {
  Row& row = rows_[static_cast<std::size_t>(folder)];
  for (QWidget* w :
       std::initializer_list<QWidget*>{row.enable, row.leadBox, row.lead, row.prompt}) {
    w->setEnabled(enabled);
  }
}

void TFrameFolder::ApplySelfProgFolderRule() {
  const int folder = kSelfProgFolderNumber - 1;
  // When selfProgOption_ is 1, the whole folder is locked, enable box included. Otherwise it
  // follows the same rule as any other folder.
  if (selfProgOption_ == 1) {
    SetFolderControlsEnabled(folder, false);
    return;
  }
  SetFolderControlsEnabled(folder, true);
  ApplyFolderRule(folder);
}

void TFrameFolder::ApplyOtaFolderRule() {
  const int ota = OtaState();
  // seen_ is given the current self-programming and OTA states every time this rule runs.
  seen_.Note(SelfProgState(), ota);
  if (ReservedSlots(SelfProgState(), ota).ota) {
    SetFolderControlsEnabled(OtaFolder(), false);
    return;
  }
  SetFolderControlsEnabled(OtaFolder(), true);
  ApplyFolderRule(OtaFolder());
}

// Clears the held enable bit and the lead code entry as well as the controls, so a following store
// writes the folder cleared even without another collect. The entry takes two bytes per folder;
// folder 3 uses bytes 6 and 7.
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
  // Clears the folder only when seen_ reports a lapse for the current option.
  if (seen_.TakeSelfProgLapse(selfProgOption_)) ClearFolder(kSelfProgFolderNumber - 1);
}

void TFrameFolder::LapseOtaFolder() {
  if (seen_.TakeOtaLapse(ReservedSlots(SelfProgState(), OtaState()).ota)) {
    ClearFolder(OtaFolder());
  }
}

void TFrameFolder::ApplyRowRules() {
  // The general rule runs first, so the reserved folder rules after it override whatever it set
  // for those two rows.
  for (int folder = 0; folder < kFolderCount; ++folder) ApplyFolderRule(folder);
  ApplySelfProgFolderRule();
  ApplyOtaFolderRule();
}

void TFrameFolder::InitPage() {
  for (int folder = 0; folder < kFolderCount; ++folder) ApplyFolderRule(folder);
  // The attribute columns' visibility is set here too, which ApplyRowRules does not do.
  ApplyAttributeColumns();
  ApplySelfProgFolderRule();
  ApplyOtaFolderRule();
}

void TFrameFolder::ShowSettings() {
  for (int folder = 0; folder < kFolderCount; ++folder) {
    // The enable boxes are set before the reserved folder rules run, because ApplyFolderRule reads
    // them.
    rows_[static_cast<std::size_t>(folder)].enable->setChecked(FolderBit(enables_, folder));
  }
  if (!VivudEviv()) {
    // The lapses run before the lead codes are shown, so a folder cleared here already shows an
    // empty lead code below.
    ApplySelfProgFolderRule();
    LapseSelfProgFolder();
  }
  ApplyOtaFolderRule();
  LapseOtaFolder();

  for (std::size_t f = 0; f < kFolderCount; ++f) {
    Row& row = rows_[f];
    ShowText(row.prompt, PagerTextForShow(TextOf(prompts_[f]), characterSet_));
    // The entry's first byte tells whether the folder has a lead code. Both bytes together give
    // its text, which is shown as Latin-1.
    const std::uint8_t first = leadCodes_[2 * f];
    row.leadBox->setChecked(EntryHasLeadCode(first));
    ShowText(row.lead, QString::fromLatin1(LeadCodeOfEntry(first, leadCodes_[2 * f + 1])));
  }
  ShowAttributes();
  ApplyLayout();
  // The rows as a click leaves them: a folder that is not enabled shows no lead code, and a
  // lead-code edit is usable only with its box checked.
  ApplyRowRules();
}

void TFrameFolder::ApplyAttributeColumns() {
  for (std::size_t a = 0; a < kFolderAttributeCount; ++a) {
    // Headings and panels are hidden together, so no empty column heading stays on screen.
    attributePanels_[a]->setHidden(alertByFolder_ != 1);
    attributeHeadings_[a]->setHidden(alertByFolder_ != 1);
  }
}

void TFrameFolder::ShowAttributes() {
  ApplyAttributeColumns();
  if (alertByFolder_ != 1) return;
  for (std::size_t f = 0; f < kFolderCount; ++f) {
    for (std::size_t a = 0; a < kFolderAttributeCount; ++a) {
      QWidget* control = rows_[f].attributes[a];
      const int value = attributes_[a][f];
      // The first four attribute columns hold check boxes, where any nonzero value shows as
      // checked. The rest hold lists that show the value as an item.
      if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->setChecked(value != 0);
      } else {
        ShowItem(static_cast<QComboBox*>(control), value);
      }
    }
  }
}

void TFrameFolder::ApplyLayout() {
  const int shown = ShownFolders();
  for (int folder = 0; folder < kFolderCount; ++folder) {
    const Row& row = rows_[static_cast<std::size_t>(folder)];
    // Rows from ShownFolders() onward are hidden, together with all of their attribute controls
    // and the tone button.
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
    // The buffer is zeroed first, so bytes past the encoded text stay zero. The prompt offsets are
    // left as they were loaded.
    prompts_[f].fill(0);
    PagerTextFromEdit(std::span<std::uint8_t>(prompts_[f].data(), kPromptChars + 1),
                      rows_[f].prompt->text().left(kPromptChars), characterSet_);
  }
}

int TFrameFolder::CheckLeadCodes(const QString& pageCaption) {
  // One entry per folder, hidden or disabled rows included, in folder order, so the indexes in the
  // check's result are folder indexes.
  std::vector<FolderLeadRow> rows;
  for (const Row& row : rows_) {
    rows.push_back({row.leadBox->isChecked(), CodePageFromWide(ToWide(row.lead->text()))});
  }
  // Lead codes are checked against ackLeadCodes_ as well as against each other, with the GSM flag
  // set from productionType_.
  const FolderLeadCheck check = CheckFolderLeadCodes(rows, ackLeadCodes_, productionType_ == kGsm);
  if (check.result == kErrFolderLeadDuplicate) {
    const auto name = [this](int folder) {
      return ToWide(rows_[static_cast<std::size_t>(folder)].enable->text());
    };
    // A duplicate names the page and both folders by their enable box captions, for example "F2"
    // and "F5". Every other failure shows the message for its result code.
    ShowCodeText(kFoldersWithTheSameLeadCode, TMessageKind::Error,
                 {ToWide(pageCaption), name(check.folder), name(check.sameAs)});
  } else if (check.result != kOk) {
    ShowCodeMessage(State().LanguageId, check.result, TMessageKind::Error);
  }
  return check.result;
}

int TFrameFolder::CollectLeadCodes(const QString& pageCaption) {
  const int result = CheckLeadCodes(pageCaption);
  // On any check failure leadCodes_ keeps its earlier contents, and the failing code is passed
  // back.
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
        // TakeIndex puts the list's value into the attribute table.
        TakeIndex(static_cast<QComboBox*>(control), attributes_[a][f]);
      }
    }
  }
  // This runs even when attributes are not set by folder, so the word copies then hold the values
  // loaded from the codeplug.
  CopyAttributeWords();
}

// Holds separate copies of the mode, pattern and backlight values, which GetPrintFolders reports.
void TFrameFolder::CopyAttributeWords() {
  std::copy(attributes_[kAlertMode].begin(), attributes_[kAlertMode].end(), modeWords_.begin());
  std::copy(attributes_[kAlertPattern].begin(), attributes_[kAlertPattern].end(),
            patternWords_.begin());
  std::copy(attributes_[kBacklight].begin(), attributes_[kBacklight].end(),
            backlightWords_.begin());
}

TReportFolders TFrameFolder::GetPrintFolders() const {
  TReportFolders folders;
  // The cast holds only for the four check box columns, kPriority through kInterruptVib.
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
    // The list attributes come from the word copies made at the last load or collect, not from the
    // lists' current selection.
    p.alertMode = modeWords_[f];
    p.alertPattern = patternWords_[f];
    p.backlight = backlightWords_[f];
  }
  return folders;
}

}  // namespace k7
