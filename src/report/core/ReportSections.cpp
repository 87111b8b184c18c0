/*
 * BuildReport runs the sections in a fixed order on one TReportSections. Each section reads the
 * previous section's end from report_.ends as its title row and stores its own end, so the calls
 * must come in that order. The helpers here turn page values into grid texts, and Finish fits the
 * grid to rowCount and hands the report out.
 */
#include "report/core/ReportSections.h"

#include <algorithm>

#include "common/CodePage.h"

// The rules every section shares, the order of the sections, and the General, Code and Folder
// sections.
namespace k7 {

WideText MaskedText(std::u16string_view text) {
  // One asterisk per character: the second half of a surrogate pair adds none.
  const auto characters =
      std::count_if(text.begin(), text.end(), [](char16_t c) { return c < 0xDC00 || c > 0xDFFF; });
  // For example, one letter followed by a surrogate pair gives two asterisks.
  return WideText(static_cast<std::size_t>(characters), u'*');
}

WideText WidenPageText(std::string_view bytes) {
  // With no zero byte, find gives npos and the whole text is kept.
  return WideFromCodePage(bytes.substr(0, bytes.find('\0')));
}

WideText DecimalText(int value) { return WideFromAscii(std::to_string(value)); }

// The index is signed so that a negative value prints as empty rather than wrapping around.
const WideText& ItemAt(const TReportItems& items, long index) {
  static const WideText kEmpty;
  return index >= 0 && static_cast<std::size_t>(index) < items.size()
             ? items[static_cast<std::size_t>(index)]
             : kEmpty;
}

int FolderListPosition(int folder, const std::array<std::uint16_t, kReportFolders>& list) {
  for (std::size_t j = 0; j < list.size(); ++j) {
    // Entries are folder numbers plus one, with 0 unused: for list {0, 3}, folder 2 is found at
    // position 1. No match gives 0, the same as a match at the first position.
    if (list[j] != 0 && list[j] - 1 == folder) return static_cast<int>(j);
  }
  return 0;
}

void TReportSections::Title(int row, std::size_t section) {
  // The title keeps its wide text: no round trip through the 8-bit code page.
  Put(row, 1, u"[ " + s_.titles[section] + u" ]");
}

void TReportSections::Label(int row, int column, const WideText& caption) {
  // The two tabs stay in the cell's text, so in the saved file the cells after a label stand two
  // fields further right.
  Put(row, column, caption + u"\t\t");
}

TReport TReportSections::Finish() {
  // Rows past the last section's end are dropped, trimming the ten thousand starting rows. Finish
  // moves report_ out, so it must be the last call.
  report_.grid.SetRowCount(report_.rowCount);
  return std::move(report_);
}

void TReportSections::AddGeneralRows() {
  const TGeneralSnapshot& g = s_.general;
  // Row 0 is the grid's fixed header, so the first section starts at row 1.
  const int t = 1;
  Title(t, 0);
  using G = TGeneralSnapshot;
  using R = TSettingRow<G>;
  Settings<G>(t + 1, g,
              {R::Text(&G::pagerType), R::Text(&G::serialNumber), R::Text(&G::customerSerialNumber),
               R::Text(&G::codingFormat), R::Text(&G::frequencyCount), R::Switch(&G::dataInverse),
               R::Switch(&G::alertByFolder), R::Text(&G::frequency1)});
  // Vivud Eviv has one frequency.
  if (!IsVivudEviv()) Setting(t + 9, g.frequency2);
  // Eight settings fill t + 1 to t + 8 and frequency2 takes t + 9. The end is t + 12 whether or
  // not that row is written.
  report_.ends.general = t + 12;
}

void TReportSections::AddRicRows() {
  const TCodeSnapshot& c = s_.code;
  const TPrintRics& r = c.rics;
  const int t = report_.ends.general;
  const int h = t + 1;
  // alertByFolder 0 puts the alert columns in the Code table, while 1 puts them in the Folder
  // table instead.
  const bool perSourceAlerts = s_.general.options.alertByFolder == 0;
  Title(t, 1);

  const WideText* header[] = {
      &c.encryptionCaption,   &c.f1Caption,           &c.f2Caption,        &c.sourcePromptCaption,
      &c.functionTypeCaption, &c.folderCaption,       &c.priorityCaption,  &c.escalatingCaption,
      &c.fixAlertCaption,     &c.interruptVibCaption, &c.alertModeCaption, &c.alertPatternCaption,
      &c.backlightCaption};
  Put(h, 1, u"RIC");
  Put(h, 2, u"Capcode");
  // Without the alert columns, only the first six captions, up to the folder caption, go in
  // columns 3 to 8.
  const int headerColumns = perSourceAlerts ? 13 : 6;
  for (int i = 0; i < headerColumns; ++i) Put(h, 3 + i, *header[i]);

  int listed = 0;
  for (std::size_t ric = 0; ric < kReportRics; ++ric) {
    // A RIC without a capcode is skipped without advancing listed, so the listed RICs are packed
    // four rows apart.
    if (r.capcodes[ric].empty()) continue;
    WideText label = DecimalText(static_cast<int>(ric) + 1);
    if (r.networkIdEnabled != 0 && r.networkIdRic == ric) {
      label += u", " + c.networkIdCaption + u" " + s_.onText;
    }
    const WideText capcode = WidenPageText(r.capcodes[ric]);
    // Eight RICs per mask byte: RIC index 10 reads bit 2 of byte 1.
    const bool encrypted = (r.encryptionMask[ric / 8] >> (ric % 8)) & 1;
    for (std::size_t k = 0; k < kReportFunctions; ++k) {
      const std::size_t source = 4 * ric + k;
      // One row per function: the second listed RIC's third function lands on h + 7.
      const int row = h + 4 * listed + 1 + static_cast<int>(k);
      Put(row, 1, label);
      Put(row, 2, capcode);
      Put(row, 3, OnOff(encrypted));
      Put(row, 4, OnOff(r.flags[ric] & 1));
      Put(row, 5, OnOff(r.flags[ric] & 2));
      Put(row, 6, WidenPageText(r.prompts[source]));
      const char type = r.types[source];
      // Types T, N and A select items 1 to 3, and any other character selects item 0.
      Put(row, 7, ItemAt(c.functionItems, type == 'T' ? 1 : type == 'N' ? 2 : type == 'A' ? 3 : 0));
      Put(row, 8, ItemAt(c.folderItems[k], FolderListPosition(r.folders[source], r.folderList)));
      if (!perSourceAlerts) continue;
      Put(row, 9, OnOff(r.priority[source] != 0));
      Put(row, 10, OnOff(r.escalating[source] != 0));
      Put(row, 11, OnOff(r.fixAlert[source] != 0));
      Put(row, 12, OnOff(r.vibration[source] != 0));
      Put(row, 13, ItemAt(c.alertModeItems[k], r.alertMode[source]));
      Put(row, 14, ItemAt(c.alertPatternItems[k], r.alertPattern[source]));
      Put(row, 15, ItemAt(c.backlightItems[k], r.backlight[source]));
    }
    ++listed;
  }
  // One blank row follows the last listed RIC; with none listed, the end is h + 2.
  report_.ends.code = h + 4 * listed + 2;
}

void TReportSections::AddFolderRows() {
  const TFolderSnapshot& f = s_.folder;
  const int t = report_.ends.code;
  const int h = t + 1;
  const bool perFolderAlerts = s_.general.options.alertByFolder == 1;
  Title(t, 2);

  Put(h, 1, f.folderCaption + u"#");
  Put(h, 2, u"Folder Enable");
  Put(h, 3, u"Leading Enable");
  Put(h, 4, u"Leading Code");
  Put(h, 5, f.promptCaption);
  if (perFolderAlerts) {
    const WideText* header[] = {
        &f.priorityCaption,  &f.escalatingCaption,   &f.fixAlertCaption, &f.interruptVibCaption,
        &f.alertModeCaption, &f.alertPatternCaption, &f.backlightCaption};
    for (int i = 0; i < 7; ++i) Put(h, 6 + i, *header[i]);
  }

  const int count = IsVivudEviv() ? 10 : static_cast<int>(kReportFolders);
  for (int i = 0; i < count; ++i) {
    const TReportFolder& folder = f.folders[static_cast<std::size_t>(i)];
    const int row = h + i + 1;
    Put(row, 1, DecimalText(i + 1));
    Put(row, 2, OnOff(folder.enabled));
    Put(row, 3, OnOff(folder.leadingEnabled));
    Put(row, 4, folder.leadCode);
    Put(row, 5, folder.prompt);
    if (!perFolderAlerts) continue;
    Put(row, 6, OnOff(folder.priority));
    Put(row, 7, OnOff(folder.escalating));
    Put(row, 8, OnOff(folder.fixAlert));
    Put(row, 9, OnOff(folder.vibration));
    Put(row, 10, ItemAt(f.alertModeItems, folder.alertMode));
    Put(row, 11, ItemAt(f.alertPatternItems, folder.alertPattern));
    Put(row, 12, ItemAt(f.backlightItems, folder.backlight));
  }
  report_.ends.folder = h + count + 2;
}

TReport BuildReport(const TReportSnapshot& snapshot) {
  TReportSections sections(snapshot);
  sections.AddGeneralRows();
  sections.AddRicRows();
  sections.AddFolderRows();
  sections.AddProfileRows();
  sections.AddAlertRows();
  sections.AddPasswordRows();
  sections.AddFeatureRows();
  sections.AddRapidRows();
  // Production type 2 alone adds the GSM and Canned Message sections; otherwise Rapid Call's end
  // stays the report's end.
  if (snapshot.general.options.productionType == 2) {
    sections.AddGsmRows();
    sections.AddCannedMessageRows();
  }
  return sections.Finish();
}

}  // namespace k7
