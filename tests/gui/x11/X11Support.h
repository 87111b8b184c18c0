#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "common/qt/QtMessageSink.h"

namespace k7::test {

// How long a test waits for what the window manager or the event loop does: generous, as a busy
// machine answers late, and spent only when the answer does not come.
inline constexpr int kWindowManagerWaitMs = 20000;
// How long a test gives what must not happen (a second message, a move of the focus) the time to
// show, once what had to happen did.
inline constexpr int kQuietMs = 300;

// Runs the event loop, at least once, until the condition holds; false when it did not within
// the time.
bool WaitUntil(const std::function<bool()>& condition, int ms = kWindowManagerWaitMs);
// Shows the window maximized; false when the window manager did not make it the active window
// within the time.
bool ShowMaximizedAndActive(QWidget& window);
// Runs the event loop for a while: for what can only be seen not to happen.
void Settle(int ms);

// The window manager's view of the display (EWMH root properties), by X window id.
std::vector<WId> StackingOrder();  // bottom to top
WId ActiveXWindow();
// A text property of a window as the window manager reads it ("_NET_WM_NAME", ...); empty
// when the window has none.
QString WindowProperty(WId window, const char* property);

// Index of the window in the stacking order; -1 when the window manager does not list it.
int StackingIndex(const QWidget& window);

// Asks the window manager to close the window, as its close box or Alt+F4 does
// (_NET_CLOSE_WINDOW); false when the request could not be sent.
bool AskWindowManagerToClose(const QWidget& window);
// Asks the window manager to minimize the window, as its minimize button does.
bool AskWindowManagerToMinimize(const QWidget& window);

// Shows a modal dialog over parent until the window manager has made it active, then closes
// it: a stand-in for a file dialog.
void ShowModalPause(QWidget* parent);

// The whole screen as PNG under the build's screenshot folder.
void SaveScreenshot(const QString& name);

// The program's own message boxes, each answered once the window manager made it the active
// window (a question with the chosen button, any other box with OK); every text is recorded,
// also of a box that comes up while another is open.
class AnsweringBoxes : public MessageSink {
 public:
  int ShowBox(std::u16string_view text, std::u16string_view caption, TMessageKind kind) override;
  void ShowPlain(std::u16string_view text) override;

  int answer = kButtonOk;
  std::vector<std::u16string> texts;

 private:
  QtMessageSink boxes_;
};

}  // namespace k7::test
