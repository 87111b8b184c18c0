#pragma once

#include <QWidget>
#include <vector>

#include "report/core/ReportSnapshot.h"

// Reads what the report shows from a page's controls, found by their design names. A control a
// page does not have (yet) reads as an empty text, an unchecked box or an empty list, so the
// report of such a page is empty rather than wrong.
namespace k7 {

// The caption of a label, group box, radio group or button.
WideText CaptionOf(const QWidget* page, const char* name);
// The value a control shows: an edit's or spin edit's text, a value label's caption, the
// selected item of a list, the checked item of a radio group; empty when nothing is selected.
WideText ValueOf(const QWidget* page, const char* name);
// Whether a check box or radio button is checked.
bool IsCheckedOn(const QWidget* page, const char* name);
// The item index a list has selected; -1 when none (or no such list).
int SelectedIndexOf(const QWidget* page, const char* name);
// The items of a list, in list order.
TReportItems ItemsOf(const QWidget* page, const char* name);
// The texts of one column of a table, row by row.
std::vector<WideText> ColumnTextsOf(const QWidget* page, const char* name, int column);
// The text of column 0 of a tree's or table's header.
WideText HeaderTextOf(const QWidget* page, const char* name);

// A setting row: the caption of label and the value of control.
inline TReportText SettingOf(const QWidget* page, const char* label, const char* control) {
  return {CaptionOf(page, label), ValueOf(page, control)};
}
// An on/off row: the caption of label and the state of check box.
inline TReportSwitch SwitchOf(const QWidget* page, const char* label, const char* box) {
  return {CaptionOf(page, label), IsCheckedOn(page, box)};
}

}  // namespace k7
