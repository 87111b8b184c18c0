#pragma once

#include <functional>

class QWidget;

namespace k7 {

// Leaving an edit is the focus moving on to another control of its window: of its codeplug
// window, or of the dialog it is in. A menu (of the menu bar or the edit's own), a message box,
// another program or another codeplug window taking the focus for a while leaves the edit open:
// its action waits for the move that follows, and runs then, once.
void OnLeave(QWidget* control, std::function<void()> action);

// Runs the leave action of the control with the focus (null: none), or of the spin box whose
// edit it is, when the user changed its text: a command run while an edit is still open takes
// what was typed.
void FinishOpenEdit(QWidget* focus);

}  // namespace k7
