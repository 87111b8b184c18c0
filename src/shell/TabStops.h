#pragma once

#include <QObject>

class QWidget;

namespace k7 {

// Keeps read-only edits out of the Tab order inside the watched widgets, also when a page
// makes an edit read-only later or adds one: Tab goes from control to control the user can
// change. A click still focuses a read-only edit, so its text can be selected and copied.
class ReadOnlyTabStops : public QObject {
  Q_OBJECT

 public:
  explicit ReadOnlyTabStops(QObject* parent);
  // Watches the widget and everything inside it.
  void Watch(QWidget* widget);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace k7
