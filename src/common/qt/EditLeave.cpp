#include "common/qt/EditLeave.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <utility>

namespace k7 {
namespace {

const QMdiSubWindow* CodeplugWindowOf(const QWidget* widget) {
  while (widget != nullptr && qobject_cast<const QMdiSubWindow*>(widget) == nullptr) {
    widget = widget->parentWidget();
  }
  return static_cast<const QMdiSubWindow*>(widget);
}

class LeaveWatch : public QObject {
 public:
  LeaveWatch(QWidget* control, std::function<void()> action)
      : QObject(control), control_(control), action_(std::move(action)) {
    control->installEventFilter(this);
  }

  void Run() const { action_(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == control_ && event->type() == QEvent::FocusOut &&
        MovesOn(static_cast<QFocusEvent*>(event)->reason())) {
      action_();
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  // Whether the focus went on to another control of the window. When the focus leaves, the
  // control that takes it already has it.
  bool MovesOn(Qt::FocusReason reason) const {
    if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason ||
        reason == Qt::MenuBarFocusReason) {
      return false;
    }
    const QWidget* focus = QApplication::focusWidget();
    if (focus == nullptr || focus->window() != control_->window()) return false;
    // The main window's own controls (the page tree, the tool bar) belong to every codeplug
    // window.
    const QMdiSubWindow* to = CodeplugWindowOf(focus);
    return to == nullptr || to == CodeplugWindowOf(control_);
  }

  QWidget* control_;
  std::function<void()> action_;
};

const LeaveWatch* WatchOf(const QWidget* control) {
  for (const QObject* child : control->children()) {
    if (const auto* watch = dynamic_cast<const LeaveWatch*>(child)) return watch;
  }
  return nullptr;
}

}  // namespace

void OnLeave(QWidget* control, std::function<void()> action) {
  new LeaveWatch(control, std::move(action));
}

void FinishOpenEdit(QWidget* focus) {
  if (focus == nullptr) return;
  auto* spin = qobject_cast<QAbstractSpinBox*>(focus);
  if (spin == nullptr) spin = qobject_cast<QAbstractSpinBox*>(focus->parentWidget());
  QWidget* control = spin != nullptr ? spin : focus;
  const LeaveWatch* watch = WatchOf(control);
  auto* edit = spin != nullptr ? spin->findChild<QLineEdit*>() : qobject_cast<QLineEdit*>(focus);
  if (watch == nullptr || edit == nullptr || !edit->isModified() || !edit->hasAcceptableInput()) {
    return;
  }
  watch->Run();
}

}  // namespace k7
