/*
 * Edits the pager's feature settings. Most controls are bound by name through a TBoundControls
 * table built from FeatureRows, which loads, shows, collects and stores them against
 * CodeplugFields. The menu values, feature switches, standby prompts, end-of-message character and
 * relay auto-off timeout are held in members instead: LoadFromCodeplug copies them in,
 * ShowSettings shows them, CollectSettings reads them back from the two trees and the edits, and
 * StoreToCodeplug copies them out. Node captions live in one static table filled from the language
 * lines and shared by every page. Enable rules for duplicate detection, lockout, relay and prompts
 * run from the click handlers and again at InitPage and ShowSettings.
 */
#include "pages/FrameFeature.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "codeplug/Block1Codec.h"
#include "common/Charset.h"
#include "common/CodePage.h"
#include "common/ErrorCodes.h"
#include "common/LanguagePack.h"
#include "common/PageRules.h"
#include "common/ProgramState.h"
#include "common/qt/EditLeave.h"
#include "common/qt/QtText.h"
#include "pages/BoundControls.h"
#include "pages/core/ProfileRules.h"

namespace k7 {
namespace {

using K = TBoundKind;
using F = CodeplugFields;

constexpr int kMenuHeaderLine = 0;
constexpr int kFirstMenuItemLine = 1;
constexpr int kFirstMenuGroupLine = 3;
constexpr int kFeatureHeaderLine = 11;
constexpr int kFirstFeatureLine = 21;
constexpr int kNormalModeLine = 86;
constexpr int kSimpleModeLine = 87;
constexpr std::size_t kFeatureCaptionCount = 20;  // entries 17-19 stay empty

// Help entries (from 0) of the nodes: feature k, menu group g, menu item i.
constexpr int kFeatureHelpEntry = 8;
// A menu item's entry depends only on its index within its group, so the second item of every
// group opens entry 47.
constexpr int kMenuGroupHelpEntry = 38;
constexpr int kMenuItemHelpEntry = 46;

// Duplicate detection presets a lockout of 2 minutes, 25 % and 4 matching characters.
constexpr int kPresetLockout = 2;
// Item 1 of the percentage list is "25".
constexpr int kPresetPercentItem = 1;
constexpr int kPresetMatch = 4;
constexpr int kReadTimeoutForNegative = 5;

// Room between the page's three columns, beyond the layout's own spacing.
constexpr int kColumnGap = 6;

// Object names of bound controls looked up after construction. Each must match a name given in
// FeatureRows.
const char* const kDuplication = "ck_cpfFma_Rmm_duplication";
const char* const kRecorrect = "ck_cpfFma_Duplication_Recorrect";
const char* const kLockout = "cs_cpbFma_Seq_Lockout_Period";
const char* const kMatch = "cs_cpwFma_Repeat_Allow_Match_CharNum";
const char* const kPercent = "cb_cpbFma_Repeat_Allow_Error_CharNum";
const char* const kRelay = "ck_cpbDlc_Relay_On_By_Capcode";
const char* const kSelfProg = "ck_cpfUif_Self_Prgm_Option";
const char* const kOperationMode = "cb_cpbUif_UI_Operation_Mode";
const char* const kReadTimeout = "cs_cpbUif_Read_Msg_State_Timeout";
const std::array<const char*, kStandbyPromptLines> kShowPrompt = {"ck_cpfUif_Show_Standby_Prompt1",
                                                                  "ck_cpfUif_Show_Standby_Prompt2",
                                                                  "ck_cpfUif_Show_Standby_Prompt3"};

// The caption tables of the menu tree and the feature list, shared by every window.
struct FeatureCaptions {
  std::array<WideText, kMenuGroupCount> groups;
  std::array<WideText, kMenuItemCount> items;
  std::array<WideText, kFeatureCaptionCount> features;
};
// Created on the first call and shared by every TFrameFeature. ApplyFeatureLines writes it, and
// BuildTrees and the print getters read it.
FeatureCaptions& Captions() {
  static FeatureCaptions captions;
  return captions;
}

// Group-major order (G0_0, G0_1, G1_0, ...). Index k here is menu_[k] and, with two items per
// group, node (g, i) of vst1_ at k = 2g + i.
std::array<std::uint16_t F::*, kMenuValueCount> MenuFields() {
  return {&F::cpf_Menu_G0_0, &F::cpf_Menu_G0_1, &F::cpf_Menu_G1_0, &F::cpf_Menu_G1_1,
          &F::cpf_Menu_G2_0, &F::cpf_Menu_G2_1, &F::cpf_Menu_G3_0, &F::cpf_Menu_G3_1,
          &F::cpf_Menu_G4_0, &F::cpf_Menu_G4_1, &F::cpf_Menu_G5_0, &F::cpf_Menu_G5_1,
          &F::cpf_Menu_G6_0, &F::cpf_Menu_G6_1, &F::cpf_Menu_G7_0, &F::cpf_Menu_G7_1};
}

// Index k is features_[k] and the k-th top-level node of vst2_.
std::array<std::uint16_t F::*, kFeatureSwitchCount> FeatureFields() {
  return {&F::cpf_Feature_Item0,  &F::cpf_Feature_Item1,  &F::cpf_Feature_Item2,
          &F::cpf_Feature_Item3,  &F::cpf_Feature_Item4,  &F::cpf_Feature_Item5,
          &F::cpf_Feature_Item6,  &F::cpf_Feature_Item7,  &F::cpf_Feature_Item8,
          &F::cpf_Feature_Item9,  &F::cpf_Feature_Item10, &F::cpf_Feature_Item11,
          &F::cpf_Feature_Item12, &F::cpf_Feature_Item13, &F::cpf_Feature_Item14,
          &F::cpf_Feature_Item15, &F::cpf_Feature_Item16};
}
// The switch that GetNetworkIdEnabled reports.
constexpr std::size_t kNetworkIdFeature = 16;

// Each field has one byte beyond the prompt size, and LoadFromCodeplug forces that byte to zero.
std::array<TextBytes<kStandbyPromptSize + 1> F::*, kStandbyPromptLines> StandbyPromptFields() {
  return {&F::cpbUif_Standby_Prompt_Line_1, &F::cpbUif_Standby_Prompt_Line_2,
          &F::cpbUif_Standby_Prompt_Line_3};
}

// "OFF", then 20 half-second steps: item n is n / 2 seconds. Item 3 is "1.5 sec", and item 20, the
// default in FeatureRows, is "10.0 sec".
QStringList LedCycles() {
  QStringList items = {"OFF"};
  for (int half = 1; half <= 20; ++half) items << QString::number(half / 2.0, 'f', 1) + " sec";
  return items;
}

// A check-box row. The second and third prompt boxes and the RF test box pass an empty caption
// with line -1.
TBoundRow Box(const char* name, int tag, std::uint16_t F::*field, const char* caption, int line) {
  return {.kind = K::Check,
          .design = {name, tag},
          .field = field,
          .caption = caption,
          .captionLine = line};
}

// A spin row carries its range and sets clampOnCollect, so the bound table clamps the value when
// it collects.
TBoundRow Spin(const char* name, int tag, std::uint16_t F::*field, const char* caption, int line,
               qlonglong min, qlonglong max) {
  return {.kind = K::Spin,
          .design = {name, tag},
          .field = field,
          .caption = caption,
          .captionLine = line,
          .min = min,
          .max = max,
          .clampOnCollect = true};
}

// Each row ties one control, found later by its object name, to one codeplug field. The order of
// rows is not the layout order, which the constructor sets by name.
std::vector<TBoundRow> FeatureRows() {
  const QStringList offOn = {"Off", "On"};
  const QStringList decodeErrorBits = {"0 bit", "1 bit", "2 bit"};
  return {
      BoundRadio("rg_cpbPsd_Addr_Dec_Err", 66, &F::cpbPsd_Addr_Dec_Err, "Address Decode Errors",
                 decodeErrorBits, 47, {}, 3),
      BoundRadio("rg_cpbPsd_Data_Dec_Err", 54, &F::cpbPsd_Data_Dec_Err, "Data Decode Errors",
                 decodeErrorBits, 48, {}, 3),
      Box(kShowPrompt[0], 0, &F::cpfUif_Show_Standby_Prompt1, "Standby Prompt", 57),
      Box(kShowPrompt[1], 0, &F::cpfUif_Show_Standby_Prompt2, "", -1),
      Box(kShowPrompt[2], 0, &F::cpfUif_Show_Standby_Prompt3, "", -1),
      BoundList("cb_cpfBlc_Normal_Backlight", 3, &F::cpfBlc_Normal_Backlight,
                {"No Backlight", "Red", "Green", "Yellow", "Blue", "Purple", "Cyan", "White"}, 0,
                "Backlight", 13, 0, 0, TItemLines::From(69)),
      BoundList("cb_cpbFma_Max_Msgs_In_Folder", 4, &F::cpbFma_Max_Msgs_In_Folder,
                {"25", "50", "75", "99"}, 3, "Max Messages In Folder", 14),
      BoundList("cb_cpbDis_Optimal_Contrast", 5, &F::cpbDis_Optimal_Contrast,
                NumberedItems(1, 10, "", "Level "), 4, "Contrast", 15, 0, 0,
                TItemLines::Numbered(56, 1)),
      BoundList("cb_cpfDis_Display_Format", 6, &F::cpfDis_Display_Format,
                {"MM/ DD / YYYY", "DD / MM / YYYY", "YYYY/ MM / DD"}, 0, "Date Format", 16),
      BoundList("cb_cpbBlc_Normal_Backlight_Duty", 7, &F::cpbBlc_Normal_Backlight_Duty,
                NumberedItems(1, 15, " sec"), 7, "Backlight Duty", 17, 0, 1),
      BoundList("cb_cpbUif_Saved_Window_Timeout", 8, &F::cpbUif_Saved_Window_Timeout,
                NumberedItems(1, 5, " sec"), 0, "Saved Window Timeout", 18, 0, 1),
      // Bits 0-3 of the state byte: the codec writes them over the rest of the byte it keeps.
      BoundList("cb_cpbUif_State_Timeout", 36, &F::cpbUif_State_Timeout_Value,
                NumberedItems(0, 15, " sec"), 5, "State Timeout", 53),
      BoundList("cb_cpbUif_Toolbar_Prompt_Timeout", 37, &F::cpbUif_Toolbar_Prompt_Timeout,
                NumberedItems(1, 15, " sec"), 0, "Toolbar Prompt Timeout", 54, 0, 1),
      BoundList("cb_cpbIlc_Indicator_Led_Red_Cycle", 55, &F::cpbIlc_Indicator_Led_Red_Cycle,
                LedCycles(), 20, "Red LED Cycle", 65),
      BoundList("cb_cpbIlc_Indicator_Led_Green_Cycle", 67, &F::cpbIlc_Indicator_Led_Green_Cycle,
                LedCycles(), 20, "Green LED Cycle", 92),
      BoundList("cb_cpbUif_Backlight_Op_Control_Flag", 61, &F::cpbUif_Backlight_Op_Control_Flag,
                {"Always Off", "Always On", "Auto Detect"}, 2, "Backlight Control", 80, 0, 0,
                TItemLines::From(81)),
      BoundList("cb_cpbBlc_Backlight_Flash_Enable", 62, &F::cpbBlc_Backlight_Flash_Enable, offOn, 0,
                "Backlight Flash", 84, 0, 0, TItemLines::From(90)),
      BoundList(kOperationMode, 63, &F::cpbUif_UI_Operation_Mode, {"Normal", "Simple"}, 0,
                "Operation Mode", 85),
      BoundList("cb_cpbUif_Key_Lock_Enable", 64, &F::cpbUif_Key_Lock_Enable, offOn, 0, "Key Lock",
                88),
      Spin("cs_cpbUif_Auto_Key_Lock_Time", 65, &F::cpbUif_Auto_Key_Lock_Time, "Auto Key Lock Time",
           89, 1, 127),
      Spin(kReadTimeout, 68, &F::cpbUif_Read_Msg_State_Timeout, "Read Message State Timeout", 93, 0,
           255),
      Box("ck_cpfUif_On_Off_Duty_Option", 33, &F::cpfUif_On_Off_Duty_Option, "ON / OFF Duty Menu",
          50),
      Box(kSelfProg, 34, &F::cpfUif_Self_Prgm_Option, "Self Programming Menu", 51),
      Box("ck_cpfUif_Alert_Setting_Option", 35, &F::cpfUif_Alert_Setting_Option,
          "Alert Setting Menu", 52),
      Box("ck_cpfUif_Universal_Alert_Option", 70, &F::cpfUif_Universal_Alert_Option,
          "Universal Alert", 100),
      Box(kRelay, 27, &F::cpbDlc_Relay_On_By_Capcode, "Relay Switch Activate", 39),
      Box(kDuplication, 26, &F::cpfFma_Rmm_duplication, "Duplicate Message Detection", 38),
      Box(kRecorrect, 28, &F::cpfFma_Duplication_Recorrect, "Duplication Re-correct", 43),
      Spin(kLockout, 29, &F::cpbFma_Seq_Lockout_Period, "Seq Lockout Period", 19, 0, 60),
      Spin(kMatch, 32, &F::cpwFma_Repeat_Allow_Match_CharNum, "Repeat Allow Match CharNum", 44, 0,
           65535),
      BoundList(kPercent, 31, &F::cpbFma_Repeat_Allow_Error_CharNum, {"0", "25", "50", "75", "100"},
                0, "Repeat Allow Error CharNum", 45),
      // Hidden by InitPage, kept all the same.
      Box("ck_cpfUif_Today_Option", 0, &F::cpfUif_Today_Option, "Today", 55),
      Box("ck_cpfUif_RF_Test_Option", 0, &F::cpfUif_RF_Test_Option, "RF Test", -1),
      BoundList("cb_cpfPfc_Turn_On_Pager", 0, &F::cpfPfc_Turn_On_Pager, {"1 sec", "2 sec", "3 sec"},
                0, "Turn On Pager", 12),
      BoundList("cb_cpbPfc_Show_Toolbar_Prompt", 0, &F::cpbPfc_Show_Toolbar_Prompt, {"On", "Off"},
                0, "Show Toolbar Prompt", 66),
      BoundList("cb_cpfUif_User_Guide_Option", 0, &F::cpfUif_User_Guide_Option, offOn, 0,
                "User Guide", 68),
      BoundList("cb_cpbPfc_Text_Message_Print_Func_Enable", 0,
                &F::cpbPfc_Text_Message_Print_Func_Enable, offOn, 0, "Text Message Print", 94),
  };
}

// A caption on a row of its own, above its control and the control's unit.
void AddStackedRow(QGridLayout* grid, QWidget* label, QWidget* control, QWidget* unit = nullptr) {
  // The caption spans both columns. The control goes in column 0 of the next row, and the unit, if
  // any, beside it in column 1.
  const int row = grid->rowCount();
  grid->addWidget(label, row, 0, 1, 2);
  grid->addWidget(control, row + 1, 0);
  if (unit != nullptr) grid->addWidget(unit, row + 1, 1);
}

// A check box followed by its caption label, as one row.
QHBoxLayout* BoxRow(QWidget* box, QWidget* label) {
  auto* row = new QHBoxLayout;
  row->addWidget(box);
  if (label != nullptr) row->addWidget(label);
  row->addStretch();
  return row;
}

// New nodes start unchecked. ShowMenuOptions and ShowFeatureList set the held values afterwards.
QTreeWidgetItem* CheckNode(QTreeWidgetItem* node) {
  node->setFlags(node->flags() | Qt::ItemIsUserCheckable);
  node->setCheckState(0, Qt::Unchecked);
  return node;
}

}  // namespace

// bound_ is built first, because the control and label lambdas look widgets up in it. The page is
// laid out as three columns (trees, display, decoding) before the signals are connected.
TFrameFeature::TFrameFeature(QWidget* parent)
    : TPageFrame("FrameFeature1", "feature.l", true, parent) {
  bound_ = std::make_unique<TBoundControls>(this, FeatureRows());
  const auto control = [this](const char* name) { return bound_->Control(name); };
  const auto label = [this](const char* name) -> QWidget* { return bound_->Label(name); };

  vst1_ = MakeTree(this, {"vst1", 65}, {"Menu Options"}, {kMenuHeaderLine});
  vst2_ = MakeTree(this, {"vst2", 0}, {"Features"}, {kFeatureHeaderLine});
  for (QTreeWidget* tree : {vst1_, vst2_}) tree->header()->setStretchLastSection(true);
  vst2_->setRootIsDecorated(false);

  const std::array<const char*, kStandbyPromptLines> promptNames = {
      "ed_cpbUif_Standby_Prompt_Line_1", "ed_cpbUif_Standby_Prompt_Line_2",
      "ed_cpbUif_Standby_Prompt_Line_3"};
  std::array<QLabel*, kStandbyPromptLines> promptLabels{};
  for (std::size_t i = 0; i < kStandbyPromptLines; ++i) {
    promptEdits_[i] = MakeEdit(this, {promptNames[i], 58 + static_cast<int>(i)},
                               static_cast<int>(kStandbyPromptSize) - 1);
    promptLabels[i] = MakeCaptionLabel(
        promptEdits_[i], "Standby Prompt Line " + QString::number(i + 1), 62 + static_cast<int>(i));
    promptLabels[i]->setProperty(kHelpTagProperty, 53);
  }

  // Two hex digits. The range is checked only in CheckEndOfMessageChar, through
  // CheckEndOfMessageByte.
  ed_eot_ = MakeEdit(this, {"ed_cpbPsd_Fma_Rmm_Eot_Char", 30}, 2, TKeyFilter::Hex);
  ed_eot_->setToolTip("Enter HEX Value - Valid Range: 01-19");
  ed_eot_->setMaximumWidth(ed_eot_->fontMetrics().horizontalAdvance("MMMM") + 12);
  QLabel* eotLabel = MakeCaptionLabel(ed_eot_, "End Of Message Char", 20);

  // Item 0 ("YES") means manual relay off, and CollectSettings stores a timeout of 0. Item 1
  // ("NO") stores the spin's clamped value.
  cb_Manual_ = MakeList(this, {"cb_Manual", 56}, {"YES", "NO"}, 0, TItemLines::From(97));
  lbl_Manual_ = MakeCaptionLabel(cb_Manual_, "Manual Relay Off", 96, "lbl_Manual");
  lbl_Manual_->setProperty(kHelpTagProperty, 57);
  cs_relay_ = MakeSpin(this, {"cs_cpbDlc_Relay_Auto_Off_Timeout", 57}, 5, 255);
  // The preset stays shown until a non-zero timeout is loaded, because ShowControls overwrites the
  // spin only then.
  cs_relay_->SetValue(10);
  lb_relay_ = MakeCaptionLabel(cs_relay_, "Relay Auto Off Timeout", 67);
  lb_relaySec_ = MakeLabel(this, {"lb_cpbDlc_Relay_Auto_Off_Timeout_sec", 0}, "sec");

  // Menu options and the feature list.
  auto* trees = new QVBoxLayout;
  trees->addWidget(MakeLabel(this, {"lb_menuOption", 0}, "Menu Option", 49));
  trees->addWidget(vst1_, 3);
  trees->addWidget(vst2_, 4);
  // The Today and RF test boxes are laid out here too, and InitPage hides them.
  for (const char* name :
       {"ck_cpfUif_On_Off_Duty_Option", kSelfProg, "ck_cpfUif_Alert_Setting_Option",
        "ck_cpfUif_Universal_Alert_Option", "ck_cpfUif_Today_Option", "ck_cpfUif_RF_Test_Option"}) {
    trees->addLayout(BoxRow(control(name), label(name)));
  }

  // Display, backlight, time-outs and standby prompts.
  auto* display = new QGridLayout;
  for (const char* name :
       {"cb_cpfBlc_Normal_Backlight", "cb_cpbUif_Backlight_Op_Control_Flag",
        "cb_cpbBlc_Backlight_Flash_Enable", "cb_cpbBlc_Normal_Backlight_Duty",
        "cb_cpbIlc_Indicator_Led_Red_Cycle", "cb_cpbIlc_Indicator_Led_Green_Cycle",
        "cb_cpbDis_Optimal_Contrast", "cb_cpfDis_Display_Format", "cb_cpbFma_Max_Msgs_In_Folder",
        "cb_cpbUif_Saved_Window_Timeout", "cb_cpbUif_State_Timeout",
        "cb_cpbUif_Toolbar_Prompt_Timeout", kOperationMode, "cb_cpbUif_Key_Lock_Enable",
        "cs_cpbUif_Auto_Key_Lock_Time"}) {
    AddRow(display, label(name), control(name));
  }
  // The unit beside its spin edit, so that the lists need no column of their own for it.
  auto* readTimeout = new QHBoxLayout;
  readTimeout->addWidget(control(kReadTimeout), 1);
  readTimeout->addWidget(MakeLabel(this, {"lb_cpbUif_Read_Msg_State_Timeout_sec", 0}, "sec"));
  const int readTimeoutRow = display->rowCount();
  display->addWidget(label(kReadTimeout), readTimeoutRow, 0);
  display->addLayout(readTimeout, readTimeoutRow, 1);
  AddRow(display, eotLabel, ed_eot_);
  // The prompt caption spans both columns. Each line then puts its box and caption in column 0 and
  // its edit in column 1.
  display->addWidget(label(kShowPrompt[0]), display->rowCount(), 0, 1, 2);
  for (std::size_t i = 0; i < kStandbyPromptLines; ++i) {
    auto* line = new QHBoxLayout;
    line->addWidget(control(kShowPrompt[i]));
    line->addWidget(promptLabels[i]);
    const int row = display->rowCount();
    display->addLayout(line, row, 0);
    display->addWidget(promptEdits_[i], row, 1);
  }

  // POCSAG decoding, duplicate messages and the relay: each caption above its control, so that
  // the three columns of the page fit the width of a small screen.
  auto* decoding = new QGridLayout;
  // Each call adds the widget on the next free row, across both columns.
  const auto whole = [decoding](QWidget* widget) {
    decoding->addWidget(widget, decoding->rowCount(), 0, 1, 2);
  };
  const auto wholeRow = [decoding](QLayout* row) {
    decoding->addLayout(row, decoding->rowCount(), 0, 1, 2);
  };
  whole(MakeLabel(this, {"lb_pocsag", 0}, "POCSAG", 46));
  whole(control("rg_cpbPsd_Addr_Dec_Err"));
  whole(control("rg_cpbPsd_Data_Dec_Err"));
  whole(MakeLabel(this, {"lb_msgErrorCorrection", 0}, "Message Error Correction", 42));
  wholeRow(BoxRow(control(kDuplication), label(kDuplication)));
  wholeRow(BoxRow(control(kRecorrect), label(kRecorrect)));
  AddStackedRow(decoding, label(kLockout), control(kLockout),
                MakeLabel(this, {"lb_cpbFma_Seq_Lockout_Period_min", 0}, "min"));
  AddStackedRow(decoding, label(kPercent), control(kPercent),
                MakeLabel(this, {"lb_cpbFma_Repeat_Allow_Error_CharNum_percent", 0}, "%"));
  whole(MakeLabel(this, {"lb_cpbFma_Repeat_Allow_Error_CharNum2", 0},
                  "(Set 0 to don't care this function)", 79));
  AddStackedRow(decoding, label(kMatch), control(kMatch));
  whole(MakeLabel(this, {"lb_cpwFma_Repeat_Allow_Match_CharNum2", 0},
                  "(Set 0 to don't care this function)", 78));
  whole(MakeLabel(this, {"lb_relaySwitch", 0}, "Relay Switch", 77));
  wholeRow(BoxRow(control(kRelay), label(kRelay)));
  AddStackedRow(decoding, lbl_Manual_, cb_Manual_);
  AddStackedRow(decoding, lb_relay_, cs_relay_, lb_relaySec_);

  // The group the design hides.
  QGroupBox* group = MakeGroup(this, {"GroupBox1", 0}, "");
  auto* groupLayout = new QGridLayout(group);
  for (const char* name :
       {"cb_cpfPfc_Turn_On_Pager", "cb_cpbPfc_Show_Toolbar_Prompt", "cb_cpfUif_User_Guide_Option",
        "cb_cpbPfc_Text_Message_Print_Func_Enable"}) {
    // Reparented into the group so that hiding GroupBox1 hides them with it. InitPage also hides
    // each one by name.
    label(name)->setParent(group);
    control(name)->setParent(group);
    AddRow(groupLayout, label(name), control(name));
  }
  whole(group);
  // A trailing stretch row in each grid keeps the rows packed at the top.
  decoding->setRowStretch(decoding->rowCount(), 1);
  display->setRowStretch(display->rowCount(), 1);

  auto* layout = new QHBoxLayout(this);
  layout->addLayout(trees, 3);
  layout->addSpacing(kColumnGap);
  layout->addLayout(display, 4);
  layout->addSpacing(kColumnGap);
  layout->addLayout(decoding, 4);

  // clicked and activated come only from user actions, not from setChecked or a program-set item.
  // That is why ShowControls and InitPage apply the same rules themselves.
  connect(Check(kDuplication), &QCheckBox::clicked, this, &TFrameFeature::DuplicationClicked);
  connect(Spin(kLockout), &TSpinEdit::Changed, this, &TFrameFeature::LockoutPeriodChanged);
  connect(Check(kRelay), &QCheckBox::clicked, this, &TFrameFeature::RelayClicked);
  connect(cb_Manual_, &QComboBox::activated, this, &TFrameFeature::ManualChanged);
  for (std::size_t i = 0; i < kStandbyPromptLines; ++i) {
    connect(Check(kShowPrompt[i]), &QCheckBox::clicked, this,
            [this, i](bool on) { EnableStandbyPromptLine(i, on); });
  }
  connect(Check(kSelfProg), &QCheckBox::clicked, this, &TFrameFeature::SelfProgOptionClick);
  // A child node opens 46 + its index within its group, and a group opens 38 + its index. Group 2
  // opens 40, and the first item of any group opens 46.
  connect(vst1_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
    if (node == nullptr) return;
    if (QTreeWidgetItem* group = node->parent()) {
      emit HelpEntryRequested(kMenuItemHelpEntry + group->indexOfChild(node));
    } else {
      emit HelpEntryRequested(kMenuGroupHelpEntry + vst1_->indexOfTopLevelItem(node));
    }
  });
  // Feature k opens entry 8 + k, so feature 16 opens 24.
  connect(vst2_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* node) {
    if (node != nullptr)
      emit HelpEntryRequested(kFeatureHelpEntry + vst2_->indexOfTopLevelItem(node));
  });
}

// Defined here, where BoundControls.h makes TBoundControls complete, as destroying bound_
// requires.
TFrameFeature::~TFrameFeature() = default;

QCheckBox* TFrameFeature::Check(const char* name) const { return bound_->Get<QCheckBox>(name); }
QComboBox* TFrameFeature::List(const char* name) const { return bound_->Get<QComboBox>(name); }
TSpinEdit* TFrameFeature::Spin(const char* name) const { return bound_->Get<TSpinEdit>(name); }

// The bound table loads first, then the held members. Each prompt and the end-of-message text get
// a forced terminator, so TextOf reads at most kStandbyPromptSize and 2 bytes. The support flags
// are kept for SelfProgOptionClick.
void TFrameFeature::LoadFromCodeplug(const CodeplugFields& f) {
  bound_->Load(f);
  const auto menu = MenuFields();
  for (std::size_t i = 0; i < kMenuValueCount; ++i) menu_[i] = f.*menu[i];
  const auto features = FeatureFields();
  for (std::size_t k = 0; k < kFeatureSwitchCount; ++k) features_[k] = f.*features[k];
  const auto prompts = StandbyPromptFields();
  for (std::size_t i = 0; i < kStandbyPromptLines; ++i) {
    prompts_[i] = f.*prompts[i];
    prompts_[i][kStandbyPromptSize] = 0;
  }
  eot_ = f.cpbPsd_Fma_Rmm_Eot_Char;
  eot_[2] = 0;
  relayTimeout_ = f.cpbDlc_Relay_Auto_Off_Timeout;
  spSupported_ = f.SpSupported;
  otaSupported_ = f.OtaSupported;
}

// The percentage and match values are zeroed in the bound table before Store, so a period of 0
// always stores 0 for both.
void TFrameFeature::StoreToCodeplug(CodeplugFields& f) {
  // Without a lockout period the error and matching settings mean nothing.
  if (bound_->Value(kLockout) == 0) {
    bound_->SetValue(kPercent, 0);
    bound_->SetValue(kMatch, 0);
  }
  bound_->Store(f);
  const auto menu = MenuFields();
  for (std::size_t i = 0; i < kMenuValueCount; ++i) f.*menu[i] = menu_[i];
  const auto features = FeatureFields();
  for (std::size_t k = 0; k < kFeatureSwitchCount; ++k) f.*features[k] = features_[k];
  const auto prompts = StandbyPromptFields();
  for (std::size_t i = 0; i < kStandbyPromptLines; ++i) f.*prompts[i] = prompts_[i];
  f.cpbPsd_Fma_Rmm_Eot_Char = eot_;
  f.cpbDlc_Relay_Auto_Off_Timeout = relayTimeout_;
  // These four flags are written as 1 on every store, whatever was loaded.
  for (std::uint16_t F::*flag : {&F::cpf_Field_1906_B1, &F::cpf_Field_1906_B2,
                                 &F::cpf_Field_1906_B3, &F::cpf_Field_1906_B4}) {
    f.*flag = 1;
  }
}

std::uint16_t TFrameFeature::GetSelfProgOption() const { return bound_->Value(kSelfProg); }

std::uint16_t TFrameFeature::GetNetworkIdEnabled() const { return features_[kNetworkIdFeature]; }

void TFrameFeature::ShowSettings() {
  ShowControls();
  ShowMenuOptions();
  ShowFeatureList();
}

void TFrameFeature::ShowControls() {
  bound_->Show();
  // What showing the values starts, in the order that leaves the stored values standing: the
  // lockout rule last, so a period of 0 shows the percentage and match count it will store.
  EnableDuplicateControls(Check(kDuplication)->isChecked());
  // Set from the held value, not left to what a click would preset.
  Check(kRecorrect)->setChecked(bound_->Value(kRecorrect) != 0);
  LockoutPeriodChanged();
  for (std::size_t i = 0; i < kStandbyPromptLines; ++i) {
    ShowText(promptEdits_[i], ToQString(PagerTextToWide(TextOf(prompts_[i]), characterSet_)));
  }
  // The end-of-message bytes are shown as Latin-1 text of at most two characters.
  ShowText(ed_eot_, QString::fromLatin1(TextOf(eot_)));
  // A stored 0 selects item 0 (manual). Otherwise item 1 is selected and the spin shows the
  // timeout. With 0, the spin keeps its earlier value, 10 at first.
  ShowItem(cb_Manual_, relayTimeout_ == 0 ? 0 : 1);
  if (relayTimeout_ != 0) cs_relay_->SetValue(relayTimeout_);
  ApplyRelayRule(Check(kRelay)->isChecked());
  FillOperationModes();
}

// Each item's text comes from its language line, or the designed text when that line is empty. For
// production type kVivudEviv only "Normal" is listed and item 0 is shown whatever mode is stored,
// so a stored 1 shows as Normal. The user-guide widgets are only ever hidden here, while the
// self-programming widgets follow the type both ways.
void TFrameFeature::FillOperationModes() {
  QComboBox* list = List(kOperationMode);
  const TextList& lines = LanguageLines();
  const auto text = [&lines](int line, const char* designed) {
    const WideText& t = lines[static_cast<std::size_t>(line)];
    return t.empty() ? QString(designed) : ToQString(t);
  };
  const bool vivud = productionType_ == kVivudEviv;
  list->clear();
  list->addItem(text(kNormalModeLine, "Normal"));
  if (!vivud) list->addItem(text(kSimpleModeLine, "Simple"));
  for (QWidget* widget : {bound_->Control("cb_cpfUif_User_Guide_Option"),
                          static_cast<QWidget*>(bound_->Label("cb_cpfUif_User_Guide_Option"))}) {
    if (vivud) widget->setHidden(true);
  }
  for (QWidget* widget :
       {bound_->Control(kSelfProg), static_cast<QWidget*>(bound_->Label(kSelfProg))}) {
    widget->setHidden(vivud);
  }
  ShowItem(list, vivud ? 0 : bound_->Value(kOperationMode));
}

// Node (g, i) shows menu_[g * kMenuItemCount + i], and nodes past kMenuValueCount are skipped.
// Only the value 1 checks a node, and CollectSettings writes back 0 or 1, so a loaded 2 is shown
// unchecked and is collected as 0.
void TFrameFeature::ShowMenuOptions() {
  for (int g = 0; g < vst1_->topLevelItemCount(); ++g) {
    QTreeWidgetItem* group = vst1_->topLevelItem(g);
    for (int i = 0; i < group->childCount(); ++i) {
      const std::size_t k =
          static_cast<std::size_t>(g) * kMenuItemCount + static_cast<std::size_t>(i);
      if (k < kMenuValueCount) {
        group->child(i)->setCheckState(0, menu_[k] == 1 ? Qt::Checked : Qt::Unchecked);
      }
    }
  }
}

// Stops at whichever is shorter, the tree or the switch count. As with the menu, only the value 1
// shows as checked.
void TFrameFeature::ShowFeatureList() {
  for (int k = 0; k < vst2_->topLevelItemCount() && k < static_cast<int>(kFeatureSwitchCount);
       ++k) {
    vst2_->topLevelItem(k)->setCheckState(
        0, features_[static_cast<std::size_t>(k)] == 1 ? Qt::Checked : Qt::Unchecked);
  }
}

// The rules run on the held bound values, not on the controls, which ShowSettings fills later.
void TFrameFeature::InitPage() {
  for (const char* name :
       {"ck_cpfUif_Today_Option", "cb_cpfPfc_Turn_On_Pager", "cb_cpbPfc_Show_Toolbar_Prompt",
        "cb_cpfUif_User_Guide_Option", "cb_cpbPfc_Text_Message_Print_Func_Enable",
        "ck_cpfUif_RF_Test_Option"}) {
    bound_->Control(name)->setHidden(true);
    bound_->Label(name)->setHidden(true);
  }
  findChild<QGroupBox*>("GroupBox1")->setHidden(true);
  bound_->Control("ck_cpfUif_Universal_Alert_Option")->setHidden(false);
  bound_->Label("ck_cpfUif_Universal_Alert_Option")->setHidden(false);
  EnableDuplicateControls(bound_->Value(kDuplication) != 0);
  ApplyLockoutRule(bound_->Value(kLockout));
  for (std::size_t i = 0; i < kStandbyPromptLines; ++i) {
    EnableStandbyPromptLine(i, bound_->Value(kShowPrompt[i]) != 0);
  }
  ApplyRelayRule(bound_->Value(kRelay) != 0);
}

// The captions are refreshed from "feature.l" whenever that file loads. The trees are rebuilt only
// when State().LanguageFilesOk is 1. Every group gets kMenuItemCount unchecked children and is
// expanded, so ShowSettings must follow to show the held values.
void TFrameFeature::BuildTrees() {
  if (auto lines = zelLangPack().LoadLanguageFile("feature.l")) ApplyFeatureLines(*lines);
  if (State().LanguageFilesOk != 1) return;
  vst1_->clear();
  for (std::size_t g = 0; g < kMenuGroupCount; ++g) {
    auto* group = new QTreeWidgetItem(vst1_, {ToQString(Captions().groups[g])});
    for (std::size_t i = 0; i < kMenuItemCount; ++i) {
      CheckNode(new QTreeWidgetItem(group, {ToQString(Captions().items[i])}));
    }
    group->setExpanded(true);
  }
  vst2_->clear();
  for (std::size_t k = 0; k < kFeatureSwitchCount; ++k) {
    CheckNode(new QTreeWidgetItem(vst2_, {ToQString(Captions().features[k])}));
  }
  for (QTreeWidget* tree : {vst1_, vst2_}) FitTreeToItems(tree);
}

void TFrameFeature::ApplyLanguage() { ApplyFeatureLines(LanguageLines()); }

// The static table is filled first, then any existing nodes are renamed. Child i of every group
// takes items[i], so the item captions are shared across groups.
void TFrameFeature::ApplyFeatureLines(const TextList& lines) {
  ApplyCaptionLines(this, lines);
  FeatureCaptions& c = Captions();
  for (std::size_t g = 0; g < kMenuGroupCount; ++g) {
    c.groups[g] = lines[kFirstMenuGroupLine + g];
  }
  for (std::size_t i = 0; i < kMenuItemCount; ++i) c.items[i] = lines[kFirstMenuItemLine + i];
  for (std::size_t k = 0; k < kFeatureSwitchCount; ++k) {
    c.features[k] = lines[kFirstFeatureLine + k];
  }
  for (int g = 0; g < vst1_->topLevelItemCount(); ++g) {
    QTreeWidgetItem* group = vst1_->topLevelItem(g);
    group->setText(0, ToQString(c.groups[static_cast<std::size_t>(g)]));
    for (int i = 0; i < group->childCount(); ++i) {
      group->child(i)->setText(0, ToQString(c.items[static_cast<std::size_t>(i)]));
    }
  }
  for (int k = 0; k < vst2_->topLevelItemCount(); ++k) {
    vst2_->topLevelItem(k)->setText(0, ToQString(c.features[static_cast<std::size_t>(k)]));
  }
  for (QTreeWidget* tree : {vst1_, vst2_}) FitTreeToItems(tree);
}

// The edit's text becomes code-page bytes in a three-byte buffer, which is parsed and checked. On
// failure the edit gets the focus back, eot_ is left as it was, and the error code is returned. On
// kOk, eot_ takes the new bytes.
int TFrameFeature::CheckEndOfMessageChar() {
  TextBytes<3> text{};
  SetText(text, CodePageFromWide(ToWide(ed_eot_->text())));
  const int result = CheckEndOfMessageByte(EndOfMessageByte(text));
  if (result != kOk) {
    FocusRefused(ed_eot_);
    return result;
  }
  eot_ = text;
  return kOk;
}

// Trees are read into menu_ and features_, the bound table collects, the spin rules adjust it, and
// then the relay timeout and prompts are taken. eot_ is taken only by CheckEndOfMessageChar.
void TFrameFeature::CollectSettings() {
  for (int g = 0; g < vst1_->topLevelItemCount(); ++g) {
    QTreeWidgetItem* group = vst1_->topLevelItem(g);
    for (int i = 0; i < group->childCount(); ++i) {
      const std::size_t k =
          static_cast<std::size_t>(g) * kMenuItemCount + static_cast<std::size_t>(i);
      if (k < kMenuValueCount) menu_[k] = group->child(i)->checkState(0) == Qt::Checked ? 1 : 0;
    }
  }
  for (int k = 0; k < vst2_->topLevelItemCount() && k < static_cast<int>(kFeatureSwitchCount);
       ++k) {
    features_[static_cast<std::size_t>(k)] =
        vst2_->topLevelItem(k)->checkState(0) == Qt::Checked ? 1 : 0;
  }
  // A negative read-message time-out is taken as 5 s, not as the lowest value.
  TSpinEdit* readTimeout = Spin(kReadTimeout);
  // Read before Collect, which clamps. A typed -3 would be collected as 0, and the code below then
  // replaces it with 5.
  const auto typed = readTimeout->Number();
  const bool edited = readTimeout->IsEdited();
  bound_->Collect();
  if (edited && typed && *typed < 0) {
    bound_->SetValue(kReadTimeout, kReadTimeoutForNegative);
  }
  // The duplicate-detection rules set these two themselves, so what they show is taken.
  for (const char* name : {kLockout, kMatch}) {
    // Only when the spin holds a number. Otherwise the collected value stays.
    if (Spin(name)->Number()) {
      bound_->SetValue(name, static_cast<std::uint16_t>(Spin(name)->ClampedValue()));
    }
  }
  // The spins show what was taken, clamped or not.
  for (const char* name : {kLockout, kMatch, kReadTimeout, "cs_cpbUif_Auto_Key_Lock_Time"}) {
    Spin(name)->SetValue(bound_->Value(name));
  }
  // The relay timeout is taken from the list's current item. Item 1 takes the clamped spin value,
  // so a typed 300 becomes 255 and is shown back. Item 0 stores 0. With no current item (-1),
  // relayTimeout_ is kept.
  if (cb_Manual_->currentIndex() == 1) {
    relayTimeout_ = static_cast<std::uint16_t>(cs_relay_->ClampedValue());
    cs_relay_->SetValue(relayTimeout_);
  } else if (cb_Manual_->currentIndex() == 0) {
    relayTimeout_ = 0;
  }
  for (std::size_t i = 0; i < kStandbyPromptLines; ++i) {
    // Pager bytes of the prompt's character set, or of the fixed 8-bit code page, cut to fit.
    const WideText text = ToWide(promptEdits_[i]->text());
    SetText(prompts_[i],
            characterSet_ != 0 ? WideToPager(text, characterSet_) : CodePageFromWide(text));
  }
}

// Recorrect and the lockout controls follow the box. The lockout rule gets the period when the box
// is on and 0 when it is off, so turning detection off also disables the percentage and match
// controls. An empty lockout spin counts as 0.
void TFrameFeature::EnableDuplicateControls(bool on) {
  Check(kRecorrect)->setEnabled(on);
  for (QWidget* widget :
       {static_cast<QWidget*>(bound_->Label(kRecorrect)),
        static_cast<QWidget*>(bound_->Label(kLockout)), bound_->Control(kLockout)}) {
    widget->setEnabled(on);
  }
  const auto period = Spin(kLockout)->Number();
  ApplyLockoutRule(on ? static_cast<int>(period.value_or(0)) : 0);
}

// Turning detection on presets recorrect checked, a lockout of 2, the "25" item and a match count
// of 4. Turning it off sets all of them to zero or unchecked.
void TFrameFeature::DuplicationClicked(bool on) {
  Check(kRecorrect)->setChecked(on);
  Spin(kLockout)->SetValue(on ? kPresetLockout : 0);
  ShowItem(List(kPercent), on ? kPresetPercentItem : 0);
  Spin(kMatch)->SetValue(on ? kPresetMatch : 0);
  EnableDuplicateControls(on);
}

// Only enables or disables widgets; values are left untouched. The two note labels are found by
// the object names given in the constructor.
void TFrameFeature::ApplyLockoutRule(int period) {
  const bool on = period != 0;
  for (const char* name : {kPercent, kMatch}) {
    bound_->Control(name)->setEnabled(on);
    bound_->Label(name)->setEnabled(on);
  }
  for (const char* name :
       {"lb_cpbFma_Repeat_Allow_Error_CharNum2", "lb_cpwFma_Repeat_Allow_Match_CharNum2"}) {
    findChild<QLabel*>(name)->setEnabled(on);
  }
}

// An empty spin changes nothing. Any number applies the rule, and 0 also resets the percentage to
// item 0 and the match count to 0.
void TFrameFeature::LockoutPeriodChanged() {
  const auto period = Spin(kLockout)->Number();
  if (!period) return;
  ApplyLockoutRule(static_cast<int>(*period));
  if (*period == 0) {
    ShowItem(List(kPercent), 0);
    Spin(kMatch)->SetValue(0);
  }
}

// The timeout widgets are enabled only when the relay is on and item 1 ("NO") is selected.
void TFrameFeature::ApplyRelayRule(bool on) {
  cb_Manual_->setEnabled(on);
  lbl_Manual_->setEnabled(on);
  const bool timed = on && cb_Manual_->currentIndex() == 1;
  for (QWidget* widget : {static_cast<QWidget*>(lb_relay_), static_cast<QWidget*>(cs_relay_),
                          static_cast<QWidget*>(lb_relaySec_)}) {
    widget->setEnabled(timed);
  }
}

// Unchecking returns to item 0, so CollectSettings then stores a timeout of 0.
void TFrameFeature::RelayClicked(bool on) {
  if (!on) ShowItem(cb_Manual_, 0);
  ApplyRelayRule(on);
}

// The relay box is not checked here. cb_Manual_ is enabled, and so usable, only while the relay is
// on.
void TFrameFeature::ManualChanged() {
  const bool timed = cb_Manual_->currentIndex() == 1;
  for (QWidget* widget : {static_cast<QWidget*>(lb_relay_), static_cast<QWidget*>(cs_relay_),
                          static_cast<QWidget*>(lb_relaySec_)}) {
    widget->setEnabled(timed);
  }
}

void TFrameFeature::EnableStandbyPromptLine(std::size_t line, bool on) {
  promptEdits_[line]->setEnabled(on);
}

// The option is written to the bound table at once, not at collect time, because the tree counts
// depend on it. otaDisabled is 0 only when otaProgramming_ is 1. The result of
// FitTreeCountsToSwitches is sent as the reset argument of the rebuild request.
void TFrameFeature::SelfProgOptionClick() {
  const auto option = static_cast<std::uint16_t>(Check(kSelfProg)->isChecked() ? 1 : 0);
  bound_->SetValue(kSelfProg, option);
  const int otaDisabled = otaProgramming_ == 1 ? 0 : 1;
  const int reset = FitTreeCountsToSwitches(spSupported_, otaSupported_, productionType_, option,
                                            otaDisabled, ricCount_, shownRicCount_, profileCount_);
  emit PageTreeRebuildRequested(ShortFileName(), shownRicCount_, profileCount_, productionType_,
                                reset);
}

// Values come from menu_, not the tree, so they reflect the tree only after CollectSettings. The
// prompts are the held pager bytes.
TReportMenuOptions TFrameFeature::GetPrintMenuOptions() const {
  TReportMenuOptions out;
  out.groupCaptions = Captions().groups;
  out.columnCaptions = Captions().items;
  out.values = menu_;
  for (std::size_t i = 0; i < kStandbyPromptLines; ++i) {
    out.standbyPrompts[i] = TextOf(prompts_[i]);
  }
  return out;
}

// Any non-zero value prints as on, while the feature list checks a node only for 1.
std::array<TReportSwitch, kFeatureSwitchCount> TFrameFeature::GetPrintFeatureSwitches() const {
  std::array<TReportSwitch, kFeatureSwitchCount> out;
  for (std::size_t k = 0; k < kFeatureSwitchCount; ++k) {
    out[k] = {Captions().features[k], features_[k] != 0};
  }
  return out;
}

}  // namespace k7
