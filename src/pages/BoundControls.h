#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

#include "codeplug/Codeplug.h"
#include "pages/PageKit.h"

class QLabel;
class QWidget;

namespace k7 {

enum class TBoundKind { List, Check, Radio, Spin };

// One control that edits one field variable and behaves like many others: the page keeps the
// field's value, shows it in the control and takes it back. Item = value - offset, or the
// position of the value in table when one is given; a check box can edit one bit of its field.
struct TBoundRow {
  TBoundKind kind = TBoundKind::List;
  TDesign design{};
  std::uint16_t CodeplugFields::*field = nullptr;
  QStringList items{};     // lists and radio groups
  int item = 0;            // the designed item, shown until the first show
  TItemLines itemLines{};  // where the items' texts come from
  QString caption{};       // the caption label's text (a radio group's title)
  int captionLine = -1;
  QString labelName{};  // the caption label's name when it is not "lb_" + the control's
  int offset = 0;
  std::vector<int> table{};
  int bit = -1;
  int columns = 1;  // radio groups
  qlonglong min = 0;
  qlonglong max = 0;  // spin edits
  // The page clamps the spin's value into its range at every collect, edited or not;
  // otherwise a spin the user left as shown keeps its value.
  bool clampOnCollect = false;
  int step = 0;  // the collect step that takes the row
};

// A list row: item = value - offset, or the items' lines; its caption label (named labelName
// when given) reads caption, or line captionLine of the page's language file.
TBoundRow BoundList(const char* name, int tag, std::uint16_t CodeplugFields::*field,
                    QStringList items, int item, const char* caption, int captionLine, int step = 0,
                    int offset = 0, TItemLines lines = {}, const char* labelName = "");
// A radio group in columns, nothing checked until the first show; its title reads title, or line
// titleLine of the page's language file.
TBoundRow BoundRadio(const char* name, int tag, std::uint16_t CodeplugFields::*field,
                     const char* title, QStringList items, int titleLine, TItemLines itemLines,
                     int columns, int step = 0);

// A table of bound rows: builds their controls (and caption labels) once, then loads, shows,
// collects and stores them all in one loop each. Collecting keeps the stored value where the
// user chose nothing: a list or radio group without a selection (its -1 never reaches the
// image), or a spin edit the user left as shown (unless its row clamps on collect).
class TBoundControls {
 public:
  TBoundControls(QWidget* parent, std::vector<TBoundRow> rows);

  QWidget* Control(const QString& name) const;
  template <typename W>
  W* Get(const QString& name) const {
    return qobject_cast<W*>(Control(name));
  }
  // The caption label of a row's control, none when the row has no caption.
  QLabel* Label(const QString& name) const;

  void Load(const CodeplugFields& fields);
  void Store(CodeplugFields& fields) const;
  void Show();
  // Takes the rows of one collect step, or every row.
  void Collect(std::optional<int> step = std::nullopt);

  std::uint16_t Value(const QString& name) const;
  void SetValue(const QString& name, std::uint16_t value);

 private:
  struct Bound {
    TBoundRow row;
    QWidget* control = nullptr;
    QLabel* label = nullptr;
    std::uint16_t value = 0;
  };
  const Bound* Find(const QString& name) const;
  Bound* Find(const QString& name);
  static int ItemOf(const TBoundRow& row, std::uint16_t value);
  static void ShowRow(const Bound& bound);
  static void CollectRow(Bound& bound);

  std::vector<Bound> rows_;
};

}  // namespace k7
