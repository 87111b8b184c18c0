/*
 * Builds the function columns of the RIC page and moves each function's values between its
 * controls and the sources_ tables. Build makes one row per attribute with one cell per function;
 * the entry for function k of a RIC is 4 * ric + k in every table. Show methods copy a RIC's
 * entries into the controls, and Collect methods copy them back; most attribute rows take part
 * only while alertByFolder_ is 0. Folder lists keep folderItems_, which maps a list index to a
 * folder number + 1, so FillFolderCombos must run before CollectFolders reads an index. Prompt
 * text is converted according to characterSet_.
 */
#include "pages/RicFunctions.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <span>

#include "codeplug/RicEntry.h"
#include "common/Charset.h"
#include "common/CodePage.h"
#include "common/PageRules.h"
#include "common/qt/QtText.h"
#include "pages/FrameRic.h"
#include "pages/core/TonePreview.h"

namespace k7 {
namespace {

// The fixed caption width makes the cells of every row start at the same place, so the rows line
// up as columns.
constexpr int kCaptionWidth = 150;
constexpr int kPromptLongest = 32;  // characters an edit takes; the pager text adds a zero

// Type list items by index; Build and Button1Click select item 3 (Alpha) as the default.
const QStringList kTypeItems = {"Inactive", "Tone", "Numeric", "Alpha"};
const QStringList kAlertModeItems = {"Alert", "Vibrate",         "Silent",
                                     "Chrip", "Vibrate + Alert", "Alert + Vibrate"};
const QStringList kBacklightItems = {"No Backlight", "Red",    "Green", "Yellow",
                                     "Blue",         "Purple", "Cyan",  "White"};

// Some rows count design names from 1, e.g. Numbered("cb_alertMode", 1) gives "cb_alertMode1".
// Others count from 0 with two digits, e.g. TwoDigits("ck_priority", 0) gives "ck_priority00".
QString Numbered(const char* stem, int n) { return QString(stem) + QString::number(n); }
QString TwoDigits(const char* stem, int n) {
  return QString(stem) + QString("%1").arg(n, 2, 10, QChar(u'0'));
}

// One row of the columns: its caption and a cell per function. A row on a named panel is
// hidden as a whole with the attribute rows.
QFrame* AddRow(QWidget* parent, QBoxLayout* rows, const char* panelName, QLabel* caption) {
  // A null panel name gives a row with an empty design name. The caption is moved onto the row and
  // given the fixed caption width.
  auto* row = MakePanel(parent, {panelName != nullptr ? panelName : ""});
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  caption->setParent(row);
  caption->setFixedWidth(kCaptionWidth);
  layout->addWidget(caption);
  rows->addWidget(row);
  return row;
}

// The row must carry the box layout made by AddRow. Stretch 1 gives every cell an equal share of
// the width left beside the caption.
void AddCell(QWidget* row, QWidget* cell) {
  cell->setParent(row);
  static_cast<QBoxLayout*>(row->layout())->addWidget(cell, 1);
}

void ShowBoxes(const std::array<QCheckBox*, kFunctionsPerRic>& boxes, const SourceValues& table,
               int ric) {
  // Any nonzero entry checks the box; for ric 2 and k 1, this reads entry 9.
  for (int k = 0; k < kFunctionsPerRic; ++k) boxes[k]->setChecked(table[4 * ric + k] != 0);
}

void ShowLists(const std::array<QComboBox*, kFunctionsPerRic>& lists, const SourceValues& table,
               int ric) {
  // An entry that names no item leaves the list without a selection.
  for (int k = 0; k < kFunctionsPerRic; ++k) lists[k]->setCurrentIndex(table[4 * ric + k]);
}

void CollectBoxes(const std::array<QCheckBox*, kFunctionsPerRic>& boxes, SourceValues& table,
                  int ric) {
  // Stores 1 for a checked box and 0 for an unchecked one.
  for (int k = 0; k < kFunctionsPerRic; ++k) table[4 * ric + k] = boxes[k]->isChecked() ? 1 : 0;
}

void CollectLists(const std::array<QComboBox*, kFunctionsPerRic>& lists, SourceValues& table,
                  int ric) {
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    // A list without a selection leaves its entry unchanged, so a stored value that ShowLists
    // could not show stays as it was.
    const int index = lists[k]->currentIndex();
    if (index >= 0) table[4 * ric + k] = static_cast<std::uint8_t>(index);
  }
}

}  // namespace

// Rows are created in this order: header labels, type, folder, prompt and encryption. Then come a
// second header row and seven attribute rows on the named panels; each of these eight rows is
// stored in attributePanels under its panel index.
void TFunctionControls::Build(QWidget* parent, QBoxLayout* rows) {
  const char* const panels[] = {"Panel19", "Panel3",  "Panel15", "Panel6",
                                "Panel14", "Panel20", "Panel22", "Panel5"};
  const auto row = [&](const char* panel, const char* name, int tag, int line,
                       const char* designed) {
    return AddRow(parent, rows, panel, MakeLabel(parent, {name, tag}, designed, line));
  };
  // The header's caption is an empty label. Its labels read "1A", "1B", … until ShowFunctionTypes
  // relabels them for the shown RIC.
  const auto labelRow = [&](const char* panel, int first) {
    QFrame* r = AddRow(parent, rows, panel, new QLabel(parent));
    for (int k = 0; k < kFunctionsPerRic; ++k) {
      labels[first + k] =
          MakeLabel(r, {Numbered("lb_function", first + k + 1)}, QString("1") + QChar(u'A' + k));
      AddCell(r, labels[first + k]);
    }
    return r;
  };

  labelRow(nullptr, 0);
  QFrame* r = row(nullptr, "lb_functionType", 7, 5, "Function Type");
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    type[k] = MakeList(r, {TwoDigits("cb_function", k), 7}, kTypeItems, 0, TItemLines::From(22));
    type[k]->setCurrentIndex(3);
    AddCell(r, type[k]);
  }
  r = row(nullptr, "lb_cpbPsd_Fma_Msg_Info_Tbl_folder", 6, 4, "Folder");
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    folder[k] = MakeList(r, {Numbered("cb_cpbPsd_Fma_Msg_Info_Tbl_folder", k + 1), 6}, {});
    // The folder list starts with placeholder items "1-", "2-", …; FillFolderCombos replaces them
    // with the folders the shown RIC may use.
    for (int f = 1; f <= static_cast<int>(kFolderSlots); ++f)
      folder[k]->addItem(QString("%1-").arg(f));
    AddCell(r, folder[k]);
  }
  r = row(nullptr, "lb_sourcePrompt", 5, 3, "Source Prompt");
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    prompt[k] = MakeEdit(r, {Numbered("ed_sourcePrompt", k + 1), 5});
    SetLengthLimit(prompt[k], kPromptLongest);
    AddCell(r, prompt[k]);
  }
  r = row(nullptr, "lb_MessageEncryption", 9, 0, "Message Encryption");
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    encryption[k] = MakeCheck(r, {TwoDigits("ck_MessageEncryption", k), 9});
    AddCell(r, encryption[k]);
  }

  attributePanels[0] = labelRow(panels[0], kFunctionsPerRic);
  const auto boxRow = [&](int panel, const char* label, int tag, int line, const char* designed,
                          const char* stem, std::array<QCheckBox*, kFunctionsPerRic>& boxes) {
    QFrame* p = row(panels[panel], label, tag, line, designed);
    attributePanels[static_cast<std::size_t>(panel)] = p;
    for (int k = 0; k < kFunctionsPerRic; ++k) {
      boxes[k] = MakeCheck(p, {TwoDigits(stem, k), tag});
      AddCell(p, boxes[k]);
    }
  };
  boxRow(1, "lb_priority", 9, 15, "Priority", "ck_priority", priority);
  boxRow(2, "lb_fixAlert", 10, 16, "Fix Alert", "ck_fixAlert", fixAlert);
  boxRow(3, "lb_escalating", 11, 18, "Escalating", "ck_crescendo", escalating);
  boxRow(4, "lb_interruptVib", 12, 19, "Vibration Interval", "ck_interruptVib", vibration);

  r = row(panels[5], "lb_alertMode", 13, 20, "Alert Mode");
  attributePanels[5] = r;
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    alertMode[k] = MakeList(r, {Numbered("cb_alertMode", k + 1), 13}, kAlertModeItems, 0,
                            TItemLines::From(26));
    AddCell(r, alertMode[k]);
  }
  r = row(panels[6], "lb_alertPattern", 14, 21, "Alert Pattern");
  attributePanels[6] = r;
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    auto* cell = new QWidget(r);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    alertPattern[k] = MakeList(cell, {Numbered("cb_alertPattern", k + 1), 14}, {});
    for (int n = 1; n <= kAlertPatternItems; ++n)
      alertPattern[k]->addItem(Numbered("STD Tone ", n));
    TItemLines::Numbered(33).ApplyTo(alertPattern[k]);
    // The tone button shares the cell with the pattern list, and the list takes the spare width.
    tone[k] = MakeToneButton(cell, {Numbered("BitBtn", k + 1), 14});
    layout->addWidget(alertPattern[k], 1);
    layout->addWidget(tone[k]);
    AddCell(r, cell);
  }
  r = row(panels[7], "lb_pagingBacklight", 8, 6, "Paging Backlight");
  attributePanels[7] = r;
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    backlight[k] = MakeList(r, {TwoDigits("cb_cpbMpc_Message_Paging_backlight", k), 8},
                            kBacklightItems, 0, TItemLines::From(7));
    AddCell(r, backlight[k]);
  }
}

// The encryption boxes are not in this list, so this call leaves them as they are.
void TFunctionControls::SetEditingEnabled(bool enabled) {
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    for (QWidget* w : std::initializer_list<QWidget*>{
             prompt[k], type[k], folder[k], priority[k], escalating[k], fixAlert[k], vibration[k],
             alertMode[k], alertPattern[k], backlight[k]}) {
      w->setEnabled(enabled);
    }
  }
}

// With a character set, the whole stored text is converted. Without one, the text is read as
// code-page bytes only up to the first zero byte, so "AB\0xy" shows as "AB".
QString PagerTextForShow(std::string_view text, int characterSet) {
  return ToQString(characterSet != 0 ? PagerTextToWide(text, characterSet)
                                     : WideFromCodePage(text.substr(0, text.find('\0'))));
}

void PagerTextFromEdit(std::span<std::uint8_t> dest, const QString& text, int characterSet) {
  // An empty destination is left untouched.
  if (dest.empty()) return;
  const WideText wide = ToWide(text);
  if (characterSet != 0) {
    WideToPagerText(dest, wide, characterSet);
    return;
  }
  const std::string bytes = CodePageFromWide(wide);
  // Copies at most dest.size() - 1 bytes, so the last byte keeps its value. For a 33-byte
  // destination and a 40-byte text, 32 bytes are copied.
  std::copy_n(bytes.begin(), std::min(bytes.size(), dest.size() - 1), dest.begin());
}

// The function columns of the shown RIC.

void TFrameRic::ShowFunctionTypes(int ric) {
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    // For ric 2 and k 0 this gives "3A"; both header rows get the same label.
    const QString label = QString::number(ric + 1) + QChar(u'A' + k);
    fn_.labels[k]->setText(label);
    fn_.labels[k + kFunctionsPerRic]->setText(label);
    fn_.type[k]->setCurrentIndex(MessageTypeCode(sources_.types[4 * ric + k]));
  }
}

void TFrameRic::ShowAttributes(int ric) {
  // While alertByFolder_ is nonzero, the attribute controls keep whatever they showed before.
  // Encryption is always shown.
  if (alertByFolder_ == 0) {
    ShowBoxes(fn_.priority, sources_.priority, ric);
    ShowBoxes(fn_.fixAlert, sources_.fixAlert, ric);
    ShowBoxes(fn_.vibration, sources_.vibration, ric);
    ShowBoxes(fn_.escalating, sources_.escalating, ric);
    ShowLists(fn_.backlight, sources_.backlight, ric);
    ShowLists(fn_.alertMode, sources_.alertMode, ric);
    ShowLists(fn_.alertPattern, sources_.alertPattern, ric);
  }
  ShowBoxes(fn_.encryption, sources_.encryption, ric);
}

void TFrameRic::ShowPrompts(int ric) {
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    ShowText(fn_.prompt[k], PagerTextForShow(TextOf(sources_.prompts[4 * ric + k]), characterSet_));
  }
}

int TFrameRic::CollectFunctionTypes(int ric) {
  if (!IsRic(ric)) return 0;
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    const int index = fn_.type[k]->currentIndex();
    // A type list without a selection leaves the stored type and active flag unchanged; the letter
    // 'X' marks the function inactive.
    if (index < 0) continue;
    const char letter = RicTypeLetter(index);
    sources_.types[4 * ric + k] = letter;
    sources_.active[4 * ric + k] = letter == 'X' ? 0 : 1;
  }
  return 0;
}

int TFrameRic::CollectPriority(int ric) {
  if (IsRic(ric) && alertByFolder_ == 0) CollectBoxes(fn_.priority, sources_.priority, ric);
  return 0;
}

int TFrameRic::CollectUnusedAttribute(int) { return 0; }

int TFrameRic::CollectFixAlert(int ric) {
  if (IsRic(ric) && alertByFolder_ == 0) CollectBoxes(fn_.fixAlert, sources_.fixAlert, ric);
  return 0;
}

int TFrameRic::CollectVibration(int ric) {
  if (IsRic(ric) && alertByFolder_ == 0) CollectBoxes(fn_.vibration, sources_.vibration, ric);
  return 0;
}

int TFrameRic::CollectEscalating(int ric) {
  if (IsRic(ric) && alertByFolder_ == 0) CollectBoxes(fn_.escalating, sources_.escalating, ric);
  return 0;
}

int TFrameRic::CollectEncryption(int ric) {
  if (IsRic(ric)) CollectBoxes(fn_.encryption, sources_.encryption, ric);
  return 0;
}

int TFrameRic::CollectAlertMode(int ric) {
  if (IsRic(ric) && alertByFolder_ == 0) CollectLists(fn_.alertMode, sources_.alertMode, ric);
  return 0;
}

int TFrameRic::CollectAlertPattern(int ric) {
  if (IsRic(ric) && alertByFolder_ == 0) {
    CollectLists(fn_.alertPattern, sources_.alertPattern, ric);
  }
  return 0;
}

int TFrameRic::CollectBacklight(int ric) {
  if (IsRic(ric) && alertByFolder_ == 0) CollectLists(fn_.backlight, sources_.backlight, ric);
  return 0;
}

// Each prompt buffer is zeroed before it is refilled, so no bytes of a longer old text remain. At
// most kPromptLongest characters are taken, and they are written into kPromptLongest + 1 bytes,
// leaving a zero after code-page text.
int TFrameRic::CollectSourcePrompts(int ric) {
  if (!IsRic(ric)) return 0;
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    const std::size_t s = static_cast<std::size_t>(4 * ric + k);
    auto& prompt = sources_.prompts[s];
    prompt.fill(0);
    PagerTextFromEdit(std::span<std::uint8_t>(prompt.data(), kPromptLongest + 1),
                      fn_.prompt[k]->text().left(kPromptLongest), characterSet_);
    // A stored length shorter than the new text would cut it off in the block.
    if (sources_.promptLengths[s] < TextOf(prompt).size()) {
      sources_.promptLengths[s] = kSourcePromptLongest;
    }
  }
  return 0;
}

void TFrameRic::FillFolderCombos(const TFolderItemList& items, int ric) {
  // List index i of every column stands for items[i]. The items end at the first zero entry, and
  // each item is a folder number + 1, so item 3 shows folderPrompts_[2] as "F3 - …".
  folderItems_ = items;
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    QComboBox* list = fn_.folder[k];
    list->clear();
    for (std::uint16_t item : items) {
      if (item == 0) break;
      const std::size_t f = item - 1u;
      list->addItem(QString("F%1 - ").arg(item) +
                    PagerTextForShow(TextOf(folderPrompts_[f]), characterSet_));
    }
    // Selects the list index that FindFolderItem returns for the stored folder.
    list->setCurrentIndex(FindFolderItem(sources_.folders[4 * ric + k], items));
  }
}

void TFrameRic::ShowFolderLists(int ric, const TRicStates& states) {
  // A negative result means the RIC has no reserved folder, so it gets the ordinary folder items.
  const int reserved = Reserved(states).FolderOf(ric);
  if (reserved < 0) {
    FillFolderCombos(OrdinaryFolderItems(folderEnables_, states, productionType_), ric);
    return;
  }
  // A reserved RIC offers its own folder only, enabled or not.
  const int shown =
      reserved == kOtaFolder && productionType_ == kVivudEviv ? kVivudEvivOtaFolder : reserved;
  TFolderItemList one{};
  // Stores the folder + 1 because a zero entry ends the item list.
  one[0] = static_cast<std::uint16_t>(shown + 1);
  FillFolderCombos(one, ric);
}

int TFrameRic::CollectFolders(int ric) {
  if (!IsRic(ric)) return 0;
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    const int index = fn_.folder[k]->currentIndex();
    // Skips a list without a selection, an index beyond the slots, and an index whose item is the
    // zero end marker; otherwise it stores the item - 1 as the folder number.
    if (index < 0 || index >= static_cast<int>(kFolderSlots) ||
        folderItems_[static_cast<std::size_t>(index)] == 0) {
      continue;
    }
    sources_.folders[4 * ric + k] =
        static_cast<std::uint8_t>(folderItems_[static_cast<std::size_t>(index)] - 1);
  }
  // The folders are checked again against the ordinary items and the reserved folders worked out
  // from the states after this collection.
  const TRicStates states = ComputeStates();
  RevalidateFolders(sources_.folders, OrdinaryFolderItems(folderEnables_, states, productionType_),
                    Reserved(states));
  return 0;
}

void TFrameRic::FillFolderLists(CodeplugFields& fields) {
  folderItems_ = FolderItems(folderEnables_, -1, -1);
  RevalidateFolders(sources_.folders, folderItems_, Reserved(ComputeStates()));
  // The revalidated folder table is copied into the codeplug fields.
  fields.cpbPsd_Fma_Msg_Info_Tbl_folder = sources_.folders;
}

void TFrameRic::PlayTone(int function) {
  // Plays the pattern currently selected in the given function's column.
  PlayTonePreview(fn_.alertPattern[function]->currentIndex());
}

void TFrameRic::Button1Click() {
  for (int k = 0; k < kFunctionsPerRic; ++k) {
    // Fills each prompt with the value of cs_edit_ and the function's letter: a value of 5 gives
    // "SOURCE PROMPT 5A", "SOURCE PROMPT 5B", … Each type is set to Alpha.
    ShowText(fn_.prompt[k],
             QString("SOURCE PROMPT %1").arg(cs_edit_->ClampedValue()) + QChar(u'A' + k));
    fn_.type[k]->setCurrentIndex(3);
  }
}

}  // namespace k7
