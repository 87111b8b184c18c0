// What only a window manager shows: which window is in front and has the focus after a dialog
// or the progress window closed, which window stays above which, restoring from the task bar,
// and what the title bar shows.
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <algorithm>
#include <string_view>
#include <vector>

#include "ActiveShellTest.h"
#include "X11Support.h"
#include "link/ui/QtLinkUi.h"
#include "shell/ApplicationSetup.h"
#include "shell/CodeplugForm.h"

namespace k7 {
namespace {

using test::FixtureKind;

// How long a raise is given to put a window above one that has to stay on top.
constexpr int kRestackMs = 500;

class WindowManagerTest : public test::ActiveShellTest {
 protected:
  QString Fixture(const std::string& name) {
    return test::WriteCodeplugFile(dir.path() / name,
                                   test::ActiveProfileFixture(FixtureKind::Basic));
  }

  // A window with the focus in an edit of its page, as a user leaves it.
  TFormCodeplug* OpenAndFocus(const std::string& name) {
    OpenFiles({Fixture(name)});
    TFormCodeplug* window = form.ActiveCodeplugForm();
    EXPECT_NE(window, nullptr);
    if (window == nullptr) return nullptr;
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
      if (edit->isVisible() && edit->isEnabled() && !edit->isReadOnly()) {
        edit->setFocus(Qt::MouseFocusReason);
        EXPECT_TRUE(test::WaitUntil([edit] { return edit->hasFocus(); }));
        break;
      }
    }
    return window;
  }

  // The new window is the one the user works in: active in the work area, paired with the
  // shown sheet, and holding the keyboard focus, in the main window the window manager made
  // active.
  void ExpectInFront(TFormCodeplug* window) {
    EXPECT_TRUE(test::WaitUntil([this, window] {
      return InFront(window) && window->isAncestorOf(QApplication::focusWidget());
    })) << "not in front with the focus";
    EXPECT_EQ(test::ActiveXWindow(), form.winId());
    EXPECT_EQ(form.ActiveCodeplugForm(), window);
    ASSERT_NE(form.MdiArea()->activeSubWindow(), nullptr);
    EXPECT_EQ(form.MdiArea()->activeSubWindow()->widget(), window);
    EXPECT_EQ(form.PageControl()->currentWidget(), form.TreeOf(window));
    EXPECT_EQ(State().CurrentFileName, form.CaptionOf(window).toStdString());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(window->isAncestorOf(focus)) << focus->objectName().toStdString();
  }
};

TEST_F(WindowManagerTest, OpenLeavesTheNewWindowInFrontWithTheFocus) {
  TFormCodeplug* first = OpenAndFocus("first.cp");
  ASSERT_NE(first, nullptr);
  dialogs.whileOpen = test::ShowModalPause;
  OpenFiles({Fixture("second.cp")});
  ASSERT_EQ(form.CodeplugForms().size(), 2u);
  ExpectInFront(form.CodeplugForms()[1]);
}

TEST_F(WindowManagerTest, ReadPagerLeavesTheNewWindowInFrontWithTheFocus) {
  TFormCodeplug* first = OpenAndFocus("first.cp");
  ASSERT_NE(first, nullptr);
  const QString file = Fixture("pager.cp");
  dispatcher.makeCodeplug = [this, file] { return Decode(file); };
  // The program's own progress window comes and goes while the main window is disabled.
  dispatcher.during = [this] {
    QtLinkUi ui(&form);
    TFmProgressBar1* progress = ui.OpenProgressWindow(true);
    EXPECT_TRUE(test::WaitUntil([progress] { return test::IsActiveOnDisplay(*progress); }));
    ui.CloseProgressWindow();
  };
  form.readPagerClick();
  ASSERT_EQ(form.CodeplugForms().size(), 2u);
  EXPECT_EQ(form.CaptionOf(form.CodeplugForms()[1]), "NONAME2");
  ExpectInFront(form.CodeplugForms()[1]);
}

TEST_F(WindowManagerTest, ProgressWindowStaysAboveTheDisabledMainWindow) {
  QtLinkUi ui(&form);
  form.SetMenuState(false, false, 0);
  TFmProgressBar1* progress = ui.OpenProgressWindow(true);
  ASSERT_TRUE(test::WaitUntil([progress] { return test::StackingIndex(*progress) >= 0; }));
  // A click on the disabled main window raises it; the window manager keeps the progress window
  // above it, which only a while shows.
  form.raise();
  form.activateWindow();
  test::Settle(kRestackMs);
  EXPECT_GT(test::StackingIndex(*progress), test::StackingIndex(form));
  EXPECT_TRUE(progress->isEnabled());
  ui.CloseProgressWindow();
  form.SetMenuState(true, true, 0);
}

// Counts the close requests a window is given.
class CloseRequests : public QObject {
 public:
  explicit CloseRequests(QWidget& window) { window.installEventFilter(this); }
  int count = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) ++count;
    return false;
  }
};

// The window manager offers a close box and Alt+F4 although the window asks for none: its close
// is refused while the operation runs, and the program's own close at the end goes through.
TEST_F(WindowManagerTest, ProgressWindowRefusesTheWindowManagersCloseUntilTheOperationEnds) {
  QtLinkUi ui(&form);
  form.SetMenuState(false, false, 0);
  QPointer<TFmProgressBar1> progress = ui.OpenProgressWindow(true);
  ASSERT_TRUE(test::WaitUntil([&progress] { return test::StackingIndex(*progress) >= 0; }));
  const WId id = progress->winId();
  const CloseRequests requests(*progress);
  ASSERT_TRUE(test::AskWindowManagerToClose(*progress));
  ASSERT_TRUE(test::WaitUntil([&requests] { return requests.count > 0; }))
      << "the window manager passed no close request on";
  test::Settle(test::kQuietMs);
  ASSERT_TRUE(progress);
  EXPECT_TRUE(progress->isVisible());
  EXPECT_GE(test::StackingIndex(*progress), 0);

  ui.CloseProgressWindow();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(progress);
  EXPECT_TRUE(test::WaitUntil([id] {
    const auto order = test::StackingOrder();
    return std::find(order.begin(), order.end(), id) == order.end();
  }));
  form.SetMenuState(true, true, 0);
}

// The progress window asks for a title bar without buttons: no minimize, maximize or close
// (the window manager may offer them all the same; openbox does).
TEST_F(WindowManagerTest, TheProgressWindowAsksForNoButtons) {
  QtLinkUi ui(&form);
  form.SetMenuState(false, false, 0);
  TFmProgressBar1* progress = ui.OpenProgressWindow(true);
  ASSERT_TRUE(test::WaitUntil([progress] { return test::StackingIndex(*progress) >= 0; }));
  const Qt::WindowFlags flags = progress->windowFlags();
  const QStringList motif =
      test::WindowProperty(progress->winId(), "_MOTIF_WM_HINTS").split(", ");  // flags, functions
  ui.CloseProgressWindow();
  form.SetMenuState(true, true, 0);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  for (const Qt::WindowType button : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                      Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint}) {
    EXPECT_FALSE(flags & button) << button;
  }
  ASSERT_GE(motif.size(), 2);
  EXPECT_TRUE(motif[0].toUInt(nullptr, 16) & 0x01) << "the functions are given";
  // Minimize 0x08, maximize 0x10, close 0x20.
  EXPECT_FALSE(motif[1].toUInt(nullptr, 16) & (0x08 | 0x10 | 0x20))
      << motif.join(", ").toStdString();
}

// During Read Pager the progress window shows over the disabled main window.
class ExchangeTest : public WindowManagerTest {
 protected:
  void SetUp() override {
    WindowManagerTest::SetUp();
    Services().messages = &boxes;
    boxes.answer = kButtonNo;  // a question that came would keep the program
    const QString file = Fixture("pager.cp");
    dispatcher.makeCodeplug = [this, file] { return Decode(file); };
  }

  // Runs Read Pager with the program's own progress window; during runs while it is shown.
  void ReadPager(const std::function<void(TFmProgressBar1&)>& during) {
    dispatcher.during = [this, during] {
      QtLinkUi ui(&form);
      TFmProgressBar1* progress = ui.OpenProgressWindow(true);
      ASSERT_TRUE(test::WaitUntil([progress] { return test::IsActiveOnDisplay(*progress); }))
          << "the window manager never activated the progress window";
      during(*progress);
      ui.CloseProgressWindow();
    };
    form.readPagerClick();
    EXPECT_TRUE(test::WaitUntil([this] {
      return QApplication::activeModalWidget() == nullptr && !form.isMinimized() &&
             test::IsActiveOnDisplay(form);
    })) << "the program is not back after the exchange";
  }

  test::AnsweringBoxes boxes;
};

// Minimizing the progress window minimizes the whole program under openbox: the program comes
// back when the operation ends, with the window it read in front.
TEST_F(ExchangeTest, AProgramMinimizedDuringAnExchangeComesBackAtItsEnd) {
  bool minimized = false;
  ReadPager([&](TFmProgressBar1& progress) {
    ASSERT_TRUE(test::AskWindowManagerToMinimize(progress));
    minimized = test::WaitUntil([this] { return form.isMinimized(); });
  });
  ASSERT_TRUE(minimized) << "the window manager minimized the main window with the progress";
  EXPECT_TRUE(
      test::WaitUntil([this] { return !form.isMinimized() && test::IsActiveOnDisplay(form); }));
  ASSERT_EQ(form.CodeplugForms().size(), 1u);
  EXPECT_EQ(form.ActiveCodeplugForm(), form.CodeplugForms()[0]);
  EXPECT_TRUE(boxes.texts.empty());
}

// A failure the exchange meets while the window manager has the program minimized with the
// progress window is said with the program back on the screen, not alone on an empty desktop.
TEST_F(ExchangeTest, AFailureWhileMinimizedIsSaidWithTheProgramBack) {
  // Notes, for each box, whether the program was back when it came.
  class NotingBoxes : public MessageSink {
   public:
    NotingBoxes(MessageSink& boxes, const QWidget& form) : boxes_(boxes), form_(form) {}
    int ShowBox(std::u16string_view text, std::u16string_view caption, TMessageKind kind) override {
      programBack.push_back(!form_.isMinimized() && form_.isVisible());
      return boxes_.ShowBox(text, caption, kind);
    }
    void ShowPlain(std::u16string_view text) override { boxes_.ShowPlain(text); }
    std::vector<bool> programBack;

   private:
    MessageSink& boxes_;
    const QWidget& form_;
  } noting(boxes, form);
  Services().messages = &noting;
  dispatcher.results = {kErrHandshake};
  ReadPager([&](TFmProgressBar1& progress) {
    ASSERT_TRUE(test::AskWindowManagerToMinimize(progress));
    ASSERT_TRUE(test::WaitUntil([this] { return form.isMinimized(); }));
    // As the exchange says its failure.
    ShowCodeMessage(State().LanguageId, kErrHandshake, TMessageKind::Error);
  });
  Services().messages = &boxes;
  EXPECT_EQ(noting.programBack, std::vector<bool>{true});
  EXPECT_TRUE(test::AreMessages(boxes.texts, {kErrHandshake}));
  EXPECT_TRUE(
      test::WaitUntil([this] { return !form.isMinimized() && test::IsActiveOnDisplay(form); }));
}

// Alt+F4 or the close box on the main window during an exchange asks nothing and closes
// nothing; afterwards the program asks as usual.
TEST_F(ExchangeTest, ClosingTheMainWindowDuringAnExchangeAsksNothing) {
  const CloseRequests requests(form);
  ReadPager([&](TFmProgressBar1&) {
    ASSERT_TRUE(test::AskWindowManagerToClose(form));
    ASSERT_TRUE(test::WaitUntil([&requests] { return requests.count > 0; }))
        << "the window manager passed no close request on";
    test::Settle(test::kQuietMs);
    EXPECT_TRUE(boxes.texts.empty()) << "nothing asked while the pager is busy";
  });
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.CodeplugForms().size(), 1u);
  EXPECT_TRUE(boxes.texts.empty());

  ASSERT_TRUE(test::AskWindowManagerToClose(form));
  EXPECT_TRUE(test::WaitUntil([this] { return !boxes.texts.empty(); }));
  EXPECT_TRUE(test::AreMessages(boxes.texts, {kAskCloseProgram}));
  EXPECT_TRUE(form.isVisible());
}

TEST_F(WindowManagerTest, PasswordDialogStaysAboveTheDisabledMainWindowAndTakesTyping) {
  QtLinkUi ui(&form, [](std::uint64_t) {});
  form.SetMenuState(false, false, 0);
  int above = -1;
  bool typing = false;
  bool confirmed = true;
  EXPECT_TRUE(test::WhileShown<TFmSecurity>(
      [&] { confirmed = ui.ShowSecurityDialog(); },
      [&](TFmSecurity& dialog) {
        EXPECT_TRUE(test::WaitUntil([&dialog] { return test::IsActiveOnDisplay(dialog); }));
        // The window manager keeps the dialog above the raised main window, which only a while
        // shows.
        form.raise();
        form.activateWindow();
        test::Settle(kRestackMs);
        above = test::StackingIndex(dialog) > test::StackingIndex(form) ? 1 : 0;
        auto* edit = dialog.findChild<QLineEdit*>("ed_enter_pwd");
        typing = edit->isEnabled() && test::WaitUntil([edit] { return edit->hasFocus(); });
        dialog.findChild<QPushButton*>("BitBtn1")->click();
      }));
  EXPECT_FALSE(confirmed);
  form.SetMenuState(true, true, 0);
  EXPECT_EQ(above, 1);
  EXPECT_TRUE(typing);
}

TEST_F(WindowManagerTest, ASecondStartRestoresTheWindowAsItWasAndRaisesIt) {
  for (const bool maximized : {true, false}) {
    SCOPED_TRACE(maximized ? "maximized" : "normal");
    if (maximized) {
      form.showMaximized();
    } else {
      form.showNormal();
      form.setGeometry(100, 100, 640, 480);
    }
    ASSERT_TRUE(test::WaitUntil(
        [&] { return form.isMaximized() == maximized && test::IsActiveOnDisplay(form); }));
    form.showMinimized();
    ASSERT_TRUE(test::WaitUntil([this] {
      return form.isMinimized() && test::ActiveXWindow() != form.winId();
    })) << "the window manager did not minimize the window";
    form.BringToFront();
    EXPECT_TRUE(test::WaitUntil([&] {
      return !form.isMinimized() && form.isMaximized() == maximized &&
             test::IsActiveOnDisplay(form);
    })) << "not restored as it was";
    EXPECT_EQ(form.isMaximized(), maximized);
    EXPECT_EQ(test::ActiveXWindow(), form.winId());
  }

  // Behind another window, not minimized: raised to the top.
  QWidget other;
  other.setWindowTitle("Another program");
  other.setGeometry(50, 50, 800, 600);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(test::WaitUntil([&other] { return test::IsActiveOnDisplay(other); }));
  form.BringToFront();
  EXPECT_TRUE(test::WaitUntil([&] {
    return test::IsActiveOnDisplay(form) && test::StackingIndex(form) > test::StackingIndex(other);
  })) << "not raised";
  EXPECT_GT(test::StackingIndex(form), test::StackingIndex(other));
}

TEST_F(WindowManagerTest, TitleBarsShowTheCaptionAloneAndTheProgramIcon) {
  EXPECT_TRUE(test::WaitUntil(
      [this] { return test::WindowProperty(form.winId(), "_NET_WM_NAME") == form.windowTitle(); }));
  EXPECT_EQ(test::WindowProperty(form.winId(), "_NET_WM_NAME"), form.windowTitle());
  EXPECT_FALSE(test::WindowProperty(form.winId(), "_NET_WM_ICON").isEmpty());
  EXPECT_EQ(form.windowIcon().pixmap(32).toImage(), ProgramIcon().pixmap(32).toImage());
  EXPECT_FALSE(ProgramIcon().isNull());
}

}  // namespace
}  // namespace k7
