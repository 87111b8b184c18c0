#include "link/ui/WindowPlacement.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace k7 {
namespace {

// Room in a title bar besides the caption: the icon, the buttons and the frame.
constexpr int kTitleBarRoom = 120;
// What a window manager's frame adds around a window before the window is shown and its frame
// is known: the borders, and the title bar above.
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 40;

}  // namespace

void CenterOnScreen(QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

void ResizeWithinScreen(QWidget& window, int width, int height) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen != nullptr) {
    const QSize room = screen->availableGeometry().size();
    width = std::min(width, room.width() - kFrameWidth);
    height = std::min(height, room.height() - kFrameHeight);
  }
  window.resize(width, height);
}

void KeepAbove(QWidget& window, QWidget* owner) {
  if (owner == nullptr) return;
  QWidget* ownerWindow = owner->window();
  ownerWindow->winId();  // both need their native windows to be tied
  window.winId();
  if (window.windowHandle() != nullptr) {
    window.windowHandle()->setTransientParent(ownerWindow->windowHandle());
  }
}

void FitTitle(QWidget& window, QWidget& widen) {
  // Title bars use a bold face of about the application's size.
  QFont font = QApplication::font();
  font.setBold(true);
  const int title = QFontMetrics(font).horizontalAdvance(window.windowTitle()) + kTitleBarRoom;
  int margins = 0;
  if (const QLayout* layout = window.layout()) {
    margins = layout->contentsMargins().left() + layout->contentsMargins().right();
  }
  widen.setMinimumWidth(std::max(widen.minimumWidth(), title - margins));
  window.adjustSize();
}

}  // namespace k7
