#pragma once

#include <functional>

class QWidget;

namespace k7 {

// Leaving an edit is the focus moving on to another control of its window: of its codeplug
// window, or of the dialog it is in. A menu (of the menu bar or the edit's own), a message box,
// another program or another codeplug window taking the focus for a while leaves the edit open:
// its action waits for the move that follows, and runs then, once. A check putting the focus
// back into a control it refused (FocusRefused) takes it from the control the user had gone to:
// that control is not left by the user. A command run while the edit is open takes its text
// through the page's check and leaves the edit open: the user's move that follows runs the
// action as any leave does.
void OnLeave(QWidget* control, std::function<void()> action);

// Whether the focus is with a control of control's own window, the one the user works in: of
// its codeplug window or dialog, or of the main window's own panel (the page tree, the tool
// bar), which belongs to every codeplug window. A list's drop-down is with its list. Another
// codeplug window, a codeplug window's own frame (its title bar and buttons), a message box or
// another program holding the focus is not.
bool FocusIsInWindowOf(const QWidget* control);

// Closes the drop-downs and menus open: they keep the mouse and the keys from a message box
// and from a control that a check gives the focus back.
void CloseDropDowns();

// While one lives, a codeplug window is being left for another one and its page is checked
// quietly: the checks show no message and move no focus, so the window the user chose stays the
// active one, with the focus where the user put it. A refused value waits for the user's return.
class LeavingWindow {
 public:
  LeavingWindow();
  ~LeavingWindow();
  LeavingWindow(const LeavingWindow&) = delete;
  LeavingWindow& operator=(const LeavingWindow&) = delete;
};

// Puts the focus into a control whose value a check refused, with the tabs that hold it in
// front, so that the user's next keys mend it; nothing while its window is being left.
void FocusRefused(QWidget* control);

}  // namespace k7
