#pragma once

#include <QObject>

class QWidget;

namespace k7 {

// A push button that carries this property (true) changes no value when clicked: a tone
// preview.
inline constexpr char kChangesNoValueProperty[] = "changesNoValue";

// Tells when the user changes a value in a control inside the watched widget: types, pastes,
// drops, deletes, undoes or redoes in an edit, a spin edit or a memo, steps a spin edit, chooses
// another list item, ticks a check box, clicks a radio button or a push button, commits a grid cell
// or ticks a check box in a tree. What the program puts into its controls never counts, nor do a
// key a filter refused, the list item already chosen chosen again or the radio button already
// checked clicked again. A change the user undoes by hand still counts. Controls made later (a
// list's drop-down, a page's late rows) are watched from their first show.
class TUserEdits : public QObject {
  Q_OBJECT

 public:
  // Watches root and everything inside it, for as long as root lives.
  explicit TUserEdits(QWidget* root);

 signals:
  void Edited();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Watch(QWidget* widget);
  void WatchControl(QWidget* widget);
};

}  // namespace k7
