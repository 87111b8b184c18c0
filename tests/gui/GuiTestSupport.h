#pragma once

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace k7::test {

// How long a window other than the one a test waits for may stay in front before the test
// closes it (the program may show and end one of its own meanwhile), and how often it looks.
inline constexpr qint64 kWindowWaitMs = 10000;
inline constexpr int kWindowPollMs = 10;

// Whether the window is the active one as the user finds it: offscreen once Qt made it so, under
// a window manager once the manager gave it the keyboard. Each test program defines it for its
// display (GuiTestMain.cpp, x11/X11Support.cpp).
bool IsActiveOnDisplay(const QWidget& window);

// The window that takes the input: an open popup (a menu, a list's items), else a modal window.
inline QWidget* FrontWindow() {
  if (QWidget* popup = QApplication::activePopupWidget()) return popup;
  return QApplication::activeModalWidget();
}

// Ends a window that holds its opener in an event loop of its own, so that the opener goes on.
inline void CloseFrontWindow(QWidget* window) {
  if (auto* dialog = qobject_cast<QDialog*>(window)) {
    dialog->reject();
  } else {
    window->close();
  }
}

// The work of WhileShown, for a window told apart by actOn: it acts on the window in front and
// gives true when that is the one waited for (named wanted).
inline ::testing::AssertionResult RunWhileShown(const char* wanted,
                                                const std::function<void()>& command,
                                                const std::function<bool(QWidget*)>& actOn) {
  bool shown = false;
  QPointer<QWidget> other;  // a window in front that is not the one waited for
  QElapsedTimer otherSince;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const QPointer<QWidget> front = FrontWindow();
    if (front == nullptr) return;
    if (!shown && actOn(front)) {
      shown = true;
      if (front != nullptr && front->isVisible()) CloseFrontWindow(front);
      return;
    }
    if (front != other) {
      other = front;
      otherSince.start();
    } else if (otherSince.elapsed() > kWindowWaitMs) {
      ADD_FAILURE() << "a " << front->metaObject()->className() << " (\""
                    << front->windowTitle().toStdString() << "\") stayed in front "
                    << (shown ? "after" : "instead of") << " the " << wanted << "; closed";
      CloseFrontWindow(front);
    }
  });
  poll.start(kWindowPollMs);
  command();
  if (!shown) return ::testing::AssertionFailure() << "no " << wanted << " showed";
  return ::testing::AssertionSuccess() << "a " << wanted << " showed";
}

// Runs command, which shows a window of type Window that holds it in an event loop of its own
// (a dialog, a message box, a menu), and runs act on that window while it is shown; the window is
// closed after act if act left it open. Fails when command returned without showing one. Any
// other window that stays in front meanwhile is closed with a failure, so that command returns
// rather than the test hanging.
template <typename Window>
::testing::AssertionResult WhileShown(const std::function<void()>& command,
                                      const std::function<void(Window&)>& act) {
  return RunWhileShown(Window::staticMetaObject.className(), command, [&act](QWidget* front) {
    auto* window = qobject_cast<Window*>(front);
    if (window != nullptr) act(*window);
    return window != nullptr;
  });
}

// Opens a line edit's own menu, as the menu key does, and chooses an item with Enter. Qt names
// no item of that menu, so the item is told by its caption ("&Paste") in the language Qt shows
// it in.
inline void ChooseFromEditMenu(QLineEdit* edit, const char* caption) {
  const QString shown = QLineEdit::tr(caption);
  EXPECT_TRUE(WhileShown<QMenu>(
      [edit] {
        QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(1, 1),
                                  edit->mapToGlobal(QPoint(1, 1)));
        QApplication::sendEvent(edit, &menuKey);
      },
      [&shown](QMenu& menu) {
        QAction* item = nullptr;
        for (QAction* action : menu.actions()) {
          // The caption is followed by the item's keys.
          if (action->text().section('\t', 0, 0) == shown) item = action;
        }
        ASSERT_NE(item, nullptr) << "no " << shown.toStdString() << " in the menu";
        menu.setActiveAction(item);
        QTest::keyClick(&menu, Qt::Key_Return);
      }))
      << caption;
}

// Chooses an item of a list as a user does: the list opened, the item picked and Enter pressed.
inline void Choose(QComboBox* list, int item) {
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(item >= 0 && item < list->count()) << item << " of " << list->count();
  list->showPopup();
  QAbstractItemView* view = list->view();
  view->setCurrentIndex(list->model()->index(item, list->modelColumn(), list->rootModelIndex()));
  QTest::keyClick(view, Qt::Key_Return);
  if (view->isVisible()) {
    list->hidePopup();
    ADD_FAILURE() << "Enter left the items of " << list->objectName().toStdString() << " open";
  }
}

}  // namespace k7::test
