#pragma once

#include <QList>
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

// The Tab stops inside root in the order Tab visits them: the order of the top-level window's
// focus chain.
QList<QWidget*> TabStopsIn(const QWidget* root);
// The stop inside root that Tab (next) or Shift+Tab reaches from the widget; null when Tab
// would go round past root's last stop (Shift+Tab past its first).
QWidget* NextTabStopIn(const QWidget* root, const QWidget* from, bool next);

}  // namespace k7
