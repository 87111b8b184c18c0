#pragma once

#include <QComboBox>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "common/Text.h"
#include "pages/KeyFilters.h"
#include "pages/Memo.h"
#include "pages/RadioGroup.h"
#include "pages/SpinEdit.h"

class QCheckBox;
class QFrame;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QTreeWidget;
class QWidget;

// The one way every page builds its controls: each builder names the control with its design
// name (objectName), gives it its help entry and ties its texts to lines of the page's language
// file, so that one routine (ApplyCaptionLines) puts a freshly loaded language on every page.
namespace k7 {

// The help panel shows entry helpTag - 1 of the page's help file for a control (0: no help).
inline constexpr char kHelpTagProperty[] = "helpTag";

// Dynamic properties that tie a control's texts to lines of its page's language file.
inline constexpr char kCaptionLineProperty[] = "captionLine";    // label, group, button, tab page
inline constexpr char kHintLineProperty[] = "hintLine";          // tool tip
inline constexpr char kItemLinesProperty[] = "itemLines";        // list items, line by line
inline constexpr char kItemLineProperty[] = "itemLine";          // first line of the list items
inline constexpr char kNumberedLineProperty[] = "numberedLine";  // "<line> n" for each item...
inline constexpr char kNumberFromProperty[] = "numberFrom";      // ...n counted from this
inline constexpr char kHeaderLinesProperty[] = "headerLines";    // tree/grid column headers

// Sets every text under root (root included) that carries one of the properties above.
void ApplyCaptionLines(QWidget* root, const TextList& lines);

// A control's design name and help entry (counted from 1; 0: no help).
struct TDesign {
  QString name;
  int helpTag = 0;
};

// Where a list's item texts come from in the language file.
class TItemLines {
 public:
  TItemLines() = default;
  // Item i is line first + i.
  static TItemLines From(int first);
  // Item i is lines[i].
  static TItemLines Each(QList<int> lines);
  // Item i is line "line" followed by a space and the number from + i ("STD Tone 20").
  static TItemLines Numbered(int line, int from = 1);

  void ApplyTo(QWidget* control) const;
  // The line of one item, when the item has a line of its own (From, Each).
  std::optional<int> LineOf(int item) const;

 private:
  enum class Kind { None, From, Each, Numbered };
  Kind kind_ = Kind::None;
  int line_ = 0;
  int from_ = 1;
  QList<int> lines_;
};

// The design name of the caption label of a control: "lb_" and the control's name without its
// prefix ("lb_cpbMpc_Alert_Duration" for "cb_cpbMpc_Alert_Duration").
QString CaptionLabelName(const QString& controlName);

QLabel* MakeLabel(QWidget* parent, const TDesign& design, const QString& text, int line = -1);
// The caption label of a control, named by CaptionLabelName unless a name is given; it shows
// the control's help entry too.
QLabel* MakeCaptionLabel(QWidget* control, const QString& text, int line = -1,
                         const QString& name = {});
QGroupBox* MakeGroup(QWidget* parent, const TDesign& design, const QString& title, int line = -1);
// A plain panel that holds other controls (a column, a heading); clicking it shows its help.
QFrame* MakePanel(QWidget* parent, const TDesign& design);
// A drop-down list showing item "item" (-1: none).
QComboBox* MakeList(QWidget* parent, const TDesign& design, const QStringList& items, int item = 0,
                    const TItemLines& lines = {});
// An edit that lets the user put in at most maxLength characters, with a key filter when one
// is given; stored texts go in through ShowText.
QLineEdit* MakeEdit(QWidget* parent, const TDesign& design, int maxLength = 32767,
                    std::optional<TKeyFilter> filter = std::nullopt);
// A memo for a stored text; the text goes in through its Show.
TMemo* MakeMemo(QWidget* parent, const TDesign& design);
QCheckBox* MakeCheck(QWidget* parent, const TDesign& design, const QString& text = {},
                     int line = -1);
// Radio buttons in columns; the title and each item can come from the language file.
TRadioGroup* MakeRadioGroup(QWidget* parent, const TDesign& design, const QString& title,
                            const QStringList& items, int columns, int titleLine = -1,
                            const TItemLines& lines = {});
// A tree with column headers; headerLines[i] (-1: none) is the line of column i's header.
QTreeWidget* MakeTree(QWidget* parent, const TDesign& design, const QStringList& headers,
                      const QList<int>& headerLines = {});
QTableWidget* MakeGrid(QWidget* parent, const TDesign& design, int rows, int columns,
                       const QStringList& headers = {}, const QList<int>& headerLines = {});
QTabWidget* MakeTabs(QWidget* parent, const TDesign& design);
// Fills a page with a scroll box and gives back the widget inside it that the page's rows go
// on, for pages taller than the window. The names are the box's and the content's.
QWidget* MakeScrollContent(QWidget* page, const QString& boxName = "childScrollBox",
                           const QString& contentName = "childScrollContent");
// Appends a row to a grid of label, control and an optional extra control (a tone button)
// in columns 0, 1 and 2; a row without a label leaves column 0 empty.
void AddRow(QGridLayout* grid, QWidget* label, QWidget* control, QWidget* extra = nullptr);
// A tab page, named as designed, whose tab caption can come from the language file.
QWidget* AddTab(QTabWidget* tabs, const TDesign& page, const QString& caption, int line = -1);
TSpinEdit* MakeSpin(QWidget* parent, const TDesign& design, qlonglong minValue, qlonglong maxValue);
QPushButton* MakeButton(QWidget* parent, const TDesign& design, const QString& text, int line = -1,
                        const QString& hint = {});
// The button beside an alert pattern list that plays its tone: one look and one square size on
// every page.
QPushButton* MakeToneButton(QWidget* parent, const TDesign& design);

// The items "<prefix>first<unit>" .. "<prefix>last<unit>" of a list of numbers.
QStringList NumberedItems(int first, int last, const QString& unit = {},
                          const QString& prefix = {});

// Gives an edit its input mask (Qt's syntax). A click into the edit while it holds nothing but
// the mask puts the cursor at the first position, so what the user types fills the edit from
// its start, wherever among the blanks the click landed.
void SetEditMask(QLineEdit* edit, const QString& mask);

// Makes a control as wide as it needs to show that many characters like the sample, and no
// wider, so that short fields do not stretch across a page.
void FitToCharacters(QWidget* control, int characters, QChar sample = u'0');
// Makes a tree at least as wide as its widest item (after its items or captions change), so
// that check-box lists do not cut their captions.
void FitTreeToItems(QTreeWidget* tree);

// Shows a list item; an index outside the items selects none (a stored value the list does
// not offer).
void ShowItem(QComboBox* list, int item);

// A list or radio group without a selection keeps the held value (a value outside the items
// stays as stored); otherwise the held value becomes the item index + offset. True when taken.
template <typename T>
bool TakeIndex(const QComboBox* list, T& held, int offset = 0) {
  if (list->currentIndex() < 0) return false;
  held = static_cast<T>(list->currentIndex() + offset);
  return true;
}
template <typename T>
bool TakeIndex(const TRadioGroup* group, T& held, int offset = 0) {
  if (group->ItemIndex() < 0) return false;
  held = static_cast<T>(group->ItemIndex() + offset);
  return true;
}

}  // namespace k7
