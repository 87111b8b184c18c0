#pragma once

class QWidget;

namespace k7 {

// Centres a top-level window on the primary screen's free area, at the size its layout gives
// it: called once its texts are applied. The frame is centred, title bar included; until the
// window has been shown its frame is not known, and that of a shown window stands for it.
void CenterOnScreen(QWidget& window);

// Centres a top-level window in the same way on the desktop: the free area of all screens
// together, which is the screen's with one screen.
void CenterOnDesktop(QWidget& window);

// Centres a top-level window on its owner's window in the same way, kept on the screen; without
// an owner, on the screen.
void CenterOnOwner(QWidget& window, const QWidget* owner);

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
