#include "common/qt/EditLeave.h"

#include <QApplication>
#include <QFocusEvent>
#include <QMdiSubWindow>
#include <QTabWidget>
#include <optional>
#include <utility>

#include "common/MessageSink.h"
#include "common/ProgramState.h"

namespace k7 {
namespace {

// The codeplug windows being left for another one (nested when a check opens a window).
int leavingWindows = 0;
// Set while a check puts the focus back into a control it refused.
bool focusGoingBack = false;

// The control the focus is with: a list's drop-down or a control's own menu holds the focus as
// a window of its own, opened over its control.
const QWidget* ControlOf(const QWidget* focus) {
  while (focus != nullptr && focus->window()->windowType() == Qt::Popup &&
         focus->window()->parentWidget() != nullptr) {
    focus = focus->window()->parentWidget();
  }
  return focus;
}

const QMdiSubWindow* CodeplugWindowOf(const QWidget* widget) {
  while (widget != nullptr && qobject_cast<const QMdiSubWindow*>(widget) == nullptr) {
    widget = widget->parentWidget();
  }
  return static_cast<const QMdiSubWindow*>(widget);
}

// Keeps the messages shown while it lives to itself.
class QuietMessages : public MessageSink {
 public:
  QuietMessages() : outer_(Services().messages) { Services().messages = this; }
  ~QuietMessages() override { Services().messages = outer_; }
  QuietMessages(const QuietMessages&) = delete;
  QuietMessages& operator=(const QuietMessages&) = delete;

  int ShowBox(std::u16string_view, std::u16string_view, TMessageKind) override { return kButtonOk; }
  void ShowPlain(std::u16string_view) override {}

 private:
  MessageSink* outer_;
};

std::optional<QuietMessages> quietMessages;

class LeaveWatch : public QObject {
 public:
  LeaveWatch(QWidget* control, std::function<void()> action)
      : QObject(control), control_(control), action_(std::move(action)) {
    control->installEventFilter(this);
  }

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
        reason == Qt::MenuBarFocusReason || focusGoingBack) {
      return false;
    }
    return FocusIsInWindowOf(control_);
  }

  QWidget* control_;
  std::function<void()> action_;
};

}  // namespace

void OnLeave(QWidget* control, std::function<void()> action) {
  new LeaveWatch(control, std::move(action));
}

bool FocusIsInWindowOf(const QWidget* control) {
  const QWidget* focus = ControlOf(QApplication::focusWidget());
  if (focus == nullptr || focus->window() != control->window()) return false;
  const QMdiSubWindow* to = CodeplugWindowOf(focus);
  // A codeplug window's own frame (its title bar and buttons) is no control of it.
  if (to == focus) return false;
  return to == nullptr || to == CodeplugWindowOf(control);
}

void CloseDropDowns() {
  // A popup that refuses to close ends the loop.
  for (QWidget* popup = QApplication::activePopupWidget(); popup != nullptr;) {
    popup->close();
    QWidget* next = QApplication::activePopupWidget();
    popup = next != popup ? next : nullptr;
  }
}

LeavingWindow::LeavingWindow() {
  if (leavingWindows++ == 0) quietMessages.emplace();
}

LeavingWindow::~LeavingWindow() {
  if (--leavingWindows == 0) quietMessages.reset();
}

void FocusRefused(QWidget* control) {
  if (leavingWindows > 0) return;
  for (QWidget* page = control; page->parentWidget() != nullptr; page = page->parentWidget()) {
    // A tab's page sits in the tab widget's own stack.
    auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
    if (tabs != nullptr && tabs->indexOf(page) >= 0) tabs->setCurrentWidget(page);
  }
  // The keys go to an open drop-down, not to the control.
  CloseDropDowns();
  const bool goingBack = std::exchange(focusGoingBack, true);
  control->setFocus();
  focusGoingBack = goingBack;
}

}  // namespace k7
