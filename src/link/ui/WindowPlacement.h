#pragma once

class QWidget;

namespace k7 {

// Centres a top-level window on the primary screen.
void CenterOnScreen(QWidget& window);

// Gives a window its designed size, or less where the screen is smaller, so that its frame and
// its buttons stay on the screen.
void ResizeWithinScreen(QWidget& window, int width, int height);

// Keeps a top-level window without parent above the owner's window (transient for it), so a
// click on the owner never hides it, while a disabled owner leaves it usable.
void KeepAbove(QWidget& window, QWidget* owner);

// Widens a window that keeps its own size so that its title bar shows the whole caption.
// widen: the control whose minimum width makes the window wider.
void FitTitle(QWidget& window, QWidget& widen);

}  // namespace k7
