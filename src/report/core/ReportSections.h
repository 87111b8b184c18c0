#pragma once

#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "report/core/Report.h"

// The report's sections and the rules they share. Rows are given relative to a section's title
// row T, as each section lays them out.
namespace k7 {

// One setting row of a section whose page snapshot is S: a text, a password shown masked, or an
// on/off value.
// One asterisk for each character of a password.
WideText MaskedText(std::u16string_view text);
// A page's 8-bit text up to its first zero byte, widened through the fixed code page.
WideText WidenPageText(std::string_view bytes);
WideText DecimalText(int value);
// The item at index, or an empty text when the list has no such item.
const WideText& ItemAt(const TReportItems& items, long index);
// The first position of the Code page's folder list whose entry minus 1 is the folder; 0 when
// there is none.
int FolderListPosition(int folder, const std::array<std::uint16_t, kReportFolders>& list);

template <typename S>
struct TSettingRow {
  enum class Kind { Text, Masked, Switch };
  Kind kind;
  TReportText S::*text = nullptr;
  TReportSwitch S::*flag = nullptr;

  static constexpr TSettingRow Text(TReportText S::*member) { return {Kind::Text, member}; }
  static constexpr TSettingRow Masked(TReportText S::*member) { return {Kind::Masked, member}; }
  static constexpr TSettingRow Switch(TReportSwitch S::*member) {
    return {Kind::Switch, nullptr, member};
  }
};

class TReportSections {
 public:
  explicit TReportSections(const TReportSnapshot& snapshot) : s_(snapshot) {}

  void AddGeneralRows();
  void AddRicRows();
  void AddFolderRows();
  void AddProfileRows();
  void AddAlertRows();
  void AddPasswordRows();
  void AddFeatureRows();
  void AddRapidRows();
  void AddGsmRows();
  void AddCannedMessageRows();

  TReport Finish();

 private:
  // "[ title ]" in column 1 of row; section is 0 for General to 9 for Canned Message.
  void Title(int row, std::size_t section);
  void Put(int row, int column, WideText text) { report_.grid.Set(row, column, std::move(text)); }
  // A label cell: the caption and two tabs, which stay part of the text.
  void Label(int row, int column, const WideText& caption);
  void Setting(int row, const TReportText& setting) {
    Label(row, 1, setting.caption);
    Put(row, 2, setting.value);
  }
  void Switch(int row, const TReportSwitch& setting) {
    Label(row, 1, setting.caption);
    Put(row, 2, OnOff(setting.on));
  }
  // Consecutive setting rows from first on.
  template <typename S>
  void Settings(int first, const S& page, std::initializer_list<TSettingRow<S>> rows) {
    int row = first;
    for (const auto& r : rows) {
      switch (r.kind) {
        case TSettingRow<S>::Kind::Text:
          Setting(row, page.*r.text);
          break;
        case TSettingRow<S>::Kind::Masked:
          Setting(row, {(page.*r.text).caption, MaskedText((page.*r.text).value)});
          break;
        case TSettingRow<S>::Kind::Switch:
          Switch(row, page.*r.flag);
          break;
      }
      ++row;
    }
  }
  const WideText& OnOff(bool on) const { return on ? s_.onText : s_.offText; }
  bool IsVivudEviv() const { return s_.general.options.productionType == 1; }

  const TReportSnapshot& s_;
  TReport report_;
};

}  // namespace k7
