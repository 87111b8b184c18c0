#pragma once

#include <QWidget>
#include <QWindow>

namespace k7 {

// Makes a window without Qt parent stay above its owner. The pager operations disable the
// main window, and a disabled widget disables its children, windows among them: a tool that
// must stay usable meanwhile cannot be the main window's child.
inline void KeepAboveOwner(QWidget& window, QWidget* owner) {
  if (owner == nullptr) return;
  window.winId();  // makes the native windows that carry the stacking hint
  owner->winId();
  if (window.windowHandle() && owner->windowHandle()) {
    window.windowHandle()->setTransientParent(owner->windowHandle());
  }
}

}  // namespace k7
