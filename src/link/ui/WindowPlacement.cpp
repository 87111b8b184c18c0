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

// Asked of the window itself: the widget's own copy may still be that of a window not yet
// framed.
QMargins FrameMargins(const QWidget& window) {
  const QWindow* handle = window.windowHandle();
  return handle != nullptr ? handle->frameMargins() : QMargins();
}

// The window manager draws the program's windows in the same frame, but tells it only for a
// window it has shown.
QMargins ExpectedFrameMargins(const QWidget& window) {
  QMargins margins = FrameMargins(window);
  if (!margins.isNull()) return margins;
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other->isVisible() && !(margins = FrameMargins(*other)).isNull()) return margins;
  }
  return {};
}

// Centres the window's frame on area, within bounds.
void CenterOn(QWidget& window, const QRect& area, const QRect& bounds) {
  // The size the texts give a layout comes with its next activation, which may not have come.
  if (QLayout* layout = window.layout()) layout->activate();
  // A size the platform gave the window before its layout fixed its size may still stand (a box
  // shown from its show handler lets it through); Qt bounds it to the layout's limits.
  const QSize size = window.size().expandedTo(window.minimumSize()).boundedTo(window.maximumSize());
  const QMargins margins = ExpectedFrameMargins(window);
  QRect frame = QRect(window.geometry().topLeft(), size).marginsAdded(margins);
  frame.moveCenter(area.center());
  frame.moveLeft(
      std::max(bounds.left(), std::min(frame.left(), bounds.right() + 1 - frame.width())));
  frame.moveTop(
      std::max(bounds.top(), std::min(frame.top(), bounds.bottom() + 1 - frame.height())));
  // Placed by its inside: a move places the frame before the window is made and the inside
  // afterwards.
  window.setGeometry(frame.marginsRemoved(margins));
}

}  // namespace

void CenterOnScreen(QWidget& window) { CenterOnOwner(window, nullptr); }

void CenterOnDesktop(QWidget& window) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect desktop = screen->availableVirtualGeometry();
  CenterOn(window, desktop, desktop);
}

void CenterOnOwner(QWidget& window, const QWidget* owner) {
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return;
  const QRect free = screen->availableGeometry();
  const QWidget* ownerWindow = owner != nullptr ? owner->window() : nullptr;
  CenterOn(window,
           ownerWindow != nullptr ? ownerWindow->geometry().marginsAdded(FrameMargins(*ownerWindow))
                                  : free,
           free);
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
