/*
 * Builds and runs the General page: a settings group, two frequency groups, an info group, a
 * hidden self-programming group and hidden manufacturing groups, all placed in one grid.
 * LoadFromCodeplug only copies codeplug fields into member values, ShowSettings pushes those
 * values into the controls, and the handlers and Collect methods read the controls back into
 * members, which StoreToCodeplug writes to the fields. So a control change reaches the codeplug
 * only after a handler or a Collect call has moved it into a member. A change of RIC count or
 * pager model emits signals that rebuild the codeplug tree and the profile sources elsewhere.
 */
#include "pages/FrameGeneral.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

#include "codeplug/Frequency.h"
#include "common/CodePage.h"
#include "common/ErrorCodes.h"
#include "common/PageRules.h"
#include "common/ProgramState.h"
#include "common/qt/EditLeave.h"
#include "common/qt/QtLocale.h"
#include "common/qt/QtText.h"
#include "pages/StoredTexts.h"
#include "pages/core/GeneralRules.h"

namespace k7 {
namespace {

// Bound for the serial, ICN and board inventory texts, both as the edits' length and as the cut
// after code-page conversion.
constexpr std::size_t kSerialTextLength = 25;
// Eight characters is the full frequency edit mask: three digits, one separator and four digits (3
// + 1 + 4 = 8).
constexpr std::size_t kFrequencyTextLength = 8;

// The character set that goes with each country of the country list.
constexpr int kCharacterSetOfCountry[] = {0, 1, 0, 2, 3, 4, 5, 6, 7};

// RIC items for every model but Vivud Eviv; FillTypeCombos swaps these with the one-item list
// below.
const QStringList kRicItems = {"32 RICs", "64 RICs", "96 RICs", "128 RICs"};
const QStringList kBasicLiteRicItems = {"16 RICs"};
const QStringList kBandItems = {"VHF A (High)", "VHF B (High)", "VHF C (High)",
                                "UHF A (Low)",  "UHF B (Low)",  "UHF C (Low)"};
// The first three band items are VHF; a Vivud Eviv band list keeps only kBandItems.mid(0, 3).
constexpr int kVhfBandCount = 3;
// Shared by the main and the self-programming lists, so one index means the same format in both.
const QStringList kCodingFormats = {"POCSAG 512", "POCSAG 1200", "POCSAG 2400"};

// The carried 0x0A00-0x0A05 fields, in their order in the image.
constexpr std::array<std::uint16_t RicSourceFields::*, 20> kKeptFields = {
    &RicSourceFields::cpb_Field_0A00,    &RicSourceFields::cpf_Field_0A01_B7,
    &RicSourceFields::cpb_Field_0A01_Lo, &RicSourceFields::cpf_Field_0A02_B0,
    &RicSourceFields::cpf_Field_0A02_B1, &RicSourceFields::cpf_Field_0A02_B2,
    &RicSourceFields::cpf_Field_0A02_B3, &RicSourceFields::cpf_Field_0A02_B4,
    &RicSourceFields::cpf_Field_0A02_B5, &RicSourceFields::cpf_Field_0A02_B6,
    &RicSourceFields::cpb_Field_0A03,    &RicSourceFields::cpf_Field_0A04_B7,
    &RicSourceFields::cpb_Field_0A04_Lo, &RicSourceFields::cpf_Field_0A05_B0,
    &RicSourceFields::cpf_Field_0A05_B1, &RicSourceFields::cpf_Field_0A05_B2,
    &RicSourceFields::cpf_Field_0A05_B3, &RicSourceFields::cpf_Field_0A05_B4,
    &RicSourceFields::cpf_Field_0A05_B5, &RicSourceFields::cpf_Field_0A05_B6,
};

// A check box whose caption is the label beside it.
QWidget* CheckRow(QCheckBox* box, QLabel* label) {
  // The row widget has no parent here; adding it to a grid reparents it.
  auto* row = new QWidget;
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(box);
  // Stretch factor 1 gives the label the width left over after the check box.
  layout->addWidget(label, 1);
  return row;
}

// Goes through wide text, so code-page bytes come out as QString characters; used for the texts
// the page keeps in code-page form.
QString FromCodePage(const std::string& text) { return ToQString(WideFromCodePage(text)); }

// The cut is made after conversion, so maxLength bounds the code-page string: a 30-character text
// with maxLength 25 keeps its first 25.
std::string ToCodePage(const QString& text, std::size_t maxLength) {
  return CodePageFromWide(ToWide(text)).substr(0, maxLength);
}

// Takes the text by value; a text already within length comes back unchanged.
WideText Clip(WideText text, std::size_t length) {
  if (text.size() > length) text.resize(length);
  return text;
}

}  // namespace

// The caption members are set in the initializer list, before the body, because BuildSettingsBox
// fills the frequency-type list from them.
TFrameGeneral::TFrameGeneral(QWidget* parent)
    : TPageFrame("FrameGeneral1", "general.l", true, parent),
      singleFreqText_("Single Freq"),
      dualFreqText_("Dual Freq") {
  BuildSettingsBox();
  BuildFrequencyBoxes();
  BuildInfoBox();
  BuildSelfProgBox();
  BuildManufacturingBoxes();

  // The self-programming group spans rows 1 and 2 of column 1; the stretch on row 5 and column 2
  // keeps the groups packed at the top left.
  auto* page = new QGridLayout(this);
  page->addWidget(gb_settings, 0, 0);
  page->addWidget(gb_cus1, 0, 1);
  page->addWidget(gb_frequency, 1, 0);
  page->addWidget(gb_sp_info, 1, 1, 2, 1);
  page->addWidget(gb_frequency2, 2, 0);
  page->addWidget(gb_mfg1, 3, 0, 1, 2);
  page->addWidget(gb_mfg2, 4, 0, 1, 2);
  page->setRowStretch(5, 1);
  page->setColumnStretch(2, 1);
  // Connections come last because they need every widget built above.
  ConnectHandlers();
}

void TFrameGeneral::BuildSettingsBox() {
  gb_settings = MakeGroup(nullptr, {"gb_settings"}, "Settings", 0);
  lb_cpbPager_Serial_Number = MakeLabel(nullptr, {"lb_cpbPager_Serial_Number", 1}, "Serial No.", 1);
  ed_cpbPager_Serial_Number =
      MakeEdit(nullptr, {"ed_cpbPager_Serial_Number", 1}, kSerialTextLength, TKeyFilter::UpperCase);
  // The pager reports its serial number; the codeplug keeps none.
  SetStoredText(ed_cpbPager_Serial_Number, {});
  lb_cpbCns_Customer_Serial_Number_Str = MakeLabel(
      nullptr, {"lb_cpbCns_Customer_Serial_Number_Str", 14}, "Pager Inventory Number", 36);
  ed_cpbCns_Customer_Serial_Number_Str =
      MakeEdit(nullptr, {"ed_cpbCns_Customer_Serial_Number_Str", 14}, kSerialNumberLength);
  // Width set for kSerialNumberLength 'W' characters, a wide letter, so a full-length text stays
  // visible.
  FitToCharacters(ed_cpbCns_Customer_Serial_Number_Str, kSerialNumberLength, u'W');
  lb_codingFormat = MakeLabel(nullptr, {"lb_codingFormat", 3}, "Coding Format", 3);
  cb_codingFormat = MakeList(nullptr, {"cb_codingFormat", 3}, kCodingFormats);
  // Item 1 (POCSAG 1200) is only the default until ShowSettings sets the loaded format.
  cb_codingFormat->setCurrentIndex(1);
  lb_cpbPsd_Support_FreqCnt =
      MakeLabel(nullptr, {"lb_cpbPsd_Support_FreqCnt", 4}, "Frequency Type", 22);
  cb_cpbPsd_Support_FreqCnt =
      MakeList(nullptr, {"cb_cpbPsd_Support_FreqCnt", 4}, {singleFreqText_, dualFreqText_});
  ck_cpfPsd_Data_Inverse = MakeCheck(nullptr, {"ck_cpfPsd_Data_Inverse", 5});
  lb_cpfPsd_Data_Inverse = MakeLabel(nullptr, {"lb_cpfPsd_Data_Inverse", 5}, "Data Inversion", 4);
  ck_cpfFma_Pfc_Mpc_Alert_By_Folder = MakeCheck(nullptr, {"ck_cpfFma_Pfc_Mpc_Alert_By_Folder", 6});
  lb_cpfFma_Pfc_Mpc_Alert_By_Folder =
      MakeLabel(nullptr, {"lb_cpfFma_Pfc_Mpc_Alert_By_Folder", 6}, "Alert By Folder", 25);

  auto* grid = new QGridLayout(gb_settings);
  const std::pair<QWidget*, QWidget*> rows[] = {
      {lb_cpbPager_Serial_Number, ed_cpbPager_Serial_Number},
      {lb_cpbCns_Customer_Serial_Number_Str, ed_cpbCns_Customer_Serial_Number_Str},
      {lb_codingFormat, cb_codingFormat},
      {lb_cpbPsd_Support_FreqCnt, cb_cpbPsd_Support_FreqCnt},
  };
  // Four label-and-field rows take rows 0 to 3; the two check rows then span both columns at rows
  // 4 and 5.
  int row = 0;
  for (const auto& [label, field] : rows) {
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row++, 1);
  }
  grid->addWidget(CheckRow(ck_cpfPsd_Data_Inverse, lb_cpfPsd_Data_Inverse), row++, 0, 1, 2);
  grid->addWidget(CheckRow(ck_cpfFma_Pfc_Mpc_Alert_By_Folder, lb_cpfFma_Pfc_Mpc_Alert_By_Folder),
                  row, 0, 1, 2);
}

// The mask is built once, with the locale's decimal separator at construction time; a later locale
// change does not rework existing edits.
QLineEdit* TFrameGeneral::FrequencyEdit(const char* name, int helpTag) {
  auto* edit = MakeEdit(nullptr, {name, helpTag});
  const QChar separator(LocaleDecimalSeparator());
  SetEditMask(edit, QStringLiteral("000") + separator + QStringLiteral("0000"));
  return edit;
}

void TFrameGeneral::BuildFrequencyBoxes() {
  const QStringList spacing = {"Narrow Band", "Wide Band"};
  // The built-in captions of the first frequency group (one frequency, two); only the English
  // ones are used.
  frequency_english = MakeList(this, {"frequency_english"}, {"Frequency", "Primary Frequency"});
  frequency_german = MakeList(this, {"frequency_german"}, {"Frequenz", "Erste Frequenz"});
  frequency_english->hide();
  frequency_german->hide();
  // The title starts as item 0 of the English list; ApplyFrequencyCount switches it to item 1 when
  // two frequencies are used.
  gb_frequency = MakeGroup(nullptr, {"gb_frequency", 7}, frequency_english->itemText(0));
  ed_frequency = FrequencyEdit("ed_frequency", 7);
  cb_cpfZel_Channel_Space_Freq1 = MakeList(nullptr, {"cb_cpfZel_Channel_Space_Freq1", 7}, spacing);
  gb_frequency2 = MakeGroup(nullptr, {"gb_frequency2", 8}, "Secondary Frequency", 7);
  ed_frequency2 = FrequencyEdit("ed_frequency2", 8);
  cb_cpfZel_Channel_Space_Freq2 = MakeList(nullptr, {"cb_cpfZel_Channel_Space_Freq2", 8}, spacing);
  // Both spacing lists start on item 1, Wide Band.
  for (QComboBox* combo : {cb_cpfZel_Channel_Space_Freq1, cb_cpfZel_Channel_Space_Freq2}) {
    combo->setCurrentIndex(1);
    TItemLines::Each({8, 9}).ApplyTo(combo);
  }
  const std::pair<QGroupBox*, std::pair<QLineEdit*, QComboBox*>> boxes[] = {
      {gb_frequency, {ed_frequency, cb_cpfZel_Channel_Space_Freq1}},
      {gb_frequency2, {ed_frequency2, cb_cpfZel_Channel_Space_Freq2}},
  };
  // Each frequency group is one row: the edit, its spacing list, then a stretch.
  for (const auto& [group, controls] : boxes) {
    auto* layout = new QHBoxLayout(group);
    layout->addWidget(controls.first);
    layout->addWidget(controls.second);
    layout->addStretch(1);
  }
}

// The value labels 4, 5, 6 and 9 show N / A until ShowSettings fills 4, 5 and 9 and
// ShowCodeplugVersion fills 6.
void TFrameGeneral::BuildInfoBox() {
  gb_cus1 = MakeGroup(nullptr, {"gb_cus1", 9}, "Info", 26);
  info_label1 = MakeLabel(nullptr, {"info_label1", 11}, "Pager Type :", 37);
  info_label4 = MakeLabel(nullptr, {"info_label4", 11}, "N / A");
  info_label2 = MakeLabel(nullptr, {"info_label2", 12}, "Band Split :", 38);
  info_label5 = MakeLabel(nullptr, {"info_label5", 12}, "N / A");
  info_label3 = MakeLabel(nullptr, {"info_label3", 13}, "Codeplug Version : ", 39);
  info_label6 = MakeLabel(nullptr, {"info_label6", 13}, "N / A");
  info_label8 = MakeLabel(nullptr, {"info_label8"}, "Pager Model :", 30);
  info_label9 = MakeLabel(nullptr, {"info_label9"}, "N / A");
  auto* grid = new QGridLayout(gb_cus1);
  const std::pair<QLabel*, QLabel*> rows[] = {{info_label1, info_label4},
                                              {info_label2, info_label5},
                                              {info_label3, info_label6},
                                              {info_label8, info_label9}};
  int row = 0;
  for (const auto& [caption, value] : rows) {
    grid->addWidget(caption, row, 0);
    grid->addWidget(value, row++, 1);
  }
}

void TFrameGeneral::BuildSelfProgBox() {
  gb_sp_info = MakeGroup(nullptr, {"gb_sp_info"}, "Self Programming Configuration", 27);
  // Hidden until ShowSettings finds both the self-programming option and its support equal to 1.
  gb_sp_info->hide();
  lb_sp_info_1 = MakeLabel(nullptr, {"lb_sp_info_1"}, "Frequency :", 28);
  ed_sp_freq = FrequencyEdit("ed_sp_freq", 0);
  // The self-programming frequency and format are display only: read-only edit, disabled list.
  ed_sp_freq->setReadOnly(true);
  lb_sp_info_2 = MakeLabel(nullptr, {"lb_sp_info_2"}, "Baud Rate :", 29);
  cb_sp_codingFormat = MakeList(nullptr, {"cb_sp_codingFormat"}, kCodingFormats);
  cb_sp_codingFormat->setEnabled(false);
  auto* grid = new QGridLayout(gb_sp_info);
  grid->addWidget(lb_sp_info_1, 0, 0);
  grid->addWidget(ed_sp_freq, 0, 1);
  grid->addWidget(lb_sp_info_2, 1, 0);
  grid->addWidget(cb_sp_codingFormat, 1, 1);
}

void TFrameGeneral::BuildManufacturingBoxes() {
  // Factory settings: never shown, but their values are the page's and are stored.
  gb_mfg1 = MakeGroup(nullptr, {"gb_mfg1"}, "MFG SETTINGS");
  // Built with five items, but FillTypeCombos clears and refills this list with four or one item
  // at every show and model change.
  cb_cpbZel_Capcode_Num_Index =
      MakeList(nullptr, {"cb_cpbZel_Capcode_Num_Index"},
               {" 16 RICs", " 32 RICs", " 64 RICs", " 96 RICs", "128 RICs"});
  cb_freqBand = MakeList(nullptr, {"cb_freqBand"}, kBandItems);
  cb_nwBand = MakeList(nullptr, {"cb_nwBand"}, {"Wide", "Wide / Narrow"});
  cb_cpbZel_Country_Code = MakeList(nullptr, {"cb_cpbZel_Country_Code"},
                                    {"English", "German", "Dutch", "Italian", "French", "Spanish",
                                     "Swedish", "Danish", "Swedish - Maxicom"});
  cb_cpbDis_Character_set = MakeList(
      nullptr, {"cb_cpbDis_Character_set"},
      {"US", "German", "Italian", "French", "Spanish", "Swedish", "Danish", "Swedish - Maxicom"});
  cb_cpbZel_Pll_Ic_Type = MakeList(nullptr, {"cb_cpbZel_Pll_Ic_Type"}, {"Old", "New"});
  rg_cpfGsc_GSM_Factory = MakeGroup(nullptr, {"rg_cpfGsc_GSM_Factory"}, "GSM Factory");
  gsmFactoryButtons_ = new QButtonGroup(this);
  auto* factoryLayout = new QVBoxLayout(rg_cpfGsc_GSM_Factory);
  // Button ids 0 and 1 are the GSM factory values: ShowSettings checks button(gsmFactory_) and
  // CollectOptions reads checkedId().
  int id = 0;
  for (const char* maker : {"u-Blox LEON-G100", "MTK GM604"}) {
    auto* button = new QRadioButton(maker);
    gsmFactoryButtons_->addButton(button, id++);
    factoryLayout->addWidget(button);
  }
  cb_cpb_Production_Type =
      MakeList(nullptr, {"cb_cpb_Production_Type"}, {"Basic", "Vivud Eviv", "GSM", "QM"});
  TItemLines::Each({31, 32, 33, 34}).ApplyTo(cb_cpb_Production_Type);
  cb_cpfZel_Support_GSM_Message_Receives =
      MakeList(nullptr, {"cb_cpfZel_Support_GSM_Message_Receives"}, {"Disable", "Enable"});
  gb_mfg_freq = MakeGroup(nullptr, {"gb_mfg_freq"}, "Test Frequencies");
  auto* testLayout = new QGridLayout(gb_mfg_freq);
  const char* const testNames[] = {"ed_mfg_freq1", "ed_mfg_freq2", "ed_mfg_freq3"};
  const char* const testCaptions[] = {"Low", "Mid", "High"};
  // Read-only: their texts come from SetBandTestFrequencies for the loaded band or the band just
  // picked.
  for (int i = 0; i < 3; ++i) {
    ed_mfg_freq[i] = FrequencyEdit(testNames[i], 0);
    ed_mfg_freq[i]->setReadOnly(true);
    testLayout->addWidget(new QLabel(testCaptions[i]), 0, i);
    testLayout->addWidget(ed_mfg_freq[i], 1, i);
  }

  auto* grid = new QGridLayout(gb_mfg1);
  const std::pair<const char*, QWidget*> rows[] = {
      {"Pager Type", cb_cpbZel_Capcode_Num_Index},
      {"Band Split", cb_freqBand},
      {"Support Wide / Narrow", cb_nwBand},
      {"International Prompt", cb_cpbZel_Country_Code},
      {"Prompt Character Set", cb_cpbDis_Character_set},
      {"PLL Selections", cb_cpbZel_Pll_Ic_Type},
      {"Pager Model", cb_cpb_Production_Type},
      {"Support GSM Message Receive", cb_cpfZel_Support_GSM_Message_Receives},
  };
  int row = 0;
  for (const auto& [caption, field] : rows) {
    grid->addWidget(new QLabel(caption), row, 0);
    grid->addWidget(field, row++, 1);
  }
  // The GSM factory group takes column 2 of rows 0 to 2 and the test frequencies rows 3 to 5,
  // beside the eight list rows.
  grid->addWidget(rg_cpfGsc_GSM_Factory, 0, 2, 3, 1);
  grid->addWidget(gb_mfg_freq, 3, 2, 3, 1);

  gb_mfg2 = MakeGroup(nullptr, {"gb_mfg2"}, "MFG Inventory Control No");
  lb_ICN = MakeLabel(nullptr, {"lb_ICN", 2}, "ICN", 2);
  ed_ICN = MakeEdit(nullptr, {"ed_ICN", 2}, kSerialTextLength, TKeyFilter::UpperCase);
  const char* const boardNames[] = {"ed_cpbD_Board_Inventory_No", "ed_cpbR_Board_Inventory_No",
                                    "ed_cpbQm_Board_Inventory_No", "ed_cpbGsm_Board_Inventory_No"};
  const char* const boardCaptions[] = {"D Board", "R Board", "QM Board", "GSM Board"};
  auto* inventory = new QGridLayout(gb_mfg2);
  inventory->addWidget(lb_ICN, 0, 0);
  inventory->addWidget(ed_ICN, 0, 1);
  // The four board edits go in rows 1 to 4, under the ICN row.
  for (int i = 0; i < 4; ++i) {
    boardEdits_[i] = MakeEdit(nullptr, {boardNames[i]}, kSerialTextLength, TKeyFilter::UpperCase);
    inventory->addWidget(new QLabel(boardCaptions[i]), i + 1, 0);
    inventory->addWidget(boardEdits_[i], i + 1, 1);
  }
  // The codeplug keeps none of these texts: the pager reports its ICN, and the board numbers
  // last the session.
  for (QLineEdit* edit : {ed_ICN, boardEdits_[0], boardEdits_[1], boardEdits_[2], boardEdits_[3]}) {
    SetStoredText(edit, {});
  }

  // Never shown nor filled; kept for the design's sake.
  TntGroupBox1 = MakeGroup(this, {"TntGroupBox1"}, "ZEL Version Control");
  auto* versions = new QVBoxLayout(TntGroupBox1);
  for (int i = 0; i < 3; ++i) {
    // Named ed_zel_version_1 to ed_zel_version_3.
    auto* edit = MakeEdit(TntGroupBox1, {QString("ed_zel_version_%1").arg(i + 1)});
    edit->setReadOnly(true);
    versions->addWidget(edit);
  }
  TntGroupBox1->hide();
}

void TFrameGeneral::ConnectHandlers() {
  // QComboBox::activated fires only on a user's pick, never on setCurrentIndex, so ShowSettings
  // and FillTypeCombos run none of these handlers.
  const auto on = [this](QComboBox* combo, void (TFrameGeneral::*handler)()) {
    connect(combo, &QComboBox::activated, this, handler);
  };
  on(cb_codingFormat, &TFrameGeneral::cb_codingFormatChange);
  // Both coding-format lists share one handler, which reads only cb_codingFormat.
  on(cb_sp_codingFormat, &TFrameGeneral::cb_codingFormatChange);
  on(cb_cpbPsd_Support_FreqCnt, &TFrameGeneral::cb_cpbPsd_Support_FreqCntChange);
  on(cb_cpbZel_Capcode_Num_Index, &TFrameGeneral::cb_cpbZel_Capcode_Num_IndexClick);
  on(cb_freqBand, &TFrameGeneral::cb_freqBandClick);
  on(cb_nwBand, &TFrameGeneral::cb_nwBandChange);
  on(cb_cpbZel_Country_Code, &TFrameGeneral::cb_cpbZel_Country_CodeClick);
  on(cb_cpb_Production_Type, &TFrameGeneral::cb_cpb_Production_TypeClick);
  on(cb_cpfZel_Support_GSM_Message_Receives,
     &TFrameGeneral::cb_cpfZel_Support_GSM_Message_ReceivesChange);
  // Leaving any of the inventory edits collects them all.
  for (QLineEdit* edit : {ed_ICN, boardEdits_[0], boardEdits_[1], boardEdits_[2], boardEdits_[3],
                          ed_cpbCns_Customer_Serial_Number_Str}) {
    OnLeave(edit, [this] { CollectIcn(); });
  }
}

// Copies fields into members only; the controls keep their state until ShowSettings.
void TFrameGeneral::LoadFromCodeplug(const CodeplugFields& f) {
  const auto& state = State();
  inventoryNumber_ = TextOf(f.cpbCns_Customer_Serial_Number_Str);
  // Only a pager read fills the group; a file leaves the texts the page keeps empty.
  keptSerialText_.clear();
  keptIcnText_.clear();
  for (auto& text : boardTexts_) text.clear();
  // Serial and ICN come from the program state, not the codeplug, each bounded to 25 characters.
  pagerSerialText_ = HeldText(ed_cpbPager_Serial_Number,
                              CopyTextBounded(state.PagerSerialText, 0, kSerialTextLength));
  pagerIcnText_ = HeldText(ed_ICN, CopyTextBounded(state.PagerIcnText, 0, kSerialTextLength));
  codingFormat_ = f.codingFormat;
  pllLayout_ = f.pll.PllLayout != 0;
  capcodeCountCode_ = f.CapcodeCountCode;
  dualFrequency_ = f.DualFrequency;
  bandSplit_ = f.BandSplit;
  bandWidthOption_ = f.BandWidthOption;
  for (std::size_t i = 0; i < frequencyTexts_.size(); ++i) {
    frequencyTexts_[i] = Clip(f.FrequencyTexts[i], kFrequencyTextLength);
  }
  spFrequencyText_ = Clip(f.SpFrequencyText, kFrequencyTextLength);
  // The three test frequencies follow from the loaded band split; the codeplug holds none of them.
  const auto tests = SetBandTestFrequencies(bandSplit_, LocaleDecimalSeparator());
  for (std::size_t i = 0; i < testFrequencyTexts_.size(); ++i) {
    testFrequencyTexts_[i] = Clip(tests[i], kFrequencyTextLength);
  }
  countryCode_ = f.CountryCode;
  characterSet_ = f.cpbDis_Character_set;
  channelSpacing_ = {f.pll.cpfZel_Channel_Space_Freq1, f.pll.cpfZel_Channel_Space_Freq2};
  dataInverse_ = f.cpfPsd_Data_Inverse;
  // Each kept field is copied through its member pointer in table order, and StoreToCodeplug
  // writes them back in the same order, so the page carries them through unchanged.
  for (std::size_t i = 0; i < kKeptFields.size(); ++i) keptValues_[i] = f.*kKeptFields[i];
  gsmFactory_ = f.cpfGsc_GSM_Factory;
  selfProgOptionLoaded_ = f.SelfProgOption;
  spSupported_ = f.SpSupported;
  ricCount_ = f.RicCount;
  alertByFolder_ = f.cpfFma_Pfc_Mpc_Alert_By_Folder;
  // The codeplug holds a production-type code; the page keeps the list index, turned back by
  // ProductionTypeToCode at store.
  productionType_ = ProductionTypeFromCode(f.ProductionTypeCode);
  // The codeplug identity is taken into identity_ and then cleared in the shared identities, so
  // one load takes it once.
  auto& identities = ProgramIdentities();
  identity_ = identities.CodeplugIdentity;
  identities.CodeplugIdentity.reset();
  otaSupported_ = f.OtaSupported;
  spCodingFormat_ = f.sp_codingFormat;
  gsmMessageReceive_ = f.cpfZel_Support_GSM_Message_Receives;
}

// Writes the members, not the controls; serial, ICN, board texts and the self-programming values
// are not written.
void TFrameGeneral::StoreToCodeplug(CodeplugFields& f) {
  SetText(f.cpbCns_Customer_Serial_Number_Str, inventoryNumber_);
  f.codingFormat = codingFormat_;
  f.pll.PllLayout = pllLayout_ ? 1 : 0;
  f.CapcodeCountCode = capcodeCountCode_;
  f.DualFrequency = dualFrequency_;
  f.BandSplit = bandSplit_;
  f.BandWidthOption = bandWidthOption_;
  f.FrequencyTexts = frequencyTexts_;
  f.CountryCode = countryCode_;
  f.cpbDis_Character_set = characterSet_;
  f.pll.cpfZel_Channel_Space_Freq1 = channelSpacing_[0];
  f.pll.cpfZel_Channel_Space_Freq2 = channelSpacing_[1];
  f.cpfPsd_Data_Inverse = dataInverse_;
  for (std::size_t i = 0; i < kKeptFields.size(); ++i) f.*kKeptFields[i] = keptValues_[i];
  f.cpfGsc_GSM_Factory = gsmFactory_;
  f.cpfFma_Pfc_Mpc_Alert_By_Folder = alertByFolder_;
  f.ProductionTypeCode = ProductionTypeToCode(productionType_);
  // ProductionType is derived from the code just written, so the two fields agree.
  f.ProductionType = ProductionTypeFromCode(f.ProductionTypeCode);
  f.cpfZel_Support_GSM_Message_Receives = gsmMessageReceive_;
  ProgramIdentities().CodeplugIdentity.reset();
}

void TFrameGeneral::ShowCodeplugVersion(const TWriterVersionTexts& versions) {
  // The build letter and the version text are joined as they stand, with nothing between them.
  versionText_ = QString::fromStdString(versions.WriterBuildLetter + versions.WriterVersionText);
  info_label6->setText(versionText_);
}

// None of the setCurrentIndex calls here run a handler, so whatever a handler would derive is set
// directly below.
void TFrameGeneral::ShowSettings() {
  ShowText(ed_cpbPager_Serial_Number, FromCodePage(pagerSerialText_));
  ShowText(ed_ICN, FromCodePage(pagerIcnText_));
  for (std::size_t i = 0; i < boardEdits_.size(); ++i) {
    ShowText(boardEdits_[i], FromCodePage(boardTexts_[i]));
  }
  ShowText(ed_cpbCns_Customer_Serial_Number_Str, FromCodePage(inventoryNumber_));
  cb_codingFormat->setCurrentIndex(codingFormat_);
  ShowText(ed_frequency, ToQString(frequencyTexts_[0]));
  ShowText(ed_frequency2, ToQString(frequencyTexts_[1]));
  ShowText(ed_sp_freq, ToQString(spFrequencyText_));
  cb_sp_codingFormat->setCurrentIndex(spCodingFormat_);
  cb_cpbZel_Pll_Ic_Type->setCurrentIndex(pllLayout_ ? 1 : 0);
  for (std::size_t i = 0; i < ed_mfg_freq.size(); ++i) {
    ShowText(ed_mfg_freq[i], ToQString(testFrequencyTexts_[i]));
  }
  cb_cpfZel_Channel_Space_Freq1->setCurrentIndex(channelSpacing_[0]);
  cb_cpfZel_Channel_Space_Freq2->setCurrentIndex(channelSpacing_[1]);
  cb_cpb_Production_Type->setCurrentIndex(productionType_);
  // The items of the full lists: a list cut down for Vivud Eviv by an earlier show would lose
  // a stored UHF band or second frequency instead of falling back to its first item.
  const int bandItem = bandSplit_ >= 0 && bandSplit_ < kBandItems.size() ? bandSplit_ : -1;
  // Any count but 0 or 1 becomes -1, which leaves the count list with no current item.
  const int countItem = dualFrequency_ == 0 || dualFrequency_ == 1 ? dualFrequency_ : -1;
  // keepIndex false: capcodeCountCode_ is a count code, turned into a list item by
  // TypeIndexFromCountCode.
  FillTypeCombos(productionType_, capcodeCountCode_, bandItem, countItem, false);
  cb_nwBand->setCurrentIndex(bandWidthOption_);
  // A gsmFactory_ with no matching button leaves the buttons' checks as they were.
  if (QAbstractButton* maker = gsmFactoryButtons_->button(gsmFactory_)) maker->setChecked(true);
  ck_cpfPsd_Data_Inverse->setChecked(dataInverse_ != 0);
  ck_cpfFma_Pfc_Mpc_Alert_By_Folder->setChecked(alertByFolder_ != 0);
  // The info labels are read after FillTypeCombos, so they show the refilled lists' current items.
  info_label4->setText(cb_cpbZel_Capcode_Num_Index->currentText());
  info_label5->setText(cb_freqBand->currentText());
  info_label9->setText(cb_cpb_Production_Type->currentText());
  // Every show turns GSM message receive off.
  cb_cpfZel_Support_GSM_Message_Receives->setCurrentIndex(0);
  // Called directly because setCurrentIndex does not emit activated; it sets gsmMessageReceive_ to
  // 0 and copies that into the window's fields.
  cb_cpfZel_Support_GSM_Message_ReceivesChange();
  cb_cpbZel_Country_Code->setCurrentIndex(countryCode_);
  cb_cpbDis_Character_set->setCurrentIndex(characterSet_);
  // Shown only when both values equal exactly 1.
  gb_sp_info->setHidden(!(selfProgOptionLoaded_ == 1 && spSupported_ == 1));
}

// The spacing lists are hidden, yet their enabled state is still set from the wide/narrow option
// below.
void TFrameGeneral::InitPage() {
  cb_cpfZel_Channel_Space_Freq1->hide();
  cb_cpfZel_Channel_Space_Freq2->hide();
  // The manufacturing switch is always off.
  ed_cpbPager_Serial_Number->setEnabled(false);
  ed_ICN->setEnabled(false);
  gb_mfg1->hide();
  gb_mfg2->hide();
  // The second frequency group stays hidden unless dualFrequency_ is 1.
  ApplyFrequencyCount(dualFrequency_);
  cb_cpfZel_Channel_Space_Freq1->setEnabled(bandWidthOption_ == 1);
  cb_cpfZel_Channel_Space_Freq2->setEnabled(bandWidthOption_ == 1);
  ApplyGsmModuleRule();
}

void TFrameGeneral::ApplyLanguage() {
  TPageFrame::ApplyLanguage();
  const TextList& lines = LanguageLines();
  const auto text = [&lines](int line) { return ToQString(lines[static_cast<std::size_t>(line)]); };
  gb_frequency->setTitle(text(gb_frequency2->isHidden() ? 5 : 6));
  // The new captions reach the frequency-type list only at the next FillTypeCombos.
  singleFreqText_ = text(40);
  dualFreqText_ = text(41);
}

// Clears the RIC, band and frequency-count lists and refills them for the model. With keepIndex
// true, ricValue is already a list item; with false it is a count code.
void TFrameGeneral::FillTypeCombos(int productionType, int ricValue, int bandItem, int countItem,
                                   bool keepIndex) {
  cb_cpbZel_Capcode_Num_Index->clear();
  cb_freqBand->clear();
  cb_cpbPsd_Support_FreqCnt->clear();
  // Every model but Vivud Eviv gets the full lists with the given items.
  if (productionType != kVivudEviv) {
    cb_cpbZel_Capcode_Num_Index->addItems(kRicItems);
    cb_cpbZel_Capcode_Num_Index->setCurrentIndex(
        keepIndex ? ricValue : TypeIndexFromCountCode(ricValue, false));
    cb_freqBand->addItems(kBandItems);
    cb_freqBand->setCurrentIndex(bandItem);
    cb_cpbPsd_Support_FreqCnt->addItems({singleFreqText_, dualFreqText_});
    cb_cpbPsd_Support_FreqCnt->setCurrentIndex(countItem);
    return;
  }
  // A Vivud Eviv pager has 16 RICs, a VHF band and one frequency.
  cb_cpbZel_Capcode_Num_Index->addItems(kBasicLiteRicItems);
  // The only RIC item is chosen whatever ricValue holds.
  cb_cpbZel_Capcode_Num_Index->setCurrentIndex(0);
  cb_freqBand->addItems(kBandItems.mid(0, kVhfBandCount));
  // A UHF item falls back to 0: bandItem 4 becomes 0, bandItem 2 stays 2, and -1 stays -1.
  cb_freqBand->setCurrentIndex(bandItem >= kVhfBandCount ? 0 : bandItem);
  cb_cpbPsd_Support_FreqCnt->addItem(singleFreqText_);
  // A dual-frequency item 1 becomes 0, 0 stays 0, and -1 stays -1.
  cb_cpbPsd_Support_FreqCnt->setCurrentIndex(countItem > 0 ? 0 : countItem);
}

// Only count 1 means two frequencies; 0, -1 or any other value hides the second group and titles
// the first with item 0.
void TFrameGeneral::ApplyFrequencyCount(int count) {
  gb_frequency2->setHidden(count != 1);
  gb_frequency->setTitle(frequency_english->itemText(count == 1 ? 1 : 0));
}

void TFrameGeneral::ApplyGsmModuleRule() {
  // The factory choice is open only while the model list's current item is kGsm.
  rg_cpfGsc_GSM_Factory->setEnabled(cb_cpb_Production_Type->currentIndex() == kGsm);
}

void TFrameGeneral::RecheckFrequencies() {
  // dualFrequency_ is taken from the list first so the group visibility and title follow the
  // current pick.
  TakeIndex(cb_cpbPsd_Support_FreqCnt, dualFrequency_);
  ApplyFrequencyCount(dualFrequency_);
  const char16_t separator = LocaleDecimalSeparator();
  const auto read = [separator](const QLineEdit* edit) {
    return ReadFrequencyText(FrequencyTextToLocale(ToWide(edit->text()), separator), separator);
  };
  const auto frequency1 = read(ed_frequency);
  const auto frequency2 = read(ed_frequency2);
  // The pair is checked against the list's current band only when both edit texts parse; otherwise
  // result is 0.
  const int result = frequency1 && frequency2 ? CheckTwoFrequencies(cb_freqBand->currentIndex(),
                                                                    *frequency1, *frequency2)
                                              : 0;
  // Two frequencies the band cannot take: the second becomes the band's lowest test frequency.
  if (result != kOk) {
    ShowText(ed_frequency2, ToQString(SetBandTestFrequencies(bandSplit_, separator)[0]));
  }
}

void TFrameGeneral::RebuildCodeplugTree(int ricNodes, int productionType, int apply) {
  // The tree rebuild gets the page's short file name and the current profileCount_.
  emit PageTreeRebuildRequested(ShortFileName(), ricNodes, profileCount_, productionType, apply);
}

// Only the main list is read, so a pick in the self-programming list stores the main list's item.
void TFrameGeneral::cb_codingFormatChange() { TakeIndex(cb_codingFormat, codingFormat_); }

void TFrameGeneral::cb_cpbPsd_Support_FreqCntChange() { RecheckFrequencies(); }

void TFrameGeneral::cb_cpbZel_Capcode_Num_IndexClick() {
  const int production = cb_cpb_Production_Type->currentIndex();
  // The profile count is recomputed from the support flags and the model list's current item
  // before the tree is rebuilt, and the rebuild always passes apply 1.
  profileCount_ = ProfileCountAfterRicPick(profileCount_, {.spSupported = spSupported_,
                                                           .otaSupported = otaSupported_,
                                                           .productionType = production,
                                                           .selfProgOption = selfProgOption_,
                                                           .otaProgramming = otaProgramming_});
  const int ricItem = cb_cpbZel_Capcode_Num_Index->currentIndex();
  RebuildCodeplugTree(RicCountFromTypeIndex(ricItem, production == kVivudEviv), production, 1);
  info_label4->setText(cb_cpbZel_Capcode_Num_Index->currentText());
}

// Updates the shown band and test frequencies only; bandSplit_ itself changes in
// CollectFrequencies.
void TFrameGeneral::cb_freqBandClick() {
  info_label5->setText(cb_freqBand->currentText());
  const auto tests = SetBandTestFrequencies(cb_freqBand->currentIndex(), LocaleDecimalSeparator());
  for (std::size_t i = 0; i < testFrequencyTexts_.size(); ++i) {
    testFrequencyTexts_[i] = Clip(tests[i], kFrequencyTextLength);
    ShowText(ed_mfg_freq[i], ToQString(testFrequencyTexts_[i]));
  }
}

void TFrameGeneral::cb_nwBandChange() {
  // Item 1, Wide / Narrow, is the only one that lets the spacing lists be changed.
  const bool narrowToo = cb_nwBand->currentIndex() == 1;
  cb_cpfZel_Channel_Space_Freq1->setEnabled(narrowToo);
  cb_cpfZel_Channel_Space_Freq2->setEnabled(narrowToo);
}

void TFrameGeneral::cb_cpbZel_Country_CodeClick() {
  // Only the list follows; the page's character set changes only by a load.
  const int country = cb_cpbZel_Country_Code->currentIndex();
  // The bound check skips index -1 and anything past the nine countries. Example: country 3
  // (Italian) picks character set 2, Italian; country 2 (Dutch) picks 0, US.
  if (country >= 0 && country < static_cast<int>(std::size(kCharacterSetOfCountry))) {
    cb_cpbDis_Character_set->setCurrentIndex(kCharacterSetOfCountry[country]);
  }
}

void TFrameGeneral::cb_cpb_Production_TypeClick() {
  ApplyGsmModuleRule();
  // keepIndex true passes the lists' current items, so a Vivud Eviv pick keeps a VHF band but cuts
  // a UHF band and a second frequency to item 0.
  FillTypeCombos(cb_cpb_Production_Type->currentIndex(),
                 cb_cpbZel_Capcode_Num_Index->currentIndex(), cb_freqBand->currentIndex(),
                 cb_cpbPsd_Support_FreqCnt->currentIndex(), true);
  // Run after the refill, because the count list may now hold only Single Freq.
  RecheckFrequencies();
  TakeIndex(cb_cpb_Production_Type, productionType_);
  int apply = 0;
  // A Vivud Eviv pager has at most three profiles.
  if (productionType_ == kVivudEviv && profileCount_ > 3) {
    // A count above three drops to 1 and apply 1 tells the tree rebuild to take it.
    profileCount_ = 1;
    apply = 1;
  }
  RebuildCodeplugTree(RicCountFromTypeIndex(cb_cpbZel_Capcode_Num_Index->currentIndex(),
                                            productionType_ == kVivudEviv),
                      productionType_, apply);
  // Emitted after productionType_ is taken, so listeners get the new model.
  emit ProfileSourcesRebuildRequested(productionType_);
  info_label9->setText(cb_cpb_Production_Type->currentText());
  info_label4->setText(cb_cpbZel_Capcode_Num_Index->currentText());
}

void TFrameGeneral::cb_cpfZel_Support_GSM_Message_ReceivesChange() {
  // Any item above 0 gives 1, so the member stays 0 or 1.
  gsmMessageReceive_ = cb_cpfZel_Support_GSM_Message_Receives->currentIndex() > 0 ? 1 : 0;
  // The GSM page reads the switch from the window's field at its next show.
  if (CodeplugFields* fields = WindowFields()) {
    fields->cpfZel_Support_GSM_Message_Receives = gsmMessageReceive_;
  }
}

// Reads both frequency edits, the model, band, width, spacing, GSM receive and count lists into
// members, then returns CheckFrequencyTexts for the band and the two texts.
int TFrameGeneral::CollectFrequencies() {
  const char16_t separator = LocaleDecimalSeparator();
  // Each text is clipped to eight characters before its separator is put into locale form.
  frequencyTexts_[0] =
      FrequencyTextToLocale(Clip(ToWide(ed_frequency->text()), kFrequencyTextLength), separator);
  frequencyTexts_[1] =
      FrequencyTextToLocale(Clip(ToWide(ed_frequency2->text()), kFrequencyTextLength), separator);

  TakeIndex(cb_cpb_Production_Type, productionType_);
  TakeIndex(cb_freqBand, bandSplit_);
  TakeIndex(cb_nwBand, bandWidthOption_);
  // A pager with wide channels only has both channels wide.
  if (bandWidthOption_ == 0) {
    // Item 1 of each spacing list is Wide Band.
    channelSpacing_ = {1, 1};
  } else {
    TakeIndex(cb_cpfZel_Channel_Space_Freq1, channelSpacing_[0]);
    TakeIndex(cb_cpfZel_Channel_Space_Freq2, channelSpacing_[1]);
  }
  TakeIndex(cb_cpfZel_Support_GSM_Message_Receives, gsmMessageReceive_);
  TakeIndex(cb_cpbPsd_Support_FreqCnt, dualFrequency_);
  ApplyFrequencyCount(dualFrequency_);

  const bool basicLite = productionType_ == kVivudEviv;
  const int ricItem = cb_cpbZel_Capcode_Num_Index->currentIndex();
  // With no RIC item (-1) the count members keep their values, unless the model is Vivud Eviv,
  // whose one-item list takes -1 through the conversion too.
  if (ricItem >= 0 || basicLite) {
    capcodeCountCode_ = CountCodeFromTypeIndex(ricItem, basicLite);
    ricCount_ = RicCountFromTypeIndex(ricItem, basicLite);
  }
  return CheckFrequencyTexts(bandSplit_, frequencyTexts_[0], frequencyTexts_[1],
                             dualFrequency_ != 0, separator);
}

// Always returns kOk; a PLL list with no item or no checked factory button leaves its member as it
// was.
int TFrameGeneral::CollectOptions() {
  TakeIndex(cb_codingFormat, codingFormat_);
  if (cb_cpbZel_Pll_Ic_Type->currentIndex() >= 0) {
    pllLayout_ = cb_cpbZel_Pll_Ic_Type->currentIndex() != 0;
  }
  dataInverse_ = ck_cpfPsd_Data_Inverse->isChecked() ? 1 : 0;
  if (gsmFactoryButtons_->checkedId() >= 0) {
    gsmFactory_ = static_cast<std::uint16_t>(gsmFactoryButtons_->checkedId());
  }
  alertByFolder_ = ck_cpfFma_Pfc_Mpc_Alert_By_Folder->isChecked() ? 1 : 0;
  return kOk;
}

void TFrameGeneral::CollectSerialNumber() {
  // Kept apart from pagerSerialText_, which holds what the last pager read reported.
  keptSerialText_ = ToCodePage(CollectText(ed_cpbPager_Serial_Number), kSerialTextLength);
}

// Runs on leaving any inventory edit: ICN and board texts are bounded to 25 characters, the
// inventory number to kSerialNumberLength and taken straight from text().
void TFrameGeneral::CollectIcn() {
  keptIcnText_ = ToCodePage(CollectText(ed_ICN), kSerialTextLength);
  for (std::size_t i = 0; i < boardEdits_.size(); ++i) {
    boardTexts_[i] = ToCodePage(CollectText(boardEdits_[i]), kSerialTextLength);
  }
  inventoryNumber_ = ToCodePage(ed_cpbCns_Customer_Serial_Number_Str->text(), kSerialNumberLength);
}

// Returns -1 when the list has no current item.
int TFrameGeneral::GetCharacterSetIndex() const { return cb_cpbDis_Character_set->currentIndex(); }

TGeneralPrintOptions TFrameGeneral::GetPrintOptions() const {
  const auto item = [](const QComboBox* combo) {
    // No current item gives 0 instead of -1, so each value fits an unsigned 16-bit word.
    return static_cast<std::uint16_t>(std::max(0, combo->currentIndex()));
  };
  return {item(cb_cpbZel_Capcode_Num_Index), item(cb_cpb_Production_Type),
          static_cast<std::uint16_t>(ck_cpfFma_Pfc_Mpc_Alert_By_Folder->isChecked() ? 1 : 0)};
}

}  // namespace k7
